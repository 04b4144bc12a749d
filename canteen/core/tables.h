#pragma once
// Talvarin's eleven tables and the closed value lists they hold.
#include <QStringList>

#include "store/store.h"

namespace canteen {

store::Schema schema();

// The quarter names in list order; code_trim is the 1-based position.
const QStringList& quarters();
// Financial years "2014" up to the calendar year after `currentYear`, so the
// current year is always offered.
QStringList financialYears(int currentYear);
// Food groups of an item, in list order.
const QStringList& foodGroups();
// Month name of the clock, 1..12.
QString monthName(int month);

}  // namespace canteen

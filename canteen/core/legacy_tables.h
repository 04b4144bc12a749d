#pragma once
// Which tables of an earlier installation's data folder hold Talvarin's books,
// and the tables of ours they fill.
#include "legacy/importer.h"

namespace canteen {

// Every table but the password row (it stays as this installation set it: the
// earlier hash is not ours) and the invoice work table (refilled at each use).
// The keys built from a day's short text are rebuilt in this program's date
// order, so that the windows find the rows they look up by key.
legacy::Mapping legacyTables();

}  // namespace canteen

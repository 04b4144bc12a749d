#pragma once
// Display masks shared by windows and documents. The process-wide conventions
// are fixed: decimal separator ".", thousands grouped by a no-break space
// (U+00A0, so that a grouped number stays one run inside Arabic text), no
// currency symbol, date separator "/".
#include <QDate>
#include <QString>
#include <QVariant>

#include "core/decimal.h"

namespace core {

inline constexpr QChar kNoBreakSpace = QChar(0x00A0);

// Number masks in the style "#0.00", "### ### ### ##0.00", "### ### ##0.00 ",
// "0#", "#0": '0' a digit always shown, '#' a digit shown when significant,
// a blank in the integer part a thousands separator (written as U+00A0), the
// count of mask characters after "." the number of decimals (rounded half away
// from zero). Text before the first and after the last mask character is kept
// as it stands (a trailing blank stays). A negative number gets a leading "-".
QString formatNumber(Decimal value, const QString& mask);
QString formatNumber(double value, const QString& mask);

// Date masks built of "dd", "mm", "yyyy", "yy" and literal characters, e.g.
// "yyyy/mm/dd", "dd/mm/yyyy", "mm". An invalid date gives "".
QString formatDate(const QDate& date, const QString& mask);

// Averages: at most two decimals, no trailing zeros ("12.5", "10", "9.25").
QString formatAverage(double value);

// Short date of the system, as keys and date pickers write it: "dd/mm/yyyy".
QString shortDate(const QDate& date);

// Formats a value of any kind a table or a query returns: Decimal (as
// QVariant::fromValue), double, integer, QDate, text. An empty mask gives the
// plain form (Decimal: toPlainString(); date: dd/mm/yyyy; others: as text).
QString formatValue(const QVariant& value, const QString& mask);

}  // namespace core

#pragma once
// The invoice's total written out in Arabic words, dinars and centimes.
//
// The words keep the blanks of the way they are put together (a blank before
// and after each piece, so most results begin with blanks, end with one and
// hold doubled ones): they print as they are, and every text built on them
// counts on the trailing blank.
#include <QString>
#include <QtGlobal>
#include <optional>

#include "core/decimal.h"

namespace canteen {

// Largest number the words can say: the billions group goes up to 999.
inline constexpr qint64 kLargestInWords = 999'999'999'999;

// The words of a whole number from 0 to kLargestInWords (0 gives " صفر").
// Throws std::out_of_range outside that range.
QString amountInWords(qint64 n);

// The total as whole centimes: the amount rounded half away from zero to two
// decimals, exactly as "#0.00" shows it.
qint64 wholeCentimes(core::Decimal amount);

// The invoice's amount line for its total: empty when there is no total
// (no line) or when it cannot be said (negative, or beyond the billions).
QString invoiceAmountLine(std::optional<core::Decimal> total);

}  // namespace canteen

#pragma once
// The quarter's figures computed from the settings row.
#include <QString>
#include <optional>

#include "core/decimal.h"

namespace canteen {

using core::Decimal;

struct Funding {
    Decimal ministry, wilaya, other, commune;  // per meal
};

// prix_repas: the four amounts per meal added. Empty when the sum is beyond what
// an amount holds (the settings then refuse to save).
std::optional<Decimal> mealPrice(const Funding& f);
// entrees: meal price x canteen days x beneficiaries, exact. Empty when the
// product is beyond what an amount holds: never a wrapped, negative budget.
std::optional<Decimal> quarterBudget(Decimal mealPrice, qint64 days, qint64 beneficiaries);
// Days left, "#0.00": the remainder over the cost of one day of meals. With no
// meal price or no beneficiaries there is no such cost, and it reads "0.00".
QString daysLeft(Decimal remainder, Decimal mealPrice, qint64 beneficiaries);
// A count typed in a settings edit: a whole number of 0 or more, of at most
// kCountDigits digits (plenty for a school), blanks around allowed.
inline constexpr int kCountDigits = 6;
bool parseCount(const QString& text, qint64* out);

}  // namespace canteen

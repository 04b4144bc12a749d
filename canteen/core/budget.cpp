/*
 * Computes the quarter's amounts exactly: an addition or product that overflows empties the
 * optional, and the caller receives that empty result. Only the days-left ratio uses double.
 */
#include "core/budget.h"

#include "core/format.h"

namespace canteen {

std::optional<Decimal> mealPrice(const Funding& f) {
    std::optional<Decimal> sum = f.ministry;
    for (Decimal part : {f.wilaya, f.other, f.commune})
        if (sum) sum = sum->plus(part);
    return sum;
}

std::optional<Decimal> quarterBudget(Decimal mealPrice, qint64 days, qint64 beneficiaries) {
    const std::optional<Decimal> perDay = mealPrice.times(beneficiaries);
    return perDay ? perDay->times(days) : std::nullopt;
}

QString daysLeft(Decimal remainder, Decimal mealPrice, qint64 beneficiaries) {
    // With 1000.00 left, a 50.00 meal and 10 beneficiaries, 1000 / 500 reads "2.00".
    const double perDay = mealPrice.toDouble() * double(beneficiaries);
    if (perDay == 0.0) return QStringLiteral("0.00");
    return core::formatNumber(remainder.toDouble() / perDay, QStringLiteral("#0.00"));
}

bool parseCount(const QString& text, qint64* out) {
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > kCountDigits) return false;
    // Only ASCII digits pass, so signs, separators and Arabic-Indic digits are refused.
    for (QChar c : t)
        if (c < '0' || c > '9') return false;
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    if (!ok) return false;
    *out = v;
    return true;
}

}  // namespace canteen

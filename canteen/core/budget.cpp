#include "core/budget.h"

#include "core/format.h"

namespace canteen {

Decimal mealPrice(const Funding& f) {
    return f.ministry + f.wilaya + f.other + f.commune;
}

Decimal quarterBudget(Decimal mealPrice, qint64 days, qint64 beneficiaries) {
    return Decimal::fromRaw(mealPrice.raw() * days * beneficiaries);
}

QString daysLeft(Decimal remainder, Decimal mealPrice, qint64 beneficiaries) {
    const double perDay = mealPrice.toDouble() * double(beneficiaries);
    if (perDay == 0.0) return QStringLiteral("0.00");
    return core::formatNumber(remainder.toDouble() / perDay, QStringLiteral("#0.00"));
}

bool parseCount(const QString& text, qint64* out) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return false;
    for (QChar c : t)
        if (c < '0' || c > '9') return false;
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    if (!ok) return false;
    *out = v;
    return true;
}

}  // namespace canteen

/*
 * Turns a checked sum or product that has no value into an exception carrying the figure's Arabic
 * name, and words the boxes the windows show for it and for refused input.
 */
#include "core/amounts.h"

#include "ui/isolate.h"

namespace canteen {

AmountOverflow::AmountOverflow(const QString& field)
    : std::overflow_error("amount beyond the books' range: " + field.toStdString()), field_(field) {}

QString AmountOverflow::message() const {
    return field_ + QStringLiteral(" أكبر مما يمكن تسجيله، ولم يسجل أي شيء.");
}

core::Decimal within(std::optional<core::Decimal> value, const QString& field) {
    if (!value) throw AmountOverflow(field);
    return *value;
}

QString badQuantityMessage(const QString& typed) {
    return QStringLiteral("الكمية غير صحيحة : ") + ui::isolate(typed);
}

QString badValueMessage(const QString& field, const QString& typed) {
    return field + QStringLiteral(" غير صحيح : ") + ui::isolate(typed);
}

QString lineAmountField() { return QStringLiteral("المبلغ (الكمية × سعر الوحدة)"); }

QString stockField() { return QStringLiteral("مخزون المادة"); }

// The 2 is the number of decimals kept: 1.335 x 3 = 4.005 becomes 4.01. An absent product makes
// within throw.
core::Decimal lineAmount(core::Decimal unitPrice, core::Decimal quantity) {
    return within(unitPrice.times(quantity, 2), lineAmountField());
}

}  // namespace canteen

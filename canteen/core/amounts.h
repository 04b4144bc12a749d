#pragma once
// Amounts the books compute: a line's amount to the centime, and checked sums
// and products that say, by the name the windows give it, which figure went
// beyond what the books hold.
#include <QString>
#include <optional>
#include <stdexcept>

#include "core/decimal.h"

namespace canteen {

// A figure of a save or a document beyond what an amount holds (about
// 922 337 203 685 477). The save that meets it writes nothing; the window shows
// message() and stays open. Not a core::DecimalOverflow, so that the window's
// guard can name the figure instead of saying "an amount" in general.
class AmountOverflow : public std::overflow_error {
public:
    explicit AmountOverflow(const QString& field);
    // The figure as the user knows it, e.g. "مخزون المادة".
    const QString& field() const { return field_; }
    QString message() const;

private:
    QString field_;
};

// The value of a checked sum or product, or AmountOverflow naming `field`.
core::Decimal within(std::optional<core::Decimal> value, const QString& field);

// A line's amount: unit price x quantity, rounded once, half away from zero, to
// the centime, so that the lines as printed add up to the total as printed.
// AmountOverflow naming the amount when it is beyond range.
core::Decimal lineAmount(core::Decimal unitPrice, core::Decimal quantity);

// The refusal of a typed quantity or value the books cannot read ("1x2"). The
// value is isolated (ui::isolate), so that a Latin or mixed value does not
// scramble the right-to-left line around it.
QString badQuantityMessage(const QString& typed);
QString badValueMessage(const QString& field, const QString& typed);

// Names of the figures in the boxes.
QString lineAmountField();  // a line's amount
QString stockField();       // an item's current stock

}  // namespace canteen

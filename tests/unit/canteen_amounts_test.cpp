// Amounts the canteen's books compute: a line's amount rounded once to the
// centime, and figures beyond range refused with the name the windows give them.
#include <gtest/gtest.h>

#include <QString>
#include <limits>

#include "core/amounts.h"
#include "core/decimal.h"

using core::Decimal;

namespace {
Decimal dec(const char* text) { return *Decimal::parse(QString::fromLatin1(text)); }
const Decimal kLargest = Decimal::fromRaw(std::numeric_limits<qint64>::max());
}  // namespace

TEST(LineAmount, IsThePriceTimesTheQuantityRoundedOnceToTheCentime) {
    const struct {
        const char* price;
        const char* quantity;
        const char* amount;
    } cases[] = {
        {"120.50", "2.345", "282.57"},  // 282.5725: two such lines print and total 565.14
        {"50", "10", "500"},
        {"0.01", "0.5", "0.01"},  // exactly half a centime goes away from zero
        {"0.01", "0.4999", "0"},
        {"0.01", "0.495", "0"},         // 0.00495: rounded to four decimals first, it would be 0.01
        {"133.33", "0.003", "0.4"},     // 0.39999
        {"99.99", "1.0005", "100.04"},  // 100.039995
        {"-120.50", "2.345", "-282.57"},
        {"-0.01", "0.5", "-0.01"},
        {"0", "922337203685477", "0"},
        {"1", "922337203685477.5807", "922337203685477.58"},
    };
    for (const auto& c : cases) {
        const Decimal amount = canteen::lineAmount(dec(c.price), dec(c.quantity));
        EXPECT_EQ(amount, dec(c.amount)) << c.price << " x " << c.quantity;
        EXPECT_EQ(amount.raw() % 100, 0) << c.price << " x " << c.quantity;
    }
}

TEST(LineAmount, TheRoundedProductKeepsEveryDecimalAskedFor) {
    const Decimal price = dec("1.2345"), quantity = dec("1.1111");  // 1.37165295
    EXPECT_EQ(price.times(quantity, 0), dec("1"));
    EXPECT_EQ(price.times(quantity, 1), dec("1.4"));
    EXPECT_EQ(price.times(quantity, 2), dec("1.37"));
    EXPECT_EQ(price.times(quantity, 3), dec("1.372"));
    EXPECT_EQ(price.times(quantity, 4), dec("1.3717"));
    EXPECT_EQ(price.times(quantity, 4), price.times(quantity));
    EXPECT_EQ(dec("2.5").times(dec("1"), 0), dec("3"));
    EXPECT_EQ(dec("-2.5").times(dec("1"), 0), dec("-3"));
    // rounding up past the largest amount is out of range, not wrapped round
    EXPECT_EQ(kLargest.times(dec("1"), 0), std::nullopt);
    EXPECT_EQ(kLargest.times(dec("1"), 2), dec("922337203685477.58"));
}

TEST(LineAmount, BeyondRangeIsNamed) {
    try {
        canteen::lineAmount(dec("50"), dec("922337203685477"));
        FAIL() << "an amount beyond range was computed";
    } catch (const canteen::AmountOverflow& e) {
        EXPECT_EQ(e.field(), canteen::lineAmountField());
        EXPECT_EQ(e.message(), "المبلغ (الكمية × سعر الوحدة) أكبر مما يمكن تسجيله، ولم يسجل أي شيء.");
    }
    // the 13-digit quantity at an everyday price
    EXPECT_THROW(canteen::lineAmount(dec("1000"), dec("1000000000000")), canteen::AmountOverflow);
    EXPECT_EQ(canteen::lineAmount(dec("50"), dec("1000000000000")), dec("50000000000000"));
}

TEST(Within, GivesTheValueOrNamesTheFigure) {
    EXPECT_EQ(canteen::within(dec("1").plus(dec("2")), "مخزون المادة"), dec("3"));
    try {
        canteen::within(kLargest.plus(dec("0.0001")), canteen::stockField());
        FAIL() << "a sum beyond range went through";
    } catch (const canteen::AmountOverflow& e) {
        EXPECT_EQ(e.message(), "مخزون المادة أكبر مما يمكن تسجيله، ولم يسجل أي شيء.");
    }
}

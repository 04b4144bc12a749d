/*
 * Checks core::Decimal, a fixed-point amount kept as a 64-bit count of ten-thousandths, on its way
 * from text or a double through arithmetic and back to text. Tables of small cases drive many of
 * the tests, and dec() turns their literals into amounts, so a fault in parse() shows up in the
 * arithmetic and formatting tests too. The tests at the bound pair the form of an operation that
 * returns an empty optional with the form that throws DecimalOverflow, and expect both to refuse
 * the same input.
 */
#include "core/decimal.h"

#include <gtest/gtest.h>

#include <QVariant>
#include <functional>
#include <limits>
#include <optional>

using core::Decimal;

namespace {

// EXPECT rather than ASSERT, because ASSERT needs a function returning void. A literal that fails
// to parse is reported and becomes zero, so the test runs on and may report further failures
// caused by it.
Decimal dec(const char* text) {
    const auto d = Decimal::parse(QString::fromLatin1(text));
    EXPECT_TRUE(d.has_value()) << text;
    return d.value_or(Decimal());
}

TEST(Decimal, ParseAcceptsPlainNumbersAndRoundsPastFourDecimals) {
    struct Case {
        const char* text;
        qint64 raw;
    };
    // The fifth decimal decides the rounding, away from zero on a half: 0.00005 is half a unit and
    // becomes 1, 0.000049 becomes 0. In 1.99995 the rounding carries into the whole part, 19999.5
    // to 20000. The last case is the largest qint64 itself.
    const Case cases[] = {
        {"12", 120000},
        {"12.5", 125000},
        {".5", 5000},
        {"-3.25", -32500},
        {"  7.125 ", 71250},
        {"+2", 20000},
        {"0.00005", 1},
        {"0.000049", 0},
        {"-0.00005", -1},
        {"1.99995", 20000},
        {"12.", 120000},
        {"0", 0},
        {"922337203685477.5807", 9223372036854775807LL},
    };
    for (const Case& c : cases) {
        const auto d = Decimal::parse(QString::fromLatin1(c.text));
        // Must stop here on failure, since the next line reads through the optional.
        ASSERT_TRUE(d.has_value()) << c.text;
        EXPECT_EQ(d->raw(), c.raw) << c.text;
    }
}

TEST(Decimal, ParseRejectsWhatIsNotAPlainNumber) {
    // The last text is a plain number but too large: 922337203685478 times 10000 is just over the
    // largest qint64.
    for (const char* text :
         {"", "  ", "-", ".", "1,5", "1e3", "12a", "1 000", "--1", "1.2.3", "0x10", "922337203685478"}) {
        EXPECT_FALSE(Decimal::parse(QString::fromLatin1(text)).has_value()) << text;
    }
    // Arabic-Indic digits are not accepted either: amounts are typed with Latin digits.
    EXPECT_FALSE(Decimal::parse(QStringLiteral("١٢")).has_value());
}

TEST(Decimal, SumsAndReversalsAreExact) {
    // In doubles this leaves a tiny remainder; in raw units it is 1000 + 2000 - 3000 = 0.
    EXPECT_TRUE((dec("0.1") + dec("0.2") - dec("0.3")).isZero());
    Decimal total;
    for (int i = 0; i < 1000; ++i) total += dec("0.01");
    EXPECT_EQ(total, Decimal::fromInt(10));
    for (int i = 0; i < 1000; ++i) total -= dec("0.01");
    EXPECT_TRUE(total.isZero());
}

TEST(Decimal, FromDoubleRoundsTheValueAsWrittenHalfAwayFromZero) {
    struct Case {
        double v;
        qint64 raw;
    };
    const Case cases[] = {
        {1.00005, 10001},  // binary 1.0000499999... but written 1.00005
        {-1.00005, -10001}, {2.675, 26750}, {0.1 + 0.2, 3000},    {123456.78, 1234567800},
        {1e-9, 0},          {-0.00004, 0},  {250.5 * 3, 7515000},
    };
    for (const Case& c : cases) EXPECT_EQ(Decimal::fromDouble(c.v).raw(), c.raw) << c.v;
}

TEST(Decimal, ToStringRoundsHalfAwayFromZero) {
    struct Case {
        const char* value;
        int decimals;
        const char* text;
    };
    // A value that rounds to nothing loses its minus sign (-0.004 gives 0.00), and asking for more
    // than the four stored decimals pads with zeros.
    const Case cases[] = {
        {"12.345", 2, "12.35"},  {"-12.345", 2, "-12.35"},
        {"12.344", 2, "12.34"},  {"0.005", 2, "0.01"},
        {"-0.004", 2, "0.00"},   {"2.5", 0, "3"},
        {"-2.5", 0, "-3"},       {"1234567.5", 2, "1234567.50"},
        {"0.1234", 4, "0.1234"}, {"7", 2, "7.00"},
        {"0.05", 1, "0.1"},      {"1.5", 6, "1.500000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dec(c.value).toString(c.decimals), QString::fromLatin1(c.text)) << c.value;
}

TEST(Decimal, PlainStringHasNoTrailingZeros) {
    struct Case {
        const char* value;
        const char* text;
    };
    // Only zeros after the point go: 100.10 becomes 100.1, while 10 keeps its zero.
    const Case cases[] = {{"10", "10"},           {"0.5", "0.5"}, {"12.25", "12.25"},
                          {"-0.0001", "-0.0001"}, {"0", "0"},     {"100.10", "100.1"}};
    for (const Case& c : cases)
        EXPECT_EQ(dec(c.value).toPlainString(), QString::fromLatin1(c.text)) << c.value;
}

TEST(Decimal, ProductIsRoundedHalfAwayFromZeroWithoutOverflow) {
    EXPECT_EQ(dec("12.5") * dec("3"), dec("37.5"));
    EXPECT_EQ(dec("0.0001") * dec("0.5"), dec("0.0001"));  // 0.00005 rounds away from zero
    EXPECT_EQ(dec("-0.0001") * dec("0.5"), dec("-0.0001"));
    EXPECT_EQ(dec("0.0001") * dec("0.4999"), Decimal());
    EXPECT_EQ(dec("33.3333") * dec("3"), dec("99.9999"));
    // 3e9 x 3e4: the raw product (3e13 x 3e8) overflows 64 bits before rescaling.
    EXPECT_EQ(dec("3000000000") * dec("30000"), Decimal::fromInt(90000000000000LL));
}

TEST(Decimal, NothingWrapsRoundOrStopsAtTheBound) {
    // The largest amount, and what lies just past it on either side.
    const Decimal max = dec("922337203685477.5807");
    // One above the lowest qint64, so the range of amounts is symmetrical.
    const Decimal min = -max;
    const Decimal unit = Decimal::fromRaw(1);
    struct Case {
        const char* what;
        std::optional<Decimal> checked;
        std::function<Decimal()> thrown;
    };
    // The difference case lands exactly on the lowest qint64, which would fit 64 bits but is still
    // refused, because its negation has no counterpart.
    const Case overflows[] = {
        {"sum", max.plus(unit), [&] { return max + unit; }},
        {"difference", min.minus(unit), [&] { return min - unit; }},
        {"product", max.times(dec("1.0001")), [&] { return max * dec("1.0001"); }},
        {"product of negatives", min.times(min), [&] { return min * min; }},
        // a grant of 1000 for 99 days and a 10-digit count: once -854 674 407 469 955.16
        {"whole multiple", dec("1000").times(99)->times(9999999999LL),
         [&] { return dec("1000") * dec("990") * dec("9999999999"); }},
        {"from an integer", Decimal::checkedFromInt(922337203685478LL),
         [] { return Decimal::fromInt(922337203685478LL); }},
        {"negation", Decimal::fromRaw(std::numeric_limits<qint64>::min()).minus(Decimal()),
         [] { return -Decimal::fromRaw(std::numeric_limits<qint64>::min()); }},
    };
    for (const Case& c : overflows) {
        EXPECT_FALSE(c.checked.has_value()) << c.what;
        EXPECT_THROW(c.thrown(), core::DecimalOverflow) << c.what;
    }
    // The sum has to be checked before it is stored, or total would already be changed when the
    // exception leaves.
    Decimal total = max;
    EXPECT_THROW(total += unit, core::DecimalOverflow);
    EXPECT_EQ(total, max) << "a failed sum leaves the amount as it was";
    EXPECT_THROW(Decimal::fromDouble(1e15), core::DecimalOverflow);
    EXPECT_THROW(Decimal::fromDouble(-1e20), core::DecimalOverflow);

    // Right at the bound everything still works, exactly.
    EXPECT_EQ(max.plus(Decimal()), max);
    EXPECT_EQ(min.minus(Decimal()), min);
    EXPECT_EQ((max - unit).plus(unit), max);
    EXPECT_EQ(dec("1000").times(99)->times(999999), dec("98999901000"));
    EXPECT_EQ(Decimal::checkedFromInt(922337203685477LL), dec("922337203685477"));
    EXPECT_EQ(dec("461168601842738.79").times(dec("2")), dec("922337203685477.58"));
}

TEST(Decimal, ALongTextIsRefusedNotCut) {
    // The first two texts are one unit past the bound on either side; the negative one is refused
    // as well, though it would fit a qint64.
    for (const char* text : {"922337203685477.5808", "-922337203685477.5808", "922337203685478",
                             "9223372036854775808", "99999999999999999999999999", "1000000000000000.5"})
        EXPECT_FALSE(Decimal::parse(QString::fromLatin1(text)).has_value()) << text;
    // many decimals are rounded, not refused: only the whole part can overflow
    EXPECT_EQ(Decimal::parse("1.000000000000000000000000001"), dec("1"));
}

TEST(Decimal, TravelsInsideQVariant) {
    const QVariant v = QVariant::fromValue(dec("4.75"));
    ASSERT_TRUE(v.canConvert<Decimal>());
    EXPECT_EQ(v.value<Decimal>(), dec("4.75"));
}

}  // namespace

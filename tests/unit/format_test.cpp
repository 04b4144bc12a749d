/*
 * Pins down the exact text core's formatting functions give for decimals, doubles, averages, dates
 * and QVariants. Most tests run a table of cases through a single comparison. Expected texts that
 * may hold a grouping space pass through nb(), and Decimal inputs are built by dec(), so a new
 * case is usually just a new row.
 */
#include "core/format.h"

#include <gtest/gtest.h>

#include <QDateTime>

using core::Decimal;

namespace {

// The parse result is dereferenced unchecked, so a case's text must be a valid decimal.
Decimal dec(const char* text) { return *Decimal::parse(QString::fromLatin1(text)); }

// Writes the expected texts with '_' for the no-break space, so the tables stay readable.
QString nb(const char* text) {
    // Only underscores change: in "300_000.00 " the group separator becomes a no-break space,
    // while the trailing blank, which comes from the mask, stays an ordinary one.
    return QString::fromUtf8(text).replace(QLatin1Char('_'), core::kNoBreakSpace);
}

struct DecimalCase {
    const char* value;
    const char* mask;
    const char* expected;
};

TEST(FormatNumber, DecimalMasks) {
    // Ties round away from zero (0.005 gives 0.01, -2.5 gives -3), and a value that rounds to zero
    // loses its sign. Grouping follows rounding, so 999.995 carries to 1_000.00. Unused '#' places
    // vanish with their blanks, while "0#" pads 7 to 07 yet leaves 123 whole.
    const DecimalCase cases[] = {
        {"1234.5", "#0.00", "1234.50"},
        {"0", "#0.00", "0.00"},
        {"0.5", "#0.00", "0.50"},
        {"0.005", "#0.00", "0.01"},
        {"0.0049", "#0.00", "0.00"},
        {"-12.345", "#0.00", "-12.35"},
        {"-0.004", "#0.00", "0.00"},
        {"300000", "### ### ##0.00 ", "300_000.00 "},
        {"1234567.891", "### ### ##0.00 ", "1_234_567.89 "},
        {"12", "### ### ##0.00 ", "12.00 "},
        {"1234567890.125", "### ### ### ##0.00", "1_234_567_890.13"},
        {"999.995", "### ### ### ##0.00", "1_000.00"},
        {"-1234.5", "### ### ### ##0.00", "-1_234.50"},
        {"7", "0#", "07"},
        {"0", "0#", "00"},
        {"12", "0#", "12"},
        {"123", "0#", "123"},
        {"2.5", "#0", "3"},
        {"-2.5", "#0", "-3"},
        {"12.5", "#0.00 دج", "12.50 دج"},
        {"12.5", "#0.##", "12.5"},
        {"12", "#0.##", "12"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core::formatNumber(dec(c.value), QString::fromUtf8(c.mask)), nb(c.expected))
            << c.value << " with " << c.mask;
    }
}

// Rounding works on the shortest decimal form, not the stored bits: 2.675 must give 2.68, although
// its binary value alone would round to 2.67.
TEST(FormatNumber, DoublesRoundTheirDecimalForm) {
    const struct {
        double value;
        const char* mask;
        const char* expected;
    } cases[] = {
        {2.675, "#0.00", "2.68"},  // the binary value is a hair below 2.675
        {1.005, "#0.00", "1.01"},
        {-1.005, "#0.00", "-1.01"},
        {0.125, "#0.00", "0.13"},
        {1e6, "### ### ### ##0.00", "1_000_000.00"},
        {33.333333333333336, "#0.00", "33.33"},
        {-0.0, "#0.00", "0.00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core::formatNumber(c.value, QString::fromUtf8(c.mask)), nb(c.expected)) << c.value;
    }
}

// Zeros are dropped after rounding, so 9.999 becomes 10.00 and then "10".
TEST(FormatAverage, AtMostTwoDecimalsWithoutTrailingZeros) {
    const struct {
        double value;
        const char* expected;
    } cases[] = {{12.5, "12.5"}, {10.0, "10"}, {9.254, "9.25"}, {9.255, "9.26"}, {9.999, "10"}, {0.0, "0"}};
    for (const auto& c : cases) EXPECT_EQ(core::formatAverage(c.value), QString::fromLatin1(c.expected));
}

TEST(FormatDate, Masks) {
    const QDate d(2012, 3, 1);
    EXPECT_EQ(core::formatDate(d, "yyyy/mm/dd"), "2012/03/01");
    EXPECT_EQ(core::formatDate(d, "dd/mm/yyyy"), "01/03/2012");
    EXPECT_EQ(core::formatDate(d, "mm/dd/yyyy"), "03/01/2012");
    EXPECT_EQ(core::formatDate(d, "yy"), "12");
    EXPECT_EQ(core::formatDate(d, "d/m/yyyy"), "1/3/2012");
    // A null date gives an empty text, whatever the mask.
    EXPECT_EQ(core::formatDate(QDate(), "yyyy/mm/dd"), "");
    EXPECT_EQ(core::shortDate(QDate(2015, 11, 23)), "23/11/2015");
}

// With an empty mask each type falls back to its own default form. Text that reads as a number
// obeys a numeric mask ("7" gives "07"); other text passes unchanged, outer blanks included. An
// invalid value stays empty rather than printing as 0.00.
TEST(FormatValue, EachKindOfValue) {
    const struct {
        QVariant value;
        const char* mask;
        const char* expected;
    } cases[] = {
        {QVariant::fromValue(dec("1100")), "", "1100"},
        {QVariant::fromValue(dec("0.5")), "", "0.5"},
        {QVariant::fromValue(dec("300000")), "### ### ### ##0.00", "300_000.00"},
        {QVariant(12.5), "", "12.5"},
        {QVariant(12.5), "#0.00", "12.50"},
        {QVariant(7), "0#", "07"},
        {QVariant(qint64(42)), "", "42"},
        {QVariant(QDate(2012, 3, 1)), "", "01/03/2012"},
        {QVariant(QDate(2012, 3, 1)), "yyyy/mm/dd", "2012/03/01"},
        {QVariant(QDateTime(QDate(2012, 3, 1), QTime(9, 5, 7))), "", "01/03/2012 09:05:07"},
        {QVariant(QString("7")), "0#", "07"},
        {QVariant(QString("حليب")), "#0.00", "حليب"},
        {QVariant(QString(" نص ")), "", " نص "},
        {QVariant(), "#0.00", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core::formatValue(c.value, QString::fromUtf8(c.mask)), nb(c.expected))
            << c.value.typeName() << " " << c.value.toString().toStdString() << " with " << c.mask;
    }
}

}  // namespace

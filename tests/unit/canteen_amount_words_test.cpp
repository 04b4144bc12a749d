// The invoice total in Arabic words: the words of whole numbers with the blanks
// they are built with, the centimes of a total, and the amount line.
#include <gtest/gtest.h>

#include <stdexcept>

#include "statements/amount_words.h"

using canteen::amountInWords;
using canteen::invoiceAmountLine;
using core::Decimal;

namespace {
Decimal dec(const char* text) { return *Decimal::parse(QString::fromLatin1(text)); }

// Words read with single blanks, as a reader sees them on paper.
QString simplified(const QString& s) { return s.simplified(); }
}  // namespace

TEST(AmountInWords, NumbersKeepTheirBlanks) {
    const struct {
        qint64 n;
        const char* words;  // exactly, blanks included
    } cases[] = {
        {0, " صفر"},
        {2, "  إثنان "},
        {10, "  عشرة "},
        {11, "  احدى عشر "},
        {12, "  اثنتا عشر "},
        {13, "  ثلاثة عشر "},
        {21, "  واحد و عشرون "},
        {40, "  أربعون "},
        {56, "  ستة و خمسون "},
        {100, " مئة "},
        {125, " مئة  و  خمسة و عشرون "},
        {250, " مئتان  و  خمسون "},
        {300, " ثلاثة مئة "},
        {1000, "ألف "},
        {1005, "ألف  و  خمسة "},
        {1100, "ألف  و مئة "},
        {2000, "ألفان "},
        {3000, "  ثلاثة آلاف "},
        {11000, "  احدى عشر ألف "},
        {25300, "  خمسة و عشرون ألف  و ثلاثة مئة "},
        {100000, " مئة ألف "},
        {1000000, "مليون "},
        {2500000, "مليونان  و خمسة مئة ألف "},
        {7000000, "  سبعة ملايين "},
        {1000000000, "مليار "},
    };
    for (const auto& c : cases) EXPECT_EQ(amountInWords(c.n), QString::fromUtf8(c.words)) << c.n;
}

TEST(AmountInWords, ReadWithSingleBlanks) {
    const struct {
        qint64 n;
        const char* reads;
    } cases[] = {
        {21, "واحد و عشرون"},
        {125, "مئة و خمسة و عشرون"},
        {250, "مئتان و خمسون"},
        {1005, "ألف و خمسة"},
        {2000, "ألفان"},
        {3000, "ثلاثة آلاف"},
        {11000, "احدى عشر ألف"},
        {25300, "خمسة و عشرون ألف و ثلاثة مئة"},
        {2500000, "مليونان و خمسة مئة ألف"},
        {1234, "ألف و مئتان و أربعة و ثلاثون"},
    };
    for (const auto& c : cases) EXPECT_EQ(simplified(amountInWords(c.n)), QString::fromUtf8(c.reads)) << c.n;
}

TEST(AmountInWords, BillionsAreCountedLikeMillions) {
    // The largest 32-bit integer: two billions take the dual, like two millions.
    EXPECT_EQ(amountInWords(2147483647),
              QStringLiteral("ملياران  و مئة  و  سبعة و أربعون مليون  و أربعة مئة  و  ثلاثة و ثمانون ألف  و "
                             "ستة مئة  و  سبعة و أربعون "));
    EXPECT_EQ(simplified(amountInWords(5000000000)), QStringLiteral("خمسة ملايير"));
    EXPECT_EQ(simplified(amountInWords(11000000000)), QStringLiteral("احدى عشر مليار"));
    EXPECT_EQ(simplified(amountInWords(canteen::kLargestInWords)).left(23),
              QStringLiteral("تسعة مئة و تسعة و تسعون"));
    EXPECT_THROW(amountInWords(-1), std::out_of_range);
    EXPECT_THROW(amountInWords(canteen::kLargestInWords + 1), std::out_of_range);
}

TEST(AmountInWords, WholeCentimesRoundLikeTheShownTotal) {
    EXPECT_EQ(canteen::wholeCentimes(dec("1234.56")), 123456);
    EXPECT_EQ(canteen::wholeCentimes(dec("0.125")), 13);
    EXPECT_EQ(canteen::wholeCentimes(dec("0.0049")), 0);
    EXPECT_EQ(canteen::wholeCentimes(dec("19.995")), 2000);
    // 0.1 + 0.2 counted exactly: 30 centimes, not 29.
    EXPECT_EQ(canteen::wholeCentimes(dec("0.1") + dec("0.2")), 30);
    EXPECT_EQ(canteen::wholeCentimes(dec("-2.505")), -251);
}

TEST(InvoiceAmountLine, DinarsAndCentimes) {
    const QString lead = QStringLiteral("حددت هذه الفاتورة بمبلغ قدره :");
    const struct {
        const char* total;
        const char* tail;  // after the lead, exactly
    } cases[] = {
        {"1234.56", "ألف  و مئتان  و  أربعة و ثلاثون دينار جزائري  و  ستة و خمسون  سنتيم"},
        {"1500.00", "ألف  و خمسة مئة  دينار جزائري  "},
        {"1500", "ألف  و خمسة مئة  دينار جزائري  "},
        // below one dinar the zero keeps a blank before "دينار"
        {"0.50", " صفر دينار جزائري  و  خمسون  سنتيم"},
        {"0", " صفر دينار جزائري  "},
        {"21.01", "  واحد و عشرون دينار جزائري  و  واحد  سنتيم"},
        // four stored decimals: the words follow the two shown
        {"99.999", " مئة  دينار جزائري  "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(invoiceAmountLine(dec(c.total)), lead + QString::fromUtf8(c.tail)) << c.total;
    EXPECT_EQ(invoiceAmountLine(std::nullopt), QString());
    EXPECT_EQ(invoiceAmountLine(dec("-5")), QString());
}

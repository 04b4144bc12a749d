// Talvarin's quarter figures and start-up guards.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/budget.h"
#include "core/tables.h"
#include "talvarin.h"

using canteen::Decimal;

namespace {
// Dereferences the parse result unchecked, so each literal passed here must read as an amount; a
// mistyped one would be undefined behaviour, not a failed expectation.
Decimal d(const char* text) { return *Decimal::parse(QString::fromLatin1(text)); }
}  // namespace

TEST(CanteenBudget, MealPriceAndBudgetAreExact) {
    // The four parts simply add up: 40 + 0 + 5 + 5 = 50, and 50 x 20 days x 300 pupils then gives
    // the 300000 below.
    const std::optional<Decimal> price = canteen::mealPrice({d("40"), Decimal(), d("5"), d("5")});
    ASSERT_TRUE(price.has_value());
    EXPECT_EQ(*price, d("50"));
    EXPECT_EQ(canteen::quarterBudget(*price, 20, 300), d("300000"));
    // centimes survive the product: 45.35 x 61 days x 437 pupils
    EXPECT_EQ(canteen::quarterBudget(d("45.35"), 61, 437), d("1208894.95"));
    // the largest counts the settings take, with a large grant
    EXPECT_EQ(canteen::quarterBudget(d("1000"), 99, 999999 + 999999), d("197999802000"));
}

TEST(CanteenBudget, ABudgetBeyondAnAmountIsRefusedNotWrapped) {
    // Once a grant of 1000, 99 days and a 10-digit count saved -854 674 407 469 955.16.
    EXPECT_FALSE(canteen::quarterBudget(d("1000"), 99, 9999999999LL).has_value());
    // Decimal holds ten-thousandths in 64 bits, so it ends at 922337203685477.5807. This product
    // is near 1.98 x 10^17, and even the one above, about 9.9 x 10^14, is past the end.
    EXPECT_FALSE(canteen::quarterBudget(d("999999999"), 99, 1999998).has_value());
    // Fits on its own, but two of them make 1.8 x 10^15, so it is the sum inside mealPrice that
    // has to notice the overflow.
    const Decimal huge = d("900000000000000");
    EXPECT_FALSE(canteen::mealPrice({huge, huge, Decimal(), Decimal()}).has_value());
}

// The remainder is divided by price x beneficiaries and shown with two decimals: 100 / (30 x 7) =
// 0.476, shown as 0.48. An overspent quarter keeps its sign, and a zero divisor gives 0.00.
TEST(CanteenBudget, DaysLeft) {
    const struct {
        const char* remainder;
        const char* price;
        qint64 beneficiaries;
        const char* shown;
    } cases[] = {
        {"75000", "50", 300, "5.00"},  {"175000", "50", 200, "17.50"}, {"100", "30", 7, "0.48"},
        {"-1500", "50", 300, "-0.10"}, {"1000", "0", 300, "0.00"},  // no meal price: no daily cost to divide
                                                                    // by
        {"1000", "50", 0, "0.00"},                                  // no beneficiaries: likewise
    };
    for (const auto& c : cases)
        EXPECT_EQ(canteen::daysLeft(d(c.remainder), d(c.price), c.beneficiaries),
                  QString::fromLatin1(c.shown))
            << c.remainder << " / " << c.price << " x " << c.beneficiaries;
}

TEST(CanteenBudget, CountsAreWholeNumbers) {
    const struct {
        const char* text;
        bool ok;
        // Compared only when ok is true; the zeros in the refused rows are fillers.
        qint64 value;
    } cases[] = {{"150", true, 150},
                 {" 20 ", true, 20},
                 {"0", true, 0},
                 {"", false, 0},
                 {"12.5", false, 0},
                 {"19O", false, 0},
                 {"-3", false, 0},
                 {"1e3", false, 0},
                 // six digits at most: more is a typing slip, and would overflow the budget
                 {"999999", true, 999999},
                 {" 000150", true, 150},
                 {"1000000", false, 0},
                 {"9999999999", false, 0},
                 {"99999999999999999999", false, 0}};
    for (const auto& c : cases) {
        // Starts at a value no row expects, so a parser that reports success without writing the
        // result fails even on the "0" row.
        qint64 v = -1;
        EXPECT_EQ(canteen::parseCount(QString::fromLatin1(c.text), &v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

TEST(CanteenLists, FinancialYearsReachTheYearAfterToday) {
    // The list runs from 2014 to the year after the one given, both ends included: 2014 to 2027 is
    // 14 entries.
    const QStringList y2026 = canteen::financialYears(2026);
    EXPECT_EQ(y2026.first(), "2014");
    EXPECT_EQ(y2026.last(), "2027");
    EXPECT_EQ(y2026.size(), 14);
    // never shorter than the list the installations already hold
    EXPECT_EQ(canteen::financialYears(2015).last(), "2025");
    EXPECT_EQ(canteen::quarters(), QStringList({"الأول", "الثاني", "الثالث", "الرابع"}));
    EXPECT_EQ(canteen::monthName(7), "جويلية");
    EXPECT_EQ(canteen::monthName(8), "أوت");
    EXPECT_EQ(canteen::monthName(13), "");
}

namespace {
// A fixed time keeps the start-up tests independent of the machine's date.
struct NullClock final : ui::Clock {
    QDateTime now() const override { return QDateTime(QDate(2026, 1, 1), QTime(8, 0)); }
};
// Answers every question with the choice that changes nothing and opens no dialog, so a test
// cannot hang waiting for a click.
struct NoMessages final : ui::MessageService {
    void inform(QWidget*, const QString&) override {}
    bool confirm(QWidget*, const QString&) override { return false; }
    Unsaved askUnsaved(QWidget*, const QString&) override { return Unsaved::Stay; }
};
}  // namespace

class CanteenStart : public ::testing::Test {
protected:
    // Hands out pointers to the fixture's own members, so a Talvarin built from them must not
    // outlive the fixture. The tests keep theirs as locals, which end first.
    ui::Services services() {
        return {&clock_, &messages_, nullptr, [] {}, true};
    }
    QTemporaryDir dir_;
    NullClock clock_;
    NoMessages messages_;
};

TEST_F(CanteenStart, ASecondRunOnTheSameDataIsRefused) {
    const QString data = dir_.filePath("data");
    // Must stay alive through the try block: it is this running instance that makes the second one
    // fail with Locked.
    canteen::Talvarin first(data, services());
    try {
        canteen::Talvarin second(data, services());
        FAIL() << "a second program opened the same store";
    } catch (const store::StoreError& e) {
        EXPECT_EQ(e.kind(), store::StoreError::Kind::Locked);
        EXPECT_TRUE(ui::startFailureMessage(e, data).startsWith("البرنامج مفتوح من قبل"));
    }
}

TEST_F(CanteenStart, AnUnreadableStoreIsReportedAndLeftUntouched) {
    const QString data = dir_.filePath("data");
    // QFile does not create folders, so the data folder has to exist before the garbage file can
    // be written.
    ASSERT_TRUE(QDir().mkpath(data));
    const QString file = QDir(data).filePath("talvarin.sqlite");
    QByteArray garbage(4096, '\0');
    // A fixed pattern that begins with the byte 11, so it cannot pass for an SQLite header, and
    // any byte changed later shows up in the final comparison.
    for (int i = 0; i < garbage.size(); ++i) garbage[i] = char((i * 37 + 11) % 251);
    {
        // The inner scope closes the file, which flushes it, before the program tries to open it.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(garbage);
    }
    try {
        canteen::Talvarin app(data, services());
        FAIL() << "a corrupt store was opened";
    } catch (const store::StoreError& e) {
        EXPECT_EQ(e.kind(), store::StoreError::Kind::Corrupt);
        EXPECT_TRUE(ui::startFailureMessage(e, data).startsWith("ملف البيانات تالف"));
    }
    // Read back after the failed start has unwound, so a repair, truncation or replacement during
    // start-up or clean-up would be seen here.
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), garbage);
}

// Canteen statements: gathering a supplier's invoice into the work table and
// printing it over several pages; the quarterly report's figures and pages.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "core/amounts.h"
#include "core/tables.h"
#include "report/document.h"
#include "statements/amount_words.h"
#include "statements/etat_fac.h"
#include "statements/invoice_lines.h"
#include "statements/quarterly.h"
#include "statements/raport_t.h"
#include "statements/raport_t1.h"
#include "statements/raport_t2.h"
#include "store/store.h"
#include "ui/isolate.h"

using core::Decimal;

namespace {

Decimal dec(const char* text) { return *Decimal::parse(QString::fromLatin1(text)); }
QVariant money(Decimal d) { return QVariant::fromValue(d); }
// Takes literals, so that amounts are parsed as decimals: 0.1 is stored as exactly 0.1 and not as
// the nearest double.
QVariant money(const char* text) { return money(dec(text)); }

// Opens a store with the canteen's tables and no rows. Unlike the books' tests there is no base
// row or item here; each test inserts what its statement reads.
class StatementsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        store_ = store::Store::open(dir_.filePath("data/talvarin.sqlite"), canteen::schema());
    }

    // Records one delivered unit, so the line's total equals its unit price and expected sums can
    // be read off the calls. The invoice key is passed in and not built from the supplier and
    // date, and nothing here checks that they agree.
    void addLine(const QString& code, QDate date, const QString& supplier, const QString& invoiceKey,
                 const QString& item, const char* amount) {
        store::Cursor c(*store_, "bon_livraison.db");
        store::Transaction t(*store_);
        c.insert();
        c.setValue("code", code);
        c.setValue("date_livr", date);
        c.setValue("n_bon", "1");
        c.setValue("fournisseur", supplier);
        c.setValue("matiere", item);
        c.setValue("qt", money("1"));
        c.setValue("ut", "كغ");
        c.setValue("prix_u", money(amount));
        c.setValue("tt", money(amount));
        c.setValue("facture", invoiceKey);
        c.post();
        t.commit();
    }

    // Lists the work table in the cursor's default order, without order fields, so the tests can
    // also see the order in which lines were gathered.
    QStringList workItems() {
        store::Cursor temp(*store_, "temp.DB");
        QStringList out;
        for (temp.first(); !temp.eof(); temp.next()) out << temp.text("matiere");
        return out;
    }

    QTemporaryDir dir_;
    std::unique_ptr<store::Store> store_;
};

}  // namespace

TEST_F(StatementsTest, InvoiceGathersOnlyItsOwnLinesIntoAnEmptiedWorkTable) {
    const QString supplier = QStringLiteral("شركة الوفاء");
    // The key is supplier, quarter and year run together with no separator, the same text the
    // delivery lines carry in their facture field.
    const QString key = canteen::invoiceKey(supplier, QStringLiteral("الأول"), QStringLiteral("2026"));
    EXPECT_EQ(key, QStringLiteral("شركة الوفاءالأول2026"));
    addLine("01/02/2026 08:00:00", {2026, 1, 20}, supplier, key, "أرز", "0.1");
    addLine("01/02/2026 08:00:01", {2026, 1, 5}, supplier, key, "لحم", "0.2");
    addLine("01/02/2026 08:00:02", {2026, 4, 5}, supplier, supplier + "الثاني2026", "زيت", "1000");
    addLine("01/02/2026 08:00:03", {2025, 1, 5}, supplier, supplier + "الأول2025", "سكر", "1000");
    // This supplier's name is the first word of the other's, so its key must be compared whole.
    // The three foreign lines carry 1000 each, which would show at once in a total of 0.3.
    addLine("01/02/2026 08:00:04", {2026, 1, 5}, "شركة", QStringLiteral("شركةالأول2026"), "ملح", "1000");
    {
        store::Cursor temp(*store_, "temp.DB");
        store::Transaction t(*store_);
        // A row left from an earlier gathering. It must be gone afterwards, or its item would
        // appear on this supplier's invoice.
        temp.insert();
        temp.setValue("matiere", "قديم");
        temp.setValue("tt", money("5"));
        temp.post();
        t.commit();
    }
    store::Cursor lines(*store_, "bon_livraison.db");
    const auto total = canteen::gatherInvoiceLines(*store_, lines, key);
    ASSERT_TRUE(total.has_value());
    EXPECT_EQ(*total, dec("0.3"));  // exact: not 0.30000000000000004
    // The rice is dated 20 January and the meat 5 January, yet the rice comes first: gathering
    // keeps the order of the saved lines and leaves date order to the printing.
    EXPECT_EQ(workItems(), (QStringList{"أرز", "لحم"}));
    store::Cursor temp(*store_, "temp.DB");
    ASSERT_TRUE(temp.recordCount() == 2);
    temp.first();
    EXPECT_EQ(temp.text("facture"), key);
    EXPECT_EQ(temp.date("date_livr"), QDate(2026, 1, 20));
    EXPECT_EQ(temp.text("code"), QStringLiteral("01/02/2026 08:00:00"));
    EXPECT_EQ(temp.text("fournisseur"), supplier);

    // Another supplier without lines: the work table is emptied and there is no total.
    EXPECT_EQ(canteen::gatherInvoiceLines(*store_, lines, QStringLiteral("مخبزةالأول2026")), std::nullopt);
    // An absent total is distinct from a total of zero, and the work table must still be emptied,
    // or the previous supplier's lines would be printed under the new name.
    EXPECT_TRUE(workItems().isEmpty());
}

// Either amount of 500000000000000 fits, but their sum of 1000000000000000 does not. The failure
// must leave the previous gathering in place, not an emptied or half-filled table.
TEST_F(StatementsTest, AnInvoiceTotalBeyondRangeIsNamedAndTheWorkTableStaysAsItWas) {
    const QString key = QStringLiteral("شركةالأول2026");
    addLine("01/02/2026 08:00:00", {2026, 1, 5}, "شركة", key, "أرز", "500000000000000");
    addLine("01/02/2026 08:00:01", {2026, 1, 6}, "شركة", key, "لحم", "500000000000000");
    addLine("01/02/2026 08:00:02", {2026, 1, 7}, "مخبزة", QStringLiteral("مخبزةالأول2026"), "خبز", "10");
    store::Cursor lines(*store_, "bon_livraison.db");
    // Fills the work table with another supplier's single line first, so that there is something
    // to lose when the next call fails.
    ASSERT_EQ(canteen::gatherInvoiceLines(*store_, lines, QStringLiteral("مخبزةالأول2026")), dec("10"));
    try {
        canteen::gatherInvoiceLines(*store_, lines, key);
        FAIL() << "a total beyond range was gathered";
    } catch (const canteen::AmountOverflow& e) {
        EXPECT_EQ(e.field(), "مجموع الفاتورة");
    }
    EXPECT_EQ(workItems(), (QStringList{"خبز"}));
}

TEST_F(StatementsTest, InvoiceRunsOverPagesWithItsCountInEveryFooter) {
    const QString key = QStringLiteral("شركةالأول2026");
    // Saved in one order, dated in the reverse one.
    for (int i = 0; i < 45; ++i)
        addLine(QStringLiteral("01/02/2026 08:%1:00").arg(i, 2, 10, QLatin1Char('0')),
                QDate(2026, 3, 31).addDays(-i), "شركة", key, QStringLiteral("مادة %1").arg(i), "10");
    store::Cursor lines(*store_, "bon_livraison.db");
    const auto total = canteen::gatherInvoiceLines(*store_, lines, key);
    ASSERT_EQ(total, dec("450"));
    store::Cursor work(*store_, "temp.DB");
    // The lines were gathered in saved order; the invoice follows the order of the cursor it is
    // given, so the date order has to be set here before printing.
    work.setOrderFields({"date_livr"});
    canteen::InvoiceHeading heading;
    heading.client = "شركة";
    heading.number = "17";
    heading.date = {2026, 3, 31};
    heading.school = "مدرسة النصر";
    // The total is passed twice, as the figure to print and as the sentence in words, and the
    // caller must make both from the same amount: 45 lines of 10 give 450.
    const report::Document doc =
        canteen::supplierInvoice(heading, work, QStringLiteral("450.00"), canteen::invoiceAmountLine(total));
    // The 45 lines need a second page, which is what brings in the footer counts and the repeated
    // column headings checked below.
    ASSERT_EQ(doc.pageCount(), 2);
    const QStringList first = doc.texts(0);
    const QStringList second = doc.texts(1);
    EXPECT_TRUE(first.contains("1/2"));
    EXPECT_TRUE(second.contains("2/2"));
    EXPECT_TRUE(first.contains(": الصفحة ") && second.contains(": الصفحة "));
    // The supplier's identity heads the first page only; the column heads every page.
    EXPECT_TRUE(first.contains(": الممــــــون "));
    EXPECT_FALSE(second.contains(": الممــــــون "));
    EXPECT_TRUE(first.contains("تعييـــن السلعـــــة") && second.contains("تعييـــن السلعـــــة"));
    // Date order: the last saved line is the earliest and comes first.
    EXPECT_LT(first.indexOf("مادة 44"), first.indexOf("مادة 43"));
    // The last line saved has i = 44, and 44 days before 31 March 2026 is 15 February.
    EXPECT_TRUE(first.contains("2026/02/15"));
    // The total and its words close the last page.
    EXPECT_FALSE(first.contains("450.00"));
    EXPECT_TRUE(second.contains("450.00"));
    // The sentence is compared to the character, doubled and trailing spaces included, so a change
    // in how the words are joined fails here.
    EXPECT_TRUE(second.contains(
        QStringLiteral("حددت هذه الفاتورة بمبلغ قدره : أربعة مئة  و  خمسون  دينار جزائري  ")));
}

// The heading has little more than a client, the work table is empty and the amount is absent. The
// form must still print as one page, with its total caption but no figure and no sentence in
// words.
TEST_F(StatementsTest, InvoiceWithoutLinesPrintsNoTotalNorAmountLine) {
    store::Cursor work(*store_, "temp.DB");
    canteen::InvoiceHeading heading;
    heading.client = "مخبزة الأمل";
    const report::Document doc =
        canteen::supplierInvoice(heading, work, QString(), canteen::invoiceAmountLine({}));
    ASSERT_EQ(doc.pageCount(), 1);
    const QStringList texts = doc.texts(0);
    const qsizetype total = texts.indexOf(" المجمـــــــــــــــوع ");
    ASSERT_GE(total, 0);
    // Nothing between the total's caption and the supplier's signature place.
    ASSERT_LT(total + 1, texts.size());
    // The signature caption must be the very next text after the total's caption; a stray zero or
    // an empty text printed for the total would come between them.
    EXPECT_EQ(texts[total + 1], QStringLiteral("الممــــــــون"));
    for (const QString& t : texts) EXPECT_FALSE(t.startsWith(QStringLiteral("حددت"))) << t.toStdString();
}

// A whole percentage is shown without decimals and another with two, rounded half up: 1 of 800 is
// 0.125 and prints as 0.13, 437 of 512 is 85.3515… and prints as 85.35. Zero enrolled gives a
// slash in place of a division.
TEST(QuarterlyReport, ShareOfBeneficiaries) {
    const struct {
        qint64 beneficiaries, enrolled;
        const char* shown;
    } cases[] = {
        {300, 600, "% 50"},    {200, 600, "% 33.33"}, {400, 600, "% 66.67"}, {600, 600, "% 100"},
        {0, 600, "% 0"},       {1, 8, "% 12.50"},     {1, 800, "% 0.13"},    {1, 7, "% 14.29"},
        {437, 512, "% 85.35"}, {300, 0, "/"},  // nobody enrolled: no share to print
    };
    for (const auto& c : cases)
        EXPECT_EQ(canteen::beneficiaryShare(c.beneficiaries, c.enrolled), QString::fromUtf8(c.shown))
            << c.beneficiaries << "/" << c.enrolled;
}

// There are four cells whatever the quarter, and a slash fills those without a month: one in the
// first quarter, two in the second, none in the fourth.
TEST(QuarterlyReport, MonthLabelsByQuarter) {
    EXPECT_EQ(canteen::monthLabels(1), (QStringList{"جانفي", "فيفري", "مارس", "/"}));
    EXPECT_EQ(canteen::monthLabels(2), (QStringList{"أفريل", "ماي", "/", "/"}));
    EXPECT_EQ(canteen::monthLabels(4), (QStringList{"سبتمبر", "أكتوبر", "نوفمبر", "ديسمبر"}));
    // The summer quarter prints the form's own text whatever was printed before.
    EXPECT_EQ(canteen::monthLabels(3), (QStringList{"09", "09", "09", "09"}));
}

TEST_F(StatementsTest, MealDaysOfTheQuarterOnly) {
    {
        store::Cursor days(*store_, "consomation.db");
        store::Transaction t(*store_);
        // Adds through one shared cursor inside the enclosing transaction, so the days are
        // committed together. Year and quarter are given apart from the date, which lets the test
        // make them disagree.
        auto add = [&](QDate d, const char* year, const char* quarter, const char* kind) {
            days.insert();
            days.setValue("code", d);
            days.setValue("date_operation", d);
            days.setValue("annee", year);
            days.setValue("trim", quarter);
            days.setValue("repas", kind);
            days.post();
        };
        // Saved out of date order, with days of other quarters and years around them.
        for (int i = 39; i >= 0; --i)
            add(QDate(2026, 1, 5).addDays(i), "2026", "الأول", i % 4 == 3 ? "بارد" : "ساخن");
        // This day falls in January 2026 but is booked to 2025, and the one of 30 December 2025 is
        // booked to 2026. Counting must go by the stored year and quarter, not by the calendar
        // date.
        add({2026, 1, 2}, "2025", "الأول", "ساخن");
        add({2026, 4, 20}, "2026", "الثاني", "بارد");
        add({2025, 12, 30}, "2026", "الرابع", "ساخن");
        t.commit();
    }
    store::Cursor days(*store_, "consomation.db");
    const canteen::MealDays m = canteen::countMealDays(days, "2026", "الأول");
    // The 40 days run from 5 January to 13 February. Those where i leaves 3 when divided by 4,
    // from 3 to 39, are cold: 10 of them, leaving 30 hot. As they were saved last day first, the
    // opening day cannot simply be the first row.
    EXPECT_EQ(m.days, 40);
    EXPECT_EQ(m.hotDays, 30);
    EXPECT_EQ(m.coldDays, 10);
    EXPECT_EQ(m.opening, QDate(2026, 1, 5));
    EXPECT_EQ(m.lastDay, QDate(2026, 2, 13));

    const canteen::MealDays none = canteen::countMealDays(days, "2026", "الثالث");
    EXPECT_EQ(none.days, 0);
    EXPECT_EQ(none.hotDays + none.coldDays, 0);
    // A quarter without meal days has no opening or last day, and invalid dates say so; page one
    // turns them into empty texts further down.
    EXPECT_FALSE(none.opening.isValid());
    EXPECT_FALSE(none.lastDay.isValid());

    // Page one: the meals are the days times the beneficiaries.
    store::Cursor base(*store_, "base.DB");
    {
        store::Transaction t(*store_);
        base.insert();
        base.setValue("wilaya", "بجاية");
        base.setValue("eleve", 300);
        base.setValue("eleve_e", 600);
        base.setValue("code_trim", 1);
        base.post();
        t.commit();
    }
    // Puts the cursor on the base row before the figures are taken, since they draw the
    // beneficiaries and the enrolment from it.
    base.first();
    const canteen::PageOne p = canteen::pageOneFigures(base, days, "2026", "الأول");
    EXPECT_EQ(p.workingDays, "40");
    // 30 hot days times 300 beneficiaries make 9000 meals, 10 cold days make 3000, and the two add
    // up to the 12000 below. The 600 enrolled serve for the share alone.
    EXPECT_EQ(p.hotMeals, "9000");
    EXPECT_EQ(p.coldMeals, "3000");
    EXPECT_EQ(p.totalMeals, "12000");
    EXPECT_EQ(p.opening, "2026/01/05");
    EXPECT_EQ(p.lastDay, "2026/02/13");
    EXPECT_EQ(p.share, "% 50");
    const canteen::PageOne empty = canteen::pageOneFigures(base, days, "2026", "الثالث");
    EXPECT_EQ(empty.opening, QString());
    EXPECT_EQ(empty.lastDay, QString());
    EXPECT_EQ(empty.totalMeals, "0");
    const report::Document doc = canteen::quarterlyPageOne(p);
    EXPECT_EQ(doc.pageCount(), 1);
    EXPECT_TRUE(doc.hasText("12000") && doc.hasText("% 50") && doc.hasText("جانفي"));
}

// The commune's line takes in both prix_c and prix_a, 3 + 2 = 5 a meal in the first case. If
// prix_a were left out, the three printed lines would fall short of the total.
TEST_F(StatementsTest, IncomeLinesAddUpToTheTotalIncome) {
    const struct {
        const char *m, *w, *c, *a;
        qint64 days, beneficiaries;
    } cases[] = {
        {"45", "5", "3", "2", 45, 300},
        {"40", "0", "7.5", "0", 61, 437},
        {"38.35", "1.15", "0", "4.25", 17, 93},
    };
    for (const auto& c : cases) {
        store::Cursor base(*store_, "base.DB");
        store::Cursor items(*store_, "matiere.db");
        {
            store::Transaction t(*store_);
            // There is no step in the loop header because removing a row moves the cursor on to
            // the following one. The three cases share one store, so the previous case's base row
            // has to go first.
            for (base.first(); !base.eof();) base.remove();
            base.insert();
            base.setValue("prix_m", money(c.m));
            base.setValue("prix_w", money(c.w));
            base.setValue("prix_c", money(c.c));
            base.setValue("prix_a", money(c.a));
            // The meal price is stored apart from its four parts, so the test has to keep it equal
            // to their sum, 45 + 5 + 3 + 2 = 55 in the first case; otherwise the lines could not
            // add up.
            base.setValue("prix_repas", money(dec(c.m) + dec(c.w) + dec(c.c) + dec(c.a)));
            base.setValue("jours", c.days);
            base.setValue("eleve", c.beneficiaries);
            base.post();
            t.commit();
        }
        base.first();
        const canteen::PageTwo p = canteen::pageTwoFigures(base, items);
        // Turns a printed amount back into a number. The thousands are separated by no-break
        // spaces, which are taken out before parsing. Comparing the printed amounts also catches a
        // rounding that would make the page's own lines disagree.
        auto amount = [](const QString& shown) {
            QString digits = shown;
            digits.remove(QChar(0x00A0));
            return *Decimal::parse(digits);
        };
        EXPECT_EQ(amount(p.stateGrant) + amount(p.wilayaGrant) + amount(p.communeGrant),
                  amount(p.totalIncome))
            << c.m << " " << c.c << " " << c.a;
        EXPECT_EQ(amount(p.communeGrant),
                  canteen::quarterIncome(dec(c.c) + dec(c.a), c.days, c.beneficiaries, "امداد البلدية"));
    }
}

TEST_F(StatementsTest, StapleRowsFollowTheItemRegister) {
    store::Cursor items(*store_, "matiere.db");
    {
        store::Transaction t(*store_);
        items.insert();
        items.setValue("Code", "عدس");
        items.setValue("Matiere", "عدس");
        items.setValue("Unite", "كيس");
        items.setValue("Stock_pre", money("1.5"));
        items.setValue("Qt", money("20"));
        items.setValue("Qt_sortie", money("12.25"));
        items.setValue("Vole", money("0.75"));
        items.setValue("Stock", money("8.5"));
        items.post();
        t.commit();
    }
    const QList<canteen::StapleRow> rows = canteen::stapleRows(items);
    // The form has 14 fixed rows whatever the register holds. A staple missing from it, like the
    // milk here, keeps its place with the form's own unit and eight slashes.
    ASSERT_EQ(rows.size(), 14);
    EXPECT_EQ(rows[0].item, "حليب");
    EXPECT_EQ(rows[0].unit, "ل ");
    EXPECT_EQ(rows[0].cells, QStringList(8, "/"));
    EXPECT_EQ(rows[13].item, "بيض");
    EXPECT_EQ(rows[13].unit, "ب");
    EXPECT_EQ(rows[4].item, "عدس");
    // The register's unit takes precedence over the form's own once the item is found.
    EXPECT_EQ(rows[4].unit, "كيس");
    // The seventh cell is computed: 12.25 issued + 0.75 lost = 13 out. It agrees with the last
    // cell, as 1.5 + 20 - 13 = 8.5.
    EXPECT_EQ(rows[4].cells, (QStringList{"1.5", "20", "/", "20", "12.25", "0.75", "13", "8.5"}));

    store::Cursor base(*store_, "base.DB");
    // The base table has no row and the register no bread, and the figures must still come out,
    // with a slash for the bread.
    const canteen::PageTwo noBread = canteen::pageTwoFigures(base, items);
    EXPECT_EQ(noBread.bread, "/");
}

// 900000000000000 issued and as much lost are storable one by one, but their total out is not.
// Since several staples are totalled in one pass, the error has to tell which item caused it.
TEST_F(StatementsTest, AStapleTotalOutBeyondRangeIsNamedWithItsItem) {
    store::Cursor items(*store_, "matiere.db");
    {
        store::Transaction t(*store_);
        items.insert();
        items.setValue("Code", "حليب");
        items.setValue("Matiere", "حليب");
        items.setValue("Stock_pre", money("900000000000000"));
        items.setValue("Qt", money("900000000000000"));
        items.setValue("Qt_sortie", money("900000000000000"));
        items.setValue("Vole", money("900000000000000"));
        items.setValue("Stock", money("0"));
        items.post();
        t.commit();
    }
    try {
        canteen::stapleRows(items);
        FAIL() << "a total out beyond range was printed";
    } catch (const canteen::AmountOverflow& e) {
        // The item's name is isolated within the field's text, so a test or caller comparing that
        // text must isolate it in the same way.
        EXPECT_EQ(e.field(), "مجموع الخروج لمادة " + ui::isolate("حليب"));
    }
}

TEST_F(StatementsTest, PageThreeAmountsAndDateLine) {
    store::Cursor base(*store_, "base.DB");
    {
        store::Transaction t(*store_);
        base.insert();
        base.setValue("commune", "أقبو");
        base.setValue("prix_repas", money("55"));
        base.setValue("jours", 45);
        base.setValue("eleve", 300);
        base.setValue("depense", money("125000.5"));
        base.setValue("depense_w", money("10"));
        base.setValue("depense_a", money("2.25"));
        base.setValue("reste", money("617499.5"));
        base.post();
        t.commit();
    }
    base.first();
    const canteen::PageThree p = canteen::pageThreeFigures(base, {2026, 3, 31});
    // Printed amounts group thousands with this character; an ordinary space in the expected texts
    // would look the same but not match.
    const QString nbsp(QChar(0x00A0));
    EXPECT_EQ(p.expenses, "125" + nbsp + "000.50");
    EXPECT_EQ(p.wilayaExpenses, "10.00");
    EXPECT_EQ(p.otherExpenses, "2.25");
    EXPECT_EQ(p.remainder, "617" + nbsp + "499.50");
    // Income is price times days times beneficiaries, 55 x 45 x 300 = 742500. The base row was
    // chosen to balance: 125000.5 spent + 617499.5 left is the same sum, with the wilaya's and the
    // other expenses shown beside it and not added.
    EXPECT_EQ(p.income, "742" + nbsp + "500.00");
    EXPECT_EQ(p.balanceExpenses, p.expenses);
    EXPECT_EQ(p.balanceRemainder, p.remainder);
    // The string holds its pieces in the reverse of reading order, the date first and the
    // preposition last, so the comparison follows the stored order and not the sentence as read.
    EXPECT_EQ(p.dateLine, QStringLiteral("2026/03/31 : أقبو في "));
    const report::Document doc = canteen::quarterlyPageThree(p);
    EXPECT_EQ(doc.pageCount(), 1);
    EXPECT_TRUE(doc.hasText(p.dateLine) && doc.hasText(p.income));
}

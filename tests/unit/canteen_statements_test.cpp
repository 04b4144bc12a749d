// Canteen statements: gathering a supplier's invoice into the work table and
// printing it over several pages; the quarterly report's figures and pages.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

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

using core::Decimal;

namespace {

Decimal dec(const char* text) { return *Decimal::parse(QString::fromLatin1(text)); }
QVariant money(Decimal d) { return QVariant::fromValue(d); }
QVariant money(const char* text) { return money(dec(text)); }

class StatementsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        store_ = store::Store::open(dir_.filePath("data/talvarin.sqlite"), canteen::schema());
    }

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
    const QString key = canteen::invoiceKey(supplier, QStringLiteral("الأول"), QStringLiteral("2026"));
    EXPECT_EQ(key, QStringLiteral("شركة الوفاءالأول2026"));
    addLine("01/02/2026 08:00:00", {2026, 1, 20}, supplier, key, "أرز", "0.1");
    addLine("01/02/2026 08:00:01", {2026, 1, 5}, supplier, key, "لحم", "0.2");
    addLine("01/02/2026 08:00:02", {2026, 4, 5}, supplier, supplier + "الثاني2026", "زيت", "1000");
    addLine("01/02/2026 08:00:03", {2025, 1, 5}, supplier, supplier + "الأول2025", "سكر", "1000");
    addLine("01/02/2026 08:00:04", {2026, 1, 5}, "شركة", QStringLiteral("شركةالأول2026"), "ملح", "1000");
    {
        store::Cursor temp(*store_, "temp.DB");
        store::Transaction t(*store_);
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
    EXPECT_TRUE(workItems().isEmpty());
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
    work.setOrderFields({"date_livr"});
    canteen::InvoiceHeading heading;
    heading.client = "شركة";
    heading.number = "17";
    heading.date = {2026, 3, 31};
    heading.school = "مدرسة النصر";
    const report::Document doc =
        canteen::supplierInvoice(heading, work, QStringLiteral("450.00"), canteen::invoiceAmountLine(total));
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
    EXPECT_TRUE(first.contains("2026/02/15"));
    // The total and its words close the last page.
    EXPECT_FALSE(first.contains("450.00"));
    EXPECT_TRUE(second.contains("450.00"));
    EXPECT_TRUE(second.contains(
        QStringLiteral("حددت هذه الفاتورة بمبلغ قدره : أربعة مئة  و  خمسون  دينار جزائري  ")));
}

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
    EXPECT_EQ(texts[total + 1], QStringLiteral("الممــــــــون"));
    for (const QString& t : texts) EXPECT_FALSE(t.startsWith(QStringLiteral("حددت"))) << t.toStdString();
}

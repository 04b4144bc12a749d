// The canteen's documents with the longest texts and figures their fields hold:
// every text stays inside its cell, whole, and no figure is cut or hidden.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/decimal.h"
#include "core/tables.h"
#include "fit_check.h"
#include "report/document.h"
#include "stock/bon_livr.h"
#include "stock/etat_mat.h"
#include "store/store.h"

using core::Decimal;

namespace {

// The item name of the acceptance runs extended to the field's 30 characters.
const QString kLongName = QStringLiteral("حليب مجفف كامل الدسم معلب علبة");
// The words of kLongName without the last one. Since copiesOf compares whole texts, a line with
// this name isn't counted as a copy of the long one.
const QString kName = QStringLiteral("حليب مجفف كامل الدسم معلب");

// The parse result is dereferenced without a check, so text has to be a valid decimal number
// written in Latin-1 characters.
QVariant dec(const char* text) { return QVariant::fromValue(*Decimal::parse(QString::fromLatin1(text))); }

// Each test gets a fresh folder and store, fills the tables through add, builds one document and
// hands it to the static checks. Those checks read page 0 alone, which is why the tests first
// assert that the document has a single page.
class CanteenDocuments : public ::testing::Test {
protected:
    // A failed ASSERT here is fatal, so the test body doesn't run with store_ still null.
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        store_ = store::Store::open(dir_.filePath("data/talvarin.sqlite"), canteen::schema());
    }

    // Inserts and posts one row. QVariantMap iterates by key, so the fields are set in key order
    // and not in the order the test lists them; nothing may depend on one field being set before
    // another.
    void add(const char* table, const QVariantMap& values) {
        store::Cursor c(*store_, table);
        c.insert();
        for (auto it = values.begin(); it != values.end(); ++it) c.setValue(it.key(), it.value());
        c.post();
    }

    // A row's text items, right to left, with their boxes: they must not overlap.
    static void expectCellsApart(const report::Document& doc) {
        const auto& items = doc.page(0).items;
        for (qsizetype i = 0; i < items.size(); ++i) {
            // Starting at i + 1 takes each pair once and never compares an item with itself.
            for (qsizetype j = i + 1; j < items.size(); ++j) {
                const report::PageItem& a = items[i];
                const report::PageItem& b = items[j];
                if (a.kind != report::PageItem::Kind::Text || b.kind != report::PageItem::Kind::Text)
                    continue;
                // An item without lines has no text to collide with, so its box may lie over
                // another.
                if (a.lines.isEmpty() || b.lines.isEmpty()) continue;
                const QRectF overlap = a.rect.intersected(b.rect);
                // Both sides of the overlap must exceed the tolerance. Cells spanning 0 to 50 and
                // 50 to 80 share an edge, giving a width of 0, and pass; a rounding error below
                // 1e-6 passes as well.
                EXPECT_FALSE(overlap.width() > 1e-6 && overlap.height() > 1e-6)
                    << a.text.toStdString() << " | " << b.text.toStdString();
            }
        }
    }

    static void expectShownWhole(const report::Document& doc) {
        for (const report::PageItem& item : doc.page(0).items) {
            if (item.kind != report::PageItem::Kind::Text || item.text.isEmpty()) continue;
            EXPECT_FALSE(item.clipped) << item.text.toStdString();
            EXPECT_FALSE(item.overflow) << item.text.toStdString();
            // Joining the lines with a space undoes wrapping between words, and simplified() evens
            // out the spacing on both sides. A missing word, or one broken across two lines, still
            // makes the texts differ.
            EXPECT_EQ(item.lines.join(' ').simplified(), item.text.simplified()) << item.text.toStdString();
        }
    }

    // Counts the items on page 0 whose whole text equals the given one; a figure that is part of a
    // longer text isn't counted.
    static int copiesOf(const report::Document& doc, const QString& text) {
        int n = 0;
        for (const report::PageItem& item : doc.page(0).items) n += item.text == text ? 1 : 0;
        return n;
    }

    // Declared before store_ so that it is destroyed after it: the store goes first, then the
    // folder holding its database.
    QTemporaryDir dir_;
    std::unique_ptr<store::Store> store_;
};

TEST_F(CanteenDocuments, TheDeliveryNoteKeepsLongNamesAndLargeFiguresInTheirCells) {
    // Supplier, quarter, year and note number run together without separators: شركة الوفاء, الأول,
    // 2026 and 7, the same values as in the row below. The lines carry it in code_livr to belong
    // to this note.
    const QString code = QStringLiteral("شركة الوفاءالأول20267");
    add("livraison.db", {{"code", code},
                         {"annee", "2026"},
                         {"trim", "الأول"},
                         {"fournisseur", "شركة الوفاء"},
                         {"date_livr", QDate(2026, 10, 4)},
                         {"n_bon", "7"},
                         {"montant", dec("15240907340.94")}});
    // The amounts are stored as written here, not worked out by the test. The first line joins the
    // longest name with the widest figures, the second pairs a wide quantity with a small price,
    // and the third is short throughout.
    const struct {
        const char* code;
        QString name;
        const char* qt;
        const char* unit;
        const char* price;
        const char* total;
    } lines[] = {
        {"1", kLongName, "12345.125", "علبة", "1234567.50", "15240907340.94"},
        {"2", kName, "12345.125", "كغ", "0.5", "6172.56"},
        {"3", "أرز", "10", "كغ", "50", "500"},
    };
    for (const auto& l : lines)
        add("bon_livraison.db", {{"code", l.code},
                                 {"code_livr", code},
                                 {"matiere", l.name},
                                 {"qt", dec(l.qt)},
                                 {"ut", l.unit},
                                 {"prix_u", dec(l.price)},
                                 {"tt", dec(l.total)}});
    store::Cursor header(*store_, "livraison.db");
    // The note's heading is read from the row the cursor stands on, so it is moved to the single
    // delivery first.
    header.first();
    store::Cursor rows(*store_, "bon_livraison.db");
    const report::Document doc = canteen::deliveryNote(header, rows, "مدرسة النصر");
    // Fatal on purpose: the checks below look at page 0, and a line moved to a second page would
    // escape them.
    ASSERT_EQ(doc.pageCount(), 1);
    fitcheck::expectTextsInsideTheirBoxes(doc, 0);
    expectCellsApart(doc);
    expectShownWhole(doc);
    // Each figure in both copies: the quantities of two lines, the first line's
    // price, its amount and the note's total.
    EXPECT_EQ(copiesOf(doc, "12345.125"), 4);
    EXPECT_EQ(copiesOf(doc, "1234567.50"), 2);
    // The first line's amount and the note's montant are the same figure, so each copy shows it
    // twice: 2 x 2 = 4.
    EXPECT_EQ(copiesOf(doc, "15240907340.94"), 4);
    EXPECT_EQ(copiesOf(doc, kLongName), 2);
}

TEST_F(CanteenDocuments, TheItemListKeepsLongNamesAndLargeFiguresInTheirCells) {
    // Five quantity fields hold the same figure, so a single count at the end covers five columns.
    add("matiere.db", {{"Code", kLongName},
                       {"Matiere", kLongName},
                       {"Unite", "علبة"},
                       {"Prix_u", dec("1234567.50")},
                       {"Stock_pre", dec("12345.125")},
                       {"Qt", dec("12345.125")},
                       {"Qt_sortie", dec("12345.125")},
                       {"Vole", dec("12345.125")},
                       {"Stock", dec("12345.125")}});
    add("matiere.db", {{"Code", "أرز"},
                       {"Matiere", "أرز"},
                       {"Unite", "كغ"},
                       {"Prix_u", dec("50")},
                       {"Stock_pre", dec("2")},
                       {"Qt", dec("0")},
                       {"Qt_sortie", dec("0")},
                       {"Vole", dec("0")},
                       {"Stock", dec("2")}});
    store::Cursor items(*store_, "matiere.db");
    const report::Document doc = canteen::itemList(items, "الأول", "2026");
    ASSERT_EQ(doc.pageCount(), 1);
    fitcheck::expectTextsInsideTheirBoxes(doc, 0);
    expectCellsApart(doc);
    expectShownWhole(doc);
    // One each for Stock_pre, Qt, Qt_sortie, Vole and Stock of the long row. The list is printed
    // once, unlike the delivery note with its two copies.
    EXPECT_EQ(copiesOf(doc, "12345.125"), 5);
    EXPECT_EQ(copiesOf(doc, "1234567.50"), 1);
    // Code and Matiere both hold this name, so a count of 1 also shows that the list doesn't print
    // the two side by side.
    EXPECT_EQ(copiesOf(doc, kLongName), 1);
}

}  // namespace

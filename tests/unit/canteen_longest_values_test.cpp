// Every Talvarin document printed from books that hold the longest value each
// field can store (texts at their full width, the largest amounts): nothing is
// cut, nothing is drawn outside its box, its copy or the printable page.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>

#include "core/tables.h"
#include "longest_values.h"
#include "statements/amount_words.h"
#include "statements/etat_fac.h"
#include "statements/quarterly.h"
#include "statements/raport_t.h"
#include "statements/raport_t1.h"
#include "statements/raport_t2.h"
#include "stock/bon_livr.h"
#include "stock/etat_jour.h"
#include "stock/etat_mat.h"
#include "stock/etat_rep.h"
#include "stock/etat_stock.h"

namespace {

// Stamped on the rows by put, and the middle of the period asked of the meals table.
const QDate kDay(2026, 2, 15);
const QString kYear = QStringLiteral("2026");
// Goes with code_trim 2 in SetUp; the two have to name the same quarter for the rows and the
// documents to agree.
const QString kQuarter = QStringLiteral("الثاني");

// SetUp fills the tables the documents draw on, one put for each. A put fixes just the values that
// tie rows together or must stay in range, and longest::insert supplies the rest. The rows share
// the year, the quarter and the item name, so that the documents find them.
class CanteenLongestValues : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        store_ = store::Store::open(dir_.filePath("data/talvarin.sqlite"), canteen::schema());
        const QVariantMap period{{"annee", kYear}, {"trim", kQuarter}, {"code_trim", 2}};
        // Takes the map by value and returns it with the year and quarter added. A field already
        // in the map under one of these names would be overwritten.
        auto with = [&](QVariantMap m) {
            for (auto it = period.begin(); it != period.end(); ++it) m.insert(it.key(), it.value());
            return m;
        };
        // Meal prices of a thousand dinars less a centime: the grants they make
        // with the largest counts of pupils stay within the books' range.
        const QVariant price = QVariant::fromValue(*core::Decimal::parse(QStringLiteral("999.99")));
        // The days and prices are fixed because they are multiplied by the counts of pupils; at
        // their own largest values the products could leave the range noted above.
        put("base.DB", with({{"jours", 99},
                             {"prix_m", price},
                             {"prix_w", price},
                             {"prix_a", price},
                             {"prix_c", price},
                             {"prix_repas", price}}));
        // One name of 30 characters, used as the item's key and in the delivery, invoice, journal
        // and stock rows, so that they all refer to the same item.
        item_ = longest::text(30);
        put("matiere.db", {{"Code", item_}, {"Matiere", item_}, {"Groupe", QStringLiteral("خارج المجموعة")}});
        put("client.db", {});
        put("livraison.db", with({}));
        put("bon_livraison.db", {{"matiere", item_}});
        put("temp.DB", {{"matiere", item_}});
        put("consomation.db", with({}));
        put("journal.db", with({{"matiere", item_}, {"groupe", 6}}));
        put("fiche_stock.db", with({{"matiere", item_}}));
    }

    // Quantities of goods at the largest quantity, every other figure at the
    // largest amount.
    void put(const char* table, QVariantMap fixed) {
        // The seven names are added for whichever table is given, without asking whether it has
        // such fields. A value the caller has fixed is kept. The lookup is by exact spelling, so
        // upper and lower case matter.
        for (const char* f : {"qt", "Stock_pre", "Qt_sortie", "Vole", "Stock", "entree", "sortie"})
            if (!fixed.contains(QString::fromLatin1(f)))
                fixed.insert(QString::fromLatin1(f), longest::quantity());
        longest::insert(*store_, canteen::schema(), QString::fromLatin1(table), fixed, kDay);
    }

    // Declared before store_ so that the store is destroyed before its folder is removed.
    QTemporaryDir dir_;
    std::unique_ptr<store::Store> store_;
    // Set in SetUp and used again by the test, which asks for the stock card under this same name.
    QString item_;
};

// Builds each document from the rows of SetUp and passes it to longest::expectFits under its own
// name, which tells the documents apart in a failure.
TEST_F(CanteenLongestValues, EveryDocumentFitsItsPaper) {
    store::Store& s = *store_;
    store::Cursor base(s, "base.DB");
    // Several builders read base through a reference and expect it to stand on its row, so it is
    // placed once here and not moved afterwards.
    base.first();
    const QString school = base.text("ecole");
    // The functions are stored here and run in the loop at the end. They capture s, base and
    // school by reference, which holds because these outlive the loop. Cursors opened inside a
    // builder end with it, so the finished document must not depend on them.
    const std::pair<const char*, std::function<report::Document()>> documents[] = {
        {"item_list",
         [&] {
             store::Cursor items(s, "matiere.db");
             items.first();
             return canteen::itemList(items, kQuarter, kYear);
         }},
        {"delivery_note",
         [&] {
             store::Cursor header(s, "livraison.db");
             header.first();
             store::Cursor lines(s, "bon_livraison.db");
             lines.first();
             return canteen::deliveryNote(header, lines, school);
         }},
        {"day_sheet",
         [&] {
             store::Cursor day(s, "consomation.db");
             day.first();
             store::Cursor lines(s, "journal.db");
             lines.first();
             return canteen::daySheet(day, lines, base);
         }},
        {"meals_table",
         [&] {
             // Forty days on either side of kDay, from 6 January to 27 March 2026, so the day
             // stored in SetUp falls inside the period.
             return canteen::mealsTable(
                 s, {base.text("wilaya"), school, kYear, kQuarter, kDay.addDays(-40), kDay.addDays(40)});
         }},
        {"stock_card", [&] { return canteen::stockCardDocument(s, kYear, item_, longest::text(6)); }},
        {"supplier_invoice",
         [&] {
             store::Cursor client(s, "client.db");
             client.first();
             // The heading is filled by hand: the client's details come from the stored row at
             // full width, while the number and date have no row here and are set directly.
             canteen::InvoiceHeading h;
             h.client = client.text("client");
             h.activite = client.text("activite");
             h.commune = client.text("commune");
             h.nRegistre = client.text("n_registre");
             h.nImpot = client.text("n_impot");
             h.nBank = client.text("n_bank");
             h.bank = client.text("bank");
             // Twenty nines, a number of the greatest width tried for the heading.
             h.number = QString(20, QLatin1Char('9'));
             h.date = kDay;
             h.school = school;
             store::Cursor lines(s, "temp.DB");
             lines.first();
             // The total is passed twice, as figures and as the line in words, both from
             // 99999999.99. Change them together, or the invoice would state two different
             // amounts.
             return canteen::supplierInvoice(
                 h, lines, QStringLiteral("99999999.99"),
                 canteen::invoiceAmountLine(*core::Decimal::parse("99999999.99")));
         }},
        {"quarterly_page_one",
         [&] {
             store::Cursor days(s, "consomation.db");
             // The quarterly pages are made in two steps, figures first and layout second, so this
             // covers the widths the computed figures reach as well as those of stored texts.
             return canteen::quarterlyPageOne(canteen::pageOneFigures(base, days, kYear, kQuarter));
         }},
        {"quarterly_page_two",
         [&] {
             store::Cursor items(s, "matiere.db");
             // No day or quarter is passed for this page; beyond the items, its figures can draw
             // on the base row alone.
             return canteen::quarterlyPageTwo(canteen::pageTwoFigures(base, items));
         }},
        {"quarterly_page_three",
         [&] { return canteen::quarterlyPageThree(canteen::pageThreeFigures(base, kDay)); }},
    };
    // Each document is built just before its check, so one is finished with before the next
    // begins.
    for (const auto& [name, build] : documents) longest::expectFits(build(), QString::fromLatin1(name));
}

}  // namespace

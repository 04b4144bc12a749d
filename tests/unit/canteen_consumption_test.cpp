// Goods out for meals: the book-keeping a journal line moves (line, item, goods-out
// row, the day's total and cost per meal), its undoing, a day moved to another
// date, its all-or-nothing writes, the books kept exact through random deliveries
// and issues, and the day sheet and meals table.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <map>
#include <random>
#include <set>

#include "core/amounts.h"
#include "core/format.h"
#include "core/tables.h"
#include "report/document.h"
#include "stock/consumption_book.h"
#include "stock/delivery_book.h"
#include "stock/etat_jour.h"
#include "stock/etat_rep.h"
#include "store/store.h"

using canteen::ConsumptionBook;
using canteen::ConsumptionDay;
using canteen::JournalLineInput;
using core::Decimal;
using Result = ConsumptionBook::SaveResult;

namespace {

// Dereferences the parse result at once, so the text must be a valid number in plain Latin digits.
Decimal dec(const char* text) { return *Decimal::parse(QString::fromLatin1(text)); }

// QVariant does not convert from a custom type by itself; fromValue keeps the Decimal exact
// instead of passing it through a double.
QVariant money(Decimal d) { return QVariant::fromValue(d); }

// One item as SetUp stores it. The group is kept by name and turned into a row number by groupRow,
// because the journal works with numbers and matiere.db with names.
struct ItemFixture {
    const char* name;
    const char* group;
    const char* price;
    const char* carried;  // Stock_pre
};

// Prices such as 0.75 and 133.33 times a quantity with three decimals give products finer than a
// centime, which is where the rounding of a line can go wrong. The names double as the items'
// keys.
const ItemFixture kItems[] = {
    {"أرز", "الأولى", "40", "30"},        {"لحم", "الثانية", "150", "5"},
    {"حليب", "الأولى", "0.75", "20"},     {"زيت", "الثالثة", "133.33", "4.5"},
    {"تفاح", "خارج المجموعة", "90", "8"}, {"Lentilles", "الرابعة", "99.99", "1"},
};

// Journal rows count from 1 while indexOf counts from 0: the second group gives 1 + 1 = 2, the
// number that starts the meat line's code. A name that is not in the list gives 0.
int groupRow(const char* group) { return int(canteen::foodGroups().indexOf(QString::fromUtf8(group))) + 1; }

}  // namespace

// Each test gets a new store in its own temporary directory, with one settings row, the items of
// kItems and no day yet. The book and the tests share the base_ cursor, so code that reads or
// edits the settings through it calls first() beforehand.
class ConsumptionBookTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        store_ = store::Store::open(dir_.filePath("data/talvarin.sqlite"), canteen::schema());
        base_ = std::make_unique<store::Cursor>(*store_, "base.DB");
        store::Transaction t(*store_);
        base_->insert();
        base_->setValue("wilaya", "بجاية");
        base_->setValue("ecole", "مدرسة النصر");
        base_->setValue("trim", "الأول");
        base_->setValue("annee", "2026");
        base_->setValue("eleve", 200);
        base_->setValue("prix_repas", money(dec("50")));
        base_->setValue("depense", money(Decimal()));
        base_->post();
        store::Cursor items(*store_, "matiere.db");
        // With nothing received, issued or lost, Stock has to equal Stock_pre here; any other
        // start would break the balance that expectBooksBalanced checks after the first save.
        for (const ItemFixture& f : kItems) {
            items.insert();
            items.setValue("Code", f.name);
            items.setValue("Matiere", f.name);
            items.setValue("Unite", "كغ");
            items.setValue("Groupe", f.group);
            items.setValue("Prix_u", money(dec(f.price)));
            items.setValue("Stock_pre", money(dec(f.carried)));
            items.setValue("Qt", money(Decimal()));
            items.setValue("Qt_sortie", money(Decimal()));
            items.setValue("Vole", money(Decimal()));
            items.setValue("Stock", money(dec(f.carried)));
            items.post();
        }
        t.commit();
        book_ = std::make_unique<ConsumptionBook>(*store_, *base_);
    }

    // saveLine takes the whole day with each line, so passing another date while a saved day is
    // open asks for that day to be moved. Just the date and the menu vary between tests.
    static ConsumptionDay day(QDate date, const QString& menu = "كسكسي") {
        return {date, "ساخن", menu, "2026", "الأول", 1};
    }
    // Looks up the item's own group so that the line lands in the matching row; an item outside
    // kItems falls back to row 1. Tests that need a mismatched row build the input by hand.
    static JournalLineInput line(const char* item, Decimal quantity) {
        for (const ItemFixture& f : kItems)
            if (QString::fromUtf8(f.name) == QString::fromUtf8(item))
                return {groupRow(f.group), item, quantity};
        return {1, item, quantity};
    }

    // Changes the settings row alone. Days already saved keep the cost worked out with the former
    // count until their next change, which is why expectBooksBalanced can be given a count per
    // day.
    void setBeneficiaries(int n) {
        store::Transaction t(*store_);
        base_->first();
        base_->edit();
        base_->setValue("eleve", n);
        base_->post();
        t.commit();
    }

    // Counts the whole table through a cursor of its own, unlike book_->lines(), which holds the
    // open day's lines.
    int rows(const char* table) { return store::Cursor(*store_, table).recordCount(); }

    // The item's name is its key, as SetUp stores the same text in Code and Matiere. The lookup
    // uses EXPECT because a gtest ASSERT cannot stand in a function that returns a value.
    Decimal itemField(const QString& item, const char* field) {
        store::Cursor c(*store_, "matiere.db");
        EXPECT_TRUE(c.findKey({item})) << item.toStdString();
        return c.decimal(field);
    }

    // Every invariant of the stock books, checked against the tables themselves:
    // each item's stock from its quantities, its issued and received quantities
    // from the lines, each day's total from its lines, one movement per line.
    // A day's cost per meal follows the beneficiaries at its last change: `eleveAt`
    // gives them per day when they moved during the test.
    void expectBooksBalanced(const std::string& when, const std::map<QDate, qint64>* eleveAt = nullptr) {
        SCOPED_TRACE(when);
        // The expected figures are rebuilt from the journal and delivery lines alone, then
        // compared with what the items and days have stored, so a running total that drifted
        // cannot confirm itself.
        std::map<QString, Decimal> issued, received, dayTotals;
        std::set<QString> moveCodes;
        store::Cursor moves(*store_, "fiche_stock.db");
        store::Cursor journal(*store_, "journal.db");
        store::Cursor days(*store_, "consomation.db");
        int lineCount = 0;
        for (journal.first(); !journal.eof(); journal.next()) {
            ++lineCount;
            const QString item = journal.text("matiere");
            const QDate date = journal.date("date_operation");
            issued[item] += journal.decimal("qt");
            dayTotals[core::shortDate(date)] += journal.decimal("tt");
            EXPECT_EQ(journal.decimal("tt"),
                      canteen::lineAmount(journal.decimal("prix_u"), journal.decimal("qt")));
            EXPECT_EQ(journal.decimal("tt").raw() % 100, 0) << "an amount to the centime";
            EXPECT_EQ(journal.text("code"),
                      canteen::journalLineCode(int(journal.integer("groupe")), item, date));
            EXPECT_TRUE(days.findKey({date}))
                << "a line without its day " << journal.text("code").toStdString();
            // This code holds the date and the item but not the group, so the same item entered
            // twice on one day would share a movement even from two different rows. The set
            // catches that, where a plain lookup would find the shared row twice and pass.
            const QString code = canteen::goodsOutCode(date, item);
            EXPECT_TRUE(moveCodes.insert(code).second)
                << "two lines share the goods-out row " << code.toStdString();
            // Fatal, since the fields read next would belong to some other row. It leaves this
            // helper but not the test that called it.
            ASSERT_TRUE(moves.findKey({code})) << "no goods-out row for " << code.toStdString();
            EXPECT_EQ(moves.integer("code_mouv"), 2);
            EXPECT_EQ(moves.date("date_operation"), date);
            EXPECT_EQ(moves.text("matiere"), item);
            EXPECT_EQ(moves.decimal("sortie"), journal.decimal("qt"));
            EXPECT_EQ(moves.text("mouvement"), "استهلاك");
        }
        // Goods in and goods out share fiche_stock.db, so the delivery lines have to be counted
        // too before the number of movements can be compared.
        int deliveryLines = 0;
        store::Cursor deliveries(*store_, "bon_livraison.db");
        for (deliveries.first(); !deliveries.eof(); deliveries.next()) {
            ++deliveryLines;
            received[deliveries.text("matiere")] += deliveries.decimal("qt");
            const QString code =
                canteen::goodsInCode(deliveries.date("date_livr"), deliveries.text("matiere"));
            ASSERT_TRUE(moves.findKey({code})) << "no goods-in row for " << code.toStdString();
            EXPECT_EQ(moves.decimal("entree"), deliveries.decimal("qt"));
        }
        // The lookups above prove that no movement is missing; the count proves that none is left
        // over, as when a delete or a move to another date forgets the old row.
        EXPECT_EQ(rows("fiche_stock.db"), lineCount + deliveryLines) << "one movement per line";

        base_->first();
        for (days.first(); !days.eof(); days.next()) {
            const QString key = core::shortDate(days.date("code"));
            // Without a map the iterator stays default-constructed, and comparing it would be
            // undefined; the test of eleveAt on the next statement comes first and skips the
            // comparison. A day absent from the map is checked against the current count.
            const auto at =
                eleveAt ? eleveAt->find(days.date("code")) : std::map<QDate, qint64>::const_iterator();
            const qint64 eleve = eleveAt && at != eleveAt->end() ? at->second : base_->integer("eleve");
            EXPECT_EQ(days.date("code"), days.date("date_operation"));
            // Looking up a day without lines creates a zero in the map, so a day whose last line
            // was deleted must have its stored total back at zero.
            EXPECT_EQ(days.decimal("tt"), dayTotals[key]) << key.toStdString();
            EXPECT_EQ(days.decimal("prix_repas"), canteen::costPerMeal(days.decimal("tt"), eleve))
                << key.toStdString();
        }

        store::Cursor items(*store_, "matiere.db");
        for (items.first(); !items.eof(); items.next()) {
            const QString name = items.text("Code");
            EXPECT_EQ(items.decimal("Stock"), items.decimal("Stock_pre") + items.decimal("Qt") -
                                                  items.decimal("Qt_sortie") - items.decimal("Vole"))
                << name.toStdString();
            // An item without lines reads as zero here, so this holds only for stores whose issued
            // quantities all came from journal lines, as they do after SetUp.
            EXPECT_EQ(items.decimal("Qt_sortie"), issued[name]) << name.toStdString();
            EXPECT_EQ(items.decimal("Qt"), received[name]) << name.toStdString();
        }
    }

    const QDate d4_{2026, 10, 4};
    QTemporaryDir dir_;
    std::unique_ptr<store::Store> store_;
    std::unique_ptr<store::Cursor> base_;
    std::unique_ptr<ConsumptionBook> book_;
};

TEST(ConsumptionKeys, KeysAreThePlainConcatenations) {
    // The group's row number leads the journal code, while the goods-out code starts with the
    // date. Both embed the date, so moving a day means giving its lines and their movements new
    // keys.
    EXPECT_EQ(canteen::journalLineCode(2, "لحم", QDate(2026, 10, 4)), "2لحم04/10/2026");
    EXPECT_EQ(canteen::goodsOutCode(QDate(2026, 10, 4), "لحم"), "04/10/2026لحم2");
}

TEST(ConsumptionKeys, CostPerMealIsRoundedToTheCentime) {
    // The quotient is rounded once, halves away from zero. 1 / 200 is 0.005 and gives 0.01, and -1
    // / 200 gives -0.01. 0.9999 / 200 is 0.0049995 and gives 0; rounded to four decimals first it
    // would become 0.005 and then 0.01. A count of zero or less gives a cost of 0 instead of a
    // division.
    const struct {
        const char* total;
        qint64 beneficiaries;
        const char* cost;
    } cases[] = {
        {"700", 200, "3.5"},
        {"400", 200, "2"},
        {"0.99975", 200, "0"},
        {"1", 200, "0.01"},
        {"0.9999", 200, "0"},
        {"100", 3, "33.33"},
        {"200", 3, "66.67"},
        {"180.99975", 200, "0.9"},
        {"100", 0, "0"},
        {"100", -5, "0"},
        {"0", 200, "0"},
        {"-1", 200, "-0.01"},
        {"12345678.91", 1, "12345678.91"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(canteen::costPerMeal(dec(c.total), c.beneficiaries), dec(c.cost))
            << c.total << " / " << c.beneficiaries;
}

TEST_F(ConsumptionBookTest, TwoLinesMoveEveryBook) {
    book_->startNew();
    ASSERT_EQ(book_->saveLine(day(d4_), line("أرز", dec("10"))), Result::Saved);
    // The first line also writes the day itself, so the day stops being pending with that save.
    EXPECT_FALSE(book_->pending());
    EXPECT_EQ(book_->total(), dec("400"));
    EXPECT_EQ(book_->mealCost(), dec("2"));
    ASSERT_EQ(book_->saveLine(day(d4_), line("لحم", dec("2"))), Result::Saved);
    // 10 x 40 + 2 x 150 = 700 for the day, and 700 / 200 beneficiaries = 3.50 a meal. The stocks
    // fall from 30 to 20 and from 5 to 3.
    EXPECT_EQ(core::formatNumber(book_->total(), "#0.00"), "700.00");
    EXPECT_EQ(core::formatNumber(book_->mealCost(), "#0.00"), "3.50");
    EXPECT_EQ(itemField("أرز", "Stock"), dec("20"));
    EXPECT_EQ(itemField("لحم", "Stock"), dec("3"));
    EXPECT_EQ(itemField("لحم", "Qt_sortie"), dec("2"));

    store::Cursor d(*store_, "consomation.db");
    ASSERT_TRUE(d.findKey({d4_}));
    EXPECT_EQ(d.date("date_operation"), d4_);
    EXPECT_EQ(d.text("annee"), "2026");
    EXPECT_EQ(d.text("trim"), "الأول");
    EXPECT_EQ(d.integer("code_trim"), 1);
    EXPECT_EQ(d.text("repas"), "ساخن");
    EXPECT_EQ(d.text("menu"), "كسكسي");
    EXPECT_EQ(d.decimal("tt"), dec("700"));
    EXPECT_EQ(d.decimal("prix_repas"), dec("3.5"));
    store::Cursor l(*store_, "journal.db");
    ASSERT_TRUE(l.findKey({"2لحم04/10/2026"}));
    EXPECT_EQ(l.integer("groupe"), 2);
    EXPECT_EQ(l.text("ut"), "كغ");
    EXPECT_EQ(l.decimal("prix_u"), dec("150"));
    EXPECT_EQ(l.decimal("tt"), dec("300"));
    EXPECT_EQ(book_->lines().recordCount(), 2);
    expectBooksBalanced("two lines");
}

// The two item refusals differ. Repeating row 1 repeats the journal code, but row 3 makes a new
// one, 3أرز04/10/2026, and just the goods-out code 04/10/2026أرز2 clashes. A check on the
// journal's key alone would let the second through.
TEST_F(ConsumptionBookTest, RefusalsWriteNothing) {
    book_->startNew();
    ASSERT_EQ(book_->saveLine(day(d4_), line("أرز", dec("10"))), Result::Saved);

    // the same item in the same row on the same day
    EXPECT_EQ(book_->saveLine(day(d4_), line("أرز", dec("1"))), Result::ItemTaken);
    // the same item on the same day from another row (its group changed meanwhile)
    EXPECT_EQ(book_->saveLine(day(d4_), {3, "أرز", dec("1")}), Result::ItemTaken);
    EXPECT_EQ(book_->total(), dec("400"));

    // a second day on the same date: dropped, and a fresh day is being entered
    book_->startNew();
    EXPECT_EQ(book_->saveLine(day(d4_, "آخر"), line("لحم", dec("1"))), Result::DayTaken);
    // Still pending, so the next save writes a new day under the date it is given; it does not
    // move the day that was already there.
    EXPECT_TRUE(book_->pending());
    EXPECT_EQ(rows("consomation.db"), 1);
    EXPECT_EQ(rows("journal.db"), 1);
    EXPECT_EQ(rows("fiche_stock.db"), 1);
    EXPECT_EQ(itemField("لحم", "Stock"), dec("5"));
    EXPECT_EQ(itemField("أرز", "Stock"), dec("20"));
    // ...which takes another date
    EXPECT_EQ(book_->saveLine(day(d4_.addDays(1)), line("لحم", dec("1"))), Result::Saved);
    expectBooksBalanced("after the refusals");
}

TEST_F(ConsumptionBookTest, AFailedSaveWritesNothingAndKeepsTheDayBeingEntered) {
    book_->startNew();
    // an item that is not in the table: the day posted first is rolled back with it
    EXPECT_THROW(book_->saveLine(day(d4_), {1, "غير موجود", dec("1")}), store::StoreError);
    // The rollback has to reach the book's state as well as the tables. If the book took the day
    // for saved, the next good line would look for a day that does not exist.
    EXPECT_TRUE(book_->pending());
    EXPECT_EQ(rows("consomation.db"), 0);
    EXPECT_EQ(rows("journal.db"), 0);
    EXPECT_EQ(book_->saveLine(day(d4_), line("أرز", dec("1"))), Result::Saved);
    EXPECT_THROW(book_->saveLine(day(d4_), {1, "غير موجود", dec("1")}), store::StoreError);
    // The second failure falls on a day already saved, whose total stays at the one rice line, 1 x
    // 40.
    EXPECT_EQ(book_->total(), dec("40"));
    expectBooksBalanced("after the failures");
}

TEST_F(ConsumptionBookTest, LineAmountsAreToTheCentimeSoTheDayAddsUp) {
    book_->startNew();
    // 0.75 x 2.345 is 1.75875 and 133.33 x 0.125 is 16.66625: 1.76 and 16.67
    ASSERT_EQ(book_->saveLine(day(d4_), line("حليب", dec("2.345"))), Result::Saved);
    ASSERT_EQ(book_->saveLine(day(d4_), line("زيت", dec("0.125"))), Result::Saved);
    store::Cursor journal(*store_, "journal.db");
    ASSERT_TRUE(journal.findKey({canteen::journalLineCode(1, "حليب", d4_)}));
    EXPECT_EQ(journal.decimal("tt"), dec("1.76"));
    // 1.76 + 16.67 = 18.43. Adding the unrounded products would store 18.425, which differs from
    // the sum of the amounts shown on the lines.
    EXPECT_EQ(book_->total(), dec("18.43"));
    expectBooksBalanced("lines to the centime");
}

// The largest quantity the quantity edit lets through, against figures that
// cannot take it: the save names the figure and writes nothing.
TEST_F(ConsumptionBookTest, AFigureBeyondRangeIsNamedAndNothingIsWritten) {
    {
        // milk at 0.75 with 9 issued already: the largest amount fits, the issued quantity does not
        store::Transaction t(*store_);
        // This edit has no journal line behind it, so expectBooksBalanced would not hold in this
        // test; the rows and the stock are compared directly. Stock becomes 20 - 9 = 11 to keep
        // the item itself balanced.
        store::Cursor items(*store_, "matiere.db");
        ASSERT_TRUE(items.findKey({"حليب"}));
        items.edit();
        items.setValue("Qt_sortie", money(dec("9")));
        items.setValue("Stock", money(dec("11")));
        items.post();
        t.commit();
    }
    book_->startNew();
    ASSERT_EQ(book_->saveLine(day(d4_), line("أرز", dec("1"))), Result::Saved);
    // Meat overflows at once, as 150 times the largest amount cannot be held. Milk's amount fits,
    // at 0.75 x 922337203685477 = 691752902764107.75, but 9 + 922337203685477 passes the largest
    // amount, 922337203685477.5807. The second case thus fails at a later step than the first.
    const struct {
        const char* item;
        const char* quantity;
        const char* field;
    } cases[] = {
        {"لحم", "922337203685477.5807", "المبلغ (الكمية × سعر الوحدة)"},
        {"حليب", "922337203685477", "الكمية الصادرة للمادة"},
    };
    for (const auto& c : cases) {
        // On a new day the failed save must also take back the day's own row; on a saved day it
        // must leave the day and its total alone. The new day uses the next date, so the date
        // cannot be what refuses it.
        for (const bool newDay : {true, false}) {
            SCOPED_TRACE(std::string(c.field) + (newDay ? " on a new day" : " on a saved day"));
            if (newDay)
                book_->startNew();
            else
                ASSERT_TRUE(book_->open(d4_));
            const QDate date = newDay ? d4_.addDays(1) : d4_;
            const Decimal stockBefore = itemField(c.item, "Stock");
            try {
                book_->saveLine(day(date), line(c.item, dec(c.quantity)));
                FAIL() << "a figure beyond range was saved";
            } catch (const canteen::AmountOverflow& e) {
                EXPECT_EQ(e.field(), QString::fromUtf8(c.field));
            }
            EXPECT_EQ(book_->pending(), newDay);
            if (!newDay) {
                EXPECT_EQ(book_->total(), dec("40"));
            }
            // The rice line saved before the loop accounts for the single row in each table, and
            // the counts stay at 1 through all four passes.
            EXPECT_EQ(rows("consomation.db"), 1);
            EXPECT_EQ(rows("journal.db"), 1);
            EXPECT_EQ(rows("fiche_stock.db"), 1);
            EXPECT_EQ(itemField(c.item, "Stock"), stockBefore);
        }
    }
}

TEST_F(ConsumptionBookTest, DeletingRestoresExactlyAndRecomputes) {
    book_->startNew();
    ASSERT_EQ(book_->saveLine(day(d4_), line("أرز", dec("10"))), Result::Saved);
    ASSERT_EQ(book_->saveLine(day(d4_), line("لحم", dec("2"))), Result::Saved);
    // the meat line
    store::Cursor& lines = book_->lines();
    // removeLine deletes the row this cursor stands on. It is the book's own cursor, held by
    // reference, so moving it here is how the line is chosen.
    for (lines.first(); !lines.eof() && lines.text("matiere") != "لحم"; lines.next()) {
    }
    ASSERT_FALSE(lines.eof());
    EXPECT_TRUE(book_->removeLine());
    EXPECT_EQ(itemField("لحم", "Stock"), dec("5"));
    EXPECT_EQ(itemField("لحم", "Qt_sortie"), Decimal());
    EXPECT_EQ(book_->total(), dec("400"));
    EXPECT_EQ(book_->mealCost(), dec("2"));
    EXPECT_EQ(rows("fiche_stock.db"), 1);
    expectBooksBalanced("one deleted");
    lines.first();
    EXPECT_TRUE(book_->removeLine());
    // With no line left the call reports false instead of throwing. The emptied day is dropped by
    // close(), checked below.
    EXPECT_FALSE(book_->removeLine());
    EXPECT_EQ(book_->total(), Decimal());
    EXPECT_EQ(itemField("أرز", "Stock"), dec("30"));
    EXPECT_EQ(rows("fiche_stock.db"), 0);
    book_->close();
    EXPECT_EQ(rows("consomation.db"), 0);
}

TEST_F(ConsumptionBookTest, ClosingRemovesOnlyADayWithoutLines) {
    // a day being entered leaves nothing
    book_->startNew();
    book_->close();
    EXPECT_EQ(rows("consomation.db"), 0);

    // with nobody counted as eating, the cost is always 0: the day and its lines stay
    setBeneficiaries(0);
    book_->startNew();
    ASSERT_EQ(book_->saveLine(day(d4_), line("أرز", dec("10"))), Result::Saved);
    EXPECT_EQ(book_->mealCost(), Decimal());
    book_->close();
    EXPECT_EQ(rows("consomation.db"), 1);
    EXPECT_EQ(rows("journal.db"), 1);
    expectBooksBalanced("nobody eating");

    // a very cheap day stays too
    setBeneficiaries(200);
    book_->startNew();
    ASSERT_EQ(book_->saveLine(day(d4_.addDays(1)), line("حليب", dec("1"))), Result::Saved);
    // 0.75 / 200 is 0.00375, which rounds to 0. A cost of zero therefore does not mean a day
    // without lines, and close() must go by the lines.
    EXPECT_EQ(book_->mealCost(), Decimal());
    book_->close();
    EXPECT_EQ(rows("consomation.db"), 2);
    // The first day was costed with nobody eating and the settings now say 200. Without the map
    // its cost would be expected at 400 / 200 = 2 instead of the 0 it holds.
    const std::map<QDate, qint64> eleveAt{{d4_, 0}, {d4_.addDays(1), 200}};
    expectBooksBalanced("a cheap day", &eleveAt);
}

TEST_F(ConsumptionBookTest, ADayMovedToAnotherDateTakesItsLinesAlong) {
    const QDate d5 = d4_.addDays(1), d6 = d4_.addDays(2);
    book_->startNew();
    ASSERT_EQ(book_->saveLine(day(d4_), line("أرز", dec("1"))), Result::Saved);
    book_->startNew();
    ASSERT_EQ(book_->saveLine(day(d5), line("حليب", dec("1.333"))), Result::Saved);
    ASSERT_EQ(book_->saveLine(day(d5), line("تفاح", dec("2"))), Result::Saved);

    // onto a date that has a day: refused, nothing moves
    EXPECT_EQ(book_->saveLine(day(d4_), line("لحم", dec("1"))), Result::DayTaken);
    // A refused move leaves the book on the saved day it was on; a refused new day, by contrast,
    // stays pending.
    EXPECT_FALSE(book_->pending());
    EXPECT_EQ(book_->days().date("code"), d5);
    EXPECT_EQ(book_->lines().recordCount(), 2);
    expectBooksBalanced("refused move");

    // an item the day already holds is refused before anything moves
    EXPECT_EQ(book_->saveLine(day(d6), line("تفاح", dec("1"))), Result::ItemTaken);
    EXPECT_EQ(book_->days().date("code"), d5);

    // onto a free date: the day, its lines and their goods-out rows move together
    ASSERT_EQ(book_->saveLine(day(d6, "عشاء"), line("لحم", dec("1"))), Result::Saved);
    EXPECT_EQ(book_->days().date("code"), d6);
    EXPECT_EQ(book_->days().text("menu"), "عشاء");
    EXPECT_EQ(book_->lines().recordCount(), 3);
    // The total is 1.00 for the milk, 2 x 90 for the apples and 150 for the meat that came with
    // the move.
    EXPECT_EQ(book_->total(), dec("331"));  // 0.75 x 1.333 is 0.99975: 1.00 to the centime
    store::Cursor journal(*store_, "journal.db");
    // The date is part of the key, so both sides are checked: the line must be found under the new
    // date and be gone from the old one. A copy left behind would count the milk twice.
    EXPECT_TRUE(journal.findKey({"1حليب06/10/2026"}));
    EXPECT_FALSE(journal.findKey({"1حليب05/10/2026"}));
    store::Cursor moves(*store_, "fiche_stock.db");
    EXPECT_TRUE(moves.findKey({"06/10/2026تفاح2"}));
    EXPECT_FALSE(moves.findKey({"05/10/2026تفاح2"}));
    EXPECT_FALSE(store::Cursor(*store_, "consomation.db").findKey({d5}));
    expectBooksBalanced("moved");

    // and deleting after the move finds every row at its new date
    while (!book_->lines().isEmpty()) {
        book_->lines().first();
        ASSERT_TRUE(book_->removeLine());
    }
    book_->close();
    // What remains is the day of the 4th with its rice line and that line's movement, neither
    // touched by the move or the deletes.
    EXPECT_EQ(rows("consomation.db"), 1);
    EXPECT_EQ(rows("fiche_stock.db"), 1);
    expectBooksBalanced("moved and deleted");
}

// A long random run of delivery and journal saves and deletes over several days,
// items and beneficiary counts, some refused: after every step the books balance
// exactly, and deleting everything restores every item.
TEST_F(ConsumptionBookTest, RandomDeliveriesAndIssuesKeepTheBooksExact) {
    // A fixed seed makes the run repeat with the same library, so a step number in a failure
    // message can be reached again.
    std::mt19937 random(20261004);
    // Gives 0 to n - 1, so n must be at least 1; callers that pick from a table first make sure it
    // has rows.
    auto pick = [&random](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(random)); };
    // Both books work on one store and one settings cursor, so deliveries and issues move the same
    // items and a save by one must leave the other's figures right.
    canteen::DeliveryBook deliveries(*store_, *base_);
    QDateTime now(QDate(2026, 10, 1), QTime(8, 0));
    int saved = 0, removed = 0, refused = 0, moved = 0, delivered = 0;
    std::map<QDate, qint64> eleveAt;

    book_->startNew();
    deliveries.startNew();
    for (int step = 0; step < 300; ++step) {
        now = now.addSecs(1);
        // Out of 100 rolls, 45 save a journal line, 25 delete one, 12 save a delivery line, 5
        // change the beneficiaries and 13 close the day and go to another.
        const int roll = pick(100);
        bool wroteDay = false;
        const QDate date = QDate(2026, 10, 1).addDays(pick(6));
        const ItemFixture& f = kItems[pick(int(std::size(kItems)))];
        // Raw values count ten-thousandths, so 10 to 300000 in steps of 10 means quantities from
        // 0.001 to 30 with three decimals, often more than the stock holds.
        const Decimal quantity = Decimal::fromRaw(qint64(1 + pick(30000)) * 10);
        if (roll < 45) {
            const QDate current = book_->pending() ? QDate() : book_->days().date("code");
            // Worked out before the save, because the save may move the current day. Staying on
            // the current date is no clash. When the date is taken, DayTaken is expected even if
            // the item would be refused too, so the date is the first thing checked.
            const bool dayTaken = date != current && store::Cursor(*store_, "consomation.db").findKey({date});
            const int before = rows("journal.db");
            const Result r = book_->saveLine(day(date), {groupRow(f.group), f.name, quantity});
            if (dayTaken) {
                EXPECT_EQ(r, Result::DayTaken) << "step " << step;
            }
            if (r == Result::Saved) {
                wroteDay = true;
                ++saved;
                if (current.isValid() && current != date) ++moved;
                EXPECT_EQ(rows("journal.db"), before + 1);
            } else {
                ++refused;
                EXPECT_EQ(rows("journal.db"), before);
            }
        } else if (roll < 70) {
            store::Cursor& lines = book_->lines();
            // A pending day has no saved lines, and pick needs at least one to choose from, so
            // such a roll does nothing.
            if (!book_->pending() && !lines.isEmpty()) {
                lines.moveTo(pick(lines.recordCount()));
                EXPECT_TRUE(book_->removeLine());
                wroteDay = true;
                ++removed;
            }
        } else if (roll < 82) {
            // Note numbers run from 1 to 50 and so repeat now and then. A note refused as a
            // duplicate starts a new delivery, or the later steps could go on being refused for
            // the same reason.
            const auto r = deliveries.saveLine(
                {"شركة الوفاء", date, QString::number(1 + pick(50)), f.name, quantity, "كغ"}, "2026", now);
            if (r == canteen::DeliveryBook::SaveResult::Saved) ++delivered;
            if (r == canteen::DeliveryBook::SaveResult::DuplicateNote) deliveries.startNew();
        } else if (roll < 87) {
            // the beneficiaries change; a day's cost follows them at its next change
            setBeneficiaries(pick(4) == 0 ? 0 : 150 + pick(100));
        } else {
            // Closing comes before the days are read, as it may remove the current day if that has
            // no lines; otherwise the pick could land on a day about to vanish.
            book_->close();
            store::Cursor days(*store_, "consomation.db");
            if (days.isEmpty() || pick(2) == 0) {
                book_->startNew();
            } else {
                days.moveTo(pick(days.recordCount()));
                EXPECT_TRUE(book_->open(days.date("code")));
            }
        }
        if (wroteDay) {
            // every write to the current day recomputed its cost with today's count
            base_->first();
            // The key is the day's date after the write, so a moved day is recorded under its new
            // date. The entry for the old date stays, harmless because the check looks up existing
            // days and a new day there overwrites it.
            eleveAt[book_->days().date("code")] = base_->integer("eleve");
        }
        expectBooksBalanced("step " + std::to_string(step), &eleveAt);
        // A fatal failure inside the helper returns from the helper alone. Stopping here keeps the
        // first broken step from being repeated by all the steps after it.
        if (HasFailure()) return;
    }
    // These floors show that the run really exercised each kind of step; a run of mostly skipped
    // or refused rolls would balance without proving much.
    EXPECT_GT(saved, 30);
    EXPECT_GT(removed, 20);
    EXPECT_GT(refused, 0);
    EXPECT_GT(moved, 0);
    EXPECT_GT(delivered, 10);

    // Undo every issue, day by day, then every delivery.
    book_->close();
    // A new cursor each round sees the table as the deletes left it. The loop ends because close()
    // removes a day once its lines are gone.
    for (;;) {
        store::Cursor days(*store_, "consomation.db");
        if (days.isEmpty()) break;
        ASSERT_TRUE(book_->open(days.date("code")));
        for (book_->lines().first(); !book_->lines().isEmpty(); book_->lines().first())
            ASSERT_TRUE(book_->removeLine());
        book_->close();
    }
    deliveries.close();
    // The same pattern for deliveries: the header goes with close() after its last line, and the
    // loop depends on that to end.
    for (;;) {
        store::Cursor headers(*store_, "livraison.db");
        if (headers.isEmpty()) break;
        ASSERT_TRUE(deliveries.open(headers.text("code")));
        for (deliveries.lines().first(); !deliveries.lines().isEmpty(); deliveries.lines().first())
            ASSERT_TRUE(deliveries.removeLine());
        deliveries.close();
    }
    EXPECT_EQ(rows("journal.db"), 0);
    EXPECT_EQ(rows("fiche_stock.db"), 0);
    // Nothing was ever lost, so with the lines and movements gone each item must be back at its
    // carried stock, with no centime or gram of drift from the run.
    for (const ItemFixture& f : kItems) {
        EXPECT_EQ(itemField(f.name, "Qt_sortie"), Decimal()) << f.name;
        EXPECT_EQ(itemField(f.name, "Stock"), dec(f.carried)) << f.name;
    }
}

TEST_F(ConsumptionBookTest, TheMealsTableTakesEveryDayOfTheRangeInDateOrder) {
    // The rows are out of date order, and the days of 11 January and 9 October lie one day outside
    // either end of the range asked for below.
    const struct {
        QDate date;
        const char* quarter;
        const char* menu;
        const char* tt;
        const char* cost;
    } days[] = {
        {{2026, 10, 8}, "الأول", "خبز و جبن", "1200.5", "6"},
        {{2026, 1, 12}, "الثاني", "حليب' OR '1'='1", "15", "0.08"},
        {{2026, 10, 4}, "الأول", "كسكسي", "400", "2"},
        {{2026, 10, 9}, "الأول", "عدس", "900", "4.5"},
        {{2026, 1, 11}, "الثاني", "سلطة", "10", "0.05"},
    };
    {
        // The days are written straight to the table, without the book, so they have no journal
        // lines; the meals table has to be built from the figures stored on the days.
        store::Transaction t(*store_);
        store::Cursor c(*store_, "consomation.db");
        for (const auto& d : days) {
            c.insert();
            c.setValue("code", d.date);
            c.setValue("date_operation", d.date);
            c.setValue("annee", "2026");
            c.setValue("trim", d.quarter);
            c.setValue("repas", "بارد");
            c.setValue("menu", d.menu);
            c.setValue("tt", money(dec(d.tt)));
            c.setValue("prix_repas", money(dec(d.cost)));
            c.post();
        }
        t.commit();
    }
    const report::Document doc = canteen::mealsTable(
        *store_, {"بجاية", "مدرسة النصر", "2026", "الأول", QDate(2026, 1, 12), QDate(2026, 10, 8)});
    // The summary covers the three days in range: 15 + 400 + 1200.5 = 1615.50, and the mean cost
    // (0.08 + 2 + 6) / 3 = 2.69. The first of them belongs to another quarter than the one passed
    // in, which serves for the heading and does not filter.
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.orientation(), report::Orientation::Landscape);
    const QStringList texts = doc.allTexts();
    // both ends of the range are in it, the days outside are not, whatever their quarter
    for (const char* in :
         {"2026/01/12", "2026/10/04", "2026/10/08", "حليب' OR '1'='1", "1\u00A0615.50 ", "2.69"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(in))) << in;
    for (const char* out : {"2026/10/09", "2026/01/11", "عدس", "سلطة"})
        EXPECT_FALSE(texts.contains(QString::fromUtf8(out))) << out;
    // The range's two end dates also stand in the header, so the last occurrence is the one in the
    // rows; the first would compare header positions.
    EXPECT_LT(texts.lastIndexOf("2026/01/12"), texts.lastIndexOf("2026/10/04"));
    EXPECT_LT(texts.lastIndexOf("2026/10/04"), texts.lastIndexOf("2026/10/08"));
    EXPECT_TRUE(texts.contains("3"));
    // the header's own dates, not the days'
    EXPECT_EQ(texts.count("2026/01/12"), 2);
    EXPECT_EQ(texts.count("2026/10/08"), 2);

    // an empty range prints its header and a summary of nothing
    const report::Document none = canteen::mealsTable(
        *store_, {"بجاية", "مدرسة النصر", "2026", "الأول", QDate(2026, 2, 1), QDate(2026, 2, 5)});
    EXPECT_EQ(none.pageCount(), 1);
    EXPECT_TRUE(none.allTexts().contains("0.00 "));
}

TEST_F(ConsumptionBookTest, TheDaySheetCarriesTheDayAndItsLines) {
    book_->startNew();
    ASSERT_EQ(book_->saveLine(day(d4_), line("أرز", dec("10"))), Result::Saved);
    ASSERT_EQ(book_->saveLine(day(d4_), line("لحم", dec("2"))), Result::Saved);
    // The sheet is built from the live cursors, so the lines and the settings are put on their
    // first rows before they are handed over.
    book_->lines().first();
    base_->first();
    const report::Document doc = canteen::daySheet(book_->days(), book_->lines(), *base_);
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.orientation(), report::Orientation::Portrait);
    const QStringList texts = doc.allTexts();
    // 50.00 is the meal price from the settings, while 3.50 is the day's own cost, 700 / 200.
    // Quantities print without trailing zeros, as in 10, and prices and amounts with two decimals.
    const QStringList expected{": نوع الغذاء ",
                               "ساخن",
                               ": الوجبة ",
                               "كسكسي",
                               ": يـــــــــــــــــــوم ",
                               "2026/10/04",
                               ": عدد المستفيدين ",
                               "200",
                               "50.00",
                               ": معدل الو جبــة ",
                               "3.50",
                               "1",
                               "أرز",
                               "10",
                               "40.00",
                               "400.00",
                               "2",
                               "لحم",
                               "150.00",
                               "300.00",
                               "مجمــــــــــــــــوع المصـــــاريف",
                               "700.00"};
    for (const QString& text : expected) EXPECT_TRUE(texts.contains(text)) << text.toStdString();
    EXPECT_LT(texts.indexOf("أرز"), texts.indexOf("لحم"));
}

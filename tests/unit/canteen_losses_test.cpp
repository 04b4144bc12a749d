// Losses and the stock card: what a loss moves and its undoing, each goods-out
// movement kept apart from the day's consumption and from a loss for another
// reason, and the running balance the card writes into the movements.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <map>
#include <random>

#include "core/amounts.h"
#include "core/format.h"
#include "core/tables.h"
#include "report/document.h"
#include "stock/consumption_book.h"
#include "stock/etat_stock.h"
#include "stock/loss_book.h"
#include "stock/stock_card.h"
#include "store/store.h"

using canteen::LossBook;
using canteen::LossInput;
using core::Decimal;
using Result = LossBook::SaveResult;

namespace {

// The text must be a well-formed decimal, because the parse result is dereferenced without a
// check. The helper is therefore meant for literals written in the tests.
Decimal dec(const char* text) { return *Decimal::parse(QString::fromLatin1(text)); }

// Keeps the amount a Decimal inside the variant, so a value reaches the cursor without passing
// through text or floating point.
QVariant money(Decimal d) { return QVariant::fromValue(d); }

}  // namespace

// Gives each test a new store in a temporary folder, holding one base row, three items with 10 in
// stock and no losses, and a LossBook over it. The tests save through the book and then read the
// tables back through separate cursors, so they check what was stored and not what the book
// remembers.
class LossBookTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        store_ = store::Store::open(dir_.filePath("data/talvarin.sqlite"), canteen::schema());
        base_ = std::make_unique<store::Cursor>(*store_, "base.DB");
        // One transaction covers the base row and the three items. The addItem calls below write
        // through cursors of their own but fall inside it, and the book is made after the commit.
        store::Transaction t(*store_);
        base_->insert();
        base_->setValue("wilaya", "بجاية");
        base_->setValue("trim", "الثاني");
        base_->setValue("annee", "2026");
        base_->setValue("eleve", 200);
        base_->post();
        // One name is the beginning of another on purpose: code that matched an item by prefix
        // would mix up their movements and quantities.
        for (const char* name : {"أرز", "أرز بسمتي", "حليب"}) addItem(name, "10");
        t.commit();
        book_ = std::make_unique<LossBook>(*store_);
    }

    // Opens no transaction of its own; SetUp holds one around the calls. With nothing received,
    // issued or lost, the current stock starts equal to the opening stock, which keeps Stock =
    // Stock_pre + Qt - Qt_sortie - Vole true from the first row.
    void addItem(const QString& name, const char* stock) {
        store::Cursor items(*store_, "matiere.db");
        items.insert();
        items.setValue("Code", name);
        items.setValue("Matiere", name);
        items.setValue("Unite", "كغ");
        items.setValue("Groupe", "الأولى");
        items.setValue("Prix_u", money(dec("40")));
        items.setValue("Stock_pre", money(dec(stock)));
        items.setValue("Qt", money(Decimal()));
        items.setValue("Qt_sortie", money(Decimal()));
        items.setValue("Vole", money(Decimal()));
        items.setValue("Stock", money(dec(stock)));
        items.post();
    }

    // The members are filled by position, so the order must follow LossInput. Year and quarter are
    // fixed and not derived from the date; the closing 2 is what the register stores as code_trim.
    static LossInput loss(QDate date, const QString& item, const char* quantity, const QString& reason) {
        return {date, item, dec(quantity), reason, "2026", "الثاني", 2};
    }

    // Makes the loss of that code the register's current row.
    bool current(const QString& code) { return book_->losses().findKey({code}); }

    // Counts through a temporary cursor, so the position of the book's own cursors is neither used
    // nor moved.
    int rows(const char* table) { return store::Cursor(*store_, table).recordCount(); }

    // A missing item is reported with EXPECT because the ASSERT macros return without a value and
    // cannot be used in a function that returns one. The test then goes on with whatever the
    // unplaced cursor gives.
    Decimal itemField(const QString& item, const char* field) {
        store::Cursor c(*store_, "matiere.db");
        EXPECT_TRUE(c.findKey({item})) << item.toStdString();
        return c.decimal(field);
    }

    // Writes a movement straight into the card's table, past both books, so the item's Stock, Vole
    // and Qt_sortie stay as they were. Kind 1 fills the goods-in field and another kind the
    // goods-out field. The balance field is left unset, which lets a test tell a movement that
    // received no balance by its null.
    void insertMovement(const QString& code, int kind, const QDate& date, const QString& item,
                        const char* quantity, const QString& movement, const QString& year = "2026") {
        store::Transaction t(*store_);
        store::Cursor m(*store_, "fiche_stock.db");
        m.insert();
        m.setValue("code", code);
        m.setValue("code_mouv", kind);
        m.setValue("annee", year);
        m.setValue("date_operation", date);
        m.setValue("matiere", item);
        m.setValue(kind == 1 ? "entree" : "sortie", money(dec(quantity)));
        m.setValue("mouvement", movement);
        m.post();
        t.commit();
    }

    Decimal balanceOf(const QString& code) {
        store::Cursor m(*store_, "fiche_stock.db");
        EXPECT_TRUE(m.findKey({code})) << code.toStdString();
        return m.decimal("stock");
    }

    // The expected keys spell this day out as 04/10/2026, so changing the date means changing
    // those literals too.
    const QDate d4_{2026, 10, 4};
    // Declared before the store because members are destroyed in reverse order: the book and the
    // base cursor go first, then the store they were built on, and the folder is removed last,
    // once the database is no longer in use.
    QTemporaryDir dir_;
    std::unique_ptr<store::Store> store_;
    std::unique_ptr<store::Cursor> base_;
    std::unique_ptr<LossBook> book_;
};

// A loss is keyed by day, item and reason run together. Its movement has the same parts with a 2
// between item and reason, so it differs both from the loss's key and from a consumption's
// movement, which ends at the 2.
TEST(LossKeys, KeysCarryTheReason) {
    EXPECT_EQ(canteen::lossCode(QDate(2026, 10, 4), "أرز", "سرقة"), "04/10/2026أرزسرقة");
    EXPECT_EQ(canteen::lossGoodsOutCode(QDate(2026, 10, 4), "أرز", "سرقة"), "04/10/2026أرز2سرقة");
    EXPECT_EQ(canteen::lossReasons(), QStringList({"ضياع", "اتلاف", "سرقة"}));
}

// A loss of 3 takes the stock from 10 to 7 and raises the lost quantity from 0 to 3. The reason is
// stored twice, as the loss's motif and as the movement's text.
TEST_F(LossBookTest, ALossMovesStockAndItsDeletionRestoresIt) {
    ASSERT_EQ(book_->save(loss(d4_, "أرز", "3", "اتلاف")), Result::Saved);
    EXPECT_EQ(itemField("أرز", "Stock"), dec("7"));
    EXPECT_EQ(itemField("أرز", "Vole"), dec("3"));
    store::Cursor l(*store_, "perte.db");
    ASSERT_TRUE(l.findKey({"04/10/2026أرزاتلاف"}));
    EXPECT_EQ(l.text("matiere"), "أرز");
    EXPECT_EQ(l.text("motif"), "اتلاف");
    EXPECT_EQ(l.decimal("qt"), dec("3"));
    EXPECT_EQ(l.date("date_operation"), d4_);
    EXPECT_EQ(l.text("annee"), "2026");
    EXPECT_EQ(l.text("trim"), "الثاني");
    EXPECT_EQ(l.integer("code_trim"), 2);
    store::Cursor m(*store_, "fiche_stock.db");
    ASSERT_TRUE(m.findKey({"04/10/2026أرز2اتلاف"}));
    EXPECT_EQ(m.integer("code_mouv"), 2);
    EXPECT_EQ(m.text("annee"), "2026");
    EXPECT_EQ(m.date("date_operation"), d4_);
    EXPECT_EQ(m.decimal("sortie"), dec("3"));
    EXPECT_EQ(m.text("mouvement"), "اتلاف");

    // removeCurrent works on the row where the book's own register cursor stands. The local cursor
    // used for reading above does not select anything for it.
    ASSERT_TRUE(current("04/10/2026أرزاتلاف"));
    EXPECT_TRUE(book_->removeCurrent());
    EXPECT_EQ(itemField("أرز", "Stock"), dec("10"));
    EXPECT_EQ(itemField("أرز", "Vole"), Decimal());
    EXPECT_EQ(rows("perte.db"), 0);
    EXPECT_EQ(rows("fiche_stock.db"), 0);
    // With the register now empty there is no current loss, and the call reports false instead of
    // throwing.
    EXPECT_FALSE(book_->removeCurrent());
}

TEST_F(LossBookTest, EachGoodsOutKeepsItsOwnMovement) {
    // a consumption of the item that day, then two losses for two reasons
    canteen::ConsumptionBook meals(*store_, *base_);
    // The consumption book needs a day under way before a line can be saved; startNew begins one,
    // and the day's own details travel with the line.
    meals.startNew();
    ASSERT_EQ(meals.saveLine({d4_, "ساخن", "كسكسي", "2026", "الثاني", 2}, {1, "أرز", dec("2")}),
              canteen::ConsumptionBook::SaveResult::Saved);
    ASSERT_EQ(book_->save(loss(d4_, "أرز", "1", "اتلاف")), Result::Saved);
    ASSERT_EQ(book_->save(loss(d4_, "أرز", "0.5", "سرقة")), Result::Saved);
    // the same item, day and reason again: refused, nothing written
    EXPECT_EQ(book_->save(loss(d4_, "أرز", "4", "سرقة")), Result::AlreadyRecorded);
    EXPECT_EQ(rows("perte.db"), 2);
    // One movement for the consumption and one for each of the two saved losses. A refused save
    // that still wrote its movement would make four.
    EXPECT_EQ(rows("fiche_stock.db"), 3);
    // 10 - 2 issued - 1 lost - 0.5 lost = 6.5. The lost quantity counts the two losses alone, 1.5,
    // while the 2 issued is kept in Qt_sortie.
    EXPECT_EQ(itemField("أرز", "Stock"), dec("6.5"));
    EXPECT_EQ(itemField("أرز", "Vole"), dec("1.5"));

    // deleting a loss takes its own movement only
    ASSERT_TRUE(current("04/10/2026أرزسرقة"));
    EXPECT_TRUE(book_->removeCurrent());
    // This cursor stays open while the consumption is removed further down, so the later lookups
    // also show that findKey sees rows deleted through another cursor.
    store::Cursor m(*store_, "fiche_stock.db");
    EXPECT_FALSE(m.findKey({"04/10/2026أرز2سرقة"}));
    EXPECT_TRUE(m.findKey({"04/10/2026أرز2اتلاف"}));
    EXPECT_TRUE(m.findKey({"04/10/2026أرز2"}));
    // deleting the consumption leaves the other loss's movement
    meals.lines().first();
    EXPECT_TRUE(meals.removeLine());
    EXPECT_FALSE(m.findKey({"04/10/2026أرز2"}));
    EXPECT_TRUE(m.findKey({"04/10/2026أرز2اتلاف"}));
    // The 0.5 and the 2 have come back: 6.5 + 0.5 + 2 = 9. What is still missing from the opening
    // 10 is the remaining loss of 1.
    EXPECT_EQ(itemField("أرز", "Stock"), dec("9"));
    EXPECT_EQ(itemField("أرز", "Qt_sortie"), Decimal());
    EXPECT_EQ(itemField("أرز", "Vole"), dec("1"));
}

TEST_F(LossBookTest, ALossRecordedUnderTheSharedKeyIsStillUndoneWithItsMovement) {
    // A loss written when its movement still used the day + item + "2" key.
    {
        // The book would write the movement under the newer key, so the loss and its effect on the
        // item are entered by hand: 10 - 2 leaves 8 in stock with 2 lost. The block ends this
        // transaction before insertMovement opens another.
        store::Transaction t(*store_);
        store::Cursor l(*store_, "perte.db");
        l.insert();
        l.setValue("code", "04/10/2026حليبضياع");
        l.setValue("matiere", "حليب");
        l.setValue("motif", "ضياع");
        l.setValue("qt", money(dec("2")));
        l.setValue("date_operation", d4_);
        l.setValue("annee", "2026");
        l.setValue("trim", "الثاني");
        l.post();
        store::Cursor items(*store_, "matiere.db");
        ASSERT_TRUE(items.findKey({"حليب"}));
        items.edit();
        items.setValue("Vole", money(dec("2")));
        items.setValue("Stock", money(dec("8")));
        items.post();
        t.commit();
    }
    insertMovement("04/10/2026حليب2", 2, d4_, "حليب", "2", "ضياع");
    // and a consumption's movement under that key is never a loss's to take
    insertMovement("04/10/2026أرز2", 2, d4_, "أرز", "2", "استهلاك");
    // The rice now has two goods-out movements for the day, the consumption's under the shared key
    // and this loss's under its own. Removing the loss must pick the second.
    ASSERT_EQ(book_->save(loss(d4_, "أرز", "1", "ضياع")), Result::Saved);

    ASSERT_TRUE(current("04/10/2026حليبضياع"));
    EXPECT_TRUE(book_->removeCurrent());
    EXPECT_EQ(itemField("حليب", "Stock"), dec("10"));
    ASSERT_TRUE(current("04/10/2026أرزضياع"));
    EXPECT_TRUE(book_->removeCurrent());
    store::Cursor m(*store_, "fiche_stock.db");
    EXPECT_FALSE(m.findKey({"04/10/2026حليب2"}));
    EXPECT_TRUE(m.findKey({"04/10/2026أرز2"}));
    // Of three movements, two inserted by hand and one written by the save, only the consumption's
    // is left.
    EXPECT_EQ(rows("fiche_stock.db"), 1);
}

TEST_F(LossBookTest, AFailedSaveWritesNothing) {
    // a movement already under the loss's key: the store refuses it, and the loss
    // and the item's quantities it would have moved are rolled back with it
    insertMovement("04/10/2026أرز2سرقة", 2, d4_, "أرز", "9", "سرقة");
    // The clash surfaces as an exception and not as AlreadyRecorded: that result is for a loss
    // already in the register, and here the register is empty.
    EXPECT_THROW(book_->save(loss(d4_, "أرز", "1", "سرقة")), store::StoreError);
    EXPECT_EQ(rows("perte.db"), 0);
    EXPECT_EQ(itemField("أرز", "Stock"), dec("10"));
    EXPECT_EQ(itemField("أرز", "Vole"), Decimal());
    // the cursors hold nothing half-made: the next save goes through
    EXPECT_EQ(book_->save(loss(d4_, "أرز", "1", "ضياع")), Result::Saved);
    EXPECT_EQ(rows("perte.db"), 1);
}

// The largest quantity the quantity edit lets through, on an item with a loss
// already: its lost quantity cannot take it, the save names it and writes nothing.
TEST_F(LossBookTest, ALostQuantityBeyondRangeIsNamedAndNothingIsWritten) {
    // Brings the lost quantity to 1, so that the next amount, which is itself representable, goes
    // beyond the range when added to it.
    ASSERT_EQ(book_->save(loss(d4_, "أرز", "1", "ضياع")), Result::Saved);
    try {
        book_->save(loss(d4_, "أرز", "922337203685477", "سرقة"));
        // Without this line a save that threw nothing would skip the handler and pass the test.
        FAIL() << "a lost quantity beyond range was saved";
    } catch (const canteen::AmountOverflow& e) {
        EXPECT_EQ(e.field(), "الكمية الضائعة للمادة");
    }
    EXPECT_EQ(rows("perte.db"), 1);
    EXPECT_EQ(rows("fiche_stock.db"), 1);
    EXPECT_EQ(itemField("أرز", "Vole"), dec("1"));
    EXPECT_EQ(itemField("أرز", "Stock"), dec("9"));
    // the register's cursor keeps no half-made loss: the next one saves
    EXPECT_EQ(book_->save(loss(d4_, "أرز", "2", "سرقة")), Result::Saved);
    EXPECT_EQ(itemField("أرز", "Stock"), dec("7"));
}

// Either receipt of 900000000000000 fits, but their running sum of 1800000000000000 does not. The
// first movement's balance would have been in range, yet it must stay null as well: a card is
// written whole or not at all.
TEST_F(LossBookTest, ACardBalanceBeyondRangeIsNamedAndNoBalanceIsWritten) {
    insertMovement("01/10/2026أرز1", 1, QDate(2026, 10, 1), "أرز", "900000000000000", "شركة الوفاء");
    insertMovement("02/10/2026أرز1", 1, QDate(2026, 10, 2), "أرز", "900000000000000", "شركة الوفاء");
    try {
        canteen::writeStockBalances(*store_, "2026", "أرز");
        FAIL() << "a balance beyond range was written";
    } catch (const canteen::AmountOverflow& e) {
        EXPECT_EQ(e.field(), "رصيد المخزون");
    }
    store::Cursor m(*store_, "fiche_stock.db");
    ASSERT_TRUE(m.findKey({"01/10/2026أرز1"}));
    EXPECT_TRUE(m.isNull("stock"));
}

// Balances run by date and, within a day, goods in before goods out: 20, 20 - 5 = 15, 15 + 10 =
// 25, 25 - 30 = -5, -5 - 2 = -7. Taking the third day's issue first would give -15 in place of 25.
// A negative balance is written as it is.
TEST_F(LossBookTest, TheCardBalancesRunInDateThenMovementOrder) {
    const QDate d1(2026, 10, 1), d2(2026, 10, 2), d3(2026, 10, 3);
    // written out of order; the same day's goods out before its goods in
    insertMovement("04/10/2026أرز2سرقة", 2, d4_, "أرز", "2", "سرقة");
    insertMovement("02/10/2026أرز2", 2, d2, "أرز", "5", "استهلاك");
    insertMovement("03/10/2026أرز2", 2, d3, "أرز", "30", "استهلاك");
    insertMovement("03/10/2026أرز1", 1, d3, "أرز", "10", "شركة الوفاء");
    insertMovement("01/10/2026أرز1", 1, d1, "أرز", "20", "شركة الوفاء");
    // not on the card: an item whose name begins with it, another year
    insertMovement("01/10/2026أرز بسمتي1", 1, d1, "أرز بسمتي", "100", "شركة الوفاء");
    insertMovement("20/12/2025أرز1", 1, QDate(2025, 12, 20), "أرز", "7", "مخبزة النور", "2025");

    for (int pass = 0; pass < 2; ++pass) {  // printing again gives the same balances
        // The result is the number of movements on the card: five of the seven inserted, without
        // the other item's and the other year's.
        EXPECT_EQ(canteen::writeStockBalances(*store_, "2026", "أرز"), 5);
        EXPECT_EQ(balanceOf("01/10/2026أرز1"), dec("20"));
        EXPECT_EQ(balanceOf("02/10/2026أرز2"), dec("15"));
        EXPECT_EQ(balanceOf("03/10/2026أرز1"), dec("25"));
        EXPECT_EQ(balanceOf("03/10/2026أرز2"), dec("-5"));
        EXPECT_EQ(balanceOf("04/10/2026أرز2سرقة"), dec("-7"));
    }
    store::Cursor m(*store_, "fiche_stock.db");
    ASSERT_TRUE(m.findKey({"01/10/2026أرز بسمتي1"}));
    EXPECT_TRUE(m.isNull("stock"));
    ASSERT_TRUE(m.findKey({"20/12/2025أرز1"}));
    EXPECT_TRUE(m.isNull("stock"));

    // the printed card: the movements in that order, numbered, with their balances
    const report::Document doc = canteen::stockCardDocument(*store_, "2026", "أرز", "كغ");
    ASSERT_EQ(doc.pageCount(), 1);
    const QStringList texts = doc.allTexts();
    // The 25 and the -5 belong to the same day, so finding them in this order shows the receipt
    // printed before the issue. Each search below starts just after the previous hit, which makes
    // the list an ordered check and not a mere presence check.
    const QStringList order{"2026/10/01", "2026/10/02", "2026/10/03", "25", "-5", "2026/10/04", "-7"};
    qsizetype at = 0;
    for (const QString& t : order) {
        const qsizetype found = texts.indexOf(t, at);
        ASSERT_GE(found, 0) << t.toStdString();
        at = found + 1;
    }
    // Matches whole texts, so a longer number containing 100 would not count. 100 is the quantity
    // of the item with the longer name.
    EXPECT_FALSE(texts.contains("100"));
    EXPECT_FALSE(texts.contains("2025/12/20"));

    // a year opening with goods out starts below zero
    insertMovement("02/10/2026حليب2", 2, d2, "حليب", "3", "استهلاك");
    // The milk has 10 in its opening stock, yet the card begins at 0 - 3 = -3 and then reaches 2:
    // the running balance counts movements and does not carry the register's opening stock.
    insertMovement("05/10/2026حليب1", 1, d4_.addDays(1), "حليب", "5", "شركة الوفاء");
    EXPECT_EQ(canteen::writeStockBalances(*store_, "2026", "حليب"), 2);
    EXPECT_EQ(balanceOf("02/10/2026حليب2"), dec("-3"));
    EXPECT_EQ(balanceOf("05/10/2026حليب1"), dec("2"));
    // An item with no movements, here one that is not even in the register, gives zero and no
    // error.
    EXPECT_EQ(canteen::writeStockBalances(*store_, "2026", "زيت"), 0);
}

// Random losses and issues of a few items over a few days, saved and deleted:
// the items' books stay exact and each loss keeps exactly one movement of its own.
TEST_F(LossBookTest, RandomLossesAndIssuesKeepTheBooksExact) {
    // The fixed seed makes a failure repeatable with the same standard library. The sequence may
    // differ with another one, since the standard does not prescribe how the distribution turns
    // the generator's output into numbers.
    std::mt19937 random(20261005);
    // Gives 0 to n - 1, so n must be at least 1; the removal branches check that there are rows
    // before they pick one.
    auto pick = [&random](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(random)); };
    canteen::ConsumptionBook meals(*store_, *base_);
    const QStringList items{"أرز", "أرز بسمتي", "حليب"};
    int saved = 0, removed = 0, refused = 0;
    meals.startNew();
    for (int step = 0; step < 200; ++step) {
        const QDate date = d4_.addDays(pick(4));
        const QString item = items.at(pick(items.size()));
        // Raw values run from 10 to 50000 in steps of 10. Building them from integers keeps the
        // sums checked below exact.
        const Decimal quantity = Decimal::fromRaw(qint64(1 + pick(5000)) * 10);
        const int roll = pick(100);
        // Out of 100 rolls, about 40 save a loss, 25 remove one, 20 save a consumption line and 15
        // remove a line, so the tables tend to fill while removals stay frequent.
        if (roll < 40) {
            const QString reason = canteen::lossReasons().at(pick(3));
            // Looked up before the save, so the expected result comes from the table itself. Four
            // days, three items and three reasons make 36 possible keys, few enough for repeats to
            // turn up.
            const bool taken =
                store::Cursor(*store_, "perte.db").findKey({canteen::lossCode(date, item, reason)});
            const Result r = book_->save({date, item, quantity, reason, "2026", "الثاني", 2});
            EXPECT_EQ(r, taken ? Result::AlreadyRecorded : Result::Saved) << "step " << step;
            (taken ? refused : saved)++;
        } else if (roll < 65) {
            store::Cursor& losses = book_->losses();
            if (!losses.isEmpty()) {
                losses.moveTo(pick(losses.recordCount()));
                EXPECT_TRUE(book_->removeCurrent());
                ++removed;
            }
        } else if (roll < 85) {
            // Moves the consumption book to the drawn day: an existing one is opened, otherwise a
            // new one is begun. The save's result is not checked, because the totals below are
            // taken from the lines the journal really holds.
            meals.close();
            if (!meals.open(date)) meals.startNew();
            meals.saveLine({date, "ساخن", "كسكسي", "2026", "الثاني", 2}, {1, item, quantity});
        } else if (!meals.pending() && !meals.lines().isEmpty()) {
            meals.lines().moveTo(pick(meals.lines().recordCount()));
            EXPECT_TRUE(meals.removeLine());
        }

        SCOPED_TRACE("step " + std::to_string(step));
        // Recomputed from the tables at every step. Reading an item with no entry yields a default
        // Decimal, so an item without losses or issues is compared with zero.
        std::map<QString, Decimal> lost, issued;
        int lossCount = 0, lineCount = 0;
        store::Cursor moves(*store_, "fiche_stock.db");
        store::Cursor l(*store_, "perte.db");
        for (l.first(); !l.eof(); l.next()) {
            ++lossCount;
            lost[l.text("matiere")] += l.decimal("qt");
            const QString code =
                canteen::lossGoodsOutCode(l.date("date_operation"), l.text("matiere"), l.text("motif"));
            ASSERT_TRUE(moves.findKey({code})) << code.toStdString();
            EXPECT_EQ(moves.decimal("sortie"), l.decimal("qt"));
            EXPECT_EQ(moves.text("mouvement"), l.text("motif"));
        }
        store::Cursor j(*store_, "journal.db");
        for (j.first(); !j.eof(); j.next()) {
            ++lineCount;
            issued[j.text("matiere")] += j.decimal("qt");
        }
        // Together with the lookup of each loss's movement above, the equal counts rule out
        // leftovers: a movement that outlived its loss or line would make the table longer than
        // the two registers.
        EXPECT_EQ(rows("fiche_stock.db"), lossCount + lineCount);
        for (const QString& item : items) {
            EXPECT_EQ(itemField(item, "Vole"), lost[item]);
            EXPECT_EQ(itemField(item, "Qt_sortie"), issued[item]);
            // Nothing is received in this test, so the opening 10 less losses and issues must be
            // the stock exactly.
            EXPECT_EQ(itemField(item, "Stock"), dec("10") - lost[item] - issued[item]);
        }
        // Stops at the first step that breaks the books; later steps would repeat the same
        // difference and bury its cause.
        if (HasFailure()) return;
    }
    // Guards the test itself: if a change to the draws left one of these branches nearly unused,
    // the checks above would pass while proving little.
    EXPECT_GT(saved, 30);
    EXPECT_GT(removed, 10);
    EXPECT_GT(refused, 0);
}

// Goods in: the book-keeping a delivery line moves (line, item, expenses,
// goods-in row, header amount), its undoing, its all-or-nothing writes, and the
// delivery note's two copies.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <map>
#include <random>
#include <set>

#include "canteen_books.h"
#include "core/format.h"
#include "core/tables.h"
#include "report/document.h"
#include "stock/bon_livr.h"
#include "stock/delivery_book.h"
#include "store/store.h"

using canteen::DeliveryBook;
using canteen::DeliveryLineInput;
using core::Decimal;
using Result = DeliveryBook::SaveResult;

namespace {

using canteen_books::dec;
using canteen_books::ItemFixture;
using canteen_books::kItems;
using canteen_books::money;

}  // namespace

// Each test gets its own seeded store on disk and one DeliveryBook over it. Checks read the tables
// through the helpers below as well as asking the book, so a figure right in memory but wrong in
// the store is caught.
class DeliveryBookTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        // The temporary folder has no "data" subfolder yet, so opening the store has to create it.
        store_ = store::Store::open(dir_.filePath("data/talvarin.sqlite"), canteen::schema());
        base_ = std::make_unique<store::Cursor>(*store_, "base.DB");
        canteen_books::seed(*store_, kStartExpenses);
        book_ = std::make_unique<DeliveryBook>(*store_, *base_);
    }

    static DeliveryLineInput line(const QString& supplier, QDate date, const QString& number,
                                  const QString& item, Decimal quantity) {
        return {supplier, date, number, item, quantity, "كغ"};
    }

    // Uses the same cursor the book was given, and moves it to the first row before reading, so
    // the result does not depend on where the last operation left it.
    Decimal expenses() {
        base_->first();
        return base_->decimal("depense");
    }

    int rows(const char* table) { return store::Cursor(*store_, table).recordCount(); }

    // Uses EXPECT because ASSERT cannot be used in a function that returns a value; an unknown
    // item is reported and the read still goes on.
    Decimal itemField(const QString& item, const char* field) {
        store::Cursor c(*store_, "matiere.db");
        EXPECT_TRUE(c.findKey({item})) << item.toStdString();
        return c.decimal(field);
    }

    // The trace puts the caller's label on any failure raised inside the shared balance check,
    // which is what tells one step of a long run from another.
    void expectBooksBalanced(const std::string& when) {
        SCOPED_TRACE(when);
        canteen_books::expectGoodsInBalanced(*store_, kStartExpenses);
    }

    static constexpr Decimal kStartExpenses = Decimal::fromRaw(250003500);  // 25000.35
    // Line keys are the save time to the second, so tests add seconds to this for a fresh key and
    // reuse it unchanged to force a collision.
    const QDateTime t0_{QDate(2026, 10, 4), QTime(9, 0, 0)};
    // Members are destroyed in reverse order: the book goes before the cursor and store it works
    // on, and the folder is removed last, once the database is closed.
    QTemporaryDir dir_;
    std::unique_ptr<store::Store> store_;
    std::unique_ptr<store::Cursor> base_;
    std::unique_ptr<DeliveryBook> book_;
};

// These strings are stored as keys, so a change of format would cut off existing rows. The parts
// are joined without separators; the invoice key is the header code without the note number, and
// the goods-in key holds date and item but no supplier.
TEST(DeliveryKeys, KeysAreThePlainConcatenations) {
    EXPECT_EQ(canteen::deliveryHeaderCode("شركة الوفاء", "الأول", 2026, "15"), "شركة الوفاءالأول202615");
    EXPECT_EQ(canteen::deliveryInvoiceKey("شركة الوفاء", "الأول", 2026), "شركة الوفاءالأول2026");
    EXPECT_EQ(canteen::deliveryLineCode(QDateTime(QDate(2026, 1, 5), QTime(7, 4, 9))), "05/01/2026 07:04:09");
    EXPECT_EQ(canteen::goodsInCode(QDate(2026, 10, 4), "أرز"), "04/10/2026أرز1");
}

TEST_F(DeliveryBookTest, TwoLinesOfOneNoteMoveEveryBook) {
    const QDate day(2026, 10, 4);
    book_->startNew();
    // The first save posts the pending header together with its line; the second save below joins
    // that header. 10 x 50 = 500 and 5 x 120 = 600 make the 1100 expected in both the note and the
    // expenses.
    ASSERT_EQ(book_->saveLine(line("شركة الوفاء", day, "15", "أرز", dec("10")), "2026", t0_), Result::Saved);
    ASSERT_EQ(book_->saveLine(line("شركة الوفاء", day, "15", "لحم", dec("5")), "2026", t0_.addSecs(1)),
              Result::Saved);
    EXPECT_EQ(book_->amount(), dec("1100"));
    EXPECT_EQ(core::formatNumber(book_->amount(), "#0.00"), "1100.00");
    EXPECT_EQ(expenses(), kStartExpenses + dec("1100"));
    // The item starts with 2 in stock, so 10 received makes 12.
    EXPECT_EQ(itemField("أرز", "Stock"), dec("12"));
    EXPECT_EQ(itemField("لحم", "Stock"), dec("5"));
    EXPECT_EQ(rows("fiche_stock.db"), 2);

    store::Cursor h(*store_, "livraison.db");
    ASSERT_TRUE(h.findKey({"شركة الوفاءالأول202615"}));
    EXPECT_EQ(h.text("annee"), "2026");
    EXPECT_EQ(h.text("trim"), "الأول");
    EXPECT_EQ(h.text("fournisseur"), "شركة الوفاء");
    EXPECT_EQ(h.date("date_livr"), day);
    EXPECT_EQ(h.text("n_bon"), "15");
    store::Cursor l(*store_, "bon_livraison.db");
    // The second line is found by its save time, one second after the first.
    ASSERT_TRUE(l.findKey({"04/10/2026 09:00:01"}));
    EXPECT_EQ(l.text("matiere"), "لحم");
    EXPECT_EQ(l.text("facture"), "شركة الوفاءالأول2026");
    EXPECT_EQ(l.text("ut"), "كغ");
    expectBooksBalanced("two lines");
}

TEST_F(DeliveryBookTest, RefusalsWriteNothing) {
    const QDate day(2026, 10, 4);
    book_->startNew();
    ASSERT_EQ(book_->saveLine(line("شركة الوفاء", day, "15", "أرز", dec("10")), "2026", t0_), Result::Saved);

    // the same item on the same day, even on another supplier's note
    book_->startNew();
    // The goods-in key carries no supplier, so rice received on 4 October blocks rice from anyone
    // else that day.
    EXPECT_EQ(book_->saveLine(line("مخبزة النور", day, "7", "أرز", dec("2")), "2026", t0_.addSecs(1)),
              Result::AlreadyReceived);
    // The refused line leaves the header unsaved, so the user can correct the entry and go on with
    // the same note.
    EXPECT_TRUE(book_->pending());

    // the same note of the same supplier in the quarter: a fresh header instead
    EXPECT_EQ(
        book_->saveLine(line("شركة الوفاء", day.addDays(1), "15", "لحم", dec("1")), "2026", t0_.addSecs(2)),
        Result::DuplicateNote);
    // The later date got this line past the goods-in check, which leaves the repeated supplier,
    // quarter, year and number as the reason for the refusal. The header still waits for another
    // number.
    EXPECT_TRUE(book_->pending());
    EXPECT_EQ(rows("livraison.db"), 1);
    EXPECT_EQ(rows("bon_livraison.db"), 1);
    // Just the first line, 10 x 50, has been booked; neither refusal added to it.
    EXPECT_EQ(expenses(), kStartExpenses + dec("500"));
    EXPECT_EQ(itemField("لحم", "Qt"), Decimal());

    // the fresh header takes a new number
    EXPECT_EQ(
        book_->saveLine(line("شركة الوفاء", day.addDays(1), "16", "لحم", dec("1")), "2026", t0_.addSecs(3)),
        Result::Saved);
    EXPECT_EQ(rows("livraison.db"), 2);
    expectBooksBalanced("after the refusals");
}

TEST_F(DeliveryBookTest, AFailedSaveWritesNothingAndKeepsTheHeaderBeingEntered) {
    const QDate day(2026, 10, 4);
    book_->startNew();
    ASSERT_EQ(book_->saveLine(line("شركة الوفاء", day, "15", "أرز", dec("10")), "2026", t0_), Result::Saved);

    // A second note saved within the same second: its header posts, then the line's
    // key collides. Nothing of it may stay behind, the header least of all.
    book_->startNew();
    try {
        // Supplier and item are both new for the day, so the header and goods-in keys are free and
        // the line key, again t0_, is the one that collides.
        book_->saveLine(line("مخبزة النور", day, "7", "لحم", dec("3")), "2026", t0_);
        FAIL() << "two lines in one second were both saved";
    } catch (const store::StoreError& e) {
        EXPECT_EQ(e.kind(), store::StoreError::Kind::KeyViolation);
    }
    // The rollback has to cover the book's memory as well as the tables: were the header now taken
    // for a saved one, the retry below would add a line to a header that does not exist.
    EXPECT_TRUE(book_->pending());
    EXPECT_EQ(rows("livraison.db"), 1);
    EXPECT_EQ(rows("bon_livraison.db"), 1);
    EXPECT_EQ(rows("fiche_stock.db"), 1);
    EXPECT_EQ(itemField("لحم", "Qt"), Decimal());
    EXPECT_EQ(itemField("لحم", "Stock"), Decimal());
    EXPECT_EQ(expenses(), kStartExpenses + dec("500"));

    // A line added to a saved header collides too: the header keeps its amount.
    ASSERT_EQ(book_->saveLine(line("مخبزة النور", day, "7", "لحم", dec("3")), "2026", t0_.addSecs(1)),
              Result::Saved);
    // This time the header is already stored, so the failure must leave it saved and its amount at
    // 3 x 120 = 360, without the sugar's 12.35.
    EXPECT_THROW(book_->saveLine(line("مخبزة النور", day, "7", "سكر", dec("1")), "2026", t0_.addSecs(1)),
                 store::StoreError);
    EXPECT_FALSE(book_->pending());
    EXPECT_EQ(book_->amount(), dec("360"));
    // ...and the next second saves it.
    EXPECT_EQ(book_->saveLine(line("مخبزة النور", day, "7", "سكر", dec("1")), "2026", t0_.addSecs(2)),
              Result::Saved);
    // 360 + 12.35: the failed attempt was not counted along with the successful one.
    EXPECT_EQ(book_->amount(), dec("372.35"));
    expectBooksBalanced("after the collisions");
}

TEST_F(DeliveryBookTest, LineAmountsAreToTheCentimeSoTheNoteAndTheExpensesAddUp) {
    {
        // Changes the price directly in the item table, as the book has no call for it. It must be
        // committed before the saves, which take the unit price from the item.
        store::Transaction t(*store_);
        store::Cursor items(*store_, "matiere.db");
        ASSERT_TRUE(items.findKey({"لحم"}));
        items.edit();
        items.setValue("Prix_u", money(dec("120.50")));
        items.post();
        t.commit();
    }
    book_->startNew();
    ASSERT_EQ(
        book_->saveLine(line("شركة الوفاء", QDate(2026, 10, 4), "15", "لحم", dec("2.345")), "2026", t0_),
        Result::Saved);
    // Another day is needed because the same item twice on one day is refused. The number may
    // repeat: the header is already saved, so the duplicate check does not apply.
    ASSERT_EQ(book_->saveLine(line("شركة الوفاء", QDate(2026, 10, 5), "15", "لحم", dec("2.345")), "2026",
                              t0_.addSecs(1)),
              Result::Saved);
    // 2.345 x 120.50 is 282.5725: each line keeps 282.57, as it prints
    store::Cursor l(*store_, "bon_livraison.db");
    for (l.first(); !l.eof(); l.next()) EXPECT_EQ(l.decimal("tt"), dec("282.57"));
    // The sum of the rounded lines, 2 x 282.57. Adding the exact products would give 565.145,
    // which could not match the printed lines.
    EXPECT_EQ(book_->amount(), dec("565.14"));
    EXPECT_EQ(expenses(), kStartExpenses + dec("565.14"));
    // deleting a line takes back what it added, to the centime
    book_->lines().first();
    // Removes the line the cursor stands on, hence the move to the first one before it.
    ASSERT_TRUE(book_->removeLine());
    EXPECT_EQ(book_->amount(), dec("282.57"));
    EXPECT_EQ(expenses(), kStartExpenses + dec("282.57"));
    expectBooksBalanced("lines to the centime");
}

// The largest quantity the quantity edit lets through (any longer does not read
// as an amount), against figures that cannot take it: the save names the figure
// and writes nothing, and the header being entered stays so.
TEST_F(DeliveryBookTest, AFigureBeyondRangeIsNamedAndNothingIsWritten) {
    const QDate day(2026, 10, 4);
    // The greatest 64-bit value read as ten-thousandths; one step more cannot be held.
    const Decimal largest = dec("922337203685477.5807");
    book_->startNew();
    ASSERT_EQ(book_->saveLine(line("شركة الوفاء", day, "15", "أرز", dec("10")), "2026", t0_), Result::Saved);
    // Each row lets the earlier figures through so that the named one is what fails. For milk,
    // 922337203685477 x 0.75 is about 6.9 x 10^14 and fits, but adding 6.5 to the stock passes the
    // limit by about 6. In the last row a mere 120 is too much for the expenses.
    const struct {
        const char* item;
        Decimal quantity;
        Decimal expenses;  // the expenses before the save
        // The field name the exception must carry.
        const char* field;
    } cases[] = {
        {"لحم", largest, kStartExpenses + dec("500"), "المبلغ (الكمية × سعر الوحدة)"},
        // 0.75 a unit: the amount fits, the item's stock of 6.5 does not take it
        {"حليب", dec("922337203685477"), kStartExpenses + dec("500"), "مخزون المادة"},
        {"لحم", dec("1"), dec("922337203685477"), "مصاريف المطعم"},
    };
    // Starts at 1 because t0_ is taken by the first line, and goes up with every attempt so that a
    // key collision cannot stand in for the overflow.
    int second = 1;
    for (const auto& c : cases) {
        // Both paths matter: a new note must not leave its header behind, and a saved one must not
        // have its amount changed.
        for (const bool newNote : {true, false}) {
            SCOPED_TRACE(std::string(c.field) + (newNote ? " on a new note" : " on a saved note"));
            {
                store::Transaction t(*store_);
                // Plants the expenses for this case before each attempt; they no longer match the
                // saved lines, which is why the balance is checked only after they are put back.
                base_->first();
                base_->edit();
                base_->setValue("depense", money(c.expenses));
                base_->post();
                t.commit();
            }
            if (newNote)
                book_->startNew();
            else
                ASSERT_TRUE(book_->open("شركة الوفاءالأول202615"));
            const Decimal stockBefore = itemField(c.item, "Stock");
            try {
                // A new note takes number 16 so that it is not refused as a duplicate of the saved
                // note 15.
                book_->saveLine(line("شركة الوفاء", day, newNote ? "16" : "15", c.item, c.quantity), "2026",
                                t0_.addSecs(second++));
                FAIL() << "a figure beyond range was saved";
            } catch (const canteen::AmountOverflow& e) {
                EXPECT_EQ(e.field(), QString::fromUtf8(c.field));
            }
            // True for a new note, false for the reopened one: the state is as it was before the
            // attempt.
            EXPECT_EQ(book_->pending(), newNote);
            if (!newNote) {
                EXPECT_EQ(book_->amount(), dec("500"));
            }
            EXPECT_EQ(rows("livraison.db"), 1);
            EXPECT_EQ(rows("bon_livraison.db"), 1);
            EXPECT_EQ(rows("fiche_stock.db"), 1);
            EXPECT_EQ(itemField(c.item, "Stock"), stockBefore);
            EXPECT_EQ(expenses(), c.expenses);
        }
    }
    // the expenses back where they were, the books balance and take the next line
    {
        store::Transaction t(*store_);
        base_->first();
        base_->edit();
        base_->setValue("depense", money(kStartExpenses + dec("500")));
        base_->post();
        t.commit();
    }
    // The last pass of the loop left the saved note 15 open, so this line joins it, and the second
    // is one no attempt has used.
    EXPECT_EQ(book_->saveLine(line("شركة الوفاء", day, "15", "لحم", dec("1")), "2026", t0_.addSecs(second)),
              Result::Saved);
    expectBooksBalanced("after the refusals");
}

TEST_F(DeliveryBookTest, ClosingRemovesOnlyAHeaderWithoutLines) {
    const QDate day(2026, 10, 4);
    // a header being entered leaves nothing
    book_->startNew();
    // Nothing was posted for the pending header, so there is no row to remove.
    book_->close();
    EXPECT_EQ(rows("livraison.db"), 0);

    // a header whose lines were all deleted goes
    book_->startNew();
    ASSERT_EQ(book_->saveLine(line("شركة الوفاء", day, "1", "أرز", dec("1")), "2026", t0_), Result::Saved);
    ASSERT_EQ(book_->saveLine(line("شركة الوفاء", day, "1", "لحم", dec("1")), "2026", t0_.addSecs(1)),
              Result::Saved);
    book_->lines().first();
    EXPECT_TRUE(book_->removeLine());
    // No move is needed in between: after the first removal the cursor stands on the line that is
    // left. With no lines left, the third call returns false instead of failing.
    EXPECT_TRUE(book_->removeLine());
    EXPECT_FALSE(book_->removeLine());
    EXPECT_EQ(book_->amount(), Decimal());
    // An open note may stay empty for a while, so it is closing, not the last removal, that
    // deletes the header.
    book_->close();
    EXPECT_EQ(rows("livraison.db"), 0);

    // a header with lines stays, even when its lines cost nothing
    store::Cursor items(*store_, "matiere.db");
    ASSERT_TRUE(items.findKey({"سكر"}));
    {
        store::Transaction t(*store_);
        items.edit();
        // At a price of zero the note's amount is zero as well, which shows that closing must look
        // for lines and not at the amount.
        items.setValue("Prix_u", money(Decimal()));
        items.post();
        t.commit();
    }
    book_->startNew();
    ASSERT_EQ(book_->saveLine(line("شركة الوفاء", day, "2", "سكر", dec("3")), "2026", t0_.addSecs(2)),
              Result::Saved);
    book_->close();
    EXPECT_EQ(rows("livraison.db"), 1);
    expectBooksBalanced("after closing");
}

TEST_F(DeliveryBookTest, DeletingALineOfAVanishedItemTakesOnlyItsGoodsInRow) {
    const QDate day(2026, 10, 4);
    book_->startNew();
    ASSERT_EQ(book_->saveLine(line("شركة الوفاء", day, "1", "سكر", dec("2")), "2026", t0_), Result::Saved);
    store::Cursor items(*store_, "matiere.db");
    ASSERT_TRUE(items.findKey({"سكر"}));
    {
        store::Transaction t(*store_);
        // The item goes while a delivery line still names it, so the removal below finds no stock
        // to take the quantity from.
        items.remove();
        t.commit();
    }
    book_->lines().first();
    // Returns true though the delivery line stays: the goods-in row is gone, while the line, the
    // note's amount and the expenses keep their 2 x 12.35 = 24.70.
    EXPECT_TRUE(book_->removeLine());
    EXPECT_EQ(rows("fiche_stock.db"), 0);
    EXPECT_EQ(rows("bon_livraison.db"), 1);
    EXPECT_EQ(book_->amount(), dec("24.70"));
    EXPECT_EQ(expenses(), kStartExpenses + dec("24.70"));
}

// A long random run of saves and deletes over several notes, suppliers, days and
// items, some refused, some colliding: after every step the books balance to
// the centime and beyond, and deleting everything restores the expenses exactly.
TEST_F(DeliveryBookTest, RandomSavesAndDeletesKeepTheBooksExact) {
    // A fixed seed lets a failing step be reached again with the same standard library.
    std::mt19937 random(20261004);
    // Gives 0 to n - 1, so n must be at least 1; callers check for an empty table first.
    auto pick = [&random](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(random)); };
    const QStringList suppliers{"شركة الوفاء", "مخبزة النور", "Sarl Atlas"};
    QDateTime now = t0_;
    // Invalid until the first save, which rules out a forced collision before there is a key to
    // collide with.
    QDateTime lastSaved;
    std::set<QString> openedCodes;
    int saved = 0, removed = 0, refused = 0, duplicates = 0, collisions = 0;

    book_->startNew();
    for (int step = 0; step < 200; ++step) {
        now = now.addSecs(1);
        const int roll = pick(100);
        // Of 100 rolls, 55 save a line, 30 delete one and 15 change notes, so the books grow on
        // the whole while every path keeps being used.
        if (roll < 55) {
            const QString supplier = suppliers.at(pick(suppliers.size()));
            const QDate day = QDate(2026, 10, 1).addDays(pick(5));
            // Six numbers, three suppliers and five days are few enough for duplicate notes and
            // repeated deliveries to come up by chance.
            const QString number = QString::number(1 + pick(6));
            const QString item = QString::fromUtf8(kItems[pick(int(std::size(kItems)))].name);
            // up to three decimals, as a kitchen scale gives them
            const Decimal quantity = Decimal::fromRaw(qint64(1 + pick(40000)) * 10);
            // About one save in ten reuses the last saved time. That line may have been deleted
            // since, so the key is looked up below rather than taken as occupied.
            const bool collide = lastSaved.isValid() && pick(10) == 0;
            const QDateTime when = collide ? lastSaved : now;

            // The expected outcome is worked out from the tables before the call, because the save
            // itself changes them.
            const bool keyTaken =
                store::Cursor(*store_, "bon_livraison.db").findKey({canteen::deliveryLineCode(when)});
            const bool received =
                store::Cursor(*store_, "fiche_stock.db").findKey({canteen::goodsInCode(day, item)});
            const QString code = canteen::deliveryHeaderCode(supplier, "الأول", 2026, number);
            // Counts only while the header is pending; a line added to a saved note goes to that
            // note whatever number is entered.
            const bool duplicate = book_->pending() && store::Cursor(*store_, "livraison.db").findKey({code});
            const int linesBefore = rows("bon_livraison.db");
            const int headersBefore = rows("livraison.db");
            const Decimal expensesBefore = expenses();
            const bool wasPending = book_->pending();
            try {
                const Result r = book_->saveLine(line(supplier, day, number, item, quantity), "2026", when);
                // The order of these branches is the order of precedence: an item already received
                // is reported first, then a duplicate note, and a taken line key matters only when
                // neither applies.
                if (received) {
                    EXPECT_EQ(r, Result::AlreadyReceived) << "step " << step;
                    ++refused;
                } else if (duplicate) {
                    EXPECT_EQ(r, Result::DuplicateNote) << "step " << step;
                    EXPECT_TRUE(book_->pending());
                    ++duplicates;
                } else {
                    EXPECT_FALSE(keyTaken) << "step " << step << ": a line key was used twice";
                    EXPECT_EQ(r, Result::Saved) << "step " << step;
                    EXPECT_FALSE(book_->pending());
                    lastSaved = when;
                    ++saved;
                }
            } catch (const store::StoreError& e) {
                // An exception is right only for a taken key with no refusal due; then the header
                // state, both row counts and the expenses must be as they were before the call.
                EXPECT_TRUE(keyTaken && !received && !duplicate)
                    << "step " << step << ": " << e.message().toStdString();
                EXPECT_EQ(e.kind(), store::StoreError::Kind::KeyViolation);
                EXPECT_EQ(book_->pending(), wasPending);
                EXPECT_EQ(rows("bon_livraison.db"), linesBefore);
                EXPECT_EQ(rows("livraison.db"), headersBefore);
                EXPECT_EQ(expenses(), expensesBefore);
                ++collisions;
            }
        } else if (roll < 85) {
            store::Cursor& lines = book_->lines();
            // A pending header has no saved lines, and an empty list would give pick a range of
            // zero.
            if (!book_->pending() && !lines.isEmpty()) {
                lines.moveTo(pick(lines.recordCount()));
                EXPECT_TRUE(book_->removeLine());
                ++removed;
            }
        } else {
            // leave this note: close it and take up another, new or saved
            book_->close();
            store::Cursor headers(*store_, "livraison.db");
            if (headers.isEmpty() || pick(2) == 0) {
                book_->startNew();
            } else {
                headers.moveTo(pick(headers.recordCount()));
                EXPECT_TRUE(book_->open(headers.text("code")));
            }
        }
        expectBooksBalanced("step " + std::to_string(step));
        // Stops at the first bad step; later steps would only repeat the same imbalance.
        if (HasFailure()) return;
    }
    // the run went through every path, not just the easy one
    EXPECT_GT(saved, 40);
    EXPECT_GT(removed, 10);
    EXPECT_GT(refused, 0);
    EXPECT_GT(duplicates, 0);
    EXPECT_GT(collisions, 0);

    // Undo everything, note by note.
    book_->close();
    for (;;) {
        // A fresh cursor on each pass sees the headers that are left. The loop ends because
        // close() deletes each note once its lines are gone.
        store::Cursor headers(*store_, "livraison.db");
        if (headers.isEmpty()) break;
        ASSERT_TRUE(book_->open(headers.text("code")));
        // Goes back to the first line after each removal, and the assertion leaves the test if a
        // removal fails, so the loop cannot spin on a line that stays.
        for (book_->lines().first(); !book_->lines().isEmpty(); book_->lines().first())
            ASSERT_TRUE(book_->removeLine());
        book_->close();
    }
    expectBooksBalanced("everything deleted");
    EXPECT_EQ(expenses(), kStartExpenses);
    EXPECT_EQ(core::formatNumber(expenses() - kStartExpenses, "#0.00"), "0.00");
    EXPECT_EQ(rows("bon_livraison.db"), 0);
    EXPECT_EQ(rows("fiche_stock.db"), 0);
    for (const ItemFixture& f : kItems) {
        EXPECT_EQ(itemField(f.name, "Qt"), Decimal()) << f.name;
        // With all deliveries undone, the stock is what was carried over less what was issued and
        // lost, to the last decimal.
        EXPECT_EQ(itemField(f.name, "Stock"), dec(f.carried) - dec(f.issued) - dec(f.lost)) << f.name;
    }
}

TEST_F(DeliveryBookTest, TheNoteCarriesTheSameLinesAndTotalInBothCopies) {
    const QDate day(2026, 10, 4);
    book_->startNew();
    ASSERT_EQ(book_->saveLine(line("شركة الوفاء", day, "15", "أرز", dec("10")), "2026", t0_), Result::Saved);
    ASSERT_EQ(book_->saveLine(line("شركة الوفاء", day, "15", "لحم", dec("5")), "2026", t0_.addSecs(1)),
              Result::Saved);
    // Puts the cursor on record 0, the position the last check expects to find after printing.
    book_->lines().first();
    const report::Document doc = canteen::deliveryNote(book_->headers(), book_->lines(), "مدرسة النصر");
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.orientation(), report::Orientation::Landscape);

    QStringList copies[2];
    // Sorts the page's texts by the copy they belong to, in drawing order; items marked with any
    // other copy number are left out.
    for (const report::PageItem& item : doc.page(0).items)
        if (item.kind == report::PageItem::Kind::Text && (item.copy == 0 || item.copy == 1))
            copies[item.copy] << item.text;
    const QStringList right = copies[0], left = copies[1];
    EXPECT_EQ(right.mid(0, 2), QStringList({" سنــــد التسليــــم ", " Bon De Livraison "}));
    EXPECT_EQ(left.mid(0, 2), QStringList({" بطاقـــــة الطلـــــب ", " Bon De commande "}));
    // Past the two title texts, both copies must match text for text and in the same order.
    EXPECT_EQ(right.mid(2), left.mid(2));
    // Looked up by presence alone, so a text printed for both lines, such as the unit, is listed
    // once. The amounts are 10 x 50 = 500.00 and 5 x 120 = 600.00, 1100.00 together.
    const QStringList expected{": الممــــون ",
                               "شركة الوفاء",
                               ": يوم ",
                               "2026/10/04",
                               ": رقم السنــد ",
                               "15",
                               ": سلمت إلى مدرســة ",
                               "مدرسة النصر",
                               "أرز",
                               "كغ",
                               "10",
                               "50.00",
                               "500.00",
                               "لحم",
                               "120.00",
                               "600.00",
                               " المجمــــــوع ",
                               "1100.00"};
    for (const QString& text : expected) EXPECT_TRUE(right.contains(text)) << text.toStdString();
    // the lines in their order, right to left within each
    EXPECT_LT(right.indexOf("أرز"), right.indexOf("لحم"));
    // the lines cursor is left where printing found it
    EXPECT_EQ(book_->lines().recordNumber(), 0);
}

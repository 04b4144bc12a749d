// Talvarin's books taken over from an earlier installation's Paradox tables.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "../support/legacy_books.h"
#include "core/legacy_tables.h"
#include "core/tables.h"
#include "stock/etat_mat.h"
#include "stock/etat_stock.h"
#include "stock/stock_card.h"

namespace {

using legacy::Refusal;

// What the plan should report for one table. Rows are counted from 1, and read includes the
// refused row: client.db reads 3 and refuses row 3. When row is 0, why and field aren't compared.
struct Expected {
    const char* file;
    int read;
    int row;  // 0: none refused
    Refusal why;
    const char* field;
};

// The old installation and the new stores live side by side in one temporary folder. Each name
// passed to open gives a separate database, so a test can compare an imported store with one
// entered by hand.
class CanteenLegacyImport : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString old() const { return dir.filePath("old/data"); }
    std::unique_ptr<store::Store> open(const QString& name) {
        return store::Store::open(dir.filePath(name), canteen::schema());
    }
    // The balances are written to the store before the card is built from it, so this helper
    // changes the store it is given. The import test therefore compares the raw tables before
    // calling it.
    static QStringList stockCard(store::Store& s) {
        canteen::writeStockBalances(s, "2026", "أرز");
        return canteen::stockCardDocument(s, "2026", "أرز", "كغ").allTexts();
    }
    static QStringList items(store::Store& s) {
        store::Cursor c(s, "matiere.db");
        return canteen::itemList(c, "الأول", "2026").allTexts();
    }
};

TEST_F(CanteenLegacyImport, TakesEveryTableAsEnteredByHandAndNamesEachRowItRefuses) {
    const auto tables = legacy_books::canteenInstallation();
    // The same tables feed the old files here and enterByHand below, so any difference between the
    // two stores comes from the import.
    legacy_books::writeInstallation(old(), canteen::schema(), tables);
    const legacy::Plan plan = legacy::prepare(old(), canteen::legacyTables(), canteen::schema());
    // Refused rows don't stop an import: the plan can start although three of its tables each
    // refuse one.
    ASSERT_TRUE(plan.canStart());

    // Compared with plan.tables by position, so the order of these entries has to follow the
    // plan's order.
    const Expected expected[] = {
        {"base.DB", 1, 0, {}, ""},
        {"client.db", 3, 3, Refusal::RepeatedKey, "code_client"},
        {"matiere.db", 3, 3, Refusal::OutOfRange, "Prix_u"},
        {"livraison.db", 2, 2, Refusal::UnreadableDate, "date_livr"},
        {"bon_livraison.db", 1, 0, {}, ""},
        {"consomation.db", 1, 0, {}, ""},
        {"journal.db", 1, 0, {}, ""},
        {"fiche_stock.db", 3, 0, {}, ""},
        {"perte.db", 1, 0, {}, ""},
    };
    // Fatal because the loop indexes plan.tables with positions taken from expected; a shorter
    // plan would be read past its end.
    ASSERT_EQ(plan.tables.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const legacy::TableSummary& t = plan.tables[qsizetype(i)];
        SCOPED_TRACE(t.file.toStdString());
        EXPECT_EQ(t.file, expected[i].file);
        EXPECT_TRUE(t.fault.isEmpty());
        EXPECT_TRUE(t.absentFields.isEmpty()) << t.absentFields.join(",").toStdString();
        EXPECT_EQ(t.read, expected[i].read);
        if (expected[i].row == 0) {
            EXPECT_TRUE(t.refused.isEmpty());
            continue;
        }
        // Fatal so that refused[0] below is there to be read.
        ASSERT_EQ(t.refused.size(), 1);
        EXPECT_EQ(t.refused[0].row, expected[i].row);
        EXPECT_EQ(t.refused[0].why, expected[i].why);
        EXPECT_EQ(t.refused[0].field, expected[i].field);
    }

    auto imported = open("imported.sqlite");
    {  // books there already are replaced whole
        store::Cursor c(*imported, "client.db");
        store::Transaction tx(*imported);
        c.insert();
        c.setValue("code_client", "مورد قديم");
        c.post();
        tx.commit();
    }
    // The supplier added above must vanish here. by-hand.sqlite never holds it, so if it survived,
    // the comparison of client.db below would fail.
    legacy::write(*imported, plan);
    auto byHand = open("by-hand.sqlite");
    legacy_books::enterByHand(*byHand, tables);

    for (const legacy::TableMap& m : canteen::legacyTables()) {
        SCOPED_TRACE(m.table.toStdString());
        const auto a = legacy_books::tableText(*imported, m.table);
        EXPECT_EQ(a, legacy_books::tableText(*byHand, m.table));
        // Two empty tables would also compare equal, so each one must hold something for the match
        // to mean anything.
        EXPECT_FALSE(a.empty());
    }
    // The keys made of a day read in this program's date order.
    store::Cursor moves(*imported, "fiche_stock.db");
    // The key is a single text: the date, the item أرز and a 2 run together.
    EXPECT_TRUE(moves.findKey({"12/01/2026أرز2"}));
    EXPECT_EQ(stockCard(*imported), stockCard(*byHand));
    EXPECT_EQ(items(*imported), items(*byHand));
    // Equal lists could both lack the items, so one known name is looked for as well.
    EXPECT_TRUE(items(*imported).contains("حليب"));
}

// Each case spoils one file of an otherwise complete installation. The plan must name that file
// with its fault, report no other, and be refused by write.
TEST_F(CanteenLegacyImport, AMissingOrDamagedTableIsNamedAndNothingStarts) {
    const auto tables = legacy_books::canteenInstallation();
    enum class Damage { None, CutShort, Header, Blocks };
    // A case either leaves a file out or damages one, never both. The other member stays empty,
    // and the check below uses this to choose the file name it expects.
    struct Case {
        const char* name;
        QStringList leaveOut;
        QString file;  // the file damaged after writing
        Damage damage;
        const char* fault;
    } cases[] = {
        {"missing", {"perte.db"}, {}, Damage::None, "غير موجود في المجلد"},
        {"cut short", {}, "perte.db", Damage::CutShort, "الملف ناقص"},
        {"not a table", {}, "client.db", Damage::Header, "ليس جدولا من جداول البرنامج السابق"},
        // the first data block's count of rows, past the block's end
        {"blocks", {}, "fiche_stock.db", Damage::Blocks, "الملف تالف"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case keeps one case's damage out of the next.
        QTemporaryDir folder;
        legacy_books::writeInstallation(folder.path(), canteen::schema(), tables, c.leaveOut);
        if (c.damage != Damage::None) {
            QFile f(folder.filePath(c.file));
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            // peek leaves the position at 0, so the header damage below starts at the first byte
            // of the file.
            const QByteArray head = f.peek(4);
            // Bytes 2 and 3 hold the header's size, low byte first: 0x00 and 0x08 give 8 << 8 =
            // 2048. The quint8 casts keep bytes above 0x7f from turning negative.
            const int headerSize = quint8(head[2]) | quint8(head[3]) << 8;
            if (c.damage == Damage::CutShort) f.resize(f.size() / 2);
            if (c.damage == Damage::Header) f.write(QByteArray(64, 'x'));
            if (c.damage == Damage::Blocks) {
                // The data blocks begin right after the header, and the count lies 4 bytes into
                // the first one.
                f.seek(headerSize + 4);
                // The length is given because the text starts with a zero byte; without it the
                // array would be empty. Read low byte first, the two bytes make 0x7f00, or 32512.
                f.write(QByteArray("\x00\x7f", 2));
            }
        }
        // The QFile has gone out of scope by now, so the damage is flushed to disk before prepare
        // reads the folder.
        const legacy::Plan plan = legacy::prepare(folder.path(), canteen::legacyTables(), canteen::schema());
        EXPECT_FALSE(plan.canStart());
        int faults = 0;
        for (const legacy::TableSummary& t : plan.tables) {
            if (t.fault.isEmpty()) continue;
            ++faults;
            EXPECT_EQ(t.file, c.leaveOut.isEmpty() ? c.file : c.leaveOut.first());
            EXPECT_EQ(t.fault, c.fault);
        }
        EXPECT_EQ(faults, 1);
        auto s = store::Store::open(folder.filePath("s.sqlite"), canteen::schema());
        // A plan that can't start must also be refused by write itself, not just reported through
        // canStart.
        EXPECT_THROW(legacy::write(*s, plan), store::StoreError);
    }
}

TEST_F(CanteenLegacyImport, AFailureWhileWritingLeavesTheBooksAsTheyWere) {
    legacy_books::writeInstallation(old(), canteen::schema(), legacy_books::canteenInstallation());
    legacy::Plan plan = legacy::prepare(old(), canteen::legacyTables(), canteen::schema());
    auto s = open("books.sqlite");
    // One table with one row. This supplier shows afterwards whether the replacement of client.db
    // was undone.
    legacy_books::enterByHand(*s, {{"client.db", "client.db", {{{"code_client", "مورد قديم"}}}}});
    // The last table's rows collide on their key: its insert fails after every
    // other table was already replaced.
    auto& last = plan.rows.back();
    // The repeat is added after prepare has run, so it isn't turned into a refused row and reaches
    // the store, which has to reject it.
    last.push_back(last.front());
    EXPECT_THROW(legacy::write(*s, plan), store::StoreError);
    store::Cursor clients(*s, "client.db");
    EXPECT_EQ(clients.recordCount(), 1);
    EXPECT_EQ(clients.text("code_client"), "مورد قديم");
    store::Cursor items(*s, "matiere.db");
    // The item table was empty before the import; a row here would mean part of the failed import
    // had been kept.
    EXPECT_TRUE(items.isEmpty());
}

}  // namespace

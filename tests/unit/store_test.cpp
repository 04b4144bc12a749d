/*
 * Exercises the store through real files in temporary folders: cursors that walk, search, filter,
 * edit and follow a master row, nested transactions, value conversion, and the opening, refusing
 * and locking of store files. Most cursor tests write through one cursor and read through another
 * or through raw SQL, so they also check that cursors sharing a store see each other's writes. Two
 * randomised tests compare a long-used cursor with a freshly opened one. A file admits one open
 * store at a time, so a test must let go of its store before it opens that file again.
 */
#include "store/store.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

using namespace store;

namespace {

// Four tables that cover the cases: a keyed table with a two-field index, a master and its detail
// lines, and a table without a key. The names mix upper and lower case, which the tests rely on.
Schema testSchema() {
    const auto text = [](const char* n, int w = 255) {
        return FieldDef{QString::fromLatin1(n), FieldType::Text, w};
    };
    // Width zero is passed for numbers and dates, where a limit in characters has no use.
    const auto typed = [](const char* n, FieldType t) { return FieldDef{QString::fromLatin1(n), t, 0}; };
    // The key is Code, which is not the first field. The index puts Groupe before Matiere, so it
    // can be searched by group alone.
    TableDef matiere{QStringLiteral("matiere.db"),
                     {text("Matiere", 30), text("Unite", 6), typed("Prix_u", FieldType::Decimal),
                      typed("Stock", FieldType::Float), text("Code", 30), text("Groupe", 15)},
                     {QStringLiteral("Code")},
                     {{QStringLiteral("groupe"), {QStringLiteral("Groupe"), QStringLiteral("Matiere")}}}};
    TableDef livraison{QStringLiteral("livraison.db"),
                       {text("code"), text("annee"), text("trim"), typed("date_livr", FieldType::Date),
                        typed("montant", FieldType::Decimal)},
                       {QStringLiteral("code")},
                       {}};
    // The index codelivr is what setMasterLink uses to tie these lines to a row of livraison.
    TableDef lines{QStringLiteral("bon_livraison.db"),
                   {text("code"), text("code_livr"), text("matiere"), typed("qt", FieldType::Float),
                    typed("tt", FieldType::Decimal)},
                   {QStringLiteral("code")},
                   {{QStringLiteral("codelivr"), {QStringLiteral("code_livr")}}}};
    // No key, so duplicates are allowed. It must stay last in the schema: the test of an older
    // store takes the last table off.
    TableDef base{QStringLiteral("base.DB"),
                  {text("wilaya"), typed("jours", FieldType::Integer), typed("prix_m", FieldType::Decimal),
                   typed("debut", FieldType::Date)},
                  {},
                  {}};
    return {matiere, livraison, lines, base};
}

// Opens a new, empty store for each test and holds the short helpers for adding, walking and
// counting rows.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The folder "data" does not exist yet; opening the store has to create it.
        path = dir.filePath(QStringLiteral("data/test.sqlite"));
        s = Store::open(path, testSchema());
    }

    // Inserts one row through a fresh cursor: pairs of field and value.
    void add(const QString& table, const QList<QPair<QString, QVariant>>& values) {
        // The cursor lives only for this call, so whatever the tests see of the row afterwards
        // comes from the store and not from this cursor's memory.
        Cursor c(*s, table);
        c.insert();
        for (const auto& [f, v] : values) c.setValue(f, v);
        c.post();
    }
    void addItem(const QString& code, const QString& group = {}) {
        // Code and Matiere get the same text, so within a group the index groupe gives the rows in
        // the order of their codes.
        add(QStringLiteral("matiere.db"), {{QStringLiteral("Code"), code},
                                           {QStringLiteral("Matiere"), code},
                                           {QStringLiteral("Groupe"), group}});
    }
    // Every value of one field, in the cursor's order, walking from first to eof.
    static QStringList walk(Cursor& c, const QString& field) {
        // Moves the cursor and leaves it at eof; a test that cares about the position must set it
        // again afterwards.
        QStringList out;
        for (c.first(); !c.eof(); c.next()) out << c.text(field);
        return out;
    }
    // Counts by raw SQL, past any cursor's filter or memory. It takes the SQL name, without ".db",
    // and puts it into the query as it is, so it is for fixed names only.
    int count(const QString& sqlTable) {
        return s->select(QStringLiteral("SELECT count(*) AS n FROM ") + sqlTable)
            .value(0, QStringLiteral("n"))
            .toInt();
    }

    // The folder comes before the store, so at the end the store is closed first and the folder
    // removed after it.
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<Store> s;
};

// The row is written with the table and fields in one spelling and read back in another, by cursor
// and by SQL. Names that exist in no spelling must throw.
TEST_F(StoreTest, NamesAreMatchedWithoutRegardToCase) {
    EXPECT_EQ(Store::sqlName(QStringLiteral("PASSE.DB")), QStringLiteral("passe"));
    EXPECT_EQ(Store::sqlName(QStringLiteral("matiere.db")), QStringLiteral("matiere"));
    Cursor upper(*s, QStringLiteral("MATIERE.DB"));
    upper.insert();
    upper.setValue(QStringLiteral("CODE"), QStringLiteral("Lait"));
    upper.setValue(QStringLiteral("prix_U"), QStringLiteral("45.5"));
    upper.post();
    Cursor lower(*s, QStringLiteral("matiere"));
    EXPECT_EQ(lower.recordCount(), 1);
    EXPECT_EQ(lower.decimal(QStringLiteral("Prix_u")), *Decimal::parse(QStringLiteral("45.5")));
    EXPECT_EQ(
        s->select(QStringLiteral("SELECT code FROM matiere")).value(0, QStringLiteral("CODE")).toString(),
        QStringLiteral("Lait"));
    EXPECT_THROW(Cursor(*s, QStringLiteral("nothing.db")), StoreError);
    EXPECT_THROW(lower.value(QStringLiteral("nothing")), StoreError);
}

TEST_F(StoreTest, WalkVisitsEveryRowOnceInKeyOrderBothWays) {
    // Added out of order, so the expected A, B, C comes from the key and not from the order of
    // writing.
    for (const char* code : {"C", "A", "B"}) addItem(QString::fromLatin1(code));
    Cursor c(*s, QStringLiteral("matiere.db"));
    EXPECT_EQ(walk(c, QStringLiteral("Code")), QStringList({"A", "B", "C"}));
    c.next();  // stays past the end
    EXPECT_TRUE(c.eof());
    QStringList back;
    for (c.last(); !c.bof(); c.prior()) back << c.text(QStringLiteral("Code"));
    EXPECT_EQ(back, QStringList({"C", "B", "A"}));

    Cursor empty(*s, QStringLiteral("livraison.db"));
    // On an empty table both end flags are set at once, which stops a walk in either direction
    // before its first step; the record number is -1 and a value is invalid rather than an error.
    empty.first();
    EXPECT_TRUE(empty.eof() && empty.bof() && empty.isEmpty());
    EXPECT_EQ(empty.recordNumber(), -1);
    EXPECT_FALSE(empty.value(QStringLiteral("code")).isValid());
}

TEST_F(StoreTest, KeyViolationLeavesTheCursorPendingAndWritesNothing) {
    addItem(QStringLiteral("Lait"));
    addItem(QStringLiteral("Sucre"));
    Cursor c(*s, QStringLiteral("matiere.db"));
    c.insert();
    c.setValue(QStringLiteral("Code"), QStringLiteral("Lait"));
    c.setValue(QStringLiteral("Matiere"), QStringLiteral("other"));
    try {
        c.post();
        // FAIL leaves the test here; going on would examine a cursor that is no longer in the
        // pending state.
        FAIL() << "a second row with the same key was written";
    } catch (const StoreError& e) {
        EXPECT_EQ(e.kind(), StoreError::Kind::KeyViolation);
    }
    // The refused row stays pending with its values. It must be cancelled before the cursor moves,
    // because a move posts what is pending.
    EXPECT_EQ(c.state(), Cursor::State::Insert);
    c.cancel();
    EXPECT_EQ(c.state(), Cursor::State::Browse);
    EXPECT_EQ(count(QStringLiteral("matiere")), 2);

    // Editing a key into one that exists is refused the same way.
    ASSERT_TRUE(c.findKey({QStringLiteral("Sucre")}));
    c.edit();
    c.setValue(QStringLiteral("code"), QStringLiteral("Lait"));
    EXPECT_THROW(c.post(), StoreError);
    // The same holds for an edit: the cursor stays in Edit, and the cancel below gives the row its
    // old key back.
    EXPECT_EQ(c.state(), Cursor::State::Edit);
    c.cancel();
    EXPECT_EQ(walk(c, QStringLiteral("code")), QStringList({"Lait", "Sucre"}));

    // A table without a key takes duplicates.
    add(QStringLiteral("base.db"), {{QStringLiteral("wilaya"), QStringLiteral("x")}});
    add(QStringLiteral("base.db"), {{QStringLiteral("wilaya"), QStringLiteral("x")}});
    EXPECT_EQ(count(QStringLiteral("base")), 2);
}

TEST_F(StoreTest, PrefixFilterSelectsByTheBeginningOfTheStoredText) {
    // The second and third names share their first four letters and differ from the first, so one
    // prefix can select two of the three.
    const QString quarters[] = {QStringLiteral("الأول"), QStringLiteral("الثاني"), QStringLiteral("الثالث")};
    // Codes run 1 to 3 for 2015 and 4 to 6 for 2016, in the order of the quarters.
    int n = 0;
    for (const char* year : {"2015", "2016"})
        for (const QString& q : quarters)
            add(QStringLiteral("livraison.db"), {{QStringLiteral("code"), QString::number(++n)},
                                                 {QStringLiteral("annee"), QString::fromLatin1(year)},
                                                 {QStringLiteral("trim"), q}});
    Cursor c(*s, QStringLiteral("livraison.db"));
    // The terms must all hold: the quarter alone would give rows 1 and 4, and the year cuts that
    // to row 1. The field is spelled in capitals on purpose.
    c.setFilter({FilterTerm::prefix(QStringLiteral("annee"), QStringLiteral("2015")),
                 FilterTerm::prefix(QStringLiteral("TRIM"), QStringLiteral("الأول"))});
    EXPECT_TRUE(c.filtered());
    EXPECT_EQ(walk(c, QStringLiteral("code")), QStringList({"1"}));
    // A new filter replaces the old one. With the year gone, rows of both years come back: 2 and
    // 3, then 5 and 6.
    c.setFilter({FilterTerm::prefix(QStringLiteral("trim"), QStringLiteral("الث"))});
    EXPECT_EQ(walk(c, QStringLiteral("code")), QStringList({"2", "3", "5", "6"}));
    c.setFilter({FilterTerm::equals(QStringLiteral("annee"), QStringLiteral("2016")),
                 FilterTerm::prefix(QStringLiteral("trim"), QStringLiteral("الثاني"))});
    EXPECT_EQ(walk(c, QStringLiteral("code")), QStringList({"5"}));
    c.clearFilter();
    EXPECT_FALSE(c.filtered());
    EXPECT_EQ(c.recordCount(), 6);
}

TEST_F(StoreTest, FilterValuesMatchOnlyThemselvesLatinWithoutRegardToCase) {
    // Near misses for pattern characters: "500ff" would match "50%" if the % were a wildcard,
    // "5ax" would match "5_", and "azb" would match "a*".
    const QStringList stored = {"ABCdef", "xabc", "50%off", "500ff",  "5_x",  "5ax",
                                "a*b",    "azb",  "l'eau",  "l''eau", "LEAU", "Élan"};
    for (const QString& v : stored) addItem(v);
    struct Case {
        FilterTerm::Op op;
        QString value;
        // Capitals sort before small letters and an apostrophe before letters, hence LEAU, l''eau,
        // l'eau. Prefix ignores the case of ASCII letters, while Equals does not: "abcdef" finds
        // nothing.
        QStringList matches;  // in key order
    };
    const Case cases[] = {
        {FilterTerm::Op::Prefix, "abc", {"ABCdef"}},
        {FilterTerm::Op::Prefix, "50%", {"50%off"}},
        {FilterTerm::Op::Prefix, "5_", {"5_x"}},
        {FilterTerm::Op::Prefix, "a*", {"a*b"}},
        {FilterTerm::Op::Prefix, "l'", {"l''eau", "l'eau"}},
        {FilterTerm::Op::Prefix, "l''", {"l''eau"}},
        {FilterTerm::Op::Prefix, "L", {"LEAU", "l''eau", "l'eau"}},
        {FilterTerm::Op::Prefix, "élan", {}},  // only ASCII letters fold
        {FilterTerm::Op::Equals, "a*b", {"a*b"}},
        {FilterTerm::Op::Equals, "abcdef", {}},
        {FilterTerm::Op::Equals, "l'eau", {"l'eau"}},
    };
    Cursor c(*s, QStringLiteral("matiere.db"));
    for (const Case& k : cases) {
        c.setFilter({FilterTerm{QStringLiteral("Code"), k.op, k.value}});
        EXPECT_EQ(walk(c, QStringLiteral("Code")), k.matches) << k.value.toStdString();
    }
}

TEST_F(StoreTest, DetailFollowsTheMasterAndSeesRowsPostedElsewhere) {
    for (const char* code : {"L1", "L2", "L3"})
        add(QStringLiteral("livraison.db"), {{QStringLiteral("code"), QString::fromLatin1(code)}});
    int n = 0;
    for (const char* livr : {"L1", "L1", "L2"})
        add(QStringLiteral("bon_livraison.db"), {{QStringLiteral("code"), QString::number(++n)},
                                                 {QStringLiteral("code_livr"), QString::fromLatin1(livr)}});

    Cursor master(*s, QStringLiteral("livraison.db"));
    Cursor detail(*s, QStringLiteral("bon_livraison.db"));
    // Takes the master, the master's field and the detail's index, whose first field is matched to
    // that value.
    detail.setMasterLink(&master, QStringLiteral("Code"), QStringLiteral("codelivr"));
    master.first();
    EXPECT_EQ(walk(detail, QStringLiteral("code")), QStringList({"1", "2"}));
    // Moving the master is all that is needed; the detail shows the lines of the new row without
    // being told.
    master.next();
    EXPECT_EQ(walk(detail, QStringLiteral("code")), QStringList({"3"}));
    master.next();
    EXPECT_TRUE(detail.isEmpty());

    // A line posted through another cursor for the current master shows at once.
    add(QStringLiteral("bon_livraison.db"),
        {{QStringLiteral("code"), QStringLiteral("4")}, {QStringLiteral("code_livr"), QStringLiteral("L3")}});
    EXPECT_EQ(walk(detail, QStringLiteral("code")), QStringList({"4"}));

    // A new detail row belongs to the master's current row.
    detail.insert();
    detail.setValue(QStringLiteral("code"), QStringLiteral("5"));
    detail.post();
    EXPECT_EQ(detail.text(QStringLiteral("code_livr")), QStringLiteral("L3"));
    EXPECT_EQ(detail.recordCount(), 2);

    // Moving the master back to where the detail already was gives its first line again.
    master.first();
    detail.last();
    master.next();
    master.prior();
    EXPECT_EQ(detail.text(QStringLiteral("code")), QStringLiteral("1"));

    // No master row: no detail rows.
    Cursor emptyMaster(*s, QStringLiteral("livraison.db"));
    // This filter matches no row, so the master has no current row to follow.
    emptyMaster.setFilter({FilterTerm::equals(QStringLiteral("code"), QStringLiteral("none"))});
    detail.setMasterLink(&emptyMaster, QStringLiteral("code"), QStringLiteral("codelivr"));
    EXPECT_TRUE(detail.isEmpty());
    // A null master drops the link, and all five lines show again: three from the start and two
    // added under L3.
    detail.setMasterLink(nullptr, {}, {});
    EXPECT_EQ(detail.recordCount(), 5);
}

TEST_F(StoreTest, RollbackWritesNothingAndCursorsReRead) {
    addItem(QStringLiteral("Lait"));
    Cursor watcher(*s, QStringLiteral("matiere.db"));
    watcher.first();
    EXPECT_EQ(watcher.recordCount(), 1);
    {
        // Everything up to the closing brace belongs to this transaction. The cursor is declared
        // after it and so is gone before the rollback runs.
        Transaction t(*s);
        addItem(QStringLiteral("Sucre"));
        Cursor c(*s, QStringLiteral("matiere.db"));
        ASSERT_TRUE(c.findKey({QStringLiteral("Lait")}));
        c.edit();
        c.setValue(QStringLiteral("Stock"), 12.5);
        c.post();
        // Cursors of the same store see writes that are not committed yet, both new rows and
        // changed values.
        EXPECT_EQ(watcher.recordCount(), 2);
        EXPECT_EQ(watcher.real(QStringLiteral("Stock")), 12.5);
    }  // no commit: rolled back
    EXPECT_FALSE(s->inTransaction());
    EXPECT_EQ(walk(watcher, QStringLiteral("Code")), QStringList({"Lait"}));
    watcher.first();
    // Stock was never given for this row, so after the rollback it must have no value again, which
    // is not the same as zero.
    EXPECT_TRUE(watcher.isNull(QStringLiteral("Stock")));
    EXPECT_EQ(count(QStringLiteral("matiere")), 1);
}

// A begin inside a begin opens an inner level. Its rollback undoes "inner" alone, and "after" then
// joins the outer level, which the last commit writes.
TEST_F(StoreTest, InnerRollbackKeepsTheOuterWrites) {
    s->begin();
    addItem(QStringLiteral("outer"));
    s->begin();
    addItem(QStringLiteral("inner"));
    s->rollback();
    addItem(QStringLiteral("after"));
    s->commit();
    EXPECT_FALSE(s->inTransaction());
    // What was committed is on disk: a new store on the same file sees it.
    s.reset();
    // The old store was let go of just above; a file that is still held would refuse this second
    // open.
    s = Store::open(path, testSchema());
    Cursor c(*s, QStringLiteral("matiere.db"));
    EXPECT_EQ(walk(c, QStringLiteral("Code")), QStringList({"after", "outer"}));
}

TEST_F(StoreTest, DecimalAmountsStayExact) {
    Cursor c(*s, QStringLiteral("matiere.db"));
    // The same kind of amount given as text, as a floating number and as a Decimal. In floating
    // arithmetic 0.1 + 0.2 - 0.3 leaves a tiny remainder; here the sum must be exactly zero.
    const QVariant prices[] = {QStringLiteral("0.1"), 0.2,
                               QVariant::fromValue(-*Decimal::parse(QStringLiteral("0.3")))};
    int n = 0;
    for (const QVariant& p : prices) {
        c.insert();
        c.setValue(QStringLiteral("Code"), QString::number(++n));
        c.setValue(QStringLiteral("Prix_u"), p);
        c.post();
    }
    Decimal sum;
    for (c.first(); !c.eof(); c.next()) sum += c.value(QStringLiteral("Prix_u")).value<Decimal>();
    EXPECT_TRUE(sum.isZero()) << sum.toPlainString().toStdString();
    // Raw units in SQL: a sum there is exact too.
    EXPECT_EQ(s->select(QStringLiteral("SELECT sum(prix_u) AS t FROM matiere"))
                  .value(0, QStringLiteral("t"))
                  .toLongLong(),
              0);
    c.first();
    EXPECT_EQ(c.text(QStringLiteral("Prix_u")), QStringLiteral("0.1"));
    // A raw unit is one ten-thousandth, so 0.1 is held as 1000.
    EXPECT_EQ(c.decimal(QStringLiteral("Prix_u")).raw(), 1000);
    // The filter value is a floating number too, and must be turned into the field's exact amount
    // before comparing, or row 2 would not be found.
    c.setFilter({FilterTerm::equals(QStringLiteral("prix_u"), 0.2)});
    EXPECT_EQ(walk(c, QStringLiteral("Code")), QStringList({"2"}));
}

TEST_F(StoreTest, APendingRowIsPostedBeforeTheCursorMoves) {
    addItem(QStringLiteral("B"));
    Cursor c(*s, QStringLiteral("matiere.db"));
    c.insert();
    c.setValue(QStringLiteral("Code"), QStringLiteral("A"));
    // Moving posts the new row A first. The cursor then stands on B, the last row in key order,
    // and that is the row edited next.
    c.last();
    EXPECT_EQ(c.state(), Cursor::State::Browse);
    EXPECT_EQ(count(QStringLiteral("matiere")), 2);
    c.edit();
    c.setValue(QStringLiteral("Stock"), 3);
    // Changing the order posts a pending edit as a move does; the raw query then finds the stock
    // already written.
    c.setIndex(QStringLiteral("groupe"));
    EXPECT_EQ(s->select(QStringLiteral("SELECT stock FROM matiere WHERE code = ?"), {QStringLiteral("B")})
                  .value(0, QStringLiteral("stock")),
              QVariant(3.0));
}

TEST_F(StoreTest, TextIsCutToItsWidthInCharacters) {
    // Each of these letters takes two bytes in UTF-8, so a width counted in bytes would keep 15 of
    // them instead of 30.
    const QString longName = QString(40, QChar(0x0645));  // 40 Arabic letters, width 30
    Cursor c(*s, QStringLiteral("matiere.db"));
    c.insert();
    c.setValue(QStringLiteral("Code"), longName);
    // Eight letters in a field of width six: the last two are dropped without an error.
    c.setValue(QStringLiteral("Unite"), QStringLiteral("كيلوغرام"));
    c.post();
    EXPECT_EQ(c.text(QStringLiteral("Code")), longName.left(30));
    EXPECT_EQ(c.text(QStringLiteral("Unite")), QStringLiteral("كيلوغر"));
    // A lookup by the full name finds the cut key, as the key buffer holds only the width.
    c.last();
    EXPECT_TRUE(c.findKey({longName}));
}

TEST_F(StoreTest, FindKeyAndFindNearest) {
    // By code the order is B, D, F, H; by group it is D, F, then B, H. The two orders differ, so a
    // wrong index shows at once.
    const char* const items[][2] = {{"B", "2"}, {"D", "1"}, {"F", "1"}, {"H", "2"}};
    for (const auto& item : items) addItem(QString::fromLatin1(item[0]), QString::fromLatin1(item[1]));
    Cursor c(*s, QStringLiteral("matiere.db"));
    EXPECT_TRUE(c.findKey({QStringLiteral("D")}));
    // Record numbers start at zero, so the second row is number 1.
    EXPECT_EQ(c.recordNumber(), 1);
    EXPECT_FALSE(c.findKey({QStringLiteral("E")}));
    EXPECT_EQ(c.text(QStringLiteral("Code")), QStringLiteral("D"));  // not moved

    struct Case {
        const char* value;
        const char* lands;
    };
    // The cursor lands on the first row whose key is not below the value, so C gives D. When every
    // key is below it, as for Z, it lands on the last row.
    for (const Case& k : {Case{"A", "B"}, Case{"C", "D"}, Case{"D", "D"}, Case{"Z", "H"}}) {
        c.findNearest({QString::fromLatin1(k.value)});
        EXPECT_EQ(c.text(QStringLiteral("Code")), QString::fromLatin1(k.lands)) << k.value;
    }

    // On a two-field index, a key of one field finds the first row of the group.
    c.setIndex(QStringLiteral("GROUPE"));
    EXPECT_EQ(c.text(QStringLiteral("Code")), QStringLiteral("H"));  // re-ordered, still on the same row
    EXPECT_EQ(walk(c, QStringLiteral("Code")), QStringList({"D", "F", "B", "H"}));
    // Group 2 holds B and H; with only the first index field given, the first of them is found.
    EXPECT_TRUE(c.findKey({QStringLiteral("2")}));
    EXPECT_EQ(c.text(QStringLiteral("Code")), QStringLiteral("B"));
    EXPECT_TRUE(c.findKey({QStringLiteral("1"), QStringLiteral("F")}));
    EXPECT_EQ(c.text(QStringLiteral("Code")), QStringLiteral("F"));
    EXPECT_THROW(c.setIndex(QStringLiteral("nothing")), StoreError);
    // Several fields may come in one text, parted by semicolons, as well as in separate entries.
    c.setOrderFields({QStringLiteral("groupe;code")});
    EXPECT_EQ(walk(c, QStringLiteral("Code")), QStringList({"D", "F", "B", "H"}));
    // No row has a stock, so all are equal on the first field and the second decides the order.
    c.setOrderFields({QStringLiteral("Stock"), QStringLiteral("Code")});
    EXPECT_EQ(walk(c, QStringLiteral("Code")), QStringList({"B", "D", "F", "H"}));
}

// The database orders texts by UTF-8 bytes, the cursor by UTF-16 units: they
// disagree on a letter beyond the basic plane against one near its end. The
// cursor's own order wins, and finding by key relies on it.
TEST_F(StoreTest, KeyOrderIsTheCursorsEvenWhereTheDatabaseWouldDiffer) {
    // In UTF-16 this letter starts with the unit D835, which is below FE69, so it sorts before
    // `late`. In UTF-8 it starts with the byte F0 against EF, so the database puts it after.
    const QString beyond = QString::fromUcs4(U"\U0001D400");  // a surrogate pair in UTF-16
    const QString late = QString(QChar(0xFE69));              // above the surrogates, below U+10000
    for (const QString& code : {late, beyond, QStringLiteral("A")}) addItem(code);
    Cursor c(*s, QStringLiteral("matiere.db"));
    EXPECT_EQ(walk(c, QStringLiteral("Code")), QStringList({QStringLiteral("A"), beyond, late}));
    // A search that assumed the other order could look in the wrong half of the rows and miss one
    // of these two keys.
    EXPECT_TRUE(c.findKey({late}));
    EXPECT_EQ(c.text(QStringLiteral("Code")), late);
    EXPECT_TRUE(c.findKey({beyond}));
    EXPECT_EQ(c.text(QStringLiteral("Code")), beyond);
}

TEST_F(StoreTest, RemoveLandsOnTheFollowingRow) {
    for (const char* code : {"A", "B", "C", "D"}) addItem(QString::fromLatin1(code));
    Cursor c(*s, QStringLiteral("matiere.db"));
    ASSERT_TRUE(c.findKey({QStringLiteral("B")}));
    c.remove();
    EXPECT_EQ(c.text(QStringLiteral("Code")), QStringLiteral("C"));
    EXPECT_FALSE(c.eof());
    c.last();
    // D has no row after it, so the cursor falls back to C and eof is set. A walk therefore ends
    // here instead of reading C a second time.
    c.remove();
    EXPECT_EQ(c.text(QStringLiteral("Code")), QStringLiteral("C"));
    EXPECT_TRUE(c.eof());

    // Deleting while walking visits every row once.
    for (const char* code : {"E", "F", "G"}) addItem(QString::fromLatin1(code));
    QStringList seen;
    // There is no next() in the loop head, because a removal already brings the following row;
    // stepping again would skip one.
    for (c.first(); !c.eof();) {
        seen << c.text(QStringLiteral("Code"));
        if (seen.size() % 2)
            c.remove();
        else
            c.next();
    }
    // Odd visits remove and even ones step: A is removed, C kept, E removed, F kept, G removed,
    // and eof ends the loop. C and F are left.
    EXPECT_EQ(seen, QStringList({"A", "C", "E", "F", "G"}));
    Cursor other(*s, QStringLiteral("matiere.db"));
    EXPECT_EQ(walk(other, QStringLiteral("Code")), QStringList({"C", "F"}));

    other.first();
    other.remove();
    other.remove();
    EXPECT_TRUE(other.isEmpty() && other.eof() && other.bof());
    // With no row to stand on, a removal is an error rather than being ignored.
    EXPECT_THROW(other.remove(), StoreError);
}

// A cursor that lives through many writes made elsewhere must hold exactly the
// rows a cursor opened afresh reads, in the same order.
TEST_F(StoreTest, ALongLivedCursorMatchesAFreshOne) {
    const QList<FilterTerm> groupOne = {FilterTerm::prefix(QStringLiteral("Groupe"), QStringLiteral("1"))};
    Cursor lived(*s, QStringLiteral("matiere.db"));
    // The cursor under test has both an index and a filter, so a write elsewhere can add, drop or
    // move rows in its view.
    lived.setIndex(QStringLiteral("groupe"));
    lived.setFilter(groupOne);
    Cursor writer(*s, QStringLiteral("matiere.db"));
    // A fixed seed: the same writes come on every run, so a failing step can be repeated.
    QRandomGenerator gen(11);
    QString standing;  // the row `lived` was left on before the writes
    QStringList gone;  // codes deleted since: a row inserted again is another row
    auto check = [&](int step) {
        Cursor fresh(*s, QStringLiteral("matiere.db"));
        // The index is set further down on purpose: until then findKey searches by Code, the
        // table's own key.
        fresh.setFilter(groupOne);
        // Still on the same row, when that row is still in its set.
        if (!standing.isEmpty() && !gone.contains(standing) && fresh.findKey({standing})) {
            EXPECT_EQ(lived.text(QStringLiteral("Code")), standing) << step;
        }
        fresh.setIndex(QStringLiteral("groupe"));
        // Stops the check when the counts differ, as a row-by-row comparison would add nothing; it
        // leaves this lambda only, and the steps go on.
        ASSERT_EQ(lived.recordCount(), fresh.recordCount()) << step;
        EXPECT_EQ(walk(lived, QStringLiteral("Code")), walk(fresh, QStringLiteral("Code"))) << step;
        // Leaves the cursor on a random row for the next round. The lower bound of one keeps the
        // range valid when the filter selects no row; the code read is then empty and the check of
        // the row is passed over.
        lived.moveTo(gen.bounded(qMax(1, lived.recordCount())));
        standing = lived.text(QStringLiteral("Code"));
        // Deletions matter only from here on, since the row to watch has just been chosen anew.
        gone.clear();
    };
    auto randomWrites = [&](int n) {
        for (int i = 0; i < n; ++i) {
            // Only 60 codes for hundreds of writes, so rows are often deleted and inserted again
            // under the same code.
            const QString code = QString::number(gen.bounded(60));
            const QString group = QString::number(1 + gen.bounded(2));
            const bool exists = writer.findKey({code});
            const int op = gen.bounded(3);
            if (!exists) {
                writer.insert();
                writer.setValue(QStringLiteral("Code"), code);
                writer.setValue(QStringLiteral("Groupe"), group);
                writer.post();
            } else if (op == 0) {
                writer.remove();
                gone << code;
            } else {
                writer.edit();
                // Changing Groupe can bring a row into the filter or take it out; changing
                // Matiere, the second field of the index, moves it within its group.
                writer.setValue(op == 1 ? QStringLiteral("Groupe") : QStringLiteral("Matiere"), group);
                writer.post();
            }
        }
    };
    // Holds all the writes below. It is never committed, so they are undone when the test ends.
    Transaction t(*s);
    for (int step = 0; step < 40; ++step) {
        randomWrites(10);
        check(step);
    }
    // Far more writes than the cursor can catch up with row by row.
    randomWrites(1500);
    // The step -1 in a failure message marks this round after the mass of writes.
    check(-1);
}

// A cursor whose filter changes between writes (a search box) takes the rows it
// read before from memory: each of its views must still match a fresh cursor's,
// values included, after writes through other cursors and after a rollback.
TEST_F(StoreTest, ACursorChangingItsFilterSeesEveryWrite) {
    Cursor searched(*s, QStringLiteral("matiere.db"));
    Cursor writer(*s, QStringLiteral("matiere.db"));
    QRandomGenerator gen(7);
    // The empty entry means no filter; the other two are the groups given to new rows.
    const QStringList groups = {QString(), QStringLiteral("1"), QStringLiteral("2")};
    // Pairs the code with a value that edits change, so a stale row from memory shows even when
    // the right rows are selected.
    auto rows = [](Cursor& c) {
        QStringList out;
        for (c.first(); !c.eof(); c.next())
            out << c.text(QStringLiteral("Code")) + QLatin1Char('=') + c.text(QStringLiteral("Matiere"));
        return out;
    };
    auto compare = [&](int step) {
        for (const QString& g : groups) {
            const QList<FilterTerm> terms =
                g.isEmpty() ? QList<FilterTerm>{}
                            : QList<FilterTerm>{FilterTerm::prefix(QStringLiteral("Groupe"), g)};
            // Each call goes from all rows to group 1 and then to group 2, and the next call
            // starts with all rows again, so the cursor keeps returning to rows it has read
            // before.
            searched.setFilter(terms);
            Cursor fresh(*s, QStringLiteral("matiere.db"));
            fresh.setFilter(terms);
            ASSERT_EQ(rows(searched), rows(fresh)) << step << " " << g.toStdString();
        }
    };
    auto write = [&](int n) {
        for (int i = 0; i < n; ++i) {
            const QString code = QString::number(gen.bounded(300));
            if (!writer.findKey({code})) {
                writer.insert();
                writer.setValue(QStringLiteral("Code"), code);
                // The index is 1 or 2, never 0, so a new row does not get the empty entry as its
                // group.
                writer.setValue(QStringLiteral("Groupe"), groups[1 + gen.bounded(2)]);
                writer.setValue(QStringLiteral("Matiere"), QString::number(gen.bounded(1000)));
                writer.post();
            } else if (gen.bounded(4) == 0) {
                // About one write in four to an existing row deletes it.
                writer.remove();
            } else {
                writer.edit();
                // A group may also become any number below 1000. "17" still falls under the prefix
                // "1", while "305" leaves both filtered views.
                writer.setValue(
                    gen.bounded(2) ? QStringLiteral("Groupe") : QStringLiteral("Matiere"),
                    gen.bounded(2) ? groups[1 + gen.bounded(2)] : QString::number(gen.bounded(1000)));
                writer.post();
            }
        }
    };
    Transaction outer(*s);
    for (int step = 0; step < 20; ++step) {
        // Steps 0, 3, 6 and so on write 120 times, the others three times.
        write(step % 3 == 0 ? 120 : 3);  // now and then more rows unknown than known
        compare(step);
    }
    {
        // Comparing inside this block makes the searched cursor read values that are about to be
        // undone.
        Transaction inner(*s);
        write(20);
        compare(-1);
    }  // rolled back: the values read inside are forgotten
    // A value kept from inside the block would differ from what the fresh cursor now reads.
    compare(-2);
}

TEST_F(StoreTest, CursorKeepsItsRowWhenOthersWrite) {
    for (const char* code : {"B", "D"}) addItem(QString::fromLatin1(code));
    Cursor c(*s, QStringLiteral("matiere.db"));
    ASSERT_TRUE(c.findKey({QStringLiteral("D")}));
    // A sorts first and pushes D from number 1 to number 2; the cursor follows its row and not its
    // number.
    addItem(QStringLiteral("A"));
    EXPECT_EQ(c.text(QStringLiteral("Code")), QStringLiteral("D"));
    EXPECT_EQ(c.recordNumber(), 2);
    Cursor other(*s, QStringLiteral("matiere.db"));
    ASSERT_TRUE(other.findKey({QStringLiteral("D")}));
    other.remove();
    // A removal made elsewhere acts like the cursor's own: with no row after D it falls back to B
    // and eof is set.
    EXPECT_EQ(c.text(QStringLiteral("Code")), QStringLiteral("B"));
    EXPECT_TRUE(c.eof());  // the row it was on was the last one
}

TEST_F(StoreTest, ValuesAreConvertedToTheFieldType) {
    struct Case {
        const char* field;
        QVariant given;
        QVariant stored;  // invalid: no value
    };
    // Blanks around a number are dropped, a floating number without a fraction is taken as an
    // integer, an empty text means no value whatever the type, and dates may be written day first
    // or year first.
    const Case ok[] = {
        {"jours", QStringLiteral("12"), qint64(12)},
        {"jours", QStringLiteral(" 7 "), qint64(7)},
        {"jours", 45.0, qint64(45)},
        {"jours", QString(), QVariant()},
        {"prix_m", QStringLiteral("12.5"), QVariant::fromValue(*Decimal::parse(QStringLiteral("12.5")))},
        {"prix_m", 3, QVariant::fromValue(Decimal::fromInt(3))},
        {"prix_m", QStringLiteral(""), QVariant()},
        {"debut", QStringLiteral("15/03/2015"), QDate(2015, 3, 15)},
        {"debut", QStringLiteral("2015-03-15"), QDate(2015, 3, 15)},
        {"debut", QDate(2016, 1, 2), QDate(2016, 1, 2)},
        {"wilaya", 42, QStringLiteral("42")},
        {"wilaya", QStringLiteral(""), QVariant()},
    };
    Cursor c(*s, QStringLiteral("base.db"));
    // One pending row takes all the cases in turn. A value is converted when it is set, so it can
    // be read back before any post.
    c.insert();
    for (const Case& k : ok) {
        c.setValue(QString::fromLatin1(k.field), k.given);
        EXPECT_EQ(c.value(QString::fromLatin1(k.field)), k.stored)
            << k.field << " " << k.given.toString().toStdString();
    }

    // Refused rather than adjusted: a fraction is not rounded to an integer, a comma is not a
    // decimal point, and a 32nd day does not roll over to the next month.
    const std::pair<const char*, QVariant> bad[] = {{"jours", QStringLiteral("12.5")},
                                                    {"jours", QStringLiteral("abc")},
                                                    {"jours", 2.5},
                                                    {"prix_m", QStringLiteral("1,5")},
                                                    {"debut", QStringLiteral("32/01/2015")}};
    for (const auto& [field, given] : bad) {
        try {
            c.setValue(QString::fromLatin1(field), given);
            ADD_FAILURE() << field << " took " << given.toString().toStdString();
        } catch (const StoreError& e) {
            // The error comes from setValue itself, before anything is written, and its message
            // names the field at fault.
            EXPECT_EQ(e.kind(), StoreError::Kind::Conversion);
            EXPECT_TRUE(e.message().contains(QString::fromLatin1(field))) << e.message().toStdString();
        }
    }
    // The refused values did not end the insert: the same row still takes values and can be
    // posted.
    c.setValue(QStringLiteral("jours"), QStringLiteral("30"));
    c.setValue(QStringLiteral("debut"), QDate(2015, 9, 6));
    c.post();
    // Dates are stored as sortable text; a raw query sees it so.
    EXPECT_EQ(s->select(QStringLiteral("SELECT debut FROM base WHERE debut >= :from"), {QDate(2015, 9, 6)})
                  .value(0, QStringLiteral("debut")),
              QVariant(QStringLiteral("2015-09-06")));
    // The cursor shows the day first, while the stored text is year first so that it sorts and
    // compares by date.
    EXPECT_EQ(c.text(QStringLiteral("debut")), QStringLiteral("06/09/2015"));
    EXPECT_EQ(c.integer(QStringLiteral("jours")), 30);
    EXPECT_THROW(c.setValue(QStringLiteral("jours"), 1), StoreError);  // browsing, not editing
}

// The file's bytes, to prove a refused file was not touched.
QByteArray digest(const QString& path) {
    // A file that cannot be opened gives an empty digest instead of a failure.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

TEST_F(StoreTest, CountWhereCountsUnderTheFilterAndTheMasterLinkPlusMoreTerms) {
    const struct {
        const char* code;
        const char* matiere;
        const char* groupe;
    } items[] = {{"1", "Lait", "A"}, {"2", "lentilles", "A"}, {"3", "Pain", "B"},
                 {"4", "L%", "A"},   {"5", "Lait", ""},       {"6", "Riz", "A"}};
    for (const auto& i : items)
        add(QStringLiteral("matiere.db"), {{QStringLiteral("Code"), QString::fromLatin1(i.code)},
                                           {QStringLiteral("Matiere"), QString::fromLatin1(i.matiere)},
                                           {QStringLiteral("Groupe"), QString::fromLatin1(i.groupe)}});
    Cursor c(*s, QStringLiteral("matiere.db"));
    // Terms to be combined below. The prefix is a small letter on purpose, as prefixes ignore the
    // case of Latin letters.
    const auto inA = FilterTerm::equals(QStringLiteral("Groupe"), QStringLiteral("A"));
    const auto startsL = FilterTerm::prefix(QStringLiteral("Matiere"), QStringLiteral("l"));
    const auto noGroup = FilterTerm::equals(QStringLiteral("Groupe"), QString());
    // Unfiltered, filtered, and the same terms as a filter of their own: the same figures.
    EXPECT_EQ(c.countWhere({}), 6);
    // Lait twice, lentilles and L%: rows 1, 2, 4 and 5.
    EXPECT_EQ(c.countWhere({startsL}), 4);
    // An empty text is kept as no value, and a comparison with an empty text finds such rows: here
    // row 5.
    EXPECT_EQ(c.countWhere({noGroup}), 1);
    c.setFilter({inA});
    EXPECT_EQ(c.countWhere({}), c.recordCount());
    EXPECT_EQ(c.countWhere({startsL}), 3);  // Lait, lentilles, L% (the % is no wildcard)
    EXPECT_EQ(c.countWhere({FilterTerm::prefix(QStringLiteral("Matiere"), QStringLiteral("L%"))}), 1);
    Cursor both(*s, QStringLiteral("matiere.db"));
    both.setFilter({inA, startsL});
    // The extra terms narrow the filter for this count alone, so the figure must equal that of a
    // cursor filtered by both.
    EXPECT_EQ(c.countWhere({startsL}), both.recordCount());
    // The cursor stays where it was.
    c.moveTo(2);
    const QString at = c.text(QStringLiteral("Code"));
    c.countWhere({startsL});
    EXPECT_EQ(c.text(QStringLiteral("Code")), at);
    // Equalities follow a row written through another cursor at once.
    const auto lait = FilterTerm::equals(QStringLiteral("Matiere"), QStringLiteral("Lait"));
    // Row 5 is also Lait but has no group, so the filter on A leaves only row 1.
    EXPECT_EQ(c.countWhere({lait}), 1);
    add(QStringLiteral("matiere.db"), {{QStringLiteral("Code"), QStringLiteral("7")},
                                       {QStringLiteral("Matiere"), QStringLiteral("Lait")},
                                       {QStringLiteral("Groupe"), QStringLiteral("A")}});
    EXPECT_EQ(c.countWhere({lait}), 2);
    // Repeating a term of the filter changes nothing.
    EXPECT_EQ(c.countWhere({lait, inA}), 2);

    // A detail counts within its master's current row only.
    for (const char* code : {"L1", "L2"})
        add(QStringLiteral("livraison.db"), {{QStringLiteral("code"), QString::fromLatin1(code)}});
    // Odd lines are Lait and even ones Pain: L1 gets Lait, Pain, Lait, and L2 gets one Pain. That
    // gives the counts 2, then 0 out of 1.
    int n = 0;
    for (const char* livr : {"L1", "L1", "L1", "L2"})
        add(QStringLiteral("bon_livraison.db"),
            {{QStringLiteral("code"), QString::number(++n)},
             {QStringLiteral("code_livr"), QString::fromLatin1(livr)},
             {QStringLiteral("matiere"), n % 2 ? QStringLiteral("Lait") : QStringLiteral("Pain")}});
    Cursor master(*s, QStringLiteral("livraison.db"));
    Cursor detail(*s, QStringLiteral("bon_livraison.db"));
    detail.setMasterLink(&master, QStringLiteral("code"), QStringLiteral("codelivr"));
    master.first();
    const auto laitDelivered = FilterTerm::equals(QStringLiteral("matiere"), QStringLiteral("Lait"));
    EXPECT_EQ(detail.countWhere({laitDelivered}), 2);
    master.next();
    EXPECT_EQ(detail.countWhere({laitDelivered}), 0);
    EXPECT_EQ(detail.countWhere({}), 1);
}

// Three files that cannot be read as a database. Each must be refused as corrupt without being
// repaired, emptied or replaced, since it may be all that is left of someone's data.
TEST(StoreFile, ADamagedFileIsRefusedAndLeftAsItWas) {
    QTemporaryDir dir;
    QByteArray random(8192, '\0');
    QRandomGenerator gen(7);
    for (auto& b : random) b = char(gen.bounded(256));
    // A real database cut short after its first page.
    QByteArray truncated;
    {
        const QString p = dir.filePath(QStringLiteral("real.sqlite"));
        {
            // Closed at the end of this inner block, so the whole database is in the file when it
            // is read below.
            auto s = Store::open(p, testSchema());
            Transaction t(*s);
            Cursor c(*s, QStringLiteral("matiere.db"));
            for (int i = 0; i < 400; ++i) {
                c.insert();
                // Long codes fill several pages with few rows; at 23 characters at most they stay
                // within the field's 30 and remain distinct.
                c.setValue(QStringLiteral("Code"), QString::number(i) + QString(20, QLatin1Char('x')));
                c.post();
            }
            t.commit();
        }
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Half of the file keeps a valid beginning but lacks pages that the rest of the database
        // needs.
        truncated = f.read(f.size() / 2);
    }
    // Noise, noise behind a genuine database signature, and the cut file, each getting further
    // before the damage shows. The signature's length is given because it ends in a zero byte,
    // which would otherwise be left out.
    const QByteArray contents[] = {
        random,
        QByteArray("SQLite format 3\0", 16) + random,
        truncated,
    };
    int n = 0;
    for (const QByteArray& bytes : contents) {
        const QString p = dir.filePath(QStringLiteral("bad%1.sqlite").arg(++n));
        {
            QFile f(p);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        const QByteArray before = digest(p);
        try {
            Store::open(p, testSchema());
            // The store is expected to throw; reaching this line means the bytes were accepted or
            // a new store was made over them.
            ADD_FAILURE() << "case " << n << " opened";
        } catch (const StoreError& e) {
            EXPECT_EQ(e.kind(), StoreError::Kind::Corrupt) << n << " " << e.message().toStdString();
        }
        EXPECT_EQ(digest(p), before) << n;
        EXPECT_EQ(QFileInfo(p).size(), bytes.size()) << n;
    }
}

TEST(StoreFile, AnEmptyFileOrAnotherProgramsStoreIsRefusedAndLeftAsItWas) {
    QTemporaryDir dir;
    // Makes a closed store with the given tables and removes the lock file that stays behind after
    // closing, so only the database itself is left.
    auto made = [&dir](const QString& name, const Schema& schema) {
        const QString p = dir.filePath(name);
        Store::open(p, schema).reset();
        QFile::remove(p + QStringLiteral(".lock"));
        return p;
    };
    // Another program's books: its own first table, none of ours.
    const Schema other{
        {QStringLiteral("ecole.db"), {{QStringLiteral("nom"), FieldType::Text, 30}}, {}, {}},
        {QStringLiteral("matiere.db"), {{QStringLiteral("code"), FieldType::Text, 30}}, {}, {}}};
    // Ours, with a table we do not know: someone else's tables inside our file.
    Schema more = testSchema();
    // One unknown table among all of ours is enough for a refusal.
    more.append({QStringLiteral("eleve.db"), {{QStringLiteral("code"), FieldType::Text, 20}}, {}, {}});
    const QString bare = dir.filePath(QStringLiteral("bare.sqlite"));
    {
        // A database with no table at all.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bare"));
        db.setDatabaseName(bare);
        ASSERT_TRUE(db.open());
        // Writes a number into the header, so the file exists with a size above zero while it
        // still has no table.
        ASSERT_TRUE(QSqlQuery(db).exec(QStringLiteral("PRAGMA user_version = 7")));
        db.close();
    }
    // Qt wants no handle on a connection when it is removed, which is why the handle lives in the
    // block above.
    QSqlDatabase::removeDatabase(QStringLiteral("bare"));
    ASSERT_GT(QFileInfo(bare).size(), 0);
    {
        QFile empty(dir.filePath(QStringLiteral("empty.sqlite")));
        // Opening for writing creates the file; closing it unwritten leaves it at zero bytes.
        ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    }
    // An empty file has its own kind of error; a sound database with the wrong tables, or with
    // none, counts as another program's.
    const struct {
        QString path;
        StoreError::Kind kind;
    } cases[] = {
        {dir.filePath(QStringLiteral("empty.sqlite")), StoreError::Kind::Empty},
        {made(QStringLiteral("other.sqlite"), other), StoreError::Kind::OtherProgram},
        {made(QStringLiteral("more.sqlite"), more), StoreError::Kind::OtherProgram},
        {bare, StoreError::Kind::OtherProgram},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const QByteArray before = digest(c.path);
        const qint64 size = QFileInfo(c.path).size();
        const QDateTime modified = QFileInfo(c.path).lastModified();
        try {
            Store::open(c.path, testSchema());
            ADD_FAILURE() << "opened";
        } catch (const StoreError& e) {
            EXPECT_EQ(e.kind(), c.kind) << e.message().toStdString();
        }
        EXPECT_EQ(digest(c.path), before);
        EXPECT_EQ(QFileInfo(c.path).size(), size);
        // The time is compared as well as the bytes, since a write of the same contents would not
        // change the digest.
        EXPECT_EQ(QFileInfo(c.path).lastModified(), modified);
        EXPECT_FALSE(QFile::exists(c.path + QStringLiteral("-journal")));
    }
    // Our own store, made by an older program without a table added since, is ours.
    Schema fewer = testSchema();
    // Takes base.db off the end of the schema, so the file has only tables we know and lacks one.
    fewer.removeLast();
    const QString older = made(QStringLiteral("older.sqlite"), fewer);
    EXPECT_NO_THROW(Store::open(older, testSchema()));
}

TEST(StoreFile, ASecondOpenOfTheSameFileIsRefused) {
    QTemporaryDir dir;
    // Neither folder exists yet; opening creates the whole path.
    const QString p = dir.filePath(QStringLiteral("a/b/store.sqlite"));
    auto first = Store::open(p, testSchema());
    try {
        Store::open(p, testSchema());
        FAIL() << "opened twice";
    } catch (const StoreError& e) {
        // Within one process the second open must fail as locked too, so the lock cannot rest on
        // the process number alone.
        EXPECT_EQ(e.kind(), StoreError::Kind::Locked);
    }
    // Another process is refused too.
    EXPECT_EXIT(
        {
            try {
                Store::open(p, testSchema());
                std::_Exit(1);
            } catch (const StoreError& e) {
                // Exit code 0 means refused as locked, 1 opened, 2 refused for another reason.
                // _Exit ends the child without running the destructor of the parent's store, which
                // the child has inherited.
                std::_Exit(e.kind() == StoreError::Kind::Locked ? 0 : 2);
            }
        },
        ::testing::ExitedWithCode(0), "");
    // Letting go of the first store frees the file, and the next open succeeds at once.
    first.reset();
    EXPECT_NO_THROW(Store::open(p, testSchema()));
}

TEST(StoreFile, ALockLeftByADeadProcessIsTakenOver) {
    QTemporaryDir dir;
    const QString p = dir.filePath(QStringLiteral("store.sqlite"));
    // The child opens the store and dies without closing it.
    EXPECT_EXIT(
        {
            auto s = Store::open(p, testSchema());
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    // The child ended without destructors, so its lock file is still there; without this check the
    // test could pass with no lock to take over.
    ASSERT_TRUE(QFile::exists(p + QStringLiteral(".lock")));
    EXPECT_NO_THROW(Store::open(p, testSchema()));
}

// The lock file's contents are replaced by hand while nobody holds the store, and the start must
// succeed each time. What refuses a start is a live holder, not what the file says.
TEST(StoreFile, WhatALockFileHoldsNeverRefusesAStart) {
    // A kill between creating the lock file and writing it leaves it empty; a
    // folder carried from another computer brings that computer's lock; an old
    // removal marker may lie beside it. None is a live program.
    const struct {
        const char* what;
        QByteArray lock;
        bool removalMarker;
    } cases[] = {
        {"empty", QByteArray(), false},
        {"another machine's", QByteArray("4242\nTalvarin\nOLD-SCHOOL-PC\nb3c1e0a4f5\n"), false},
        {"binary garbage", QByteArray("\x00\xff\x10\x80 lock", 9), false},
        {"empty with a removal marker", QByteArray(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString p = dir.filePath(QStringLiteral("data/store.sqlite"));
        // Opened and closed once first, so the next open meets an existing store and not a missing
        // one.
        Store::open(p, testSchema()).reset();  // a store with its tables
        {
            QFile f(p + QStringLiteral(".lock"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(c.lock);
        }
        if (c.removalMarker) {
            QFile marker(p + QStringLiteral(".rmlock"));
            ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
        }
        // Declared outside the check below so that the store stays open, and its lock held, for
        // the second attempt.
        std::unique_ptr<Store> s;
        EXPECT_NO_THROW(s = Store::open(p, testSchema()));
        // and it is held: a second open is refused while this one lives
        EXPECT_THROW(Store::open(p, testSchema()), StoreError);
    }
}

TEST(StoreFile, ALockFileTheUserCannotWriteIsTakenOver) {
    QTemporaryDir dir;
    const QString p = dir.filePath(QStringLiteral("store.sqlite"));
    const QString lock = p + QStringLiteral(".lock");
    // Closing leaves the lock file in place, and the next line depends on that to have a file to
    // make read-only.
    Store::open(p, testSchema()).reset();
    ASSERT_TRUE(QFile::setPermissions(lock, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    // Root writes any file whatever its permissions: as root, the start is tried
    // by an ordinary user (nobody), who owns the folder and the store but may
    // only read the lock file.
    const bool root = ::geteuid() == 0;
    constexpr uid_t kNobody = 65534;
    if (root) {
        // Goes through the folders above the temporary one; each must let other users pass, or the
        // ordinary user could not reach the store. The temporary folder itself is handed over
        // below.
        for (QDir up(dir.path()); up.cdUp() && !up.isRoot();)
            if (!(QFileInfo(up.path()).permissions() & QFile::ExeOther))
                GTEST_SKIP() << "the temporary folder is closed to other users: " << up.path().toStdString();
        for (const QString& f : {dir.path(), p, lock})
            ASSERT_EQ(::chown(QFile::encodeName(f).constData(), kNobody, kNobody), 0) << f.toStdString();
    }
    // Runs in a child because giving up root cannot be undone. The group is changed before the
    // user, as an ordinary user may no longer change it. Exit codes: 0 as expected, 2 start
    // refused, 3 could not change user, 4 lock file writable, 5 second start accepted, 6 refused
    // for another reason.
    EXPECT_EXIT(
        {
            if (root && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) std::_Exit(3);
            if (::access(QFile::encodeName(lock).constData(), W_OK) == 0)
                std::_Exit(4);  // not read-only after all
            int status = 0;
            try {
                auto s = Store::open(p, testSchema());
                // and it is held: a second start is refused while this one runs
                try {
                    Store::open(p, testSchema());
                    status = 5;
                } catch (const StoreError& e) {
                    if (e.kind() != StoreError::Kind::Locked) status = 6;
                }
            } catch (const StoreError&) {
                status = 2;
            }
            std::_Exit(status);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(StoreFile, ALiveHolderInAnotherProcessRefusesAndNothingIsTouched) {
    QTemporaryDir dir;
    const QString p = dir.filePath(QStringLiteral("data/store.sqlite"));
    {
        // Writes one row and closes the store again before the fork, so the child opens the file
        // itself and does not inherit an open store.
        auto s = Store::open(p, testSchema());
        Cursor c(*s, "matiere.db");
        c.insert();
        c.setValue("code", "أرز");
        c.post();
    }
    // Two one-way channels: the child says through `ready` that it holds the store, and waits on
    // `release` to be told to let go. No sleeping is needed, so the order does not depend on
    // timing.
    int ready[2], release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The holder: opens the store, says so, and keeps it until told to go.
        int status = 1;
        try {
            auto s = Store::open(p, testSchema());
            char byte = 1;
            // The read blocks until the parent sends its byte, and the store stays open during
            // that wait.
            if (write(ready[1], &byte, 1) == 1 && read(release[0], &byte, 1) == 1) status = 0;
        } catch (...) {
        }
        // The child must not return into the test runner, or it would go on with the remaining
        // tests. The store was already closed at the end of the try block.
        std::_Exit(status);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1) << "the holder did not open the store";
    // Taken while the child holds the store, so any change found below was made by the refused
    // open.
    const QByteArray before = digest(p);
    const QDateTime modified = QFileInfo(p).lastModified();
    try {
        Store::open(p, testSchema());
        ADD_FAILURE() << "opened while another program holds it";
    } catch (const StoreError& e) {
        EXPECT_EQ(e.kind(), StoreError::Kind::Locked);
    }
    EXPECT_EQ(digest(p), before);
    EXPECT_EQ(QFileInfo(p).lastModified(), modified);
    EXPECT_FALSE(QFile::exists(p + QStringLiteral("-journal")));
    // Once the holder is gone, however it went, the store opens.
    ASSERT_EQ(write(release[1], &byte, 1), 1);
    int status = -1;
    // Waits for the child to end before opening again; until then its store may still be held.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (int fd : {ready[0], ready[1], release[0], release[1]}) close(fd);
    EXPECT_NO_THROW(Store::open(p, testSchema()));
}

}  // namespace

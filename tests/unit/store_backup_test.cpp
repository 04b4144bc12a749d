// Backups of a store: a copy that opens with the same rows, the checks a file
// passes before it may replace the books, the replacement itself, knowing
// whether a copy holds the books of now, and the keeping of the last copies.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "store/backup.h"
#include "store/store.h"

namespace {

// One table without a key and one keyed by code. The copies in these tests are judged against this
// schema.
store::Schema ledger() {
    return {{"settings.db", {{"name", store::FieldType::Text, 30}}, {}, {}},
            {"entry.db",
             {{"code", store::FieldType::Text, 20}, {"amount", store::FieldType::Decimal, 0}},
             {"code"},
             {}}};
}

// Shares the name entry.db with the ledger but has school.db where the ledger has settings.db, so
// one table name in common must not be enough to pass for the ledger.
store::Schema otherProgram() {
    return {{"school.db", {{"name", store::FieldType::Text, 30}}, {}, {}},
            {"entry.db", {{"code", store::FieldType::Text, 20}}, {"code"}, {}}};
}

// Adds the codes from `from` up to but not including `to`, each with an amount worked out from its
// code, so a test can tell later whether a row came through whole. The codes must be new, as code
// is the key.
void addEntries(store::Store& s, int from, int to) {
    store::Cursor c(s, "entry.db");
    store::Transaction t(s);
    for (int i = from; i < to; ++i) {
        c.insert();
        c.setValue("code", QString::number(i));
        c.setValue("amount", QVariant::fromValue(core::Decimal::fromRaw(i * 12345)));
        c.post();
    }
    // Without this the transaction would be rolled back when it goes out of scope and no row would
    // be kept.
    t.commit();
}

int entries(store::Store& s) { return store::Cursor(s, "entry.db").recordCount(); }

// Gives each test its own folder and a ledger of 500 entries, with codes "0" to "499".
class BackupTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        store_ = store::Store::open(path("data/ledger.sqlite"), ledger());
        addEntries(*store_, 0, 500);
    }
    QString path(const QString& name) const { return dir_.filePath(name); }

    // Declared before the store so that it is destroyed after it: the store closes its file before
    // the folder is deleted.
    QTemporaryDir dir_;
    std::unique_ptr<store::Store> store_;
};

}  // namespace

TEST_F(BackupTest, TheCopyOpensWithEveryRowAndNoPartialFileIsLeft) {
    int calls = 0, lastDone = -1, lastTotal = 0;
    const auto outcome = store::backupTo(*store_, path("copy.sqlite"), [&](int done, int total) {
        ++calls;
        // Progress may stand still but not go back; starting from -1 lets the first report be
        // zero.
        EXPECT_GE(done, lastDone);
        lastDone = done;
        lastTotal = total;
    });
    ASSERT_TRUE(outcome.ok()) << outcome.detail.toStdString();
    EXPECT_GT(calls, 0);
    EXPECT_EQ(lastDone, lastTotal) << "the progress ends at the whole";
    EXPECT_FALSE(QFile::exists(path("copy.sqlite.partial")));

    auto copy = store::Store::open(path("copy.sqlite"), ledger());
    EXPECT_EQ(entries(*copy), 500);
    store::Cursor c(*copy, "entry.db");
    ASSERT_TRUE(c.findKey({"321"}));
    // One row is compared by value as well as counted: code 321 must carry 321 * 12345 = 3962745
    // raw units.
    EXPECT_EQ(c.decimal("amount"), core::Decimal::fromRaw(321 * 12345));
    EXPECT_EQ(store::checkBackup(path("copy.sqlite"), *store_), store::BackupCheck::Ok);
}

TEST_F(BackupTest, ACopyIsNeverWrittenOverAnotherNorIntoAFolderThatCannotTakeIt) {
    QFile existing(path("taken.sqlite"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("keep me");
    existing.close();
    // The refusal alone is not enough; the file is read again below to show that its bytes were
    // not replaced.
    EXPECT_FALSE(store::backupTo(*store_, path("taken.sqlite")).ok());
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), "keep me");

    const auto missing = store::backupTo(*store_, path("no/such/folder/copy.sqlite"));
    // A missing folder is reported as not writable and is not created on the way, unlike the
    // folder of a store being opened.
    EXPECT_EQ(missing.failure, store::BackupOutcome::Failure::NotWritable);

    if (::geteuid() != 0) {  // root writes anywhere
        ASSERT_TRUE(QDir().mkpath(path("closed")));
        // The folder can be listed and entered but takes no new file, so the failure comes from
        // creating the copy and not from finding the folder.
        QFile::setPermissions(path("closed"), QFile::ReadOwner | QFile::ExeOwner);
        EXPECT_EQ(store::backupTo(*store_, path("closed/copy.sqlite")).failure,
                  store::BackupOutcome::Failure::NotWritable);
    }
}

TEST_F(BackupTest, OnlyASoundCopyOfThisProgramPassesTheCheck) {
    ASSERT_TRUE(store::backupTo(*store_, path("good.sqlite")).ok());

    QFile text(path("notes.sqlite"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a database at all, but long enough to look like one at a glance");
    text.close();

    // A sound database of the right schema, damaged past its first page.
    ASSERT_TRUE(QFile::copy(path("good.sqlite"), path("damaged.sqlite")));
    QFile damaged(path("damaged.sqlite"));
    ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
    // The damage starts at byte 4096, so the file must be well beyond that for there to be
    // contents to spoil.
    ASSERT_GT(damaged.size(), 8192);
    damaged.seek(4096);
    // Overwrites everything from there to the end and keeps the size, so the header still looks
    // right and only reading the contents can show the damage.
    damaged.write(QByteArray(int(damaged.size() - 4096), char(0x5a)));
    damaged.close();

    // The returned store is dropped at once, which closes it and leaves a sound file with the
    // other program's tables.
    store::Store::open(path("other.sqlite"), otherProgram());

    // One file for each answer of the check. The last is the live store's own file, which must be
    // told apart from a sound copy.
    struct Case {
        const char* file;
        store::BackupCheck expected;
    } cases[] = {
        {"good.sqlite", store::BackupCheck::Ok},
        {"absent.sqlite", store::BackupCheck::Missing},
        {"notes.sqlite", store::BackupCheck::NotDatabase},
        {"damaged.sqlite", store::BackupCheck::Damaged},
        {"other.sqlite", store::BackupCheck::OtherProgram},
        {"data/ledger.sqlite", store::BackupCheck::SameFile},
    };
    for (const Case& c : cases) EXPECT_EQ(store::checkBackup(path(c.file), *store_), c.expected) << c.file;
}

TEST_F(BackupTest, RestoringReplacesTheBooksAndEveryCursorSeesIt) {
    ASSERT_TRUE(store::backupTo(*store_, path("before.sqlite")).ok());
    // Opened before the changes and kept through the restore, to show that existing cursors need
    // not be opened again.
    store::Cursor open(*store_, "entry.db");
    addEntries(*store_, 500, 520);
    {
        store::Cursor c(*store_, "entry.db");
        ASSERT_TRUE(c.findKey({"7"}));
        c.remove();
    }
    // 500 rows, 20 added and one removed. The copy differs from the books in both directions: it
    // has row 7 and lacks row 510.
    ASSERT_EQ(open.recordCount(), 519);

    store::restoreFrom(*store_, path("before.sqlite"));
    EXPECT_EQ(open.recordCount(), 500);
    EXPECT_TRUE(open.findKey({"7"}));
    EXPECT_FALSE(open.findKey({"510"}));
    // and the store goes on working
    addEntries(*store_, 600, 601);
    // The 500 restored rows and the one just added; nothing of the 519 rows from before the
    // restore remains.
    EXPECT_EQ(entries(*store_), 501);
}

TEST_F(BackupTest, TheSameBooksAreKnownWhateverTheirPages) {
    ASSERT_TRUE(store::backupTo(*store_, path("copy.sqlite")).ok());
    EXPECT_TRUE(store::holdsSameBooks(*store_, path("copy.sqlite")));

    // A write that leaves every value as it was rewrites pages, not books.
    {
        // Writes 42 * 12345 again, the amount this row already has, through a real edit and post.
        store::Cursor c(*store_, "entry.db");
        ASSERT_TRUE(c.findKey({"42"}));
        c.edit();
        c.setValue("amount", QVariant::fromValue(core::Decimal::fromRaw(42 * 12345)));
        c.post();
    }
    EXPECT_TRUE(store::holdsSameBooks(*store_, path("copy.sqlite")));

    addEntries(*store_, 500, 501);
    EXPECT_FALSE(store::holdsSameBooks(*store_, path("copy.sqlite")));
    {
        store::Cursor c(*store_, "entry.db");
        ASSERT_TRUE(c.findKey({"500"}));
        // With the added row gone the values equal the copy's again, so the answer depends on
        // contents and not on how many writes were made since.
        c.remove();
    }
    EXPECT_TRUE(store::holdsSameBooks(*store_, path("copy.sqlite"))) << "a change undone";
    {
        store::Cursor c(*store_, "entry.db");
        ASSERT_TRUE(c.findKey({"42"}));
        c.edit();
        // The number of rows stays equal to the copy's here, so comparing counts would miss this
        // change.
        c.setValue("amount", QVariant::fromValue(core::Decimal::fromRaw(1)));
        c.post();
    }
    EXPECT_FALSE(store::holdsSameBooks(*store_, path("copy.sqlite"))) << "one amount changed";

    // What cannot be read is never the same books.
    QFile text(path("notes.sqlite"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a database at all, but long enough to look like one at a glance");
    text.close();
    store::Store::open(path("other.sqlite"), otherProgram());
    for (const char* file : {"absent.sqlite", "notes.sqlite", "other.sqlite"})
        EXPECT_FALSE(store::holdsSameBooks(*store_, path(file))) << file;
}

namespace {

// Makes a small file under the given name. The rotation tests go by names, so the contents need
// not be a database. A failed assertion leaves this helper but not the calling test.
void touch(const QDir& dir, const QString& name) {
    QFile f(dir.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("copy");
}

}  // namespace

TEST(BackupRotation, KeepsTheCopiesMadeLastWhateverTheClockSaidAndNeverARestoresCopy) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QDir dir(tmp.path());
    // Copies named by the time alone come from before the numbering.
    const QStringList unnumbered{"ledger-2026-11-30-080000.sqlite", "ledger-2026-11-30-080000-2.sqlite"};
    // Names the pruning must pass over: copies made before a restore, another program's files,
    // even a partial one, and files that only begin like a copy.
    const QStringList untouched{"ledger-2026-11-30-090000-before-restore.sqlite",
                                "ledger-2026-12-01-100000-before-restore.sqlite",
                                "other-000001-2026-11-01-080000.sqlite",
                                "other-000002-2026-11-02-080000.sqlite.partial",
                                "ledger-notes.txt",
                                "ledger-mine.sqlite"};
    // What kills during copies left behind.
    const QStringList leftovers{"ledger-000013-2026-12-03-080000.sqlite.partial",
                                "ledger-000013-2026-12-03-080000.sqlite.partial-journal",
                                "ledger-2026-12-01-100000-before-restore.sqlite.partial"};
    for (const QStringList* names : {&unnumbered, &untouched, &leftovers})
        for (const QString& n : *names) touch(dir, n);

    // Twelve exits an hour apart; before the seventh the clock's battery fails
    // and it starts again in 2020.
    QDateTime now(QDate(2026, 12, 1), QTime(8, 0));
    QStringList made;
    for (int i = 0; i < 12; ++i) {
        // From the seventh copy on, the dates in the names run from 2020 while the numbers go on
        // rising, so sorting by date would put the latest copies first.
        if (i == 6) now = QDateTime(QDate(2020, 1, 1), QTime(0, 0));
        const QString copy = store::nextExitCopy(dir.path(), "ledger", now);
        EXPECT_EQ(QFileInfo(copy).absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
        made << QFileInfo(copy).fileName();
        // nextExitCopy only gives a name; the file has to exist before the next call can count on
        // from it.
        touch(dir, made.last());
        EXPECT_EQ(QFileInfo(store::newestExitCopy(dir.path(), "ledger")).fileName(), made.last());
        now = now.addSecs(3600);
    }
    EXPECT_EQ(made.first(), "ledger-000001-2026-12-01-080000.sqlite");
    EXPECT_EQ(made[6], "ledger-000007-2020-01-01-000000.sqlite");

    QStringList removed = store::pruneBackups(dir.path(), "ledger", 10);
    // Keeping ten removes the three leftovers, both unnumbered copies and numbers 1 and 2 of the
    // twelve: seven names in all.
    QStringList expectedRemoved = leftovers + unnumbered + made.mid(0, 2);
    removed.sort();
    expectedRemoved.sort();
    EXPECT_EQ(removed, expectedRemoved);
    QStringList expectedLeft = made.mid(2) + untouched;
    expectedLeft.sort();
    EXPECT_EQ(dir.entryList(QDir::Files, QDir::Name), expectedLeft);

    // The next copy still follows the last one made, though its time sorts first.
    EXPECT_EQ(QFileInfo(store::nextExitCopy(dir.path(), "ledger", QDateTime(QDate(2019, 5, 5), QTime(7, 0))))
                  .fileName(),
              "ledger-000013-2019-05-05-070000.sqlite");
    // A second pruning finds nothing more to remove.
    EXPECT_TRUE(store::pruneBackups(dir.path(), "ledger", 10).isEmpty());
}

TEST(BackupRotation, CopiesFromBeforeTheNumberingAreOlderThanNumberedOnes) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QDir dir(tmp.path());
    EXPECT_TRUE(store::newestExitCopy(dir.path(), "ledger").isEmpty());
    // Made in the reverse of their age, so neither the files' own times nor a plain sort gives the
    // right answer: '-' sorts before '.', which puts the "-2" name ahead of the one it follows.
    touch(dir, "ledger-2026-11-30-080000-2.sqlite");
    touch(dir, "ledger-2026-11-30-080000.sqlite");
    touch(dir, "ledger-2026-11-29-080000.sqlite");
    // the second copy of the same second was made after the first
    EXPECT_EQ(QFileInfo(store::newestExitCopy(dir.path(), "ledger")).fileName(),
              "ledger-2026-11-30-080000-2.sqlite");
    const QString first =
        store::nextExitCopy(dir.path(), "ledger", QDateTime(QDate(2001, 1, 1), QTime(0, 0)));
    EXPECT_EQ(QFileInfo(first).fileName(), "ledger-000001-2001-01-01-000000.sqlite");
    touch(dir, QFileInfo(first).fileName());
    EXPECT_EQ(store::newestExitCopy(dir.path(), "ledger"), first);
    // Two are kept, the numbered copy and the "-2" one, although the numbered copy's date is 2001.
    // The lists are compared unsorted, so the removed names must come oldest first.
    EXPECT_EQ(store::pruneBackups(dir.path(), "ledger", 2),
              (QStringList{"ledger-2026-11-29-080000.sqlite", "ledger-2026-11-30-080000.sqlite"}));
}

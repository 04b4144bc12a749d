// Backups of a store: a copy that opens with the same rows, the checks a file
// passes before it may replace the books, the replacement itself, and the
// keeping of the last copies.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "store/backup.h"
#include "store/store.h"

namespace {

store::Schema ledger() {
    return {{"settings.db", {{"name", store::FieldType::Text, 30}}, {}, {}},
            {"entry.db",
             {{"code", store::FieldType::Text, 20}, {"amount", store::FieldType::Decimal, 0}},
             {"code"},
             {}}};
}

store::Schema otherProgram() {
    return {{"school.db", {{"name", store::FieldType::Text, 30}}, {}, {}},
            {"entry.db", {{"code", store::FieldType::Text, 20}}, {"code"}, {}}};
}

void addEntries(store::Store& s, int from, int to) {
    store::Cursor c(s, "entry.db");
    store::Transaction t(s);
    for (int i = from; i < to; ++i) {
        c.insert();
        c.setValue("code", QString::number(i));
        c.setValue("amount", QVariant::fromValue(core::Decimal::fromRaw(i * 12345)));
        c.post();
    }
    t.commit();
}

int entries(store::Store& s) { return store::Cursor(s, "entry.db").recordCount(); }

class BackupTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        store_ = store::Store::open(path("data/ledger.sqlite"), ledger());
        addEntries(*store_, 0, 500);
    }
    QString path(const QString& name) const { return dir_.filePath(name); }

    QTemporaryDir dir_;
    std::unique_ptr<store::Store> store_;
};

}  // namespace

TEST_F(BackupTest, TheCopyOpensWithEveryRowAndNoPartialFileIsLeft) {
    int calls = 0, lastDone = -1, lastTotal = 0;
    const auto outcome = store::backupTo(*store_, path("copy.sqlite"), [&](int done, int total) {
        ++calls;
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
    EXPECT_EQ(c.decimal("amount"), core::Decimal::fromRaw(321 * 12345));
    EXPECT_EQ(store::checkBackup(path("copy.sqlite"), *store_), store::BackupCheck::Ok);
}

TEST_F(BackupTest, ACopyIsNeverWrittenOverAnotherNorIntoAFolderThatCannotTakeIt) {
    QFile existing(path("taken.sqlite"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("keep me");
    existing.close();
    EXPECT_FALSE(store::backupTo(*store_, path("taken.sqlite")).ok());
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), "keep me");

    const auto missing = store::backupTo(*store_, path("no/such/folder/copy.sqlite"));
    EXPECT_EQ(missing.failure, store::BackupOutcome::Failure::NotWritable);

    if (::geteuid() != 0) {  // root writes anywhere
        ASSERT_TRUE(QDir().mkpath(path("closed")));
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
    ASSERT_GT(damaged.size(), 8192);
    damaged.seek(4096);
    damaged.write(QByteArray(int(damaged.size() - 4096), char(0x5a)));
    damaged.close();

    store::Store::open(path("other.sqlite"), otherProgram());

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
    store::Cursor open(*store_, "entry.db");
    addEntries(*store_, 500, 520);
    {
        store::Cursor c(*store_, "entry.db");
        ASSERT_TRUE(c.findKey({"7"}));
        c.remove();
    }
    ASSERT_EQ(open.recordCount(), 519);

    store::restoreFrom(*store_, path("before.sqlite"));
    EXPECT_EQ(open.recordCount(), 500);
    EXPECT_TRUE(open.findKey({"7"}));
    EXPECT_FALSE(open.findKey({"510"}));
    // and the store goes on working
    addEntries(*store_, 600, 601);
    EXPECT_EQ(entries(*store_), 501);
}

TEST(BackupPruning, KeepsTheNewestCopiesOfItsOwnProgramOnly) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QStringList names{"ledger-2026-12-01-080000.sqlite",
                            "ledger-2026-12-02-080000.sqlite",
                            "ledger-2026-12-02-080000-before-restore.sqlite",
                            "ledger-2026-12-03-080000.sqlite",
                            "other-2026-11-01-080000.sqlite",
                            "ledger-notes.txt"};
    for (const QString& n : names) {
        QFile f(dir.filePath(n));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(
        store::pruneBackups(dir.path(), "ledger", 2),
        (QStringList{"ledger-2026-12-01-080000.sqlite", "ledger-2026-12-02-080000-before-restore.sqlite"}));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name),
              (QStringList{"ledger-2026-12-02-080000.sqlite", "ledger-2026-12-03-080000.sqlite",
                           "ledger-notes.txt", "other-2026-11-01-080000.sqlite"}));
}

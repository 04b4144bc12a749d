// What the user reads when the canteen program cannot start.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "talvarin.h"
#include "ui/isolate.h"
#include "ui/program.h"

namespace {

struct NullClock final : ui::Clock {
    QDateTime now() const override { return QDateTime(QDate(2026, 1, 1), QTime(8, 0)); }
};
struct NoMessages final : ui::MessageService {
    void inform(QWidget*, const QString&) override {}
    bool confirm(QWidget*, const QString&) override { return false; }
    Unsaved askUnsaved(QWidget*, const QString&) override { return Unsaved::Stay; }
};

// The message with every isolated value taken out: what is left must be Arabic.
QString outsideIsolates(QString text) {
    static const QRegularExpression isolated(QStringLiteral("\u2068[^\u2069]*\u2069"));
    return text.remove(isolated);
}

}  // namespace

// Each refusal names the data folder as one isolated run (a path would
// otherwise scramble the right-to-left line), and a failure of the system
// (a folder that cannot be made) is told in Arabic, without its English text.
TEST(CanteenStartMessage, IsArabicWithTheFolderIsolated) {
    QTemporaryDir dir;
    NullClock clock;
    NoMessages messages;
    const ui::Services services{&clock, &messages, nullptr, [] {}, true};
    const QString data = dir.filePath("data");
    {
        QFile blocker(data);  // a file where the folder should be
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    try {
        canteen::Talvarin app(data, services);
        FAIL() << "the program started without its folder";
    } catch (const store::StoreError& e) {
        const QString text = ui::startFailureMessage(e, data);
        EXPECT_TRUE(text.startsWith(QStringLiteral("تعذر فتح ملف البيانات في المجلد : ")))
            << text.toStdString();
        EXPECT_TRUE(text.contains(ui::isolate(QDir::toNativeSeparators(data))));
        EXPECT_FALSE(outsideIsolates(text).contains(QRegularExpression(QStringLiteral("[A-Za-z]"))))
            << text.toStdString();
    }
    for (auto kind :
         {store::StoreError::Kind::Locked, store::StoreError::Kind::Corrupt, store::StoreError::Kind::Empty,
          store::StoreError::Kind::OtherProgram, store::StoreError::Kind::Io}) {
        const QString text =
            ui::startFailureMessage(store::StoreError(kind, QStringLiteral("Some detail")), "/x/data");
        EXPECT_TRUE(text.contains(ui::isolate(QDir::toNativeSeparators("/x/data")))) << int(kind);
        EXPECT_FALSE(outsideIsolates(text).contains(QRegularExpression(QStringLiteral("[A-Za-z]"))))
            << text.toStdString();
    }
}

namespace {

// Answers the offer of copies with the one at `pick` (-1: none) and keeps what was offered.
struct OfferChooser final : ui::FileChooser {
    QString chooseFolder(QWidget*, const QString&, const QString&) override { return {}; }
    QString chooseFile(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(QWidget*, const QString&, const QString&, const QString&, QString*) override {
        return {};
    }
    QString chooseCopy(QWidget*, const QString&, const QList<Copy>& copies) override {
        for (const Copy& c : copies) offered << QFileInfo(c.path).fileName();
        return pick < 0 ? QString() : copies.value(pick).path;
    }
    QStringList offered;
    int pick = -1;
};

QByteArray contentOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// A damaged store at start: the copies of data/backups are offered by when they
// were made, newest first, whatever their names say (a clock put back names a
// newer copy with an older time); declining leaves every file as it was, and the
// copy chosen takes the store's place while the damaged file is kept aside.
TEST(CanteenStartOffer, CopiesNewestFirstDeclineKeepsAllChoiceKeepsTheDamagedFile) {
    QTemporaryDir dir;
    NullClock clock;
    NoMessages messages;
    OfferChooser files;
    const ui::Services services{&clock, &messages, nullptr, [] {}, true, &files};
    const QString data = dir.filePath("data");
    const QString storePath = QDir(data).filePath("talvarin.sqlite");
    { canteen::Talvarin made(data, services); }
    const QString backups = QDir(data).filePath("backups");
    ASSERT_TRUE(QDir().mkpath(backups));
    const QDateTime made = QDateTime::currentDateTime();
    const struct {
        const char* name;
        int minutesAgo;
    } copies[] = {{"talvarin-000001-2026-01-05-080000.sqlite", 60},
                  {"talvarin-000002-2025-12-01-080000.sqlite", 5},
                  {"talvarin-000003-2026-01-09-080000.sqlite", 30}};
    for (const auto& c : copies) {
        const QString path = QDir(backups).filePath(c.name);
        ASSERT_TRUE(QFile::copy(storePath, path));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(made.addSecs(-60 * c.minutesAgo), QFileDevice::FileModificationTime));
    }
    {
        QFile f(storePath);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_GT(f.size(), 4096);
        f.seek(4096);
        f.write(QByteArray(int(f.size() - 4096), char(0x5a)));
    }
    const QByteArray damaged = contentOf(storePath);
    const QStringList before = QDir(data).entryList(QDir::Files);

    try {
        ui::openProgram(canteen::makeTalvarin, data, services, QStringLiteral("talvarin.sqlite"));
        FAIL() << "a damaged store opened";
    } catch (const store::StoreError& e) {
        EXPECT_EQ(e.kind(), store::StoreError::Kind::Corrupt);
    }
    EXPECT_EQ(files.offered, QStringList({"talvarin-000002-2025-12-01-080000.sqlite",
                                          "talvarin-000003-2026-01-09-080000.sqlite",
                                          "talvarin-000001-2026-01-05-080000.sqlite"}));
    EXPECT_EQ(QDir(data).entryList(QDir::Files), before);
    EXPECT_EQ(contentOf(storePath), damaged);

    files.pick = 0;
    const std::unique_ptr<ui::Program> program =
        ui::openProgram(canteen::makeTalvarin, data, services, QStringLiteral("talvarin.sqlite"));
    ASSERT_TRUE(program);
    EXPECT_EQ(contentOf(QDir(data).filePath("talvarin-damaged-2026-01-01-080000.sqlite")), damaged);
    EXPECT_EQ(QDir(backups).entryList({"*.sqlite"}, QDir::Files).size(), 3);
}

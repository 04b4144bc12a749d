// The log a user can send: warnings and errors with their detail and time in
// data/logs/<program>.log, kept small.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>

#include "store/store.h"
#include "ui/checks.h"
#include "ui/log.h"
#include "ui/services.h"

namespace {

QString contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

struct NoMessages final : ui::MessageService {
    void inform(QWidget*, const QString& text) override { shown = text; }
    bool confirm(QWidget*, const QString&) override { return false; }
    Unsaved askUnsaved(QWidget*, const QString&) override { return Unsaved::Stay; }
    QString shown;
};

}  // namespace

TEST(Log, WarningsAndErrorsLandInTheFileWithTheirDetailAndTime) {
    QTemporaryDir dir;
    const QString folder = dir.filePath("data/logs");
    ui::installLog(folder, "talvarin");
    const auto done = qScopeGuard([] { ui::removeLog(); });
    EXPECT_EQ(ui::logFile(), QDir(folder).filePath("talvarin.log"));

    qDebug("chatter that stays out of the log");
    qWarning("a warning with detail 42");
    qCritical("an error: disk I/O error");
    // A write the store refused, as a window runs it: the box says it in Arabic,
    // the log keeps the store's own words.
    NoMessages messages;
    EXPECT_FALSE(ui::guardedWrite(messages, nullptr, [] {
        throw store::StoreError(store::StoreError::Kind::Io, QStringLiteral("database or disk is full"));
    }));
    EXPECT_FALSE(messages.shown.isEmpty());

    const QString log = contents(ui::logFile());
    EXPECT_FALSE(log.contains("chatter")) << log.toStdString();
    EXPECT_TRUE(log.contains("warning: a warning with detail 42")) << log.toStdString();
    EXPECT_TRUE(log.contains("error: an error: disk I/O error")) << log.toStdString();
    EXPECT_TRUE(log.contains("database or disk is full")) << log.toStdString();
    // Each line starts with the date and time it was written.
    for (const QString& line : log.split('\n', Qt::SkipEmptyParts))
        EXPECT_TRUE(QDateTime::fromString(line.left(19), "yyyy-MM-dd hh:mm:ss").isValid())
            << line.toStdString();
}

TEST(Log, RotatesSoItStaysSmall) {
    QTemporaryDir dir;
    constexpr qint64 kMax = 2000;
    ui::installLog(dir.path(), "morendil", kMax);
    const auto done = qScopeGuard([] { ui::removeLog(); });
    for (int i = 0; i < 200; ++i) qWarning("line %d of a long run of warnings", i);
    const QString current = dir.filePath("morendil.log");
    const QString older = current + ".1";
    EXPECT_LE(QFileInfo(current).size(), kMax);
    EXPECT_LE(QFileInfo(older).size(), kMax);
    EXPECT_TRUE(QFileInfo::exists(older));
    EXPECT_FALSE(QFileInfo::exists(current + ".2"));
    // The newest lines are in the current file, the ones just before in the older one.
    EXPECT_TRUE(contents(current).contains("line 199 of")) << contents(current).toStdString();
    EXPECT_FALSE(contents(current).contains("line 0 of"));
    EXPECT_FALSE(contents(older).isEmpty());
}

TEST(Log, RemovedLogWritesNothingMore) {
    QTemporaryDir dir;
    ui::installLog(dir.path(), "talvarin");
    qWarning("kept");
    ui::removeLog();
    qWarning("not kept");
    const QString log = contents(dir.filePath("talvarin.log"));
    EXPECT_TRUE(log.contains("kept"));
    EXPECT_FALSE(log.contains("not kept"));
    EXPECT_TRUE(ui::logFile().isEmpty());
}

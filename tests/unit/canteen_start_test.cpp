// What the user reads when the canteen program cannot start.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "core/app.h"
#include "ui/isolate.h"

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
        canteen::App app(data, services);
        FAIL() << "the program started without its folder";
    } catch (const store::StoreError& e) {
        const QString text = ui::startFailureMessage(e, data);
        EXPECT_TRUE(text.startsWith(QStringLiteral("تعذر فتح ملف البيانات في المجلد : "))) << text.toStdString();
        EXPECT_TRUE(text.contains(ui::isolate(QDir::toNativeSeparators(data))));
        EXPECT_FALSE(outsideIsolates(text).contains(QRegularExpression(QStringLiteral("[A-Za-z]"))))
            << text.toStdString();
    }
    for (auto kind : {store::StoreError::Kind::Locked, store::StoreError::Kind::Corrupt,
                      store::StoreError::Kind::Empty, store::StoreError::Kind::OtherProgram,
                      store::StoreError::Kind::Io}) {
        const QString text =
            ui::startFailureMessage(store::StoreError(kind, QStringLiteral("Some detail")), "/x/data");
        EXPECT_TRUE(text.contains(ui::isolate(QDir::toNativeSeparators("/x/data")))) << int(kind);
        EXPECT_FALSE(outsideIsolates(text).contains(QRegularExpression(QStringLiteral("[A-Za-z]"))))
            << text.toStdString();
    }
}

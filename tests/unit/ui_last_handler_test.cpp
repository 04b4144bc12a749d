// The last handler at the event loop: a failure that escapes a window's handler
// is logged with its detail and told in a box, and the program goes on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <stdexcept>

#include "core/decimal.h"
#include "store/store.h"
#include "ui/guarded_application.h"
#include "ui/text.h"

namespace {

// Collects what the program logs while it lives.
class LogCapture {
public:
    // qInstallMessageHandler returns the handler it replaces, and the destructor puts that one
    // back. The handler is process-wide, so captures must end in the reverse order of their start.
    LogCapture() { previous_ = qInstallMessageHandler(&LogCapture::handle); }
    ~LogCapture() { qInstallMessageHandler(previous_); }
    // Static because Qt takes a plain function pointer, which carries no object. The list outlives
    // each capture, so a test clears it before it counts lines.
    static QStringList& lines() {
        static QStringList l;
        return l;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext&, const QString& text) {
        // Warnings and debug output are dropped, so the tests can compare exact line counts
        // whatever else Qt prints.
        if (type == QtCriticalMsg) lines().append(text);
    }
    QtMessageHandler previous_;
};

// The texts of the boxes shown while `action` runs; each box is closed as soon
// as its own loop runs, as a user would close it, after `whileShown`.
QStringList boxesShownBy(const std::function<void()>& action, const std::function<void()>& whileShown = {}) {
    QStringList texts;
    QTimer closer;
    // A zero interval fires on each pass of an event loop. The action blocks inside the box's own
    // loop, so the timer is what gets control there; an action that runs no loop yields an empty
    // list.
    closer.setInterval(0);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                texts.append(ui::plain(box->text()));
                // Runs before accept(), while the box is still visible, so a test can make a
                // second failure happen under an open box.
                if (whileShown) whileShown();
                box->accept();
            }
    });
    closer.start();
    action();
    return texts;
}

// A button whose handler fails, pressed from the keyboard: the failure leaves
// the handler while Qt delivers the key event.
void pressFailingButton(ui::LastHandler& handler, const std::function<void()>& fail, bool& delivered) {
    // Space clicks a button on release, not on press. The handler therefore throws in the second
    // pass of the loop, and since each pass overwrites `delivered`, the caller sees the result of
    // the release.
    QPushButton button(QStringLiteral("تسجيل"));
    QObject::connect(&button, &QPushButton::clicked, fail);
    button.show();
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent key(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        delivered = handler.deliver(type, [&] { return QApplication::sendEvent(&button, &key); });
    }
}

const QString kUnexpected = QStringLiteral("حدث خطأ غير متوقع، ولم تكتمل العملية. البرنامج يواصل العمل.");
const QString kStoreHint = QStringLiteral("قد يكون القرص ممتلئا أو ملف البيانات للقراءة فقط.");

}  // namespace

TEST(LastHandler, AFailureLeavingAHandlerIsLoggedAndToldAndTheProgramGoesOn) {
    const struct {
        const char* name;
        std::function<void()> fail;
        QString logged;  // part of the logged detail
        QString box;
    } cases[] = {
        {"store refuses the write",
         [] {
             // The Io kind is the case whose box adds the hint about a full disk or read-only file
             // on a second line; the key violation, also a StoreError, expects the general text
             // alone.
             throw store::StoreError(store::StoreError::Kind::Io, QStringLiteral("database or disk is full"));
         },
         QStringLiteral("database or disk is full"), kUnexpected + QLatin1Char('\n') + kStoreHint},
        {"key violation",
         [] { throw store::StoreError(store::StoreError::Kind::KeyViolation, QStringLiteral("key exists")); },
         QStringLiteral("key exists"), kUnexpected},
        {"amount out of range", [] { throw core::DecimalOverflow(); },
         QStringLiteral("decimal amount out of range"), kUnexpected},
        {"any other failure", [] { throw std::runtime_error("no memory for the hash"); },
         QStringLiteral("no memory for the hash"), kUnexpected},
    };
    for (const auto& c : cases) {
        LogCapture log;
        LogCapture::lines().clear();
        ui::LastHandler handler;
        // Starts true, so the false expected below can come only from deliver() reporting the
        // failed release.
        bool delivered = true;
        const QStringList boxes = boxesShownBy([&] { pressFailingButton(handler, c.fail, delivered); });
        EXPECT_FALSE(delivered) << c.name;
        // Fatal, because front() on an empty list is undefined; the log count below is guarded the
        // same way.
        ASSERT_EQ(boxes.size(), 1) << c.name;
        EXPECT_EQ(boxes.front(), c.box) << c.name;
        ASSERT_EQ(LogCapture::lines().size(), 1) << c.name;
        EXPECT_TRUE(LogCapture::lines().front().contains(c.logged))
            << c.name << ": " << LogCapture::lines().front().toStdString();
    }
}

// Both press and release must return what sendEvent returned, true, and the handler must run once:
// the press alone clicks nothing, the release brings `clicks` to 1.
TEST(LastHandler, AnEventThatSucceedsPassesThroughUntouched) {
    ui::LastHandler handler;
    int clicks = 0;
    QPushButton button(QStringLiteral("تحديث"));
    QObject::connect(&button, &QPushButton::clicked, [&] { ++clicks; });
    button.show();
    const QStringList boxes = boxesShownBy([&] {
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent key(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
            EXPECT_TRUE(handler.deliver(type, [&] { return QApplication::sendEvent(&button, &key); }));
        }
    });
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(boxes.isEmpty());
}

// The calls nest: the first failure opens the box, the timer fires in its loop and runs the second
// callback, and that failure goes through the same handler before the box is accepted. Both
// deliveries still report false.
TEST(LastHandler, AFailureWhileTheBoxIsUpIsOnlyLogged) {
    LogCapture log;
    LogCapture::lines().clear();
    ui::LastHandler handler;
    bool inner = true;
    bool outer = true;
    const QStringList boxes = boxesShownBy(
        [&] {
            pressFailingButton(
                handler, [] { throw std::runtime_error("first"); }, outer);
        },
        [&] {
            pressFailingButton(
                handler, [] { throw std::runtime_error("again"); }, inner);
        });
    EXPECT_FALSE(outer);
    EXPECT_FALSE(inner);
    // A second box would have added its own text to the list, so one entry shows that the inner
    // failure opened none. The log keeps both, in the order they happened.
    EXPECT_EQ(boxes, QStringList{kUnexpected});
    ASSERT_EQ(LogCapture::lines().size(), 2);
    EXPECT_TRUE(LogCapture::lines().at(0).contains(QLatin1String("first")));
    EXPECT_TRUE(LogCapture::lines().at(1).contains(QLatin1String("again")));
}

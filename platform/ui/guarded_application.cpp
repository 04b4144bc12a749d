/*
 * Routes Qt's event delivery through a handler that turns an escaping standard exception into a
 * log entry and a message box. The log gets the technical detail, the user a general text. The box
 * runs its own event loop through the same notify(), so a report can arrive while another is still
 * showing, which the showing_ flag detects.
 */
#include "ui/guarded_application.h"

#include <QMessageBox>
#include <QScopeGuard>
#include <typeinfo>

#include "core/decimal.h"
#include "store/store.h"
#include "ui/text.h"

namespace ui {

namespace {

// Key violations and conversion errors concern the data itself, so the hint about a full disk or
// read-only file is left out for them and for exceptions from outside the store.
bool storeRefusedWrite(const std::exception& e) {
    const auto* store = dynamic_cast<const store::StoreError*>(&e);
    return store && store->kind() != store::StoreError::Kind::KeyViolation &&
           store->kind() != store::StoreError::Kind::Conversion;
}

QString detailOf(const std::exception& e) {
    if (const auto* store = dynamic_cast<const store::StoreError*>(&e))
        return QStringLiteral("store error: ") + store->message();
    if (dynamic_cast<const core::DecimalOverflow*>(&e))
        return QStringLiteral("amount out of range: ") + QString::fromLocal8Bit(e.what());
    return QString::fromLatin1(typeid(e).name()) + QStringLiteral(": ") + QString::fromLocal8Bit(e.what());
}

}  // namespace

QString unexpectedFailureText(const std::exception& e) {
    QString text = QStringLiteral("حدث خطأ غير متوقع، ولم تكتمل العملية. البرنامج يواصل العمل.");
    if (storeRefusedWrite(e)) text += QStringLiteral("\nقد يكون القرص ممتلئا أو ملف البيانات للقراءة فقط.");
    return text;
}

void LastHandler::report(const std::exception& e, QEvent::Type type) {
    // Logged before the flag is checked, so a failure during an open box still leaves a trace.
    qCritical("an event handler failed (event %d): %s", static_cast<int>(type), qUtf8Printable(detailOf(e)));
    if (showing_) return;
    showing_ = true;
    // Clears the flag on every way out, including an exception from the box.
    const auto done = qScopeGuard([this] { showing_ = false; });
    QWidget* parent = QApplication::activeModalWidget();
    if (!parent) parent = QApplication::activeWindow();
    QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(),
                    ltr(unexpectedFailureText(e)), QMessageBox::Ok, parent);
    box.setLayoutDirection(Qt::RightToLeft);
    box.exec();
}

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    // Copied before delivery, so reporting does not need the event afterwards.
    const QEvent::Type type = event->type();
    return lastHandler_.deliver(type, [&] { return QApplication::notify(receiver, event); });
}

}  // namespace ui

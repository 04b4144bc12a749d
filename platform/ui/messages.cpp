/*
 * Puts messages and questions to the user in modal right-to-left boxes and translates the pressed
 * button into the caller's terms. All three methods go through one helper that blocks until the
 * box is closed.
 */
#include <QApplication>
#include <QMessageBox>

#include "ui/services.h"
#include "ui/text.h"

namespace ui {

namespace {
QMessageBox::StandardButton ask(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                QMessageBox::StandardButtons buttons, QMessageBox::StandardButton def) {
    QMessageBox box(icon, QApplication::applicationDisplayName(), ltr(text), buttons, parent);
    box.setDefaultButton(def);
    box.setLayoutDirection(Qt::RightToLeft);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}
}  // namespace

void DialogMessageService::inform(QWidget* parent, const QString& text) {
    ask(parent, QMessageBox::Information, text, QMessageBox::Ok, QMessageBox::Ok);
}

bool DialogMessageService::confirm(QWidget* parent, const QString& text) {
    // No is the default button, so pressing Return without reading does not confirm.
    return ask(parent, QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
           QMessageBox::Yes;
}

MessageService::Unsaved DialogMessageService::askUnsaved(QWidget* parent, const QString& text) {
    switch (ask(parent, QMessageBox::Question, text,
                QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save)) {
        case QMessageBox::Save:
            return Unsaved::Save;
        case QMessageBox::Discard:
            return Unsaved::Discard;
        // Cancel lands here, and so do Escape and closing the box, since Qt treats them as the
        // Cancel button.
        default:
            return Unsaved::Stay;
    }
}

}  // namespace ui

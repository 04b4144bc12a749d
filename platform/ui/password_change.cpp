/*
 * Asks for the current password and twice for the new one, then passes all three to the password
 * check, which answers with a refusal text or an empty string. The change runs inside a guarded
 * write, so a failing store and a refused entry are handled apart. Only when both are passed does
 * the dialog report success and close.
 */
#include "ui/password_change.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/checks.h"
#include "ui/form.h"
#include "ui/services.h"

namespace ui {

PasswordChangeDialog::PasswordChangeDialog(store::Store& store, MessageService& messages,
                                           PasswordChangeSetup setup, QWidget* parent)
    : QDialog(parent),
      store_(store),
      messages_(messages),
      setup_(std::move(setup)),
      current_(new Edit),
      fresh_(new Edit),
      again_(new Edit) {
    setWindowTitle(setup_.caption);
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    QFormLayout* form = makeForm();
    addRow(form, setup_.currentLabel, current_);
    addRow(form, setup_.newLabel, fresh_);
    addRow(form, setup_.repeatLabel, again_);
    // All three inputs get the same key rule and blank handling, so the same typing yields the
    // same text in each.
    for (Edit* e : {current_, fresh_, again_}) {
        e->setMasked(true);
        e->setKeyRule(setup_.keys);
        e->setEmptiesLoneBlank(setup_.emptiesLoneBlank);
        e->setFocusHighlight(setup_.focusHighlight);
        e->setMinimumWidth(200);
    }
    // The inputs were created without a parent; adding the form to the dialog's layout makes them
    // its children.
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    auto* change = new QPushButton(QStringLiteral("تغيير"), this);
    auto* cancel = new QPushButton(QStringLiteral("الغاء الامر"), this);
    buttons->addWidget(change);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(change, &QPushButton::clicked, this, &PasswordChangeDialog::change);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void PasswordChangeDialog::clearInputs() {
    for (Edit* e : {current_, fresh_, again_}) e->clear();
    current_->setFocus();
}

void PasswordChangeDialog::change() {
    auth::PasswordRow row(store_);
    QString refusal;
    // A store that refuses the write (full disk, read-only file) keeps the old
    // password and this window open with its entries.
    if (!guardedWrite(messages_, this, [&] {
            refusal =
                auth::changePassword(row, current_->text(), fresh_->text(), again_->text(), setup_.refusals);
        }))
        return;
    // A refusal leaves the window open with the entries as typed.
    if (!refusal.isEmpty()) {
        messages_.inform(this, refusal);
        return;
    }
    // When the window closes first, the message hangs on the parent widget, because the dialog is
    // already hidden by then.
    if (setup_.closeBeforeDone) {
        accept();
        messages_.inform(parentWidget(), setup_.done);
    } else {
        messages_.inform(this, setup_.done);
        accept();
    }
}

}  // namespace ui

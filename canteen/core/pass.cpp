#include "core/pass.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

#include "auth/password.h"
#include "core/app.h"
#include "ui/controls.h"
#include "ui/first_password.h"
#include "ui/frame.h"
#include "ui/text.h"

namespace canteen {

Tpasse::Tpasse(App& app)
    : QDialog(nullptr, Qt::FramelessWindowHint | Qt::Dialog), app_(app), password_(new ui::Edit(this)) {
    setObjectName(QStringLiteral("Tpasse"));
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    setStyleSheet(QStringLiteral("#Tpasse { background: #dfe8f6; border: 2px solid #2c5aa0; }"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    QLabel* caption = ui::makeLabel(QStringLiteral("الرجــاء ادخــال كلمــة المــرور"));
    caption->setBuddy(password_);
    QFont f = caption->font();
    f.setBold(true);
    f.setPointSize(12);
    caption->setFont(f);
    layout->addWidget(caption);
    auto* row = new QHBoxLayout;
    password_->setMasked(true);
    password_->setMinimumWidth(220);
    row->addWidget(password_);
    QToolButton* exit =
        ui::pictureButton(QApplication::style()->standardIcon(QStyle::SP_DialogCloseButton), "خروج", this);
    row->addWidget(exit);
    layout->addLayout(row);
    connect(password_, &QLineEdit::returnPressed, this, &Tpasse::check);
    connect(exit, &QToolButton::clicked, this, &Tpasse::leave);
}

bool Tpasse::ask() {
    auth::PasswordRow row(app_.store());
    if (!row.exists()) {
        ui::FirstPasswordDialog first(row, *app_.services().messages, ui::KeyRule::Any, app_.mainWindow());
        if (first.exec() == QDialog::Accepted) return true;
        app_.quit();
        return false;
    }
    passed_ = false;
    password_->clear();
    password_->setFocus();
    exec();
    return passed_;
}

void Tpasse::check() {
    if (auth::PasswordRow(app_.store()).matches(password_->text())) {
        passed_ = true;
        password_->clear();
        accept();
        return;
    }
    app_.inform(this, QStringLiteral("كلمة المرور خاطئة "));
    password_->clear();
}

void Tpasse::leave() {
    done(QDialog::Rejected);
    app_.quit();
}

void Tpasse::keyPressEvent(QKeyEvent* event) {
    // Escape would dismiss the dialog; here it means leaving the program.
    if (event->key() == Qt::Key_Escape) {
        leave();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Tpasse::closeEvent(QCloseEvent* event) {
    if (!passed_) {
        event->accept();
        app_.quit();
        return;
    }
    QDialog::closeEvent(event);
}

}  // namespace canteen

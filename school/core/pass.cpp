#include "core/pass.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

#include "auth/password.h"
#include "core/app.h"
#include "core/ecol.h"
#include "core/ind.h"
#include "ui/controls.h"
#include "ui/first_password.h"
#include "ui/frame.h"
#include "ui/text.h"

namespace school {

namespace {
const QString kWrong = QStringLiteral(" كلمة المرور خاطئة, الرجاء اعادة ادخال كلمة المرور من جديد ");
}

Tpasse::Tpasse(App& app)
    : QDialog(nullptr, Qt::FramelessWindowHint | Qt::Dialog), app_(app), password_(new ui::Edit(this)) {
    setObjectName(QStringLiteral("Tpasse"));
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    setStyleSheet(QStringLiteral("#Tpasse { background: #dfe8f6; border: 2px solid #2c5aa0; }"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    QLabel* caption = ui::makeLabel(QStringLiteral("الرجاء ادخال كلمة المرور"));
    caption->setBuddy(password_);
    QFont f = caption->font();
    f.setBold(true);
    f.setPointSize(12);
    caption->setFont(f);
    layout->addWidget(caption);
    auto* row = new QHBoxLayout;
    password_->setMasked(true);
    password_->setMinimumWidth(220);
    QStyle* style = QApplication::style();
    // In a right-to-left row the arrow sits left of the input and points at it.
    QToolButton* arrow =
        ui::pictureButton(style->standardIcon(QStyle::SP_ArrowLeft), QStringLiteral("دخول"), this);
    QToolButton* exit =
        ui::pictureButton(style->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("خروج"), this);
    row->addWidget(password_);
    row->addWidget(arrow);
    row->addSpacing(12);
    row->addWidget(exit);
    layout->addLayout(row);
    connect(password_, &QLineEdit::returnPressed, this, &Tpasse::confirm);
    connect(arrow, &QToolButton::clicked, this, &Tpasse::confirm);
    connect(exit, &QToolButton::clicked, this, &Tpasse::leave);
}

bool Tpasse::ask() {
    auth::PasswordRow row(app_.store());
    if (!row.exists()) {
        ui::FirstPasswordDialog first(row, *app_.services().messages, ui::KeyRule::PasswordChars,
                                      app_.mainWindow());
        if (first.exec() != QDialog::Accepted) {
            app_.quit();
            return false;
        }
        admit();
        return true;
    }
    passed_ = false;
    password_->clear();
    password_->setFocus();
    exec();
    return passed_;
}

void Tpasse::confirm() {
    if (passed_) return;
    if (!auth::PasswordRow(app_.store()).matches(password_->text())) {
        app_.inform(this, kWrong);
        password_->clear();
        return;
    }
    admit();
    accept();
}

void Tpasse::admit() {
    passed_ = true;
    password_->clear();
    app_.index->unlock();
    if (!app_.schoolNamed()) app_.ecoleWindow->openForInsert();
}

void Tpasse::reject() {
    if (passed_) {
        QDialog::reject();
        return;
    }
    if (!password_->text().isEmpty() && auth::PasswordRow(app_.store()).matches(password_->text())) {
        admit();
        accept();
    }
    // Otherwise the window stays: it leaves only by the right password or the exit picture.
}

void Tpasse::leave() {
    done(QDialog::Rejected);
    app_.quit();
}

}  // namespace school

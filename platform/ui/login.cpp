/*
 * Runs the password question at start and reports whether the program may go on. With no stored
 * password, a first-password window takes the place of the login; otherwise the dialog runs
 * modally until the input matches or the user leaves. Both successful ways pass through admit(),
 * which sets passed_ and calls the hook for derived classes, while refusal ends in the quit
 * callback.
 */
#include "ui/login.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

#include "auth/password.h"
#include "ui/first_password.h"
#include "ui/frame.h"
#include "ui/services.h"
#include "ui/text.h"

namespace ui {

LoginDialog::LoginDialog(store::Store& store, MessageService& messages, std::function<void()> quit,
                         LoginSetup setup)
    : QDialog(nullptr, Qt::FramelessWindowHint | Qt::Dialog),
      store_(store),
      messages_(messages),
      quit_(std::move(quit)),
      setup_(std::move(setup)),
      password_(new Edit(this)) {
    setObjectName(QStringLiteral("Tpasse"));
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    setStyleSheet(QStringLiteral("#Tpasse { background: #dfe8f6; border: 2px solid #2c5aa0; }"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    QLabel* caption = makeLabel(setup_.caption);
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
    QStyle* style = QApplication::style();
    if (setup_.confirmArrow) {
        // In a right-to-left row the arrow sits left of the input and points at it.
        QToolButton* arrow =
            pictureButton(style->standardIcon(QStyle::SP_ArrowLeft), QStringLiteral("دخول"), this);
        row->addWidget(arrow);
        connect(arrow, &QToolButton::clicked, this, &LoginDialog::confirm);
    }
    row->addSpacing(12);
    QToolButton* exit =
        pictureButton(style->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("خروج"), this);
    row->addWidget(exit);
    layout->addLayout(row);
    connect(password_, &QLineEdit::returnPressed, this, &LoginDialog::confirm);
    connect(exit, &QToolButton::clicked, this, &LoginDialog::leave);
}

// Giving up the first-password window quits the program. Choosing a password there counts as
// logging in, so it is not asked for again.
bool LoginDialog::ask(QWidget* firstStartParent) {
    auth::PasswordRow row(store_);
    if (!row.exists()) {
        FirstPasswordDialog first(row, messages_, setup_.newPasswordKeys, firstStartParent);
        if (first.exec() != QDialog::Accepted) {
            quit_();
            return false;
        }
        admit();
        return true;
    }
    passed_ = false;
    password_->clear();
    password_->setFocus();
    exec();
    // The flag is the answer, not the result code of exec().
    return passed_;
}

bool LoginDialog::right() const { return auth::PasswordRow(store_).matches(password_->text()); }

void LoginDialog::confirm() {
    // Ignores a further Return or click once the password has been accepted, so admitted() does
    // not run twice.
    if (passed_) return;
    if (!right()) {
        messages_.inform(this, setup_.wrongPassword);
        password_->clear();
        return;
    }
    // The hook runs before accept(), while the dialog is still open.
    admit();
    accept();
}

void LoginDialog::admit() {
    // Set before the hook, so that a confirm or close arriving while admitted() runs already sees
    // the login as passed.
    passed_ = true;
    password_->clear();
    admitted();
}

// Escape and the system close command both arrive here through QDialog. After a passed login it
// closes normally; before that, closeEndsProgram chooses between leaving and staying.
void LoginDialog::reject() {
    if (passed_) {
        QDialog::reject();
        return;
    }
    if (setup_.closeEndsProgram) {
        leave();
        return;
    }
    // An empty input is not compared at all; the close request is then simply ignored.
    if (!password_->text().isEmpty() && right()) {
        admit();
        accept();
    }
    // Otherwise the window stays: it leaves only by the right password or the exit picture.
}

// Uses done() because reject() is overridden and would call leave() again when closeEndsProgram is
// set.
void LoginDialog::leave() {
    done(QDialog::Rejected);
    quit_();
}

}  // namespace ui

#pragma once
// The login window both programs show once at start: a borderless box with its
// caption, a masked input, an exit picture and, for some, an arrow that confirms.
// The password row decides; a new installation chooses its password first.
#include <QDialog>
#include <functional>

#include "ui/controls.h"

namespace store {
class Store;
}

namespace ui {

class MessageService;

struct LoginSetup {
    QString caption;                         // above the input
    QString wrongPassword;                   // the message of a wrong password
    KeyRule newPasswordKeys = KeyRule::Any;  // keys of the first-start password window
    bool confirmArrow = false;               // an arrow picture beside the input
    // The system close command (and Escape): true ends the program, false refuses
    // unless the input holds the right password, which then counts as confirming.
    bool closeEndsProgram = true;
};

class LoginDialog : public QDialog {
    Q_OBJECT
public:
    LoginDialog(store::Store& store, MessageService& messages, std::function<void()> quit, LoginSetup setup);
    // Shows the login modally (the first-start password window instead when the
    // installation has no password yet). Returns true when the program goes on.
    bool ask(QWidget* firstStartParent);

public slots:
    void reject() override;

protected:
    // Called once the password is right (or was just chosen), before the login closes.
    virtual void admitted() {}

private:
    bool right() const;
    void confirm();
    void admit();
    void leave();

    store::Store& store_;
    MessageService& messages_;
    std::function<void()> quit_;
    LoginSetup setup_;
    Edit* password_;
    bool passed_ = false;
};

}  // namespace ui

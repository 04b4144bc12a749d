#pragma once
// The password-change window of both programs: current, new and repeated
// password, checked in order (auth::changePassword), then stored with a fresh salt.
#include <QDialog>

#include "auth/password.h"
#include "ui/controls.h"

namespace store {
class Store;
}

namespace ui {

class MessageService;

struct PasswordChangeSetup {
    QString caption;
    QString currentLabel, newLabel, repeatLabel;
    auth::ChangeRefusals refusals;
    QString done;  // the message after a change
    KeyRule keys = KeyRule::Any;
    bool emptiesLoneBlank = false;
    bool focusHighlight = false;
    bool closeBeforeDone = false;  // close the window first, then say it is done
};

class PasswordChangeDialog : public QDialog {
    Q_OBJECT
public:
    PasswordChangeDialog(store::Store& store, MessageService& messages, PasswordChangeSetup setup,
                         QWidget* parent);
    void clearInputs();

private:
    void change();

    store::Store& store_;
    MessageService& messages_;
    PasswordChangeSetup setup_;
    Edit* current_;
    Edit* fresh_;
    Edit* again_;
};

}  // namespace ui

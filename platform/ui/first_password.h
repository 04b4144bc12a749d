#pragma once
// First start of an installation without a password: the new password is
// chosen here, typed twice, and only its salted hash is stored.
#include <QDialog>

#include "ui/controls.h"

namespace auth {
class PasswordRow;
}

namespace ui {

class MessageService;

class FirstPasswordDialog : public QDialog {
    Q_OBJECT
public:
    FirstPasswordDialog(auth::PasswordRow& row, MessageService& messages, KeyRule keys,
                        QWidget* parent = nullptr);

private:
    void save();

    auth::PasswordRow& row_;
    MessageService& messages_;
    Edit* first_;
    Edit* second_;
};

}  // namespace ui

#pragma once
// Checks run in a fixed order and stop at the first failure with its message.
#include <QLabel>
#include <QString>
#include <initializer_list>

namespace ui {

class MessageService;

struct Check {
    bool failed;
    const char* message;  // UTF-8, shown exactly
};

// Shows the message of the first failed check; true when none failed.
bool passes(MessageService& messages, QWidget* parent, std::initializer_list<Check> checks);

// A window's title line: centred, large and bold.
QLabel* makeTitle(const QString& text, int points = 14);

}  // namespace ui

#pragma once
// Checks run in a fixed order and stop at the first failure with its message.
#include <QLabel>
#include <QString>
#include <functional>
#include <initializer_list>

namespace store {
class StoreError;
}

namespace ui {

class MessageService;

struct Check {
    bool failed;
    const char* message;  // UTF-8, shown exactly
};

// Shows the message of the first failed check; true when none failed.
bool passes(MessageService& messages, QWidget* parent, std::initializer_list<Check> checks);

// The box shown when the store could not take a write (a full disk, a read-only
// or damaged file): nothing of the action was written. A key violation keeps the
// store's own text, which windows usually replace with their own.
QString writeFailureText(const store::StoreError& e);

// Runs one button's writes. A store failure, or an amount beyond what the books
// can hold (core::DecimalOverflow, shown as `overflowText`, which names the
// field), ends the action with a box, logs the detail, and returns false; the
// window stays open with its inputs as typed. The caller's transaction, opened
// inside `work`, has rolled back by then.
bool guardedWrite(MessageService& messages, QWidget* parent, const std::function<void()>& work,
                  const QString& overflowText = {});

// Asks about work typed and not saved (save / discard / stay); true when the
// caller may go on: the work was saved by `save`, or the user threw it away.
bool mayLeaveUnsaved(MessageService& messages, QWidget* parent, const QString& text,
                     const std::function<bool()>& save);

// A window's title line: centred, large and bold.
QLabel* makeTitle(const QString& text, int points = 14);

}  // namespace ui

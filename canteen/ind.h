#pragma once
// Talvarin's main window: header, school identity, the quarter's figures, the
// dashboard refreshed every second, and the side menu.
#include <QHash>
#include <QWidget>

#include "core/decimal.h"
#include "ui/main_window.h"

class QLabel;
class QTimer;

namespace store {
class Cursor;
}

namespace ui {
class LinkLabel;
}

namespace canteen {

class App;

class Tindex : public ui::MainWindowBase {
    Q_OBJECT
public:
    explicit Tindex(App& app);

    // One period of the timer: clock, bound labels and dashboard; writes `reste`.
    void refresh();
    // Shows a budget figure at once (the settings window does so after a save).
    void showBudget(const QString& text);
    // Shows the expenses at once (a delivery line moved them).
    void showExpenses(const QString& text);
    ui::LinkLabel* menuLink(const QString& caption) const { return links_.value(caption); }
    // Makes a menu entry open `open`, after checking the settings row when asked.
    void setMenuAction(const QString& caption, bool needsSettings, std::function<void()> open);

protected:
    void login() override;

private:
    void buildMenu(QWidget* side);
    void fillClock();
    void fillBoundLabels();
    // Writes `reste` into the settings row; a store that refuses it is logged,
    // never thrown out of the timer.
    void storeRemainder(store::Cursor& b, core::Decimal reste);

    App& app_;
    QTimer* timer_;
    QLabel* time_;
    QLabel* year_;
    QLabel* day_;
    QLabel* month_;
    QLabel* monthNumber_;
    QLabel* school_;
    QHash<QString, QLabel*> bound_;  // field -> data-bound label
    QLabel* budget_;
    QLabel* expenses_;
    QLabel* remainder_;
    QLabel* daysLeft_;
    QHash<QString, ui::LinkLabel*> links_;
    bool remainderRefused_ = false;  // the last write of `reste` failed (logged once)
};

}  // namespace canteen

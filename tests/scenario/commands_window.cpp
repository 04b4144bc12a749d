// Scenario commands on the active window: its buttons, inputs and grids worked
// as a user works them, and what it shows.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>

#include "runner.h"
#include "ui/grid.h"
#include "ui/screen_fit.h"

namespace scenario {
namespace {

Outcome click(Call& c) {
    const QString& text = c.args[0];
    QAbstractButton* b = c.r.findButton(text, c.win);
    // A missing button may still appear, so the command waits for it; a disabled one fails at
    // once, as click() on it would silently do nothing.
    if (!c.ready(b != nullptr, "nothing to click reads " + quoted(text))) return Outcome::Wait;
    if (!b->isEnabled()) c.fail(quoted(text) + " is disabled");
    // The next command is scheduled before the click. A click that opens a modal dialog returns
    // only when the dialog is closed, and the commands that work in the dialog have to run in the
    // meantime.
    c.r.advance();
    c.r.noteGridGroup(b);
    QPointer<QAbstractButton> guard(b);
    b->click();
    return Outcome::Done;
}

// The input captioned by the first argument, or null while it is not there yet.
QWidget* captionedInput(Call& c) {
    // Null has to reach the handler as Outcome::Wait, so every caller tests for it before using
    // the input.
    QWidget* input = c.r.findInput(c.args[0], c.win);
    if (!c.ready(input != nullptr, "no input or value is captioned " + quoted(c.args[0]))) return nullptr;
    return input;
}

// The captioned input that a command is about to change, the next command scheduled.
QWidget* inputToChange(Call& c) {
    QWidget* input = captionedInput(c);
    if (!input) return nullptr;
    // Checked here for all the changing commands: setCurrentIndex and setDate also work on a
    // disabled widget, so pick and date would otherwise change what a user cannot.
    if (!input->isEnabled()) c.fail(quoted(c.args[0]) + " is disabled");
    // Scheduled before the change, because a handler run by the change may open a modal box. The
    // handlers therefore return a plain Done afterwards.
    c.r.advance();
    c.r.noteGridGroup(input);
    return input;
}

Outcome fill(Call& c) {
    QWidget* input = inputToChange(c);
    if (!input) return Outcome::Wait;
    c.r.typeText(input, c.args[1]);
    return Outcome::Done;
}

Outcome key(Call& c) {
    QWidget* input = inputToChange(c);
    if (!input) return Outcome::Wait;
    QWidget* target = input;
    // An editable combo box keeps its text in an inner line edit, so the key goes there.
    if (auto* combo = qobject_cast<QComboBox*>(input); combo && combo->isEditable())
        target = combo->lineEdit();
    // Focus comes first, so the widget is in the state it has when a user types in it.
    target->setFocus();
    if (c.args[1] == QLatin1String("Enter"))
        c.r.sendKey(target, Qt::Key_Return, "\r");
    else if (c.args[1] == QLatin1String("Backspace"))
        c.r.sendKey(target, Qt::Key_Backspace, "\b");
    else
        c.fail("key Enter|Backspace");
    return Outcome::Done;
}

Outcome pick(Call& c) {
    QWidget* input = inputToChange(c);
    if (!input) return Outcome::Wait;
    auto* combo = qobject_cast<QComboBox*>(input);
    if (!combo) c.fail(quoted(c.args[0]) + " is not a list");
    int index = -1;
    // The whole list is scanned without stopping, so of two items that read the same the later one
    // is picked.
    for (int i = 0; i < combo->count(); ++i)
        if (normal(combo->itemText(i)) == c.args[1]) index = i;
    if (index < 0) c.fail("the list " + quoted(c.args[0]) + " has no item " + quoted(c.args[1]));
    combo->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, which Qt keeps for a user's own choice. It is
    // emitted by hand so that slots connected to it run, even when the item was already the
    // current one.
    emit combo->activated(index);
    return Outcome::Done;
}

Outcome date(Call& c) {
    QWidget* input = inputToChange(c);
    if (!input) return Outcome::Wait;
    auto* picker = qobject_cast<QDateEdit*>(input);
    // The cast also keeps other captioned inputs, such as a line edit, from being used as dates.
    if (!picker) c.fail(quoted(c.args[0]) + " is not a date picker");
    const QDate d = QDate::fromString(c.args[1], QStringLiteral("yyyy/MM/dd"));
    if (!d.isValid()) c.fail("a date is yyyy/mm/dd");
    picker->setDate(d);
    return Outcome::Done;
}

Outcome expectShowing(Call& c, const QString& shown) {
    // Both callers pass text already put through normal, while the script's argument is compared
    // as written. A difference makes the command wait, as the value may still change.
    if (!c.ready(shown == c.args[1],
                 quoted(c.args[0]) + " shows " + quoted(shown) + ", expected " + quoted(c.args[1])))
        return Outcome::Wait;
    return c.done();
}

Outcome expect(Call& c) {
    QWidget* input = captionedInput(c);
    if (!input) return Outcome::Wait;
    return expectShowing(c, normal(c.r.shownText(input)));
}

Outcome expectDisplay(Call& c) {
    QWidget* input = captionedInput(c);
    if (!input) return Outcome::Wait;
    auto* edit = qobject_cast<QLineEdit*>(input);
    // displayText is what a line edit paints, with its input mask and echo mode applied, so a
    // password field gives its mask characters. Other inputs fall back to the text that expect
    // reads.
    return expectShowing(c, normal(edit ? edit->displayText() : c.r.shownText(input)));
}

// The active window's grid, synced, or null while there is none yet.
ui::Grid* syncedGrid(Call& c) {
    ui::Grid* g = c.r.activeGrid(c.win);
    if (!c.ready(g != nullptr, "no grid in the active window")) return nullptr;
    // The commands that read rows or cells all get their grid here, so they see it after the sync.
    g->sync(true);
    return g;
}

// Selects the row named by the first argument (a number, or a cell's text) and
// gives its index, or -1 while there is no grid yet.
int selectRow(Call& c, ui::Grid*& g) {
    g = syncedGrid(c);
    if (!g) return -1;
    const QString& which = c.args[0];
    const ui::GridModel* model = g->gridModel();
    bool number = false;
    // Rows are counted from 1 in the script: "3" gives index 2.
    int row = which.toInt(&number) - 1;
    // The text must also begin with a digit, so "-2" is looked up as a cell's text although toInt
    // accepts it. A plain number always names a row: "12" is the twelfth row, not a cell that
    // reads 12.
    if (number && !which.isEmpty() && which.at(0).isDigit()) {
        if (row < 0 || row >= model->rowCount())
            c.fail(QStringLiteral("the grid has %1 rows").arg(model->rowCount()));
    } else {
        row = -1;
        // The outer loop ends once row is set, so the first row with a matching cell wins.
        for (int r = 0; r < model->rowCount() && row < 0; ++r)
            for (int col = 0; col < model->columnCount(); ++col)
                if (normal(model->cell(r, col)) == which) {
                    row = r;
                    break;
                }
        if (row < 0) c.fail("no row of the grid has a cell reading " + quoted(which));
    }
    // Scheduled only once the row is known, and before the selection, whose handlers may open a
    // window.
    c.r.advance();
    g->selectRow(row);
    return row;
}

Outcome selectGridRow(Call& c) {
    ui::Grid* g = nullptr;
    // -1 can only mean that there is no grid yet; a row that does not exist has already failed
    // inside selectRow.
    return selectRow(c, g) < 0 ? Outcome::Wait : Outcome::Done;
}

Outcome doubleClick(Call& c) {
    ui::Grid* g = nullptr;
    const int row = selectRow(c, g);
    if (row < 0) return Outcome::Wait;
    // The signal is emitted directly, without mouse events, after the row has been selected as a
    // real double click would leave it. The index is that of the first column, whichever cell the
    // script named.
    emit g->doubleClicked(g->gridModel()->index(row, 0));
    return Outcome::Done;
}

Outcome useGrid(Call& c) {
    c.r.advance();
    c.r.gridGroup = c.args[0];
    return Outcome::Done;
}

Outcome expectGrid(Call& c) {
    ui::Grid* g = syncedGrid(c);
    if (!g) return Outcome::Wait;
    const int rows = g->gridModel()->rowCount();
    // Waits for the row count to match, so a filter or a reload may still be under way.
    if (!c.ready(rows == c.args[0].toInt(), QStringLiteral("the grid shows %1 rows").arg(rows)))
        return Outcome::Wait;
    return c.done();
}

Outcome expectCell(Call& c) {
    ui::Grid* g = syncedGrid(c);
    if (!g) return Outcome::Wait;
    const QStringList& a = c.args;
    const ui::GridModel* model = g->gridModel();
    int column = -1;
    // Looks through all the titles, so with two equal ones the last column is used.
    for (int i = 0; i < model->columns().size(); ++i)
        if (normal(model->columns().at(i).title) == a[1]) column = i;
    if (column < 0) c.fail("the grid has no column titled " + quoted(a[1]));
    // Counted from 1 as in select. A text that is no number converts to 0, becomes -1 and fails
    // the range test below.
    const int row = a[0].toInt() - 1;
    if (row < 0 || row >= model->rowCount())
        c.fail(QStringLiteral("the grid has %1 rows").arg(model->rowCount()));
    const QString shown = normal(model->cell(row, column));
    // Only a different text is waited for; a wrong column or row has failed above.
    if (!c.ready(shown == a[2], "the cell reads " + quoted(shown) + ", expected " + quoted(a[2])))
        return Outcome::Wait;
    return c.done();
}

Outcome savePicture(Call& c, const QPixmap& picture) {
    const QString path = c.r.inFolder(c.args[0]);
    // As save-pdf does: a fresh machine has no folder for the pictures yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The format follows from the file name's extension.
    if (!picture.save(path)) c.fail("could not write " + path);
    // A plain Done, because both callers have called advance already.
    return Outcome::Done;
}

Outcome screenshot(Call& c) {
    c.r.advance();
    // Draws the window alone, without its frame or whatever lies over it.
    return savePicture(c, c.win->grab());
}

Outcome screenshotScreen(Call& c) {
    c.r.advance();
    // Window 0 stands for the whole screen, so frames and other windows are in the picture.
    return savePicture(c, QGuiApplication::primaryScreen()->grabWindow(0));
}

Outcome closeWindow(Call& c) {
    // Scheduled before the close, since a window may ask a question while closing and the next
    // command may have to answer it.
    c.r.advance();
    c.win->close();
    return Outcome::Done;
}

Outcome expectFits(Call& c) {
    QWidget* win = c.win;
    const QRect room = ui::availableRoom(win);
    // The frame includes the title bar and the borders, so a window whose contents just fit can
    // still fail.
    const QRect frame = win->frameGeometry();
    if (!room.contains(frame))
        c.fail(QStringLiteral("the window %1 lies at %2,%3 %4x%5, the screen's room is %6,%7 %8x%9")
                   .arg(quoted(normal(win->windowTitle())))
                   .arg(frame.x())
                   .arg(frame.y())
                   .arg(frame.width())
                   .arg(frame.height())
                   .arg(room.x())
                   .arg(room.y())
                   .arg(room.width())
                   .arg(room.height()));
    const QRect inside = win->rect();
    for (QAbstractButton* b : win->findChildren<QAbstractButton*>()) {
        // Visibility is taken relative to the window, so a button on a hidden page is skipped.
        if (!b->isVisibleTo(win) || b->inherits("QScrollBar")) continue;
        bool scrolls = false;
        // A button inside a scroll area may lie outside the window, as the user can scroll to it;
        // the chain of parents up to the window tells.
        for (QWidget* p = b->parentWidget(); p && p != win; p = p->parentWidget())
            if (qobject_cast<QScrollArea*>(p)) scrolls = true;
        // A button's own position is relative to its parent, so it is mapped to the window first:
        // at 10,10 in a panel at 200,300 it is tested at 210,310.
        const QRect at(b->mapTo(win, QPoint(0, 0)), b->size());
        if (!scrolls && !inside.contains(at))
            c.fail("the button " + quoted(normal(b->text().isEmpty() ? b->toolTip() : b->text())) +
                   " lies outside its window");
    }
    return c.done();
}

Outcome expectWindow(Call& c) {
    const QString title = normal(c.win->windowTitle());
    if (!c.ready(title == c.args[0], "the active window is " + quoted(title))) return Outcome::Wait;
    return c.done();
}

// Serves both directions: with wanted true it waits for a visible label to appear, with false for
// the last one to go. The label's whole text must match.
Outcome expectLabel(Call& c, bool wanted) {
    bool found = false;
    for (QLabel* l : c.win->findChildren<QLabel*>())
        if (l->isVisibleTo(c.win) && normal(l->text()) == c.args[0]) found = true;
    if (!c.ready(found == wanted,
                 (wanted ? "no visible label reads " : "a visible label reads ") + quoted(c.args[0])))
        return Outcome::Wait;
    return c.done();
}

Outcome expectShown(Call& c) { return expectLabel(c, true); }
Outcome expectNotShown(Call& c) { return expectLabel(c, false); }

// Visible is met by a disabled button too. Hidden means that no button with the text is visible,
// Disabled that at least one is visible and none of the visible ones is enabled.
enum class ButtonState { Visible, Hidden, Disabled };

Outcome expectButton(Call& c, ButtonState want) {
    const QList<QAbstractButton*> all = c.r.buttonsReading(c.args[0], c.win);
    // Fails at once, for Hidden too: the button must exist, so a misspelt text cannot pass as a
    // hidden button.
    if (all.isEmpty()) c.fail("nothing reads " + quoted(c.args[0]));
    bool visible = false, enabled = false;
    for (QAbstractButton* b : all) {
        // Only visible buttons count for enabled. With one hidden and enabled and another visible
        // and disabled, visible is true and enabled false, so Disabled holds and Hidden does not.
        if (b->isVisibleTo(c.win)) {
            visible = true;
            enabled = enabled || b->isEnabled();
        }
    }
    const bool ok = want == ButtonState::Visible  ? visible
                    : want == ButtonState::Hidden ? !visible
                                                  : (visible && !enabled);
    if (!c.ready(ok, quoted(c.args[0]) +
                         (visible ? (enabled ? " is shown and enabled" : " is disabled") : " is hidden")))
        return Outcome::Wait;
    return c.done();
}

Outcome expectVisible(Call& c) { return expectButton(c, ButtonState::Visible); }
Outcome expectHidden(Call& c) { return expectButton(c, ButtonState::Hidden); }
Outcome expectDisabled(Call& c) { return expectButton(c, ButtonState::Disabled); }

Outcome expectChecked(Call& c) {
    const QStringList& a = c.args;
    // Tested before the search, so that a mistyped word is not taken for no.
    if (a[1] != QLatin1String("yes") && a[1] != QLatin1String("no")) c.fail("expect-checked \"text\" yes|no");
    QCheckBox* box = nullptr;
    // Other buttons with the same text are passed over; only a visible check box will do.
    for (QAbstractButton* b : c.r.buttonsReading(a[0], c.win))
        if (auto* check = qobject_cast<QCheckBox*>(b); check && check->isVisibleTo(c.win)) box = check;
    if (!c.ready(box != nullptr, "no check box reads " + quoted(a[0]))) return Outcome::Wait;
    const bool want = a[1] == QLatin1String("yes");
    if (!c.ready(box->isChecked() == want, quoted(a[0]) + (box->isChecked() ? " is ticked" : " is clear")))
        return Outcome::Wait;
    return c.done();
}

Outcome expectEnabled(Call& c) {
    const QStringList& a = c.args;
    if (a[1] != QLatin1String("yes") && a[1] != QLatin1String("no"))
        c.fail("expect-enabled \"caption\" yes|no");
    QWidget* target = c.r.findInput(a[0], c.win);
    // Inputs come first, so a button is considered only when no input has that caption.
    if (!target) target = c.r.findButton(a[0], c.win);
    if (!c.ready(target != nullptr, "no input or button is captioned " + quoted(a[0]))) return Outcome::Wait;
    const bool want = a[1] == QLatin1String("yes");
    if (!c.ready(target->isEnabled() == want,
                 quoted(a[0]) + (target->isEnabled() ? " is enabled" : " is disabled")))
        return Outcome::Wait;
    return c.done();
}

// Every command here carries kOnWindow; the handlers use c.win without a null test and rely on a
// window being there.
const CommandDef kCommands[] = {
    {"click", 1, 1, kOnWindow, click},
    {"fill", 2, 2, kOnWindow, fill},
    {"key", 2, 2, kOnWindow, key},
    {"pick", 2, 2, kOnWindow, pick},
    {"date", 2, 2, kOnWindow, date},
    {"expect", 2, 2, kOnWindow, expect},
    {"expect-display", 2, 2, kOnWindow, expectDisplay},
    {"select", 1, 1, kOnWindow, selectGridRow},
    {"double-click", 1, 1, kOnWindow, doubleClick},
    {"use-grid", 1, 1, kOnWindow, useGrid},
    {"expect-grid", 1, 1, kOnWindow, expectGrid},
    {"expect-cell", 3, 3, kOnWindow, expectCell},
    {"screenshot", 1, 1, kOnWindow, screenshot},
    {"screenshot-screen", 1, 1, kOnWindow, screenshotScreen},
    {"close", 0, 0, kOnWindow, closeWindow},
    {"expect-fits", 0, 0, kOnWindow, expectFits},
    {"expect-window", 1, 1, kOnWindow, expectWindow},
    {"expect-shown", 1, 1, kOnWindow, expectShown},
    {"expect-not-shown", 1, 1, kOnWindow, expectNotShown},
    {"expect-visible", 1, 1, kOnWindow, expectVisible},
    {"expect-hidden", 1, 1, kOnWindow, expectHidden},
    {"expect-disabled", 1, 1, kOnWindow, expectDisabled},
    {"expect-checked", 2, 2, kOnWindow, expectChecked},
    {"expect-enabled", 2, 2, kOnWindow, expectEnabled},
};

}  // namespace

CommandTable windowCommands() { return tableOf(kCommands); }

}  // namespace scenario

// How the scenario runner finds the controls of a window by the captions a user
// reads, and works them as a user would.
#include "ui/controls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "runner.h"
#include "ui/grid.h"
#include "ui/menu.h"

namespace scenario {

// Remembers the group of `w` when that group holds a grid, so the grid commands
// that follow act on the grid beside the input or button just used.
void Runner::noteGridGroup(QWidget* w) {
    for (QWidget* p = w; p; p = p->parentWidget()) {
        auto* box = qobject_cast<QGroupBox*>(p);
        if (!box) continue;
        if (!box->findChildren<ui::Grid*>().isEmpty()) gridGroup = normal(box->title());
        return;
    }
}

namespace {

// Scopes "group|caption" to the group box or menu group of that title.
QWidget* scopeOf(QString& caption, QWidget* root) {
    const int bar = caption.indexOf(QLatin1Char('|'));
    if (bar < 0) return root;
    const QString title = caption.left(bar);
    caption = caption.mid(bar + 1);
    for (QGroupBox* g : root->findChildren<QGroupBox*>())
        if (normal(g->title()) == title) return g;
    for (ui::MenuGroup* g : root->findChildren<ui::MenuGroup*>())
        if (normal(g->title()) == title) return g;
    // A frame without a title of its own is named by its accessible name.
    for (QFrame* f : root->findChildren<QFrame*>())
        if (!f->accessibleName().isEmpty() && normal(f->accessibleName()) == title) return f;
    return nullptr;
}

}  // namespace

QWidget* Runner::findInput(const QString& captionArg, QWidget* root) const {
    QString caption = captionArg;
    QWidget* scope = scopeOf(caption, root);
    if (!scope) return nullptr;
    QWidget* found = nullptr;
    for (QLabel* l : scope->findChildren<QLabel*>()) {
        if (!l->buddy() || normal(l->text()) != caption) continue;
        if (!l->isVisibleTo(root)) continue;
        if (found) return nullptr;  // ambiguous: the scenario must name the group
        found = l->buddy();
    }
    if (!found && scope == root) found = uncaptionedInput(caption, root);
    return found;
}

// The one list or edit of the group titled `title` that no label captions.
QWidget* Runner::uncaptionedInput(const QString& title, QWidget* root) const {
    QWidget* group = nullptr;
    for (QGroupBox* g : root->findChildren<QGroupBox*>())
        if (normal(g->title()) == title && g->isVisibleTo(root)) group = g;
    if (!group) return nullptr;
    QList<QWidget*> buddies;
    for (QLabel* l : group->findChildren<QLabel*>())
        if (l->buddy()) buddies << l->buddy();
    QWidget* found = nullptr;
    for (QWidget* w : group->findChildren<QWidget*>()) {
        if (!qobject_cast<QComboBox*>(w) && !qobject_cast<QLineEdit*>(w) && !qobject_cast<QDateEdit*>(w))
            continue;
        // the line edit inside an editable list or a date picker is part of it
        if (qobject_cast<QComboBox*>(w->parentWidget()) || qobject_cast<QDateEdit*>(w->parentWidget()))
            continue;
        if (buddies.contains(w) || !w->isVisibleTo(root)) continue;
        if (found) return nullptr;
        found = w;
    }
    return found;
}

ui::Grid* Runner::activeGrid(QWidget* win) const {
    // A window with several grids: the one named by "use-grid", else the grid of
    // the group last typed or clicked in, else the first.
    if (!gridGroup.isEmpty())
        for (QGroupBox* box : win->findChildren<QGroupBox*>())
            if (normal(box->title()) == gridGroup)
                for (ui::Grid* g : box->findChildren<ui::Grid*>())
                    if (g->isVisibleTo(win)) return g;
    for (ui::Grid* g : win->findChildren<ui::Grid*>())
        if (g->isVisibleTo(win)) return g;
    return nullptr;
}

QList<QAbstractButton*> Runner::buttonsReading(const QString& textArg, QWidget* root) const {
    QString text = textArg;
    QWidget* scope = scopeOf(text, root);
    QList<QAbstractButton*> out;
    if (!scope) return out;
    for (QAbstractButton* b : scope->findChildren<QAbstractButton*>()) {
        QString shown = normal(b->text());
        shown.remove(QLatin1Char('&'));
        if (auto* link = qobject_cast<ui::LinkLabel*>(b)) shown = normal(link->caption());
        if (shown == text || (!b->toolTip().isEmpty() && normal(b->toolTip()) == text)) out << b;
    }
    return out;
}

QAbstractButton* Runner::findButton(const QString& text, QWidget* root, bool visibleOnly) const {
    for (QAbstractButton* b : buttonsReading(text, root))
        if (!visibleOnly || b->isVisibleTo(root)) return b;
    return nullptr;
}

QString Runner::shownText(QWidget* w) const {
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentIndex() < 0 && !c->isEditable() ? c->placeholderText() : c->currentText();
    if (auto* d = qobject_cast<QDateEdit*>(w)) return d->text();
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
    return {};
}

void Runner::sendKey(QWidget* w, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

void Runner::typeText(QWidget* w, const QString& text) {
    QWidget* target = w;
    if (auto* c = qobject_cast<QComboBox*>(w); c && c->isEditable()) target = c->lineEdit();
    auto* edit = qobject_cast<QLineEdit*>(target);
    if (!edit) fail("not an input that takes typing");
    edit->setFocus();
    edit->clear();
    for (QChar ch : text) {
        const int key = ch.unicode() < 128 ? int(QChar(ch).toUpper().unicode()) : int(Qt::Key_unknown);
        sendKey(edit, key, QString(ch));
    }
}
}  // namespace scenario

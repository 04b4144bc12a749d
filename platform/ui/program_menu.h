#pragma once
// The side menu of both main windows, built from a table: one row per entry
// (its group's title, its caption, its picture), grouped in the order given. An
// entry is disabled until the main window gives it an action, so adding a window
// to a menu is one row here and one action in the main window.
#include <QHash>
#include <QList>
#include <QStyle>
#include <span>

class QWidget;

namespace ui {

class LinkLabel;
class MenuGroup;

struct MenuEntry {
    const char* group;
    const char* caption;
    QStyle::StandardPixmap picture;
};

struct SideMenu {
    QList<MenuGroup*> groups;
    QHash<QString, LinkLabel*> links;  // by caption
};

// Lays the entries out in `side` (a vertical layout with `spacing` between the
// groups, and a stretch below them).
SideMenu buildSideMenu(QWidget* side, std::span<const MenuEntry> entries, int spacing = -1);

}  // namespace ui

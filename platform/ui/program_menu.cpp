/*
 * Turns the entry table into titled groups of disabled links in a single pass, and returns the
 * groups and links for later wiring.
 */
#include "ui/program_menu.h"

#include <QApplication>
#include <QVBoxLayout>

#include "ui/menu.h"

namespace ui {

SideMenu buildSideMenu(QWidget* side, std::span<const MenuEntry> entries, int spacing) {
    auto* layout = new QVBoxLayout(side);
    layout->setContentsMargins(6, 8, 6, 8);
    // A negative spacing keeps the style's own.
    if (spacing >= 0) layout->setSpacing(spacing);
    SideMenu menu;
    MenuGroup* group = nullptr;
    for (const MenuEntry& e : entries) {
        const QString title = QString::fromUtf8(e.group);
        // Only neighbouring entries share a group: titles A, A, B, A make three groups.
        if (!group || group->title() != title) {
            group = new MenuGroup(title, side);
            menu.groups << group;
            layout->addWidget(group);
        }
        const QString caption = QString::fromUtf8(e.caption);
        LinkLabel* link = group->addLink(caption, QApplication::style()->standardIcon(e.picture));
        link->setEnabled(false);  // until the main window gives it an action
        // Captions must be unique, as a repeated one replaces the earlier link here.
        menu.links.insert(caption, link);
    }
    layout->addStretch();
    return menu;
}

}  // namespace ui

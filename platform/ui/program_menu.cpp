#include "ui/program_menu.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QVBoxLayout>
#include <optional>

#include "ui/menu.h"

namespace ui {

namespace {

// A style's standard picture read when first painted: the style decodes every
// size of a standard picture when asked for it, and the menu's links stay
// hidden until the login, so their pictures are not worth decoding before it.
class StandardPicture final : public QIconEngine {
public:
    explicit StandardPicture(QStyle::StandardPixmap picture) : picture_(picture) {}
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        return icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon_ ? icon_->actualSize(size, mode, state) : size;
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    QIconEngine* clone() const override { return new StandardPicture(picture_); }
    QString key() const override { return QStringLiteral("StandardPicture"); }

private:
    const QIcon& icon() {
        if (!icon_) icon_ = QApplication::style()->standardIcon(picture_);
        return *icon_;
    }
    QStyle::StandardPixmap picture_;
    std::optional<QIcon> icon_;
};

}  // namespace

SideMenu buildSideMenu(QWidget* side, std::span<const MenuEntry> entries, int spacing) {
    auto* layout = new QVBoxLayout(side);
    layout->setContentsMargins(6, 8, 6, 8);
    if (spacing >= 0) layout->setSpacing(spacing);
    SideMenu menu;
    MenuGroup* group = nullptr;
    for (const MenuEntry& e : entries) {
        const QString title = QString::fromUtf8(e.group);
        if (!group || group->title() != title) {
            group = new MenuGroup(title, side);
            menu.groups << group;
            layout->addWidget(group);
        }
        const QString caption = QString::fromUtf8(e.caption);
        LinkLabel* link = group->addLink(caption, QIcon(new StandardPicture(e.picture)));
        link->setEnabled(false);  // until the main window gives it an action
        menu.links.insert(caption, link);
    }
    layout->addStretch();
    return menu;
}

}  // namespace ui

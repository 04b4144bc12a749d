/*
 * Builds a framed group with a header button above a body that holds links. A click on the header
 * flips the expanded state, which shows or hides the whole body, so links need no handling of
 * their own.
 */
#include "ui/menu.h"

#include <QToolButton>
#include <QVBoxLayout>

#include "ui/text.h"

namespace ui {

MenuGroup::MenuGroup(const QString& title, QWidget* parent)
    : QFrame(parent), title_(title), header_(new QToolButton(this)), body_(new QWidget(this)) {
    setObjectName(QStringLiteral("menuGroup"));
    setStyleSheet(
        QStringLiteral("#menuGroup { background: #eef3fb; border: 1px solid #9fb4d8; border-radius: 6px; }"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);
    header_->setText(ltr(title));
    header_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    header_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    header_->setStyleSheet(QStringLiteral(
        "QToolButton { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #3b6fb6, stop:1 #1f4e8c);"
        " color: white; font-weight: bold; padding: 5px; border-radius: 4px; border: 2px solid transparent; }"
        "QToolButton:focus { border-color: #ffc107; }"));
    layout->addWidget(header_);
    // The layout sits on the body, not on the frame, so hiding the body hides all links and leaves
    // the header.
    links_ = new QVBoxLayout(body_);
    links_->setContentsMargins(6, 2, 6, 2);
    links_->setSpacing(1);
    layout->addWidget(body_);
    connect(header_, &QToolButton::clicked, this, [this] { setExpanded(!expanded_); });
}

// The link is owned by the body; the caller gets it only to connect to it.
LinkLabel* MenuGroup::addLink(const QString& text, const QIcon& icon) {
    auto* link = new LinkLabel(text, icon, body_);
    links_->addWidget(link);
    return link;
}

// The state is stored because isVisible() is also false while the window itself is not shown.
void MenuGroup::setExpanded(bool on) {
    expanded_ = on;
    body_->setVisible(on);
}

}  // namespace ui

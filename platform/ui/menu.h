/*
 * Declares a frame whose header button folds away the links added to it.
 */
#pragma once
// Titled, collapsible groups of clickable links: the side menus.
#include <QFrame>

#include "ui/controls.h"

class QVBoxLayout;
class QToolButton;

namespace ui {

class MenuGroup : public QFrame {
    Q_OBJECT
public:
    explicit MenuGroup(const QString& title, QWidget* parent = nullptr);
    LinkLabel* addLink(const QString& text, const QIcon& icon = {});
    void setExpanded(bool on);
    bool isExpanded() const { return expanded_; }
    QString title() const { return title_; }

private:
    QString title_;
    QToolButton* header_;
    QWidget* body_;
    QVBoxLayout* links_;
    // Starts true to match a new body, which is shown with its parent until setExpanded(false)
    // hides it.
    bool expanded_ = true;
};

}  // namespace ui

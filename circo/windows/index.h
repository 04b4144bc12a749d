#pragma once
// The main window: title bar, the date, the consolidation's identity and what it
// has received, and the side menu. Locked (menu collapsed, identity hidden)
// until the login.
#include <QHash>
#include <QWidget>
#include <functional>

#include "ui/login.h"
#include "ui/main_window.h"

class QLabel;
class QTimer;

namespace ui {
class LinkLabel;
class MenuGroup;
}  // namespace ui

namespace circo {

class App;

class Tindex : public ui::MainWindowBase {
    Q_OBJECT
public:
    explicit Tindex(App& app);
    void refreshClock();
    void unlock();
    // Re-reads the identity and the counts of schools and pupils.
    void refresh();

protected:
    void login() override;

private:
    void buildMenu(QWidget* side);
    void setMenuAction(const QString& caption, std::function<void()> open);

    App& app_;
    QTimer* timer_;
    QLabel* date_ = nullptr;
    QLabel* identity_ = nullptr;
    QLabel* counts_ = nullptr;
    QLabel* greeting_ = nullptr;
    QWidget* header_ = nullptr;
    QList<ui::MenuGroup*> groups_;
    QHash<QString, ui::LinkLabel*> links_;
};

// The login: the right password unlocks the main window; without an identity
// recorded yet, its settings open next.
class Tpasse : public ui::LoginDialog {
    Q_OBJECT
public:
    explicit Tpasse(App& app);

protected:
    void admitted() override;

private:
    App& app_;
};

}  // namespace circo

#pragma once
// The login window: asked once per run when the main window first becomes
// active; the right password unlocks the main window.
#include <QDialog>

namespace ui {
class Edit;
}

namespace school {

class App;

class Tpasse : public QDialog {
    Q_OBJECT
public:
    explicit Tpasse(App& app);
    // Shows the login modally (the first-start password window instead when the
    // installation has no password yet). On the right password the main window is
    // unlocked and, when the school has no name yet, the settings open in insert
    // mode before the login closes. Returns true when the program goes on.
    bool ask();

public slots:
    // The system's close command and Escape: refused unless the input already
    // holds the right password, which then counts as confirming it.
    void reject() override;

private:
    void confirm();
    void admit();
    void leave();

    App& app_;
    ui::Edit* password_;
    bool passed_ = false;
};

}  // namespace school

#pragma once
// The login window: asked once at start; the program goes no further without
// the right password.
#include <QDialog>

namespace ui {
class Edit;
}

namespace canteen {

class App;

class Tpasse : public QDialog {
    Q_OBJECT
public:
    explicit Tpasse(App& app);
    // Shows the login modally (the first-start password window instead when the
    // installation has no password yet). Returns true when the program may go on.
    bool ask();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void check();
    void leave();

    App& app_;
    ui::Edit* password_;
    bool passed_ = false;
};

}  // namespace canteen

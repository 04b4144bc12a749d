#pragma once
// The login window: asked once per run when the main window first becomes
// active; the right password unlocks the main window. The system's close
// command is refused unless the input already holds the right password.
#include "ui/login.h"

namespace school {

class App;

class Tpasse : public ui::LoginDialog {
    Q_OBJECT
public:
    explicit Tpasse(App& app);

protected:
    // Unlocks the main window and, when the school has no name yet, opens the
    // settings in insert mode before the login closes.
    void admitted() override;

private:
    App& app_;
};

}  // namespace school

#pragma once
// The login window: asked once at start; the program goes no further without
// the right password, and closing it in any way ends the program.
#include "ui/login.h"

namespace canteen {

class App;

class Tpasse : public ui::LoginDialog {
    Q_OBJECT
public:
    explicit Tpasse(App& app);
};

}  // namespace canteen

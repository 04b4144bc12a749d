#pragma once
// Replaces the program password after checking the current one. The entries
// are kept between openings.
#include "ui/password_change.h"

namespace canteen {

class App;

class Tchange_passe : public ui::PasswordChangeDialog {
    Q_OBJECT
public:
    explicit Tchange_passe(App& app);
};

}  // namespace canteen

#pragma once
// Replaces the program password after checking the current one. Only digits
// and lower-case Latin letters can be typed; the main window empties the three
// inputs before each opening.
#include "ui/password_change.h"

namespace school {

class App;

class TModifier_passe : public ui::PasswordChangeDialog {
    Q_OBJECT
public:
    explicit TModifier_passe(App& app);
};

}  // namespace school

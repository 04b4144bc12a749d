#pragma once
// Replaces the program password after checking the current one.
#include <QDialog>

namespace ui {
class Edit;
}

namespace canteen {

class App;

class Tchange_passe : public QDialog {
    Q_OBJECT
public:
    explicit Tchange_passe(App& app);

private:
    void change();

    App& app_;
    ui::Edit* current_;
    ui::Edit* fresh_;
    ui::Edit* again_;
};

}  // namespace canteen

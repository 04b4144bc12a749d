#pragma once
// Replaces the program password after checking the current one.
#include <QDialog>

namespace ui {
class Edit;
}

namespace school {

class App;

class TModifier_passe : public QDialog {
    Q_OBJECT
public:
    explicit TModifier_passe(App& app);
    // The main window empties the three inputs before each opening.
    void clearInputs();

private:
    void change();

    App& app_;
    ui::Edit* current_;
    ui::Edit* fresh_;
    ui::Edit* again_;
};

}  // namespace school

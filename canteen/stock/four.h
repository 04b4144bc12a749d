#pragma once
// The supplier card: a new supplier, or the selected one of the register.
#include <QDialog>

class QLabel;
class QPushButton;

namespace ui {
class Edit;
}

namespace canteen {

class App;

class Tfournisseur : public QDialog {
    Q_OBJECT
public:
    explicit Tfournisseur(App& app);
    void openNew();
    // From the card button the caption changes too; a double-click leaves it.
    void openSelected(bool setCaption);

private:
    void save();
    void update();
    void remove();
    bool checkRequired();
    void write();
    // Inserts (or edits) the register's row with the inputs in one transaction;
    // false, after a box, when the store refused it.
    bool writeRow(bool existing);

    App& app_;
    QLabel* title_;
    ui::Edit *name_, *activite_, *commune_, *registre_, *impot_, *compte_, *bank_, *tel_, *adresse_;
    QPushButton* insert_;
    QPushButton* update_;
    QPushButton* delete_;
};

}  // namespace canteen

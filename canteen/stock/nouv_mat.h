#pragma once
// The item card: a new item, or the selected item of the register.
#include <QDialog>

class QLabel;
class QPushButton;

namespace ui {
class Edit;
class PickList;
}  // namespace ui

namespace canteen {

class App;

class Tnouveau_matiere : public QDialog {
    Q_OBJECT
public:
    explicit Tnouveau_matiere(App& app);
    void openNew();
    void openSelected();

private:
    void save();
    void update();
    void remove();
    bool checkRequired(bool group);

    App& app_;
    QLabel* title_;
    ui::Edit* name_;
    ui::Edit* unit_;
    ui::Edit* price_;
    ui::PickList* group_;
    ui::Edit* carried_;
    QPushButton* insert_;
    QPushButton* update_;
    QPushButton* delete_;
};

}  // namespace canteen

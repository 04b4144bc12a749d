#pragma once
// The new-loss window: the day, the item with its unit, the quantity and the
// reason of one loss.
#include <QDialog>

class QLabel;

namespace ui {
class DatePicker;
class Edit;
class PickList;
}  // namespace ui

namespace canteen {

class App;

class Tnouveau_vole : public QDialog {
    Q_OBJECT
public:
    explicit Tnouveau_vole(App& app);

    // Today's date, the item list refilled, no item, unit or reason chosen.
    void openNew();

private:
    void chooseItem();
    void save();

    App& app_;
    ui::DatePicker* date_;
    ui::PickList* item_;
    ui::Edit* quantity_;
    QLabel* unit_;
    ui::PickList* reason_;
};

}  // namespace canteen

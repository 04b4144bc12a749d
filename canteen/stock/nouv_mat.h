#pragma once
// The item card: a new item, or the selected item of the register.
#include <QDialog>
#include <optional>

#include "core/decimal.h"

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
    // The amount typed in a money or quantity edit, 0 when empty; text that is
    // no amount, or one beyond range, is refused with a box naming `field`.
    std::optional<core::Decimal> readAmount(const ui::Edit* edit, const QString& field);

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

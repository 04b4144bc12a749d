#pragma once
// School settings: the one row of ECOLE.DB, entered in insert mode on a first
// run and changed in update mode afterwards.
#include <QDialog>
#include <QList>

class QPushButton;

namespace ui {
class Edit;
}

namespace school {

class App;

class TEcole : public QDialog {
    Q_OBJECT
public:
    explicit TEcole(App& app);

    // The menu's way in: update mode with the stored values when the school has a
    // name, insert mode with empty inputs otherwise.
    void openFromMenu();
    // Insert mode: the nine inputs emptied, "تسجيل" shown. Modal.
    void openForInsert();
    // Update mode: the nine inputs loaded from ECOLE.DB, "تحديث" shown. Modal.
    void openForUpdate();

private:
    struct Input {
        QString field;
        QString caption;
        QString whenEmpty;
        ui::Edit* edit = nullptr;
    };
    void save();

    App& app_;
    bool inserting_ = true;
    QList<Input> inputs_;
    QPushButton* insert_;
    QPushButton* update_;
};

}  // namespace school

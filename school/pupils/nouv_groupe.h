#pragma once
// Class entry: a class name from the fixed list and its two teachers, chosen
// from the teachers now at the school. Opened by the classes window to add a
// class or to change the selected one.
#include <QDialog>

class QLabel;
class QPushButton;

namespace ui {
class PickList;
}

namespace school {

class App;

class Tnouveau_groupe : public QDialog {
    Q_OBJECT
public:
    explicit Tnouveau_groupe(App& app);

    // Insert mode: heading "فوج جديد", the three choices cleared. Modal.
    void openForInsert();
    // Update mode on the classes window's current row. Modal.
    void openForUpdate();

    // The teacher lines of both lists: `Nom` + " " + `Prenom` in table order.
    static QStringList teacherNames(App& app);

private:
    void rebuildTeachers();
    void save();

    App& app_;
    bool inserting_ = true;
    QLabel* heading_;
    ui::PickList* name_;
    ui::PickList* arabic_;
    ui::PickList* french_;
    QPushButton* insert_;
    QPushButton* update_;
};

}  // namespace school

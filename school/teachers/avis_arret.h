#pragma once
// The work-stoppage dialog: the number of days of leave and its first day for
// the register's current teacher, then the notice.
#include <QDialog>

class QLabel;
namespace ui {
class DatePicker;
class Edit;
}  // namespace ui

namespace school {

class App;

class Tavis_arret_travail : public QDialog {
    Q_OBJECT
public:
    explicit Tavis_arret_travail(App& app);

    // For the register's current teacher (nothing when there is none): his
    // name shown, the days emptied, the first day today. Modal.
    void openForCurrentTeacher();

private:
    void ok();

    App& app_;
    QLabel* name_;
    ui::Edit* days_;
    ui::DatePicker* from_;
};

}  // namespace school

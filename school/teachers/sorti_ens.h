#pragma once
// The departure dialog: the teacher's leaving date goes into his staff register
// row, and only then is he deleted from the teachers now at the school.
#include <QDialog>
#include <QString>

namespace ui {
class DatePicker;
}

namespace school {

class App;

class Tsortie_enseignant : public QDialog {
    Q_OBJECT
public:
    explicit Tsortie_enseignant(App& app);

    // For the register's current teacher, whose code is `code`: the date set to
    // today, modal. True when the departure was recorded (the teacher is gone).
    bool openFor(const QString& code);

private:
    void record();

    App& app_;
    QString code_;
    ui::DatePicker* date_;
};

}  // namespace school

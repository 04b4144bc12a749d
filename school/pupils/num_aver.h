#pragma once
// The absence-notice dialog: asks the day of the pupil's absence, then previews
// the notice to his parent and closes.
#include <QDialog>

#include "pupils/pupil_paper.h"

namespace ui {
class DatePicker;
}

namespace school {

class App;

class Tnumero_averti : public QDialog {
    Q_OBJECT
public:
    explicit Tnumero_averti(App& app);

    // Modal, for `pupil`, the date of the absence preset to today.
    void openFor(const PupilPaper& pupil);

private:
    void preview();

    App& app_;
    PupilPaper pupil_;
    ui::DatePicker* date_;
};

}  // namespace school

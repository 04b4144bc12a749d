#pragma once
// The trimester grade entry of the fifth year: one pupil and one trimester at a
// time, 28 grades in eleven subjects, saved with their averages and the pupil's
// yearly summary.
#include <QDialog>
#include <QMap>
#include <memory>

class QLabel;

namespace store {
class Cursor;
}
namespace ui {
class Edit;
class Grid;
class PickList;
}  // namespace ui

namespace school {

class App;

namespace grades {
class GradeBook;
}

class Tnote : public QDialog {
    Q_OBJECT
public:
    explicit Tnote(App& app);
    ~Tnote() override;

    // The fifth-year pupils by surname then first name; its current row is the
    // pupil the window shows.
    store::Cursor& pupils() { return *pupils_; }
    // Reloads the fifth-year pupils (ELEVE rows of level "6"), standing on the first.
    void reloadPupils();
    // Prepares the window as the fifth-year module opens it (the pupil list
    // reloaded, the captions, the count, the first trimester) and shows it.
    void openForSchoolYear(const QString& schoolYear);

    // The grade box of a note.DB field ("arabe_eval", ..., "sport_c").
    ui::Edit* box(const QString& field) const { return boxes_.value(field); }

private:
    void showPupil();
    void loadGrades();
    void move(bool forward);
    void pickTrimester();
    void showThirdTests(bool shown);
    void save();

    App& app_;
    std::unique_ptr<store::Cursor> pupils_;
    std::unique_ptr<grades::GradeBook> book_;
    QLabel* classCaption_;
    QLabel* schoolYear_;
    ui::PickList* trimester_;
    QLabel* nom_;
    QLabel* prenom_;
    QLabel* pere_;
    QMap<QString, ui::Edit*> boxes_;
    QList<QWidget*> thirdTests_;  // the third-test boxes and their captions
    ui::Grid* grid_;
    ui::Edit* count_;
    ui::Edit* average_;
};

}  // namespace school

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
struct PupilIdentity;
}  // namespace grades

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

protected:
    // Closing (the exit, the close box, Escape) with grades typed and not saved
    // asks first.
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showPupil();
    void loadGrades();
    void move(bool forward);
    void pickTrimester();
    void pupilPicked();
    void showThirdTests(bool shown);
    // Saves the grades on screen for the pupil and trimester they belong to;
    // false when a check refused them or the store could not take them.
    bool save();
    // The boxes in the order they are typed and checked, the hidden third tests left out.
    QList<ui::Edit*> typedBoxes() const;
    // Grades typed since the pupil's grades were loaded or saved.
    bool unsaved() const;
    void keepAsSaved();
    // Before the grades on screen are replaced or the window closes: true to go
    // on (nothing typed, saved, or thrown away at the user's word).
    bool mayLeave();
    void enterPressed(ui::Edit* box);

    App& app_;
    std::unique_ptr<store::Cursor> pupils_;
    std::unique_ptr<grades::GradeBook> book_;
    // The pupil and trimester whose grades the boxes show: the save is theirs,
    // whatever row the list has moved to meanwhile.
    std::unique_ptr<grades::PupilIdentity> shownPupil_;
    int shownRow_ = -1;
    QString shownTrimester_;
    QMap<QString, QString> savedTexts_;  // the boxes as loaded or saved
    QList<ui::Edit*> order_;             // every box, in check order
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

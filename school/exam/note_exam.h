#pragma once
// The end-of-cycle examination entry: the May session for every fifth-year
// pupil, the June session for the May candidates who did not pass; three grades
// per candidate, saved with the session average, the average combined with the
// annual one and the decision.
#include <QDialog>
#include <memory>

class QLabel;
class QStackedLayout;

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

namespace exam {
class ExamBook;
struct Candidate;
}  // namespace exam

class Tnote_examen : public QDialog {
    Q_OBJECT
public:
    explicit Tnote_examen(App& app);
    ~Tnote_examen() override;

    // Prepared as the fifth-year module opens it: the May session, the year
    // caption, the fifth-year pupils and the first one's grades; then shown.
    void openForYears(const QString& examinationYear, const QString& schoolYear);

protected:
    // Closing (the exit, the close box, Escape) with grades typed and not saved
    // asks first.
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool june() const;
    store::Cursor& candidates();
    ui::Grid* grid() const;
    void showList();
    void showCandidate();
    void loadGrades();
    bool juneRefused();
    void pickSession();
    void candidatePicked(ui::Grid* from);
    void move(bool forward);
    // Saves the grades on screen for the candidate and session they belong
    // to; false when a check refused them or the store could not take them.
    bool save();
    void exit();
    // Grades typed since the candidate's grades were loaded or saved.
    bool unsaved() const;
    void keepAsSaved();
    // Before the grades on screen are replaced or the window closes: true to go
    // on (nothing typed, saved, or thrown away at the user's word).
    bool mayLeave();

    App& app_;
    QString examinationYear_;
    QString schoolYear_;
    std::unique_ptr<store::Cursor> pupils_;    // May: ELEVE rows of the fifth year
    std::unique_ptr<store::Cursor> juneList_;  // June: examination rows of the candidates
    std::unique_ptr<exam::ExamBook> book_;
    ui::PickList* session_;
    QLabel* year_;
    ui::Grid* mayGrid_;
    ui::Grid* juneGrid_;
    QStackedLayout* lists_;
    QLabel* nom_;
    QLabel* prenom_;
    QLabel* pere_;
    ui::Edit* arabic_;
    ui::Edit* math_;
    ui::Edit* foreign_;
    ui::Edit* average_;
    ui::Edit* count_;
    QList<ui::Edit*> boxes_;  // Arabic, mathematics, foreign language
    // The candidate and session whose grades the boxes show: the save is
    // theirs, whatever row the list has moved to meanwhile.
    std::unique_ptr<exam::Candidate> shown_;
    int shownRow_ = -1;
    QString shownSession_;
    QStringList savedTexts_;  // the boxes as loaded or saved
};

}  // namespace school

#pragma once
// The fifth-year module: the menu of everything done for the last year of
// primary school, from the name list through the trimester grades and the
// end-of-cycle examination to the admission papers. It holds the examination
// year and the school year of the run, and the fixed thresholds.
#include <QDialog>
#include <QHash>
#include <array>
#include <functional>

#include "exam/results.h"

namespace ui {
class LinkLabel;
}

namespace school {

class App;

class Tcinquiem : public QDialog {
    Q_OBJECT
public:
    // Averages are out of 10: a pupil passes from 5, does well from 7, is weak below 3.
    // The bands of the follow-up summaries use the same marks.
    static constexpr double kPass = exam::kPassMark;
    static constexpr double kGood = results::kGoodMark;
    static constexpr double kWeak = results::kWeakMark;
    // The level code of the fifth year in ELEVE.DB.
    static inline const QString kLevelCode = QStringLiteral("6");
    // The social situation codes of the scholarship list: 1 to 4.
    static constexpr int kFirstSocialCode = 1;
    static constexpr int kLastSocialCode = 4;

    explicit Tcinquiem(App& app);

    // The main window's entry: the examination year is `year` ("yyyy"), the
    // school year the main window's own; then the window shows.
    void openFromMenu(const QString& year, const QString& schoolYear);

    QString examinationYear() const { return examinationYear_; }
    QString schoolYear() const { return schoolYear_; }

    // The entry of that caption; entries without an action stay disabled.
    ui::LinkLabel* entry(const QString& caption) const { return entries_.value(caption); }
    void setEntryAction(const QString& caption, std::function<void()> action);

    // The entries that list pupils from ELEVE.DB do nothing while it is empty.
    bool pupilsExist() const;

private:
    void printNameList();
    void printAnnualAverages();
    void printStatement();
    // Rebuilds the admitted list of the examination year (its four counts into
    // `counts`); a failed write is shown in a box and gives false.
    bool buildAdmittedList(std::array<int, 4>* counts = nullptr);
    void printAdmissionNotices();
    void printScholarshipList();
    // The results documents of the fifth year.
    void printEvaluationCards();
    void printSessionResults(bool june);
    void printAdmittedList();
    void printGeneralFollowUp();
    void printSubjectFollowUp(const QString& prefix);

    App& app_;
    QString examinationYear_;
    QString schoolYear_;
    QHash<QString, ui::LinkLabel*> entries_;
};

}  // namespace school

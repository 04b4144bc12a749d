#pragma once
// The pupil register: every pupil now at the school, level by level, class by
// class, by surname; narrowed by class and by the first letters of the surname,
// with the six counts of what is shown. Its cursor is the current pupil of the
// pupil entry form.
#include <QDialog>
#include <QHash>
#include <functional>
#include <memory>

#include "core/pupil_counts.h"

class QLabel;
class QPushButton;

#include "store/store.h"
namespace ui {
class Edit;
class Grid;
class PickList;
}  // namespace ui

namespace school {

class App;

class Televe : public QDialog {
    Q_OBJECT
public:
    // What a document button needs before its action runs.
    enum class Needs {
        Pupil,  // a pupil in the grid (the selected one is printed)
        Class,  // a pupil in the grid and a class chosen in the filter
        Shown,  // a pupil in the grid
    };

    explicit Televe(App& app);
    ~Televe() override;

    store::Cursor& pupils() { return *cursor_; }
    ui::Grid* grid() const { return grid_; }
    const PupilCounts& counts() const { return counts_; }
    // The class chosen in the filter ("كل الاقسام" for every class).
    QString classChoice() const;

    // The menu's preparation: class list refilled, search emptied, every class,
    // counts recomputed. Then modal.
    void openFromMenu();
    void prepare();
    // Every pupil shown again in the register's order, "كل الاقسام" chosen and the
    // counts recomputed; the search keeps its text but no longer applies.
    void showAll();
    // Re-reads the grid and the counts under the filter as it stands (after a
    // pupil was changed or deleted).
    void refresh();
    // Makes the pupil whose registration number is `code` the current row. When
    // the class filter or the search hides him (an update changed his class or
    // his surname), every pupil is shown again first. False, and the register
    // left as it was, when he is not at the school.
    bool showPupil(const QString& code);

    // Enables a document button and makes it run `action` when its rule holds.
    void setAction(const QString& caption, std::function<void()> action);
    QPushButton* button(const QString& caption) const { return buttons_.value(caption); }

private:
    void applyFilter();
    void showCounts();
    void openCard();
    void run(const QString& caption);

    App& app_;
    std::unique_ptr<store::Cursor> cursor_;
    PupilCounts counts_;
    ui::Grid* grid_;
    ui::PickList* classes_;
    ui::Edit* search_;
    bool quiet_ = false;  // set while the inputs are changed by the program
    QHash<QString, QPushButton*> buttons_;
    QHash<QString, Needs> needs_;
    QHash<QString, std::function<void()>> actions_;
    QLabel* total_;
    QLabel* boys_;
    QLabel* girls_;
    QLabel* repeaters_;
    QLabel* repeatingBoys_;
    QLabel* repeatingGirls_;
};

}  // namespace school

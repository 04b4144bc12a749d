#pragma once
// The teacher register: the teachers now at the school, narrowed by the first
// letters of the surname, and the buttons from which every teacher form and
// document starts. The entry form and the documents plug their actions in as
// they are written; until then their buttons are shown disabled.
#include <QDialog>
#include <QHash>
#include <functional>
#include <memory>

class QPushButton;

namespace store {
class Cursor;
}
namespace ui {
class Edit;
class Grid;
}  // namespace ui

namespace school {

class App;

class Tenseignant : public QDialog {
    Q_OBJECT
public:
    // What a button needs before its action runs.
    enum class Needs {
        Nothing,         // "جديد", "خروج"
        CurrentTeacher,  // a row under the grid's cursor, with the filter as it stands
        AnyTeacher,      // at least one teacher in the table, whatever the filter
    };

    explicit Tenseignant(App& app);
    ~Tenseignant() override;

    // The register's cursor: the entry form inserts, edits and deletes through it
    // and the single-teacher documents read its current row.
    store::Cursor& teachers() { return *cursor_; }
    ui::Grid* grid() const { return grid_; }

    // The menu's way in: the search emptied (which removes the filter), modal.
    void openFromMenu();
    // Empties the search box and removes the filter, as the collective
    // documents do before printing.
    void clearSearch();
    // Makes the teacher `code` the current row, emptying the search when it
    // hides him (an update changed his surname). False, and the register left
    // as it was, when he is not at the school.
    bool showTeacher(const QString& code);

    // Enables the button reading `caption` and makes it run `action` when its
    // rule holds. The collective documents ("محضر الدخول", "محضر الخروج",
    // "معلومات خاصة بالمعلمين", "طباعة الجذاذات") get the search emptied and
    // the filter removed first; the two records also start and end on the first
    // teacher. Double-clicking a row does what "البطاقة" does.
    void setAction(const QString& caption, std::function<void()> action);
    QPushButton* button(const QString& caption) const { return buttons_.value(caption); }

private:
    struct Button {
        const char* caption;
        Needs needs;
    };
    void run(const QString& caption);
    void applySearch(const QString& text);

    App& app_;
    std::unique_ptr<store::Cursor> cursor_;
    std::unique_ptr<store::Cursor> all_;  // unfiltered, for "at least one teacher"
    ui::Grid* grid_;
    ui::Edit* search_;
    QHash<QString, QPushButton*> buttons_;
    QHash<QString, Needs> needs_;
    QHash<QString, std::function<void()>> actions_;
};

}  // namespace school

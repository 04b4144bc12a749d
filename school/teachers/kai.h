#pragma once
// The enrolment registers ("سجل القيد "): every pupil and every teacher the
// school has ever registered, those who left included, each list narrowed by
// the first letters of the surname, and the two certificates asked for after a
// departure (the school certificate of a pupil, the work certificate of a
// teacher).
#include <QDialog>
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

class Tkaid : public QDialog {
    Q_OBJECT
public:
    explicit Tkaid(App& app);
    ~Tkaid() override;

    // The register cursors (kaid.db and kaid_enseignant.db).
    store::Cursor& pupils() { return *pupils_; }
    store::Cursor& teachers() { return *teachers_; }

    // The menu's way in: modal, the searches and positions as they were left.
    void openFromMenu();

    // The school certificate of the current register pupil; plugged in by the
    // pupil documents (the button stays disabled until then).
    void setSchoolCertificateAction(std::function<void()> action);

private:
    void applySearch(store::Cursor& cursor, ui::Grid* grid, const QString& text);

    App& app_;
    std::unique_ptr<store::Cursor> pupils_;
    std::unique_ptr<store::Cursor> teachers_;
    ui::Grid* pupilGrid_;
    ui::Grid* teacherGrid_;
    ui::Edit* pupilSearch_;
    ui::Edit* teacherSearch_;
    QPushButton* schoolCertificate_;
    std::function<void()> schoolCertificateAction_;
};

}  // namespace school

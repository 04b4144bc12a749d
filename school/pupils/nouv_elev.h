#pragma once
// The pupil entry form: enters new pupils one after another (insert mode) or
// shows, changes and deletes the register's current pupil (card mode), keeping
// the pupil's copy in the enrolment register kaid.db in step.
#include <QDialog>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;

namespace store {
class Cursor;
}
namespace ui {
class DatePicker;
class Edit;
class PickList;
}  // namespace ui

namespace school {

class App;

class Tnouveau_eleve : public QDialog {
    Q_OBJECT
public:
    explicit Tnouveau_eleve(App& app);
    ~Tnouveau_eleve() override;

    // Insert mode: every input emptied, both dates today. Modal.
    void openNew();
    // Card mode on the register's current pupil. Modal.
    void openCard();
    // The leaving dialog, plugged in when it exists; until then its button is disabled.
    void setLeaveAction(std::function<void()> action);
    bool inserting() const { return inserting_; }

private:
    struct Text {
        const char* field;
        ui::Edit* edit;
    };
    struct Choice {
        const char* field;
        ui::PickList* list;
    };
    void rebuildClasses();
    void clearInputs(bool keepClass);
    void load(store::Cursor& pupil);
    void move(bool forward);
    void leave();
    void insertPupil();
    void updatePupil();
    void deletePupil();
    // Every input and derived field of the pupil row; on update a blank handicap
    // or social situation stores 0, on insert it stays blank.
    void writePupil(store::Cursor& c, bool inserting) const;
    void writeRegisterCopy(store::Cursor& c) const;

    App& app_;
    std::unique_ptr<store::Cursor> pupils_;    // by key: lookups, insert, update, delete
    std::unique_ptr<store::Cursor> register_;  // kaid.db by key
    bool inserting_ = true;
    QString code_;  // card mode: the registration number of the pupil shown
    std::function<void()> leave_;

    QLabel* heading_;
    ui::PickList* class_;
    ui::Edit* code_edit_;
    ui::DatePicker* entered_;
    ui::Edit* surname_;
    ui::Edit* firstName_;
    ui::DatePicker* born_;
    ui::Edit* birthPlace_;
    ui::Edit* birthWilaya_;
    ui::PickList* sex_;
    ui::PickList* nationality_;
    ui::PickList* repeats_;
    ui::PickList* handicap_;
    ui::PickList* social_;
    ui::Edit* father_;
    ui::Edit* fatherJob_;
    ui::Edit* mother_;
    ui::Edit* motherJob_;
    ui::Edit* address_;
    QPushButton* insert_;
    QPushButton* update_;
    QPushButton* delete_;
    QPushButton* prior_;
    QPushButton* next_;
    QPushButton* leaveButton_;
};

}  // namespace school

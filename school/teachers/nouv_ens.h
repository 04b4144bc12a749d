#pragma once
// The teacher entry form: registers a new teacher, or shows a teacher's card
// to update it, step through the teachers, delete one or record his departure.
// It works on the teacher register's cursor, so the register's grid follows
// every change, and keeps the teacher's copy in the staff register in step.
#include <QDialog>
#include <QList>
#include <functional>
#include <memory>

#include "teachers/teacher_text.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QGroupBox;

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

class Tnouveau_enseignant : public QDialog {
    Q_OBJECT
public:
    explicit Tnouveau_enseignant(App& app);
    ~Tnouveau_enseignant() override;

    // New-teacher mode: everything emptied, every date today. Modal.
    void openNew();
    // Card mode on the register's current teacher (nothing when there is none). Modal.
    void openCard();
    // What "طباعة" prints for the current teacher (the information card); the
    // button stays disabled until it is given.
    void setPrintAction(std::function<void()> action);

    // The staff register rows this form writes (kaid_enseignant.db).
    store::Cursor& staffRegister() { return *staff_; }

private:
    // A text field of ENSEIGNANT.DB and the edit or list that shows it.
    struct TextInput {
        const char* field;
        ui::Edit* edit = nullptr;
        ui::PickList* list = nullptr;
        QString text() const;
        void setText(const QString& text) const;
        void clear() const;
    };
    struct DateInput {
        const char* field;
        ui::DatePicker* picker;
    };

    void buildRightPanel(QGroupBox* panel);
    void buildLeftPanel(QGroupBox* panel);
    void setMode(bool card);
    void setTitle(const QString& text);
    void switchJudgement(bool ticked);
    void load();
    teacher::Entry entry() const;
    void writeTeacher(store::Cursor& row, bool withCode) const;
    void writeStaffRow(store::Cursor& row, bool withCode) const;
    bool checked();

    void save();
    void update();
    void remove();
    void step(bool forward);
    void depart();

    App& app_;
    std::unique_ptr<store::Cursor> lookup_;  // finds a code without moving the register
    std::unique_ptr<store::Cursor> staff_;
    bool card_ = false;
    QString shown_;  // card mode: the code of the teacher shown
    std::function<void()> print_;

    QLabel* title_;
    QList<TextInput> texts_;
    QList<DateInput> dates_;
    ui::Edit* code_;
    ui::DatePicker* birth_;
    QCheckBox* judgement_;
    ui::Edit* judgementText_;
    ui::DatePicker* judgementDate_;
    QList<QLabel*> judgementLabels_;

    QPushButton* insert_;
    QPushButton* update_;
    QPushButton* delete_;
    QPushButton* printButton_;
    QPushButton* previous_;
    QPushButton* next_;
    QPushButton* departure_;
};

}  // namespace school

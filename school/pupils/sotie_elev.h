#pragma once
// The leaving of a pupil: his register copy in kaid.db receives the date, the
// school year and the cause of his leaving, and his ELEVE.DB row goes, both in
// one transaction. Opened from the pupil entry form's card ("تسجيل الخروج").
#include <QDate>
#include <QDialog>
#include <QString>
#include <QStringList>

class QLabel;

namespace store {
class Store;
}
namespace ui {
class DatePicker;
class Edit;
class PickList;
}  // namespace ui

namespace school {

class App;

// The school years the dialog offers, "2011/2010" to "2024/2023".
const QStringList& leavingSchoolYears();

// Writes the leaving of the pupil `code`: his kaid.db row gets `Date_sotie`,
// `Annee_scolaire` and `Cause_sortie`, and his ELEVE.DB row is deleted, all or
// nothing. Without a register copy nothing is written and it returns false (the
// pupil stays at the school). The pupil's grades and examination rows stay.
bool recordLeaving(store::Store& store, const QString& code, const QDate& date, const QString& schoolYear,
                   const QString& cause);

class Tsortie_eleve : public QDialog {
    Q_OBJECT
public:
    explicit Tsortie_eleve(App& app);

    // Opens for the pupil `code`, the heading naming him, the date today, the
    // school year the current one (even when the list does not hold it), the
    // cause empty. Modal; true when his leaving was recorded.
    bool openFor(const QString& code, const QString& nom, const QString& prenom);

private:
    void record();

    App& app_;
    QString code_;
    bool recorded_ = false;
    QLabel* name_;
    ui::PickList* schoolYear_;
    ui::DatePicker* date_;
    ui::Edit* cause_;
};

}  // namespace school

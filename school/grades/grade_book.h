#pragma once
// The trimester grades of the fifth year, free of widgets: one grade row per
// pupil, school year and trimester in note.DB, and the pupil's yearly summary
// row in trimestre.db that gathers the trimesters and their annual averages.
// A save writes both rows in one transaction: both or neither.
#include <QDate>
#include <QMap>
#include <QString>
#include <memory>
#include <optional>

#include "grades/averages.h"
#include "grades/subjects.h"

namespace store {
class Cursor;
class Store;
}  // namespace store

namespace school::grades {

// What the rows copy of the pupil at each save.
struct PupilIdentity {
    QString code;
    QString nom;
    QString prenom;
    QDate dateNais;
    QString lieuNais;
    QString sexe;
};
// The identity of the pupil on the current row of an ELEVE.DB cursor.
PupilIdentity identityOf(const store::Cursor& eleve);

// A trimester as stored: the grade fields present in the row and its general average.
struct StoredTrimester {
    QMap<QString, double> grades;
    Value average;
};

// A typed grade that cannot be saved: its text is not a number, or it is
// beyond the fixed scale of its box (20 or 10).
struct RefusedGrade {
    enum class Reason { Malformed, BeyondScale };
    Reason reason = Reason::Malformed;
    const Subject* subject = nullptr;
    const GradeBox* box = nullptr;
    QString field;
    QString text;
};
// The message of a refused grade, naming the subject (and, beyond its scale,
// the box and the scale): "7..5 : علامة غير صحيحة في مادة اللغة العربية",
// "21 : علامة الاختبار1 في مادة اللغة العربية أكبر من 10".
QString refusalText(const RefusedGrade& refused);

// Reads the typed grades (field -> text) in the order they are checked; the
// first that is not a number, or beyond its box's scale, stops the reading.
struct ReadGrades {
    QMap<QString, double> grades;
    std::optional<RefusedGrade> refused;
};
ReadGrades readGrades(const QMap<QString, QString>& typed);

class GradeBook {
public:
    explicit GradeBook(store::Store& store);
    ~GradeBook();
    GradeBook(const GradeBook&) = delete;
    GradeBook& operator=(const GradeBook&) = delete;

    // The stored grades of that pupil, school year and trimester; nothing when
    // that trimester was never saved.
    std::optional<StoredTrimester> load(const QString& pupilCode, const QString& schoolYear,
                                        const QString& trimester);

    // Saves one trimester of a pupil: the grade row (created or overwritten) with
    // its averages, then the summary row's columns of that trimester and its
    // annual averages. In the third trimester the third tests are not typed: they
    // are computed from the first two, whatever `grades` holds for them. Returns
    // the grades as written and the averages. A store error rolls everything back
    // and is thrown on.
    struct Saved {
        QMap<QString, double> grades;
        QMap<QString, Value> averages;
    };
    Saved save(const PupilIdentity& pupil, const QString& schoolYear, const QString& trimester,
               QMap<QString, double> grades);

private:
    store::Store& store_;
    std::unique_ptr<store::Cursor> notes_;
    std::unique_ptr<store::Cursor> summaries_;
};

}  // namespace school::grades

#pragma once
// The examination rows of the end-of-cycle examination, free of widgets: one
// row per pupil and examination year in examen.db, holding both sessions, and
// the admitted list rebuilt in examen_temp.DB. Each save and each build runs in
// one transaction: all of it or nothing.
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <array>
#include <memory>
#include <optional>

#include "exam/exam_rules.h"

namespace store {
class Cursor;
class Store;
}  // namespace store

namespace school::exam {

inline const QString kExamTable = QStringLiteral("examen.db");
inline const QString kAdmittedTable = QStringLiteral("examen_temp.DB");

// What an examination row copies of the pupil at a May save.
struct PupilCopy {
    QString code;
    QString nom;
    QString prenom;
    QDate dateNais;
    QString lieuNais;
    QString sexe;
    QString pere;
    QString etatSocial;
    QVariant codeEtatSocial;  // blank stays blank
};
// The pupil on the current row of an ELEVE.DB cursor.
PupilCopy pupilCopyOf(const store::Cursor& eleve);

// The candidate a save is for. In May the keys come from the pupil and the
// years, and the row copies the pupil; in June they are the candidate row's own
// and its copied identity stays as it is.
struct Candidate {
    QString examinationKey;
    QString summaryKey;
    std::optional<PupilCopy> pupil;  // May only
};

// The three typed grades of a session.
struct SessionGrades {
    double arabic = 0, math = 0, foreign = 0;
};

struct StoredSession {
    SessionGrades grades;
    Value average;
};

class ExamBook {
public:
    explicit ExamBook(store::Store& store);
    ~ExamBook();
    ExamBook(const ExamBook&) = delete;
    ExamBook& operator=(const ExamBook&) = delete;

    // Whether examen.db holds no row at all, of any year.
    bool isEmpty() const;

    // The session's grades of that row, when the row exists and that session was saved.
    std::optional<StoredSession> load(Session session, const QString& examinationKey);

    // Saves a session's grades: the row (created at the first May save), the
    // annual averages copied from the yearly summary, the session average, and
    // what follows from them as a refresh makes it: the combined average of each
    // session sat and the row's decision. The other session's grades and average
    // stay as they are. A store error rolls everything back and is thrown on.
    struct Saved {
        Value average;
        Value combined;
        Value annual;       // moy_g of the row as saved
        Decision decision;  // the row's, by rowDecision
    };
    Saved save(Session session, const Candidate& candidate, const QString& examinationYear,
               const SessionGrades& grades);

private:
    store::Store& store_;
    std::unique_ptr<store::Cursor> exams_;
    std::unique_ptr<store::Cursor> summaries_;
};

// Rebuilds examen_temp.DB as the admitted list of the examination year (rows
// copied whole from examen.db, in the list's order) and returns its four counts:
// May by examination average, May by combined average, June by examination
// average, June by combined average.
std::array<int, 4> buildAdmittedList(store::Store& store, const QString& examinationYear);

// Before a results list: every examination row, of any year, whose yearly
// summary row exists takes that row's annual general average again, and what
// follows from it is made again by the rule of a save: the combined average of
// each session sat (empty with an empty operand) and the decision (admission
// average and pass word). Every document printed afterwards reads the same
// decision of each pupil.
void refreshResults(store::Store& store);

// The rows of examen.db (or of another table of its fields) of that examination
// year, every field by its declared name; an empty field is missing from its row.
QList<QVariantMap> examinationRows(store::Store& store, const QString& examinationYear);
// Every row of a table, in the table's order: examen_temp.DB in the order appended.
QList<QVariantMap> tableRows(store::Store& store, const QString& table);
// The rows of a table whose field equals the value, in the table's order.
QList<QVariantMap> rowsWhere(store::Store& store, const QString& table, const QString& field,
                             const QVariant& value);

}  // namespace school::exam

#pragma once
// The rules of the end-of-cycle examination, free of windows and tables: the
// session average, the average combined with the annual one, the decision of a
// save, the June candidates and the order of the admitted list.
//
// Averages are out of 10 and a pupil passes from 5, inclusive. Averages are
// made of short decimals and stored as doubles, so an average whose exact value
// is 5 may come out of binary arithmetic a hair below it (4.999999999999999):
// every comparison with a threshold allows for a difference far below the
// grades' precision, which keeps it exact in decimal terms.
#include <QList>
#include <QString>
#include <array>

#include "grades/averages.h"

namespace school::exam {

using grades::Value;

inline const QString kMayWord = QStringLiteral("ماي");
inline const QString kJuneWord = QStringLiteral("جوان");
inline const QString kPassedWord = QStringLiteral("ناجح");
inline const QString kFailedWord = QStringLiteral("راسب");
inline constexpr double kPassMark = 5;
// Grades are typed with a few decimals and averaged over a few parts, so two
// different exact averages lie far more than this apart, while binary rounding
// leaves a stored average far less than this off its exact value.
inline constexpr double kTolerance = 1e-9;
// The bound a stored value must stay under to be below the pass mark (for list
// selections made by the store).
inline constexpr double kBelowPass = kPassMark - kTolerance;

// Each examination grade is out of 10, as the averages made of it.
inline constexpr double kGradeScale = 10;

enum class Session { May, June };

// The fields of examen.db a session writes.
struct SessionFields {
    QString word;      // "ماي", "جوان"
    QString marker;    // session_m, session_j: holds the word once the session is saved
    QString arabic;    // arabe_m, arabe_j
    QString math;      // math_m, math_j
    QString foreign;   // fran_m, fran_j
    QString average;   // moy_m, moy_j
    QString combined;  // moy_a_m, moy_a_j
};
const SessionFields& fieldsOf(Session session);

// The examination key: the pupil code followed by the examination year.
QString examinationKey(const QString& pupilCode, const QString& examinationYear);

// v >= threshold; an empty value reaches nothing.
bool reaches(const Value& v, double threshold = kPassMark);
// v < threshold; an empty value is below nothing, as in a list selection.
bool below(const Value& v, double threshold = kPassMark);

// (2 x Arabic + 2 x mathematics + foreign language) / 5; empty with an empty grade.
Value sessionAverage(const Value& arabic, const Value& math, const Value& foreign);
// (annual general average + session average) / 2; empty with an empty operand.
Value combinedAverage(const Value& annual, const Value& session);

// What a save decides. Passed by the session average, else by the combined
// average (an empty one counts as below 5); else failed in June, while in May
// the pupil stays undecided and goes to the June session.
struct Decision {
    enum class Kind { ByExamination, ByCombined, Failed, Undecided };
    Kind kind = Kind::Undecided;
    Value admission;      // moy_a: the average the pupil passed with
    QString observation;  // "ناجح", "راسب", or empty while undecided
};
Decision decide(Session session, const Value& sessionAvg, const Value& combined);

// What an examination row holds of its sessions: each session's average and
// combined average, empty for a session not sat.
struct RowAverages {
    Value may, mayCombined;
    Value june, juneCombined;
};
// The decision a row stands for, the one rule behind every save and every
// refresh, so that the pass word, the admission average, the results lists and
// the admitted list always say the same of a pupil: passed in May by either
// average; else, once June was sat, June's decision (passed or failed); else
// undecided, with neither pass word nor admission average.
Decision rowDecision(const RowAverages& row);

// A row of the year goes to June when its May average and May combined average
// are both present and below 5.
bool isJuneCandidate(const Value& mayAverage, const Value& mayCombined);

// What the admitted list reads of an examination row.
struct Standing {
    Value moyM, moyAM, moyJ, moyAJ;
    QString nom, prenom;
};

// The admitted list: indexes into the rows, in four groups one after the other:
// May by examination average (moy_m >= 5, by moy_m descending), May by combined
// average (moy_m < 5, moy_a_m >= 5, by moy_a_m descending), June by examination
// average (moy_j >= 5, by moy_j descending), June by combined average (moy_j < 5,
// moy_a_j >= 5, by moy_a_j descending). Rows equal on the average come by
// surname then first name. A row already admitted by an earlier group is not
// listed again (a May grade corrected upwards after a June save would otherwise
// list the pupil twice).
struct AdmittedList {
    QList<int> rows;
    std::array<int, 4> counts{};  // May exam, May combined, June exam, June combined
};
AdmittedList admittedList(const QList<Standing>& rows);

}  // namespace school::exam

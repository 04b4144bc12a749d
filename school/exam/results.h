#pragma once
// The figures of the fifth year's result documents, free of windows and
// tables: the grade bands, the percentages, the order and counts of a session's
// results list, and the tallies of the general and subject follow-up summaries.
//
// Rows come as maps of field -> value, as the tables give them (an empty field
// is missing or null). Every comparison with a threshold goes through the
// examination's own (exam::reaches, exam::below), so that an average whose
// exact value is 5 is in the band from 5 even when binary arithmetic left it a
// hair below.
#include <QList>
#include <QString>
#include <QVariantMap>
#include <array>
#include <optional>

#include "exam/exam_rules.h"

namespace school::results {

using exam::Session;
using exam::Value;

// The value of a row's field; empty when missing, null or not a number.
Value valueIn(const QVariantMap& row, const QString& field);

// The five bands of a value out of 10, in the order the summaries print them.
inline constexpr double kGoodMark = 7;
inline constexpr double kWeakMark = 3;
enum Band { kPassed, kGood, kMiddle, kWeak, kLow };
inline constexpr int kBands = 5;
using BandCounts = std::array<int, kBands>;

// Whether v lies in the band: passed v >= 5, good v >= 7, middle 5 <= v < 7,
// weak 3 <= v < 5, low v < 3. An empty value lies in none.
bool inBand(Band band, const Value& v);
// How many of the values lie in each band.
BandCounts bandCounts(const QList<Value>& values);
// The field's values of the rows, for banding.
QList<Value> valuesOf(const QList<QVariantMap>& rows, const QString& field);

// A percentage cell: count x 100 / base rounded to two decimals (half away from
// zero, in whole hundredths so that nothing is lost in binary), printed with at
// most two decimals. A count of 0 prints "0" without dividing; a count over a
// base of 0 has no value and prints "/".
std::optional<qint64> percentHundredths(int count, int base);
QString percentText(int count, int base);
// A total ratio: the two printed ratios added as numbers (78.95 + 12.5 =
// 91.45), "/" when either has no value.
QString percentSumText(int count1, int base1, int count2, int base2);

// Registered, present and absent of a session.
struct Attendance {
    int registered = 0, present = 0;
    int absent() const { return registered - present; }
};

// The session and its year as the results list's title shows them: "مــاي 2012".
QString sessionCaption(Session session, const QString& examinationYear);

// A session's results list over the examination rows of the year: the rows
// that sat it (their session field holds the session word), by session average
// descending, then combined average descending (an empty one last), then
// surname and first name; and the counts of its summary. `fifthYearPupils` is
// the May registered count (the fifth-year pupils of ELEVE.DB); in June the
// registered are the rows that sat the June session.
struct SessionResults {
    QList<int> rows;  // indexes into the examination rows, in print order
    int registered = 0;
    int byExamination = 0;  // session average >= 5
    int byAdmission = 0;    // session average < 5, combined average >= 5
};
SessionResults sessionResults(Session session, int fifthYearPupils, const QList<QVariantMap>& exams);

// The general follow-up summary. `summaries` are the yearly summary rows of the
// school year, `exams` the examination rows of the examination year.
struct GeneralFollowUp {
    Attendance may, june;
    BandCounts mayAnnual{}, mayCertificate{};    // moy_g of the summaries, moy_m
    BandCounts juneAnnual{}, juneCertificate{};  // moy_g of the June candidates, moy_j
    // Passed: A, B in May (by the examination, by the admission average), C, D in June.
    int a = 0, b = 0, c = 0, d = 0;
};
GeneralFollowUp generalFollowUp(int fifthYearPupils, const QList<QVariantMap>& summaries,
                                const QList<QVariantMap>& exams);

// The subject follow-up summary of "arabe", "math" or "fran".
struct SubjectFollowUp {
    Attendance may;
    BandCounts t1{}, t2{}, t3{};         // <prefix>_t1.._t3 of the summaries
    BandCounts annual{}, certificate{};  // <prefix>_tmoy, <prefix>_m
    int annualPassed = 0, certificatePassed = 0;
};
SubjectFollowUp subjectFollowUp(const QString& prefix, int fifthYearPupils,
                                const QList<QVariantMap>& summaries, const QList<QVariantMap>& exams);

}  // namespace school::results

#pragma once
// The grade computations: subject averages, the third test of the third
// trimester, the trimester general average, and the annual averages of the
// yearly summary. Continuous assessment is out of 20 and tests out of 10, so
// every average lands on a scale of 10.
//
// A value is empty when it was never filled; a computation with an empty
// operand is empty. Sums of short decimals (grades as typed, and the averages
// made of them) are taken on their decimal digits and divided once, so that an
// average whose exact value is a short decimal (6.675) is stored as the double
// nearest to it and prints rounded the way a person rounds it on paper (6.68),
// never by accident of binary representation.
#include <QList>
#include <QMap>
#include <QString>
#include <initializer_list>
#include <optional>

namespace school::grades {

using Value = std::optional<double>;

// A typed grade: digits with at most one ".", at least one digit ("12", "7.5",
// ".5", "7."). Anything else (empty, "7..5", ".") gives nothing.
std::optional<double> parseGrade(const QString& text);
// A stored grade as the entry window shows it: its shortest decimal form.
QString gradeText(double value);

// (eval + test1 + test2 + test3) / 5.
Value threeTestAverage(Value eval, Value test1, Value test2, Value test3);
// (eval + 3 x test) / 5.
Value oneTestAverage(Value eval, Value test);
// The third test of the third trimester, never typed: (test1 + test2) / 2
// rounded to two decimals, half away from zero.
Value thirdTest(Value test1, Value test2);

// Sum and mean of the values; empty when any is empty or none is given.
Value sum(const QList<Value>& values);
Value mean(const QList<Value>& values);
inline Value mean(std::initializer_list<Value> values) { return mean(QList<Value>(values)); }

// Rounds to two decimals, half away from zero, on the value's shortest decimal
// form (2.675 gives 2.68).
double roundToHundredths(double value);

// A trimester's grades by field ("arabe_eval", ..., "sport_c") and what the
// save writes with them: the eleven "<prefix>_moy", "hist_geo", "total_g" and
// "moy_g".
QMap<QString, Value> trimesterAverages(const QMap<QString, double>& grades);

// The annual averages of a summary row from its trimester fields ("arabe_t1",
// ..., "hist_geo_t3", as `row` gives them; a field missing from it is empty):
// the twelve "<prefix>_tmoy" (hist_geo's included), "moy_g" (the eleven
// subjects) and "moy_b" (the seven core subjects).
QMap<QString, Value> annualAverages(const QMap<QString, Value>& row);

}  // namespace school::grades

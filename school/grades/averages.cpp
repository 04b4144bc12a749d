#include "grades/averages.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <utility>

#include "core/format.h"
#include "grades/subjects.h"

namespace school::grades {

namespace {

// Exact sums are kept in billionths in a 64-bit integer. Below this magnitude a
// sum stays under 2^53 billionths, so it converts to a double without loss and
// one division gives the double nearest to the exact quotient. Grades are not
// checked against their scale; a sum beyond it (a typed 99999999) is only
// computed in binary floating point.
constexpr qint64 kUnitsPerOne = 1000000000;
constexpr int kDecimals = 9;
constexpr double kExactLimit = 9.0e6;

using Term = std::pair<double, int>;  // value, weight

// The value's shortest decimal form in billionths; nothing when it has more
// decimals than that (a mean of thirds or elevenths), which no tie can come of.
std::optional<qint64> billionths(double value) {
    const QString text = QString::number(std::fabs(value), 'f', QLocale::FloatingPointShortest);
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    const QString whole = dot < 0 ? text : text.left(dot);
    const QString fraction = dot < 0 ? QString() : text.mid(dot + 1);
    if (fraction.size() > kDecimals) return std::nullopt;
    const qint64 units =
        whole.toLongLong() * kUnitsPerOne + fraction.leftJustified(kDecimals, QLatin1Char('0')).toLongLong();
    return value < 0 ? -units : units;
}

// The exact weighted sum in billionths; nothing when it cannot be held exactly.
std::optional<qint64> exactSum(const QList<Term>& terms) {
    double magnitude = 0;
    for (const Term& t : terms) {
        if (!std::isfinite(t.first)) return std::nullopt;
        magnitude += std::fabs(t.first) * std::abs(t.second);
    }
    if (magnitude >= kExactLimit) return std::nullopt;
    qint64 units = 0;
    for (const Term& t : terms) {
        const std::optional<qint64> u = billionths(t.first);
        if (!u) return std::nullopt;
        units += *u * t.second;
    }
    return units;
}

// Sum of weight x value, divided by `divisor`; empty when a value is empty.
Value weighted(const QList<std::pair<Value, int>>& operands, int divisor) {
    if (operands.isEmpty() || divisor == 0) return std::nullopt;
    QList<Term> terms;
    for (const auto& [value, weight] : operands) {
        if (!value) return std::nullopt;
        terms.append({*value, weight});
    }
    if (const std::optional<qint64> units = exactSum(terms))
        return double(*units) / (double(divisor) * double(kUnitsPerOne));
    // Operands that are no short decimals: plain binary arithmetic, as precise
    // as a double holds them.
    double total = 0;
    for (const Term& t : terms) total += t.first * t.second;
    return total / divisor;
}

QList<std::pair<Value, int>> ones(const QList<Value>& values) {
    QList<std::pair<Value, int>> out;
    for (const Value& v : values) out.append({v, 1});
    return out;
}

Value field(const QMap<QString, double>& grades, const QString& name) {
    const auto it = grades.constFind(name);
    if (it == grades.constEnd()) return std::nullopt;
    return *it;
}

}  // namespace

std::optional<double> parseGrade(const QString& text) {
    static const QRegularExpression shape(QStringLiteral("^[0-9]*\\.?[0-9]*$"));
    if (!shape.match(text).hasMatch()) return std::nullopt;
    bool digit = false;
    for (QChar c : text) digit = digit || c.isDigit();
    if (!digit) return std::nullopt;
    bool ok = false;
    const double v =
        QLocale::c().toDouble(text.endsWith(QLatin1Char('.')) ? text + QLatin1Char('0') : text, &ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

QString gradeText(double value) { return QString::number(value, 'f', QLocale::FloatingPointShortest); }

Value threeTestAverage(Value eval, Value test1, Value test2, Value test3) {
    return weighted({{eval, 1}, {test1, 1}, {test2, 1}, {test3, 1}}, 5);
}

Value oneTestAverage(Value eval, Value test) { return weighted({{eval, 1}, {test, 3}}, 5); }

Value thirdTest(Value test1, Value test2) {
    if (!test1 || !test2) return std::nullopt;
    if (const std::optional<qint64> units = exactSum({{*test1, 1}, {*test2, 1}})) {
        // Half of the sum, in hundredths, rounded half away from zero.
        constexpr qint64 perHundredthOfHalf = 2 * (kUnitsPerOne / 100);
        const qint64 magnitude = (2 * std::llabs(*units) + perHundredthOfHalf) / (2 * perHundredthOfHalf);
        return double(*units < 0 ? -magnitude : magnitude) / 100.0;
    }
    return roundToHundredths((*test1 + *test2) / 2);
}

Value sum(const QList<Value>& values) { return weighted(ones(values), 1); }

Value mean(const QList<Value>& values) { return weighted(ones(values), int(values.size())); }

double roundToHundredths(double value) {
    if (!std::isfinite(value)) return value;
    return QLocale::c().toDouble(core::formatNumber(value, QStringLiteral("0.00")));
}

QMap<QString, Value> trimesterAverages(const QMap<QString, double>& grades) {
    QMap<QString, Value> out;
    QList<Value> averages;
    for (const Subject& s : subjects()) {
        QList<Value> g;
        for (const GradeBox& b : s.boxes) g.append(field(grades, b.field));
        const Value average =
            s.threeTests ? threeTestAverage(g[0], g[1], g[2], g[3]) : oneTestAverage(g[0], g[1]);
        out.insert(s.average(), average);
        averages.append(average);
    }
    out.insert(kHistGeo, mean({out.value(QStringLiteral("hist_moy")), out.value(QStringLiteral("geo_moy"))}));
    // hist_geo is not a twelfth subject: the total and its divisor are the eleven.
    out.insert(QStringLiteral("total_g"), sum(averages));
    out.insert(QStringLiteral("moy_g"), mean(averages));
    return out;
}

QMap<QString, Value> annualAverages(const QMap<QString, Value>& row) {
    QMap<QString, Value> out;
    auto annual = [&](const QString& prefix) {
        const Value v = mean({row.value(trimesterField(prefix, 1)), row.value(trimesterField(prefix, 2)),
                              row.value(trimesterField(prefix, 3))});
        out.insert(annualField(prefix), v);
        return v;
    };
    QList<Value> eleven;
    for (const Subject& s : subjects()) eleven.append(annual(s.prefix));
    annual(kHistGeo);
    QList<Value> seven;
    for (const QString& prefix : coreSubjects()) seven.append(out.value(annualField(prefix)));
    out.insert(QStringLiteral("moy_g"), mean(eleven));
    out.insert(QStringLiteral("moy_b"), mean(seven));
    return out;
}

}  // namespace school::grades

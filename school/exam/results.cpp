/*
 * Computes the figures behind the fifth-year documents from rows already read, with no access to
 * the store. Field values pass through valueIn, which turns anything unusable into an empty value;
 * these are then sorted into bands, compared with the pass mark or used as ranking keys.
 * sessionResults, generalFollowUp and subjectFollowUp put these steps together for one document
 * each. Percentages are kept as whole hundredths until they are turned into text.
 */
#include "exam/results.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "core/format.h"

namespace school::results {

namespace {
const QString kMoyG = QStringLiteral("moy_g");

// The exact key is tried first because it is a fast search; the scan that follows ignores case, so
// "Moy_g" is found when "moy_g" is asked for. A missing field gives an invalid QVariant, which
// valueIn turns into an empty value and textIn into an empty string.
QVariant lookup(const QVariantMap& row, const QString& field) {
    const auto it = row.constFind(field);
    if (it != row.constEnd()) return *it;
    for (auto i = row.constBegin(); i != row.constEnd(); ++i)
        if (i.key().compare(field, Qt::CaseInsensitive) == 0) return *i;
    return {};
}

QString textIn(const QVariantMap& row, const QString& field) { return lookup(row, field).toString(); }

// Attendance is read from the session word in the marker field, compared exactly, not from the
// presence of grades.
bool sat(const QVariantMap& row, Session session) {
    const exam::SessionFields& f = exam::fieldsOf(session);
    return textIn(row, f.marker) == f.word;
}

int countWhere(const QList<QVariantMap>& rows, const std::function<bool(const QVariantMap&)>& take) {
    return int(std::count_if(rows.begin(), rows.end(), take));
}

// Passed by the session average, and by the combined average below it.
int passedByExamination(const QList<QVariantMap>& exams, Session session) {
    // Goes by the session's average field alone; the marker tested by sat() plays no part in this
    // count.
    const exam::SessionFields& f = exam::fieldsOf(session);
    return countWhere(exams, [&](const QVariantMap& r) { return exam::reaches(valueIn(r, f.average)); });
}
int passedByAdmission(const QList<QVariantMap>& exams, Session session) {
    const exam::SessionFields& f = exam::fieldsOf(session);
    // The two conditions keep this count apart from passedByExamination, so no pupil is counted
    // twice: an average of 4.6 with a combined 5.2 counts here, an average of 5 only there.
    return countWhere(exams, [&](const QVariantMap& r) {
        return exam::below(valueIn(r, f.average)) && exam::reaches(valueIn(r, f.combined));
    });
}

// Both values are those of May, whatever has been entered for June.
bool isJuneCandidate(const QVariantMap& r) {
    const exam::SessionFields& may = exam::fieldsOf(Session::May);
    return exam::isJuneCandidate(valueIn(r, may.average), valueIn(r, may.combined));
}

Attendance mayAttendance(int fifthYearPupils, const QList<QVariantMap>& exams) {
    return {fifthYearPupils, countWhere(exams, [](const QVariantMap& r) { return sat(r, Session::May); })};
}
}  // namespace

Value valueIn(const QVariantMap& row, const QString& field) {
    const QVariant v = lookup(row, field);
    // Empty must stay distinct from 0: a zero would fall in the lowest band and rank as a real
    // average. Text that is not a number ends up empty too.
    if (!v.isValid() || v.isNull()) return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok) return std::nullopt;
    return d;
}

// The bands overlap: kPassed is kGood and kMiddle together, so 7.5 lies in both kPassed and kGood.
// Lower limits are included and upper ones excluded, which puts exactly 7 in kGood and not in
// kMiddle.
bool inBand(Band band, const Value& v) {
    using exam::below;
    using exam::reaches;
    const double pass = exam::kPassMark, good = kGoodMark, weak = kWeakMark;
    switch (band) {
        case kPassed:
            return reaches(v, pass);
        case kGood:
            return reaches(v, good);
        case kMiddle:
            return reaches(v, pass) && below(v, good);
        case kWeak:
            return reaches(v, weak) && below(v, pass);
        case kLow:
            return below(v, weak);
    }
    return false;
}

// Each value is tested against every band, so the counts need not add up to the number of values.
// For 7.5, 4 and an empty value the result is 1, 1, 0, 1, 0.
BandCounts bandCounts(const QList<Value>& values) {
    BandCounts counts{};
    for (const Value& v : values)
        for (int b = 0; b < kBands; ++b)
            if (inBand(Band(b), v)) ++counts[size_t(b)];
    return counts;
}

// One entry per row, in row order; rows without the field contribute an empty value, which no band
// counts.
QList<Value> valuesOf(const QList<QVariantMap>& rows, const QString& field) {
    QList<Value> out;
    out.reserve(rows.size());
    for (const QVariantMap& r : rows) out.append(valueIn(r, field));
    return out;
}

std::optional<qint64> percentHundredths(int count, int base) {
    // Tested before the base, so 0 over 0 gives 0 rather than no value.
    if (count == 0) return 0;
    if (base == 0) return std::nullopt;
    // count x 10000 / base, rounded half away from zero, in integers.
    const qint64 num = qint64(count) * 10000;
    // Signs are taken off first because integer division truncates towards zero; adding half the
    // divisor then rounds correctly, and the sign is put back at the end. For 1 out of 32: n =
    // 10000, (20000 + 32) / 64 = 313, that is 3.13 for an exact 3.125.
    const qint64 den = base;
    const bool negative = (num < 0) != (den < 0);
    const qint64 n = num < 0 ? -num : num, d = den < 0 ? -den : den;
    // d is not 0: a base of 0 returned above.
    // cppcheck-suppress zerodivcond
    const qint64 q = (2 * n + d) / (2 * d);
    return negative ? -q : q;
}

namespace {
QString hundredthsText(qint64 h) { return core::formatAverage(double(h) / 100); }
}  // namespace

QString percentText(int count, int base) {
    const std::optional<qint64> h = percentHundredths(count, base);
    return h ? hundredthsText(*h) : QStringLiteral("/");
}

// Adds the ratios after rounding, so the total matches the two cells printed beside it. Twice 1
// out of 3 gives 3333 + 3333 = 6666, or 66.66, where 2 out of 3 in one step would give 66.67.
QString percentSumText(int count1, int base1, int count2, int base2) {
    const std::optional<qint64> h1 = percentHundredths(count1, base1), h2 = percentHundredths(count2, base2);
    return h1 && h2 ? hundredthsText(*h1 + *h2) : QStringLiteral("/");
}

QString sessionCaption(Session session, const QString& examinationYear) {
    return (session == Session::May ? QStringLiteral("مــاي ") : QStringLiteral("جــوان ")) + examinationYear;
}

SessionResults sessionResults(Session session, int fifthYearPupils, const QList<QVariantMap>& exams) {
    const exam::SessionFields& f = exam::fieldsOf(session);
    SessionResults out;
    for (int i = 0; i < exams.size(); ++i)
        if (sat(exams[i], session)) out.rows.append(i);
    // Descending, an empty value after every number.
    const auto higher = [](const Value& a, const Value& b) -> int {
        // The result is positive when a ranks higher, negative when b does. Two empty values tie,
        // so the next key decides between them.
        if (!a || !b) return a ? 1 : (b ? -1 : 0);
        // Averages that differ only by binary rounding count as equal; otherwise an invisible
        // difference would override the combined average and the names.
        if (std::abs(*a - *b) <= exam::kTolerance) return 0;
        return *a > *b ? 1 : -1;
    };
    // Only the indexes move; the rows stay where they are. Being stable, the sort leaves pupils
    // who are equal on all four keys in the order of the examination rows.
    std::stable_sort(out.rows.begin(), out.rows.end(), [&](int i, int j) {
        const QVariantMap &a = exams[i], &b = exams[j];
        if (const int c = higher(valueIn(a, f.average), valueIn(b, f.average))) return c > 0;
        if (const int c = higher(valueIn(a, f.combined), valueIn(b, f.combined))) return c > 0;
        const QString na = textIn(a, QStringLiteral("nom")), nb = textIn(b, QStringLiteral("nom"));
        if (na != nb) return na < nb;
        return textIn(a, QStringLiteral("prenom")) < textIn(b, QStringLiteral("prenom"));
    });
    // June has no separate register, so its registered are the rows just collected.
    out.registered = session == Session::May ? fifthYearPupils : int(out.rows.size());
    // Both counts run over all rows of the year, not just the ranked ones in out.rows.
    out.byExamination = passedByExamination(exams, session);
    out.byAdmission = passedByAdmission(exams, session);
    return out;
}

GeneralFollowUp generalFollowUp(int fifthYearPupils, const QList<QVariantMap>& summaries,
                                const QList<QVariantMap>& exams) {
    GeneralFollowUp out;
    out.may = mayAttendance(fifthYearPupils, exams);
    QList<QVariantMap> juneCandidates;
    // Whole rows are kept, since their annual average is banded further down.
    for (const QVariantMap& r : exams)
        if (isJuneCandidate(r)) juneCandidates.append(r);
    // Sent to June whether or not June grades were entered since: the
    // difference is the June session's absent.
    out.june = {int(juneCandidates.size()),
                countWhere(exams, [](const QVariantMap& r) { return sat(r, Session::June); })};
    // The annual averages of May come from the yearly summaries, those of June from the moy_g
    // field of the candidates' examination rows. The certificate bands of both sessions run over
    // all examination rows, where an empty average adds nothing.
    out.mayAnnual = bandCounts(valuesOf(summaries, kMoyG));
    out.mayCertificate = bandCounts(valuesOf(exams, exam::fieldsOf(Session::May).average));
    out.juneAnnual = bandCounts(valuesOf(juneCandidates, kMoyG));
    out.juneCertificate = bandCounts(valuesOf(exams, exam::fieldsOf(Session::June).average));
    out.a = passedByExamination(exams, Session::May);
    out.b = passedByAdmission(exams, Session::May);
    out.c = passedByExamination(exams, Session::June);
    out.d = passedByAdmission(exams, Session::June);
    return out;
}

// Field names are built from the prefix: "math" reads math_t1 to math_t3 and math_tmoy from the
// summaries, and math_m from the examination rows. A prefix matching no field raises no error; it
// yields zero in every band.
SubjectFollowUp subjectFollowUp(const QString& prefix, int fifthYearPupils,
                                const QList<QVariantMap>& summaries, const QList<QVariantMap>& exams) {
    SubjectFollowUp out;
    out.may = mayAttendance(fifthYearPupils, exams);
    out.t1 = bandCounts(valuesOf(summaries, prefix + QStringLiteral("_t1")));
    out.t2 = bandCounts(valuesOf(summaries, prefix + QStringLiteral("_t2")));
    out.t3 = bandCounts(valuesOf(summaries, prefix + QStringLiteral("_t3")));
    out.annual = bandCounts(valuesOf(summaries, prefix + QStringLiteral("_tmoy")));
    out.certificate = bandCounts(valuesOf(exams, prefix + QStringLiteral("_m")));
    // Taken from the bands, so the final standing cannot disagree with the band tables.
    out.annualPassed = out.annual[kPassed];
    out.certificatePassed = out.certificate[kPassed];
    return out;
}

}  // namespace school::results

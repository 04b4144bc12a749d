/*
 * Decides who passes the examination and in what order the admitted pupils are listed, working on
 * plain values without touching the store. Averages feed decide, which judges one session, and
 * rowDecision applies it to May and then to June. The admitted list tests the averages directly
 * through reaches and below, which share one tolerance, so a present average satisfies exactly one
 * of the two and an empty one neither.
 */
#include "exam/exam_rules.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace school::exam {

const SessionFields& fieldsOf(Session session) {
    // Built at the first call and kept, so the returned references stay valid. The strings follow
    // the field order of SessionFields.
    static const SessionFields may{kMayWord,
                                   QStringLiteral("session_m"),
                                   QStringLiteral("arabe_m"),
                                   QStringLiteral("math_m"),
                                   QStringLiteral("fran_m"),
                                   QStringLiteral("moy_m"),
                                   QStringLiteral("moy_a_m")};
    static const SessionFields june{kJuneWord,
                                    QStringLiteral("session_j"),
                                    QStringLiteral("arabe_j"),
                                    QStringLiteral("math_j"),
                                    QStringLiteral("fran_j"),
                                    QStringLiteral("moy_j"),
                                    QStringLiteral("moy_a_j")};
    return session == Session::May ? may : june;
}

QString examinationKey(const QString& pupilCode, const QString& examinationYear) {
    return pupilCode + examinationYear;
}

bool reaches(const Value& v, double threshold) { return v && *v >= threshold - kTolerance; }

bool below(const Value& v, double threshold) { return v && *v < threshold - kTolerance; }

// Example: Arabic 7, mathematics 4 and foreign language 6 give (14 + 8 + 6) / 5 = 5.6.
Value sessionAverage(const Value& arabic, const Value& math, const Value& foreign) {
    // The mean of five parts taken on their decimals: Arabic and mathematics count twice.
    return grades::mean({arabic, arabic, math, math, foreign});
}

Value combinedAverage(const Value& annual, const Value& session) { return grades::mean({annual, session}); }

Decision decide(Session session, const Value& sessionAvg, const Value& combined) {
    // The session average comes first: once it passes, it is the admission average even if the
    // combined one is higher. With 4.5 and a combined 5.2, the pupil passes with 5.2.
    if (reaches(sessionAvg)) return {Decision::Kind::ByExamination, sessionAvg, kPassedWord};
    if (reaches(combined)) return {Decision::Kind::ByCombined, combined, kPassedWord};
    if (session == Session::June) return {Decision::Kind::Failed, std::nullopt, kFailedWord};
    return {};
}

Decision rowDecision(const RowAverages& row) {
    const Decision may = decide(Session::May, row.may, row.mayCombined);
    if (may.kind != Decision::Kind::Undecided) return may;
    // The test is on the June average itself, so a June session without an average leaves the row
    // undecided, not failed.
    if (row.june) return decide(Session::June, row.june, row.juneCombined);
    return {};
}

bool isJuneCandidate(const Value& mayAverage, const Value& mayCombined) {
    // A pupil with May 4 and no annual average has an empty combined average, and so is not
    // selected.
    return below(mayAverage) && below(mayCombined);
}

AdmittedList admittedList(const QList<Standing>& rows) {
    // One group of the list: which rows it takes, and the average it sorts them by.
    struct Group {
        std::function<bool(const Standing&)> takes;
        std::function<Value(const Standing&)> by;
    };
    const Group groups[] = {
        {[](const Standing& s) { return reaches(s.moyM); }, [](const Standing& s) { return s.moyM; }},
        {[](const Standing& s) { return below(s.moyM) && reaches(s.moyAM); },
         [](const Standing& s) { return s.moyAM; }},
        {[](const Standing& s) { return reaches(s.moyJ); }, [](const Standing& s) { return s.moyJ; }},
        {[](const Standing& s) { return below(s.moyJ) && reaches(s.moyAJ); },
         [](const Standing& s) { return s.moyAJ; }},
    };
    AdmittedList out;
    QList<bool> listed(rows.size(), false);
    for (size_t g = 0; g < std::size(groups); ++g) {
        QList<int> group;
        for (int i = 0; i < rows.size(); ++i)
            if (!listed[i] && groups[g].takes(rows[i])) group.append(i);
        const auto& by = groups[g].by;
        std::stable_sort(group.begin(), group.end(), [&](int a, int b) {
            // Both values are present, because each group's test requires the very average it
            // sorts by to reach the pass mark.
            const double va = *by(rows[a]), vb = *by(rows[b]);
            // Averages within the tolerance count as a tie and go to the names; otherwise rounding
            // noise would decide the order. Full namesakes keep their row order.
            if (std::abs(va - vb) > kTolerance) return va > vb;
            if (rows[a].nom != rows[b].nom) return rows[a].nom < rows[b].nom;
            return rows[a].prenom < rows[b].prenom;
        });
        // A row with May 6 and June 5.5 is marked by the first group, so the June group passes
        // over it.
        for (int i : group) listed[i] = true;
        out.rows.append(group);
        out.counts[g] = int(group.size());
    }
    return out;
}

}  // namespace school::exam

// End-of-cycle examination: the session and combined averages, the decision of
// a save, the June candidates and the admitted list's order; the exam book's
// saves of both sessions and the rebuild of the admitted table.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/format.h"
#include "core/tables.h"
#include "exam/exam_book.h"
#include "exam/exam_rules.h"
#include "store/store.h"

namespace {

using school::exam::Decision;
using school::exam::Session;
using school::exam::Value;
const Value E = std::nullopt;  // an empty operand

QString u(const char* text) { return QString::fromUtf8(text); }

std::string shown(const Value& v) {
    return v ? core::formatAverage(*v).toStdString() : std::string("(empty)");
}

TEST(ExamAverages, SessionAverageWeighsArabicAndMathematicsTwice) {
    const struct {
        Value arabic, math, foreign;
        const char* expected;
    } cases[] = {
        {6, 4, 5, "5"},       {4, 4, 4, "4"},       {3, 3, 4, "3.2"},     {5, 5, 5, "5"},
        {2, 2, 2, "2"},       {10, 10, 10, "10"},   {0, 0, 0, "0"},       {7.5, 6.25, 9, "7.3"},
        {E, 5, 5, "(empty)"}, {5, E, 5, "(empty)"}, {5, 5, E, "(empty)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shown(school::exam::sessionAverage(c.arabic, c.math, c.foreign)), c.expected)
            << shown(c.arabic) << " " << shown(c.math) << " " << shown(c.foreign);
}

TEST(ExamAverages, AnAverageThatIsExactlyFiveIsFiveNotAHairBelow) {
    // In binary floating point (2 x 4.1 + 2 x 4.3 + 8.2) / 5 comes out as 4.999999999999999.
    const Value v = school::exam::sessionAverage(4.1, 4.3, 8.2);
    ASSERT_TRUE(v);
    EXPECT_TRUE(school::exam::reaches(v));
    EXPECT_FALSE(school::exam::below(v));
    // And a comparison with a value a hair off 5 is exact in decimal terms.
    const double hair = (2 * 4.1 + 2 * 4.3 + 8.2) / 5;
    EXPECT_LT(hair, 5.0);
    EXPECT_TRUE(school::exam::reaches(hair));
    EXPECT_FALSE(school::exam::below(hair));
    EXPECT_FALSE(school::exam::reaches(4.99));
    EXPECT_TRUE(school::exam::below(4.99));
}

TEST(ExamAverages, CombinedAverageIsTheMeanWithTheAnnualAverage) {
    const struct {
        Value annual, session;
        const char* expected;
    } cases[] = {
        {6.5, 4, "5.25"}, {5.5, 3.2, "4.35"}, {5.5, 2, "3.75"},
        {4.9, 5.1, "5"},  {E, 4, "(empty)"},  {6, E, "(empty)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shown(school::exam::combinedAverage(c.annual, c.session)), c.expected)
            << shown(c.annual) << " " << shown(c.session);
}

TEST(ExamDecision, PassFromFiveBySessionThenByCombinedAverage) {
    const char* passed = "ناجح";
    const char* failed = "راسب";
    const struct {
        Session session;
        Value average, combined;
        Decision::Kind kind;
        const char* admission;
        const char* observation;
    } cases[] = {
        {Session::May, 5, 4, Decision::Kind::ByExamination, "5", passed},
        {Session::May, 4, 5.25, Decision::Kind::ByCombined, "5.25", passed},
        {Session::May, 4.99, 5, Decision::Kind::ByCombined, "5", passed},
        {Session::May, 3.2, 4.35, Decision::Kind::Undecided, "(empty)", ""},
        {Session::May, 4, E, Decision::Kind::Undecided, "(empty)", ""},
        {Session::May, 5, E, Decision::Kind::ByExamination, "5", passed},
        {Session::June, 5, 5.25, Decision::Kind::ByExamination, "5", passed},
        {Session::June, 4, 5, Decision::Kind::ByCombined, "5", passed},
        {Session::June, 2, 3.75, Decision::Kind::Failed, "(empty)", failed},
        // An empty combined average counts as below 5.
        {Session::June, 2, E, Decision::Kind::Failed, "(empty)", failed},
    };
    for (const auto& c : cases) {
        const Decision d = school::exam::decide(c.session, c.average, c.combined);
        const std::string what = shown(c.average) + " " + shown(c.combined);
        EXPECT_EQ(d.kind, c.kind) << what;
        EXPECT_EQ(shown(d.admission), c.admission) << what;
        EXPECT_EQ(d.observation, u(c.observation)) << what;
    }
}

TEST(ExamDecision, JuneTakesOnlyRowsWithBothMayAveragesPresentAndBelowFive) {
    const struct {
        Value may, combined;
        bool candidate;
    } cases[] = {
        {3.2, 4.35, true}, {4.99, 4.99, true}, {5, 4, false}, {4, 5, false},
        {4, E, false},     {E, 4, false},      {E, E, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(school::exam::isJuneCandidate(c.may, c.combined), c.candidate)
            << shown(c.may) << " " << shown(c.combined);
}

TEST(AdmittedList, FourGroupsInOrderEachByItsAverageDescending) {
    using school::exam::Standing;
    const QList<Standing> rows{
        {4, 4.8, 5, 5.1, u("ج"), u("ا")},   // 0: June by examination
        {6.1, 6, E, E, u("ب"), u("ا")},     // 1: May by examination
        {4.5, 5.5, E, E, u("د"), u("ا")},   // 2: May by combined average
        {3, 3.5, 2, 3.75, u("ه"), u("ا")},  // 3: failed in June
        {7.2, 7, E, E, u("ي"), u("ا")},     // 4: May by examination
        {4, 4.5, 4, 5.2, u("و"), u("ا")},   // 5: June by combined average
        {4, E, E, E, u("ز"), u("ا")},       // 6: undecided, no annual average
        {6.1, 6.5, E, E, u("ا"), u("ب")},   // 7: equal with 1: by surname
        {E, E, E, E, u("ح"), u("ا")},       // 8: nothing saved
    };
    const school::exam::AdmittedList list = school::exam::admittedList(rows);
    EXPECT_EQ(list.rows, (QList<int>{4, 7, 1, 2, 0, 5}));
    EXPECT_EQ(list.counts, (std::array<int, 4>{3, 1, 1, 1}));
    EXPECT_EQ(school::exam::admittedList({}).rows, QList<int>{});
}

TEST(AdmittedList, APupilIsListedOnceEvenWhenTwoGroupsWouldTakeHim) {
    using school::exam::Standing;
    // A May grade corrected upwards after a June save.
    const QList<Standing> rows{{5.5, 5.2, 6, 5.8, u("ا"), u("ا")}, {4, 4, 5, 4.5, u("ب"), u("ب")}};
    const school::exam::AdmittedList list = school::exam::admittedList(rows);
    EXPECT_EQ(list.rows, (QList<int>{0, 1}));
    EXPECT_EQ(list.counts, (std::array<int, 4>{1, 0, 1, 0}));
}

}  // namespace

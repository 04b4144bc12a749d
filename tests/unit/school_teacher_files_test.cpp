// The teacher files: what the grading sheet's boxed marks show for the marks
// and steps as they are typed (compared as texts, as the sheet always has).
#include <gtest/gtest.h>

#include "teachers/fiche_ens.h"

namespace {

using namespace school;

TEST(GradingSheet, InspectionMarkComparedAsTextAgainstTen) {
    const QDate date(2010, 5, 2);
    const struct {
        const char* mark;
        const char* shown;
        const char* dateShown;
    } cases[] = {
        {"9.5", "9.5", "2010/05/02"},  // '9' sorts after '1': not below "10"
        {"", "- -", "/"},
        {"10", "10", "2010/05/02"},
        {"15.5", "15.5", "2010/05/02"},
        {"09", "- -", "/"},
        {"1", "- -", "/"},  // a prefix of "10" sorts before it
        {"05.5", "- -", "/"},
    };
    for (const auto& c : cases) {
        const GradingMarks m =
            gradingMarks(QString::fromUtf8(c.mark), date, QStringLiteral("05"), QDate(2011, 1, 1));
        EXPECT_EQ(m.mark, QString::fromUtf8(c.shown)) << c.mark;
        EXPECT_EQ(m.markDate, QString::fromUtf8(c.dateShown)) << c.mark;
    }
}

TEST(GradingSheet, StepComparedAsTextAgainstZeroOne) {
    const QDate date(2011, 9, 1);
    const struct {
        const char* step;
        const char* shown;
        const char* dateShown;
    } cases[] = {
        {"00", "/", "/"},           {"", "/", "/"},           {"0", "/", "/"}, {"01", "01", "2011/09/01"},
        {"12", "12", "2011/09/01"}, {"5", "5", "2011/09/01"},
    };
    for (const auto& c : cases) {
        const GradingMarks m = gradingMarks(QStringLiteral("12"), QDate(), QString::fromUtf8(c.step), date);
        EXPECT_EQ(m.step, QString::fromUtf8(c.shown)) << c.step;
        EXPECT_EQ(m.stepDate, QString::fromUtf8(c.dateShown)) << c.step;
    }
}

}  // namespace

/*
 * Derives the school year's text and the statistics' birth years from a calendar date, both
 * turning over after the same closing month.
 */
#include "core/school_year.h"

namespace school {

namespace {
constexpr int kLastMonthOfYear = 8;  // August closes a school year
constexpr int kBirthYearColumns = 11;
constexpr int kYoungestAge = 5;
}  // namespace

SchoolYear schoolYearOn(const QDate& today) {
    SchoolYear s;
    s.year = today.year();
    s.month = today.month();
    // September 2011 gives later = 2012 and "2012/2011"; August 2011 still gives "2011/2010".
    const int later = s.month > kLastMonthOfYear ? s.year + 1 : s.year;
    s.text = QString::number(later) + QLatin1Char('/') + QString::number(later - 1);
    return s;
}

QList<int> birthYearColumns(int year, int month) {
    // March 2012 belongs to the year started in 2011, so the columns run from 2006 down to 1996.
    const int started = month > kLastMonthOfYear ? year : year - 1;
    QList<int> out;
    for (int k = 0; k < kBirthYearColumns; ++k) out << started - kYoungestAge - k;
    return out;
}

}  // namespace school

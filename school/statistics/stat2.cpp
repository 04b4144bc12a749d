/*
 * Supplies the repeaters' wording and hands the birth years and counts unchanged to levelAgeTable,
 * so the caller must already have counted repeating pupils only.
 */
#include "statistics/stat2.h"

namespace school::statistics {

report::Document repeaterAgeReport(const SchoolInfo& school, const QList<int>& birthYears,
                                   const std::array<AgeColumn, kLevelGroups>& counts) {
    // The group captions are positional: preparatory, years one to five, then the total.
    const AgeTableCaptions captions{
        QStringLiteral("توزيـع التلاميـذ المعيديــن حسب المستــوى الســن و الجنــس "),
        {QStringLiteral("التربيــة التحضيرية"), QStringLiteral("السنــة الأولـى "),
         QStringLiteral("السنــة الثــانية"), QStringLiteral("السنــة الثــالثة"),
         QStringLiteral("السنــة الــرابعة"), QStringLiteral("السنــة الخـامسة"),
         QStringLiteral("المجمـــــوع")},
        QStringLiteral("المجمـوع العام")};
    return levelAgeTable(school, birthYears, counts, captions);
}

}  // namespace school::statistics

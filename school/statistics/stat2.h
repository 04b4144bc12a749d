#pragma once
// Distribution of the repeaters by level, age and sex: the table of stat1 over
// the repeating pupils only.
#include "statistics/stat1.h"

namespace school::statistics {

report::Document repeaterAgeReport(const SchoolInfo& school, const QList<int>& birthYears,
                                   const std::array<AgeColumn, kLevelGroups>& counts);

}  // namespace school::statistics

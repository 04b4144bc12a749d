#pragma once
// Distribution of the pupils by level and sex, with the repeaters and the number
// of classes of each level (A4 landscape).
#include <array>

#include "report/document.h"
#include "statistics/pupil_statistics.h"
#include "statistics/stat_header.h"

namespace school::statistics {

report::Document levelSexReport(const SchoolInfo& school,
                                const std::array<LevelSexCounts, kLevelGroups>& counts);

}  // namespace school::statistics

#pragma once
// The age pyramid (A4 landscape): per birth year the boys' and the girls' bars,
// the oldest year on the left, the value axis on the right, and under the chart
// the table of the same counts.
#include <QList>
#include <array>

#include "report/document.h"
#include "report/template.h"
#include "statistics/pupil_statistics.h"
#include "statistics/stat_header.h"

namespace school::statistics {

// The 22 bars from left to right: per year from the oldest, girls then boys.
report::BarChart pyramidChart(const std::array<YearCounts, kAgeRows>& counts);

report::Document agePyramidReport(const SchoolInfo& school, const QList<int>& birthYears,
                                  const std::array<YearCounts, kAgeRows>& counts);

}  // namespace school::statistics

#pragma once
// Distribution of the pupils by level, age and sex (A4 portrait): eleven rows of
// birth years, the oldest taking the years before it, and the grand total.
#include <QList>
#include <QStringList>
#include <array>

#include "report/document.h"
#include "statistics/pupil_statistics.h"
#include "statistics/stat_header.h"

namespace school::statistics {

// The table's own words: the repeaters' table spells a few of them differently.
struct AgeTableCaptions {
    QString title;
    QStringList groups;  // the six levels, then all levels
    QString grandTotal;
};

// The document itself; `birthYears` are S - 5 ... S - 15.
report::Document levelAgeTable(const SchoolInfo& school, const QList<int>& birthYears,
                               const std::array<AgeColumn, kLevelGroups>& counts,
                               const AgeTableCaptions& captions);

// All pupils.
report::Document levelAgeReport(const SchoolInfo& school, const QList<int>& birthYears,
                                const std::array<AgeColumn, kLevelGroups>& counts);

}  // namespace school::statistics

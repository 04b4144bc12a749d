#pragma once
// The handicapped pupils (A4 portrait), by level and class, with the kind of
// handicap of each.
#include <QList>

#include "report/document.h"
#include "statistics/pupil_statistics.h"
#include "statistics/stat_header.h"

namespace school::statistics {

report::Document handicappedReport(const SchoolInfo& school, const QList<PupilLine>& pupils);

}  // namespace school::statistics

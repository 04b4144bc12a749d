#pragma once
// The pupils receiving the school grant (A4 portrait): every pupil with a social
// category, by level, class and category, and the count of each category.
#include <QList>

#include "report/document.h"
#include "statistics/pupil_statistics.h"
#include "statistics/stat_header.h"

namespace school::statistics {

report::Document schoolGrantReport(const SchoolInfo& school, const QList<PupilLine>& pupils,
                                   const SocialCounts& counts);

}  // namespace school::statistics

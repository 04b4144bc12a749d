#pragma once
// The work-stoppage notice ("إشعـــــار بالتــــوقف عـن العمـــــل", A4
// portrait): the kind of leave ticked by hand, the teacher, and the number of
// days and first day typed in its dialog.
#include <QDate>
#include <QString>

#include "report/document.h"
#include "teachers/paper.h"

namespace school {

report::Document workStoppageNotice(const SchoolPaper& school, const paper::Teacher& teacher,
                                    const QString& days, const QDate& from, const QDate& today);

}  // namespace school

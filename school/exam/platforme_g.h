#pragma once
// The general follow-up summary of the fifth year: attendance of both
// examination sessions, the grade bands of the annual and certificate averages
// of each session, and the final standing by session.
#include <QDate>
#include <QString>

#include "report/document.h"

namespace store {
class Store;
}

namespace school {

struct SchoolPaper;

report::Document generalFollowUpSummary(store::Store& store, const SchoolPaper& school,
                                        const QString& schoolYear, const QString& examinationYear,
                                        const QDate& today);

}  // namespace school

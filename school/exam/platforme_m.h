#pragma once
// The follow-up summary of one core subject (Arabic, mathematics or French):
// the grade bands of its trimester averages through the year, of its annual
// average and of its May examination grade, and the final standing.
#include <QDate>
#include <QString>

#include "report/document.h"

namespace store {
class Store;
}

namespace school {

struct SchoolPaper;

// `prefix` is "arabe", "math" or "fran".
report::Document subjectFollowUpSummary(store::Store& store, const SchoolPaper& school, const QString& prefix,
                                        const QString& schoolYear, const QString& examinationYear,
                                        const QDate& today);

}  // namespace school

#pragma once
// The continuous-assessment statement of the fifth year: one page per pupil,
// the trimester averages of the seven core subjects, their annual averages and
// the continuous-assessment average.
#include <QString>

#include "report/document.h"

namespace store {
class Store;
}

namespace school {

struct SchoolPaper;

report::Document continuousAssessmentStatement(store::Store& store, const SchoolPaper& school,
                                               const QString& schoolYear);

}  // namespace school

#pragma once
// The annual average list of the candidates for the end-of-cycle examination:
// each pupil's three trimester averages and their mean.
#include <QString>

#include "report/document.h"

namespace store {
class Store;
}

namespace school {

struct SchoolPaper;

report::Document annualAverageList(store::Store& store, const SchoolPaper& school, const QString& schoolYear,
                                   const QString& examinationYear);

}  // namespace school

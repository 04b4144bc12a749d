#pragma once
// The list of the pupils admitted to the first year of middle school, in the
// order the admitted list was built, with its counts by session and way.
#include <QDate>
#include <QString>
#include <array>

#include "report/document.h"

namespace store {
class Store;
}

namespace school {

struct SchoolPaper;

// The rows of examen_temp.DB in their stored order (build the admitted list
// first); `counts` are the build's four: May by the examination, May by the
// admission average, June by the examination, June by the admission average.
report::Document admittedList(store::Store& store, const SchoolPaper& school, const QString& schoolYear,
                              const std::array<int, 4>& counts, const QDate& today);

}  // namespace school

#pragma once
// The admission notices: one page per admitted pupil, telling the family that
// the pupil moves up to the first year of middle school and which middle school
// receives him.
#include <QDate>
#include <QString>

#include "report/document.h"

namespace store {
class Store;
}

namespace school {

struct SchoolPaper;

// Notices for the rows of examen_temp.DB in their stored order (build the
// admitted list first).
report::Document admissionNotices(store::Store& store, const SchoolPaper& school, const QString& schoolYear,
                                  const QDate& today);

}  // namespace school

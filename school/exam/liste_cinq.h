#pragma once
// The name list of the fifth-year pupils, sent to the inspector of primary
// education: one line per pupil by surname then first name.
#include <QDate>
#include <QString>

#include "report/document.h"

namespace store {
class Store;
}

namespace school {

struct SchoolPaper;

report::Document fifthYearNameList(store::Store& store, const SchoolPaper& school,
                                   const QString& examinationYear, const QDate& today);

}  // namespace school

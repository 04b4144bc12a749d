#pragma once
// The absence settlement ("تسوية غياب", A4 portrait): the school's letter that
// an absence of the teacher was settled, with or without pay, its details
// written by hand.
#include <QDate>

#include "report/document.h"
#include "teachers/paper.h"

class QWidget;
namespace store {
class Cursor;
}

namespace school {

class App;

report::Document absenceSettlement(const SchoolPaper& school, const paper::Teacher& teacher,
                                   const QDate& today);
void printAbsenceSettlement(App& app, const store::Cursor& teacher, QWidget* parent);

}  // namespace school

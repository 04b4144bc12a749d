#pragma once
// The leave-of-absence permit ("رخصة غياب"): two identical copies side by side
// on a landscape A4 page, the period and the reason written by hand.
#include <QDate>

#include "report/document.h"
#include "teachers/paper.h"

class QWidget;
namespace store {
class Cursor;
}

namespace school {

class App;

report::Document leavePermit(const SchoolPaper& school, const paper::Teacher& teacher, const QDate& today);
void printLeavePermit(App& app, const store::Cursor& teacher, QWidget* parent);

}  // namespace school

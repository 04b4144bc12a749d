#pragma once
// The return-to-work statement ("بيان إستئناف العمل", A4 portrait): the teacher
// took up work again on the day it is printed, at eight in the morning.
#include <QDate>

#include "report/document.h"
#include "teachers/paper.h"

class QWidget;
namespace store {
class Cursor;
}

namespace school {

class App;

report::Document returnToWork(const SchoolPaper& school, const paper::Teacher& teacher, const QDate& today);
void printReturnToWork(App& app, const store::Cursor& teacher, QWidget* parent);

}  // namespace school

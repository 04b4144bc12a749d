#pragma once
// The installation record ("محضر تنصيب", A4 portrait): the head teacher
// installs the teacher named by an appointment decision, dated the day it is
// printed.
#include <QDate>

#include "report/document.h"
#include "teachers/paper.h"

class QWidget;
namespace store {
class Cursor;
}

namespace school {

class App;

report::Document installationRecord(const SchoolPaper& school, const paper::Teacher& teacher,
                                    const QDate& today);
void printInstallationRecord(App& app, const store::Cursor& teacher, QWidget* parent);

}  // namespace school

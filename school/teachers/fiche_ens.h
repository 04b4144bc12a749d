#pragma once
// The teacher files printed for one teacher of the register: the individual
// administrative grading sheet ("بطاقة تنقيط شخصية") and the information card
// (the entry form's "طباعة", in info_ensei).
#include <QDate>
#include <QString>

#include "report/document.h"

class QWidget;
namespace store {
class Cursor;
}

namespace school {

class App;

// What the grading sheet's boxed marks show. The marks are compared as texts,
// character by character, the way the sheet has always done it: a mark below
// "10" (an empty one included) shows "- -" with "/" for its date, so "9.5" is
// printed (it does not compare below "10"); a step below "01" ("00", empty)
// shows "/" for the step and its date.
struct GradingMarks {
    QString mark, markDate, step, stepDate;
};
GradingMarks gradingMarks(const QString& noteIns, const QDate& dateIns, const QString& ech,
                          const QDate& dateEch);

// The sheet for the current row of `teacher` (a cursor on ENSEIGNANT.DB).
report::Document gradingSheet(store::Cursor& ecole, const store::Cursor& teacher, const QString& schoolYear);
void printGradingSheet(App& app, const store::Cursor& teacher, QWidget* parent);

}  // namespace school

#pragma once
// The teachers' index cards ("طباعة الجذاذات"): one card per teacher, three
// across an A4 page, each 63.2 mm wide and 91.8 mm high, with the name boxed
// on top of the teacher's birth, appointment, rank, status, mark, step and
// highest qualification.
#include "report/document.h"
#include "report/template.h"

class QWidget;

namespace school {

class App;

report::Template teacherCardTemplate();
// All the teachers of ENSEIGNANT.DB in key order; nothing when there is none.
void printTeacherCards(App& app, QWidget* parent);

}  // namespace school

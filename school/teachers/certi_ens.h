#pragma once
// The work certificate ("شهادة عمل", A4 portrait). From the teacher register it
// says the teacher works at the school to this day; from the staff register it
// says so too while the teacher is there, and that he worked there until his
// leaving date once he has left.
#include <QDate>

#include "report/document.h"
#include "teachers/paper.h"

class QWidget;
namespace store {
class Cursor;
}

namespace school {

class App;

enum class CertificateFrom { Register, StaffRegister };

report::Document workCertificate(const SchoolPaper& school, const paper::Teacher& teacher,
                                 CertificateFrom from, const QDate& today);

// Previews the certificate of the row under `teacher` (a cursor on ENSEIGNANT.DB
// or on kaid_enseignant.db); does nothing when the cursor has no current row.
void printWorkCertificate(App& app, const store::Cursor& teacher, CertificateFrom from, QWidget* parent);

}  // namespace school

#pragma once
// What the one-page teacher papers share besides the documents' kit
// (core/paper.h, report/form_line.h): the teacher as they print him and the
// header block and signature of the work papers.
#include <QDate>
#include <QString>

#include "core/paper.h"
#include "report/form_line.h"

namespace report {
class Band;
}  // namespace report
namespace store {
class Cursor;
}

namespace school::paper {

// A teacher as the papers print him, from the current row of ENSEIGNANT.DB or
// of the staff register (whose row lacks the language, the account and the
// appointment decision: those stay empty).
struct Teacher {
    QString nom, prenom, lieuNais, jujement, cadre, etat, langue, ccp, cle, nDesi;
    QDate dateNais, dateEntree, dateSortie, dateDesi;
};
Teacher teacherOf(const store::Cursor& row);

// The header block of the work certificate, the installation record, the
// return-to-work statement and the work-stoppage notice: the state lines, the
// directorate's column on the right and the school's on the left, then the
// number line ": رقم" with `number` (and, with `numberDots`, a dotted space
// after it). Returns the y under the number line.
double headerBlock(report::Band& band, double width, const SchoolPaper& school, const QString& number,
                   bool numberDots = false);

// The dated place line with the signature caption under it, centred on `centre`
// in a column `width` mm wide.
void signature(report::Band& band, double y, double centre, const QString& datedPlace, const QString& who,
               double pt = 13, double width = 90);

}  // namespace school::paper

#pragma once
// What the pupil documents share: the pupil as they print him and the level
// names written on paper; the school, the dates and the form lines come from
// the documents' kit (core/paper.h, report/form_line.h).
#include <QDate>
#include <QList>
#include <QString>

#include "core/paper.h"
#include "report/form_line.h"

namespace store {
class Cursor;
}

namespace school {

// One pupil row (ELEVE.DB, or the same fields of kaid.db) as the documents read it.
struct PupilPaper {
    QString code, nom, prenom, lieuNais, pere, mere, niveau, codeNiveau, sexe, annee;
    QDate dateNais, dateEntree;
};
// The current row of `pupils`.
PupilPaper pupilPaper(const store::Cursor& pupils);

// The level name printed for a level code on the pupil documents ("السنة الثانية
// ابتدائي" for "3"); empty for a blank or unknown code. These are spelt without
// the hamza and the double blank of the class names.
QString documentLevelName(const QString& levelCode);
// The enrolment register's spelling of the same names, with the hamza
// ("السنة الثانية إبتدائي" for "3"); the certificate it prints keeps it.
QString registerLevelName(const QString& levelCode);

// Lines of captions and values, laid from the right by the documents' form-line
// builder.
using report::addCentredRun;
using report::addRun;
using report::Piece;
using report::textWidthMm;

}  // namespace school

#pragma once
// What the pupil documents share: the school and the pupil as they print them,
// the level names written on paper, the dated place lines, and the small
// form-line helpers they lay their lines with.
#include <QDate>
#include <QList>
#include <QString>

#include "report/form_line.h"

namespace store {
class Cursor;
}

namespace school {

// The school's identity, from the first row of ECOLE.DB (all empty when there
// is none yet).
struct SchoolPaper {
    QString code, wilaya, daira, commune, lieu, departement, nom, cem, directeur;
};
// `ecole` stands on the settings row, or is empty.
SchoolPaper schoolPaper(const store::Cursor& ecole);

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

// Dates on paper: "yyyy/mm/dd".
QString paperDate(const QDate& date);
// The dated place line above the head teacher's signature: "yyyy/mm/dd", " : ",
// the place, "  في". Painted with a left-to-right base it reads, from the right,
// the place, "في", the colon and the date.
QString datedLine(const QDate& today, const QString& lieu);
// The letters' and the medical request's variant: the date, two blanks, the
// place, "  في".
QString datedLineTwoBlanks(const QDate& today, const QString& lieu);

// Lines of captions and values, laid from the right by the documents' form-line
// builder.
using report::addCentredRun;
using report::addRun;
using report::Piece;
using report::textWidthMm;

}  // namespace school

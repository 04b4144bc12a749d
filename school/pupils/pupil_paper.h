#pragma once
// What the pupil documents share: the school and the pupil as they print them,
// the level names written on paper, the dated place lines, and the small
// layout helpers that lay a line of captions and values from the right.
#include <QDate>
#include <QList>
#include <QString>

namespace report {
class Band;
struct Item;
}  // namespace report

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

// Width of a text in millimetres in the documents' face.
double textWidthMm(const QString& text, double pt, bool bold);

// A piece of a line laid from the right: its text, size and weight; `minMm`
// keeps room for a value that may be short or empty.
struct Piece {
    QString text;
    double pt = 14;
    bool bold = false;
    double minMm = 0;
};
// Lays the pieces right to left from `right` (1.5 mm apart), every one on its
// own item, and returns the left edge of the last. `copy` marks the items for
// one copy of a side-by-side page (-1: every copy).
double addRun(report::Band& band, double right, double y, double height, const QList<Piece>& pieces,
              int copy = -1);
// The same run centred on `centre`.
void addCentredRun(report::Band& band, double centre, double y, double height, const QList<Piece>& pieces,
                   int copy = -1);

}  // namespace school

#pragma once
// Building blocks shared by the one-page teacher papers: the facts they print
// (the school's and the teacher's), lines of captions and values set from the
// right, each value standing on a dotted line, and the official header block.
#include <QDate>
#include <QString>

namespace report {
class Band;
struct Item;
}  // namespace report
namespace store {
class Cursor;
}

namespace school::paper {

// The school's identity as the papers print it (the first ECOLE.DB row).
struct School {
    QString wilaya, departement, nom, lieu, commune;
};
School schoolOf(store::Cursor& ecole);

// A teacher as the papers print him, from the current row of ENSEIGNANT.DB or
// of the staff register (whose row lacks the language, the account and the
// appointment decision: those stay empty).
struct Teacher {
    QString nom, prenom, lieuNais, jujement, cadre, etat, langue, ccp, cle, nDesi;
    QDate dateNais, dateEntree, dateSortie, dateDesi;
};
Teacher teacherOf(const store::Cursor& row);

// Width in millimetres of a text in the documents' face.
double textWidthMm(const QString& text, double pt, bool bold = false);

// A text item in `rect`, its size lowered as far as needed (down to 7 points)
// for the whole text to fit the width, so a long name never runs over its
// neighbours; a text still too wide then wraps within its box.
report::Item& fittedText(report::Band& band, const QRectF& rect, const QString& text, double pt,
                         bool bold = false);

// One line of a paper, filled from `right` leftwards down to `left`.
class Line {
public:
    Line(report::Band& band, double y, double right, double height, double pt, double left = 0);

    // A caption as wide as it reads, bold unless told.
    report::Item& caption(const QString& text, bool bold = true);
    // A value on a dotted line `width` mm wide (0: down to the line's left end),
    // at least as wide as its text when there is room.
    report::Item& value(const QString& text, double width = 0);
    // A dotted line for handwriting (0: down to the line's left end).
    void dots(double width = 0);
    void skip(double mm) { x_ -= mm; }
    double x() const { return x_; }

private:
    report::Band& band_;
    double y_;
    double x_;
    double left_;
    double height_;
    double pt_;
};

// The two centred state lines of most papers (returns the height they take).
double stateLines(report::Band& band, double y, double width, const QString& republic,
                  const QString& ministry);

// The header block of the work certificate, the installation record, the
// return-to-work statement and the work-stoppage notice: the state lines, the
// directorate's column on the right and the school's on the left, then the
// number line ": رقم" with `number` (and, with `numberDots`, a dotted space
// after it). Returns the y under the number line.
double headerBlock(report::Band& band, double width, const School& school, const QString& number,
                   bool numberDots = false);

// The dated place line with the signature caption under it, centred on `centre`
// in a column `width` mm wide.
void signature(report::Band& band, double y, double centre, const QString& datedPlace, const QString& who,
               double pt = 13, double width = 90);

}  // namespace school::paper

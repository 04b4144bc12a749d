#pragma once
// What every Morendil document prints of the school and of the state: the school
// as printed (read from the settings row), dates and the dated place lines above
// the head teacher's signature, and the state's heading at the top of a page.
// Lines of captions and values are laid by the report engine's form-line
// builder (report/form_line.h).
#include <QDate>
#include <QString>

namespace report {
class Band;
}
namespace store {
class Cursor;
}

namespace school {

// The school's identity, from the first row of ECOLE.DB (all empty while the
// school is not entered yet).
struct SchoolPaper {
    QString code, wilaya, daira, commune, lieu, departement, nom, cem, directeur;
};
SchoolPaper schoolPaper(store::Cursor& ecole);

// A date on paper: "yyyy/mm/dd" (empty for no date).
QString paperDate(const QDate& date);
// The dated place line: "yyyy/mm/dd", " : ", the place, "  في". Painted with a
// left-to-right base it reads, from the right, the place, "في", the colon and
// the date.
QString datedLine(const QDate& today, const QString& lieu);
// The letters' and the medical request's variant: the date, two blanks, the
// place, "  في".
QString datedLineTwoBlanks(const QDate& today, const QString& lieu);
// The statistics' variant: the date, a blank, the place, " في".
QString datedLineOneBlank(const QDate& today, const QString& lieu);
// The place first: the place, " في : " and the date (the results lists, the
// admission papers and the general follow-up summary).
QString placeInDateLine(const QString& lieu, const QDate& today);

// The republic and the ministry as most documents spell them.
QString republicLine();
QString ministryLine();

// Sizes of the state heading: the republic's line, then the ministry's.
struct HeadingSize {
    double pt = 14;
    double ministryPt = 13;
    double height = 8;  // mm
    double ministryHeight = 7;
};

// The republic and the ministry, bold and centred across `width` from `y`, each
// in the spelling the document gives. Returns the height it took.
double stateHeading(report::Band& band, double y, double width, const HeadingSize& size = {},
                    const QString& republic = republicLine(), const QString& ministry = ministryLine());

}  // namespace school

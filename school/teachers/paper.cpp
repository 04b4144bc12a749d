/*
 * Turns a register row into the plain values the teacher papers print, and draws the blocks that
 * open and close such a page. teacherOf copies the current row into a struct, so the drawing code
 * needs no cursor. headerBlock returns the height at which the body starts, and signature is given
 * the height its caller has reached.
 */
#include "teachers/paper.h"

#include "report/template.h"
#include "store/store.h"

namespace school::paper {

namespace {
// Looks the column up in the row's own table definition, ignoring case, so one reader can serve
// tables with different columns.
bool hasField(const store::Cursor& row, const char* name) {
    const QString wanted = QString::fromLatin1(name);
    for (const store::FieldDef& f : row.def().fields)
        if (f.name.compare(wanted, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// A column the table lacks reads as an empty string instead of being asked of the cursor.
QString textOf(const store::Cursor& row, const char* name) {
    return hasField(row, name) ? row.text(QString::fromLatin1(name)) : QString();
}

// The same guard for dates: a missing column gives a null QDate.
QDate dateOf(const store::Cursor& row, const char* name) {
    return hasField(row, name) ? row.date(QString::fromLatin1(name)) : QDate();
}
}  // namespace

// Reads whatever row the cursor stands on and does not test that there is one; the print functions
// check that before calling.
Teacher teacherOf(const store::Cursor& row) {
    Teacher t;
    t.nom = textOf(row, "Nom");
    t.prenom = textOf(row, "Prenom");
    t.lieuNais = textOf(row, "Lieu_nais");
    t.jujement = textOf(row, "Jujement");
    t.cadre = textOf(row, "Cadre");
    t.etat = textOf(row, "Etat");
    t.langue = textOf(row, "Langue");
    t.ccp = textOf(row, "Ccp");
    t.cle = textOf(row, "Cle");
    t.nDesi = textOf(row, "N_desi");
    t.dateNais = dateOf(row, "Date_nais");
    t.dateEntree = dateOf(row, "Date_entree");
    t.dateSortie = dateOf(row, "Date_sortie");
    t.dateDesi = dateOf(row, "Date_desi");
    return t;
}

double headerBlock(report::Band& band, double width, const SchoolPaper& school, const QString& number,
                   bool numberDots) {
    stateHeading(band, 0, width);
    // Two columns of 47 % leave a gap of 6 % between them: on a width of 190 mm, 89.3 mm each and
    // 11.4 mm free.
    const double column = width * 0.47;
    const double pt = 12.5;
    const QString right[] = {QStringLiteral("مديريــة التربيــة  لولايــة ") + school.wilaya,
                             QStringLiteral("مفتشيــــــة  التعليـــــم الابتدائـــــي "),
                             QStringLiteral("مقاطعـــــــة ") + school.departement};
    const QString left[] = {QStringLiteral("مدرســــة ") + school.nom, QStringLiteral("بـ ") + school.lieu,
                            QStringLiteral("بلديــــــة ") + school.commune};
    for (int i = 0; i < 3; ++i) {
        // The rows start at 19, 26.5 and 34 mm, so the last ends at 41.5, just above the number
        // line at 43.
        const double y = 19 + i * 7.5;
        // 7.5 mm: room for two lines at the smallest size, for the longest names.
        band.text({width - column, y, column, 7.5}, right[i]).font(pt).bold();
        band.text({0, y, column, 7.5}, left[i]).font(pt).bold();
    }
    report::FormLine line(band, 43, width, 7, pt);
    line.caption(QStringLiteral(": رقم"));
    line.skip(1);
    line.caption(number, false);
    if (numberDots) line.dots(25);
    // The number line ends at 43 + 7 = 50; 2 mm more keep the body clear of it. This must follow
    // any change to the heights above.
    return 52;
}

void signature(report::Band& band, double y, double centre, const QString& datedPlace, const QString& who,
               double pt, double w) {
    // The column's left edge is centre - w / 2: a centre of 50 with a width of 90 covers 5 to 95
    // mm.
    band.text({centre - w / 2, y, w, 8}, datedPlace).font(pt).center();
    band.text({centre - w / 2, y + 9, w, 8}, who).center().bold().font(pt + 1);
}

}  // namespace school::paper

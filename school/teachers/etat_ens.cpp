/*
 * Prints a landscape table of the teachers with their step and last inspection mark. The document
 * function sets up the bands and binds the columns to table fields by name, and layout() then
 * fills the Detail band from the data source in the order in which it delivers its rows. That
 * order is therefore decided in the printing function, which opens and sorts a cursor of its own
 * and leaves the register's filter and current row alone.
 */
#include "teachers/etat_ens.h"

#include "core/app.h"
#include "core/school_year.h"
#include "report/form_line.h"
#include "report/report.h"
#include "store/store.h"
#include "teachers/paper.h"

namespace school {

report::Document teachersInformation(store::Cursor& ecole, const report::DataSource& teachers,
                                     const QString& schoolYear) {
    using namespace report;
    const SchoolPaper school = schoolPaper(ecole);
    Template doc(PageSize::A4, Orientation::Landscape, Margins::all(10));
    doc.setFontSize(12);
    const double w = doc.bandWidth();

    auto& ph = doc.band(BandKind::PageHeader, 56);
    stateHeading(ph, 0, w);
    const double col = 100;
    const QString right[] = {QStringLiteral("مديريــة التربيــة  لولايــة ") + school.wilaya,
                             QStringLiteral("مفتشيــــــة  التعليـــــم الابتدائـــــي "),
                             QStringLiteral("مقاطعــــة ") + school.departement};
    const QString left[] = {QStringLiteral("مدرســــة ") + school.nom, QStringLiteral("بـ") + school.lieu,
                            QStringLiteral(": السنة الدراسيــة") + QStringLiteral(" ") + schoolYear};
    // The lines start at 17, 24.5 and 32, so the last ends at 39.5, just above the title at 40. On
    // a width of 277 the right column begins at 177 and the left one ends at 100.
    for (int i = 0; i < 3; ++i) {
        // 7.5 mm: room for two lines at the smallest size, for the longest names.
        ph.text({w - col, 17 + i * 7.5, col, 7.5}, right[i]).font(12.5).bold();
        ph.text({0, 17 + i * 7.5, col, 7.5}, left[i]).font(12.5).bold();
    }
    ph.text({0, 40, w, 12}, QStringLiteral("معلـومــــات خاصــــــة بالمعلميــــن"))
        .center()
        .bold()
        .underline()
        .font(20);

    // Eleven widths adding up to 277, the 297 mm of A4 landscape less two margins of 10. The heads
    // and the Detail cells use the same indexes, so the three lists have to change together.
    const Columns cols(w, {12, 36, 34, 24, 26, 20, 16, 24, 16, 24, 45});
    const double hh = 9;
    auto& ch = doc.band(BandKind::ColumnHeader, hh);
    const QString heads[] = {
        QStringLiteral("الرقم"),         QStringLiteral("اللقــب"),   QStringLiteral("الاســم"),
        QStringLiteral("تاريخ الميلاد"), QStringLiteral("الاطــار"),  QStringLiteral("الصفـة"),
        QStringLiteral("الدرجة"),        QStringLiteral("تاريخــها"), QStringLiteral("النقطـة"),
        QStringLiteral("تاريخــها"),     QStringLiteral("ملاحظـــات")};
    columnTitles(ch, cols, heads, hh);

    const double rh = 8;
    auto& d = doc.band(BandKind::Detail, rh);
    // One mask for the three date columns, so that birth, step and inspection dates read alike.
    const QString date = QStringLiteral("yyyy/mm/dd");
    d.system(cols.cell(0, 0, rh), SystemData::RowNumber).frame().center();
    d.field(cols.cell(1, 0, rh), QStringLiteral("Nom")).frame().center();
    d.field(cols.cell(2, 0, rh), QStringLiteral("Prenom")).frame().center();
    d.field(cols.cell(3, 0, rh), QStringLiteral("Date_nais"), date).frame().center();
    d.field(cols.cell(4, 0, rh), QStringLiteral("Cadre")).frame().center();
    d.field(cols.cell(5, 0, rh), QStringLiteral("Etat")).frame().center();
    d.field(cols.cell(6, 0, rh), QStringLiteral("Ech")).frame().center();
    d.field(cols.cell(7, 0, rh), QStringLiteral("Date_ech"), date).frame().center();
    // The mark is printed as stored; the substitution of dashes for low marks made by
    // gradingMarks() belongs to the grading sheet.
    d.field(cols.cell(8, 0, rh), QStringLiteral("Note_ins")).frame().center();
    d.field(cols.cell(9, 0, rh), QStringLiteral("Date_ins"), date).frame().center();
    // No field behind it: an empty frame to be filled in by hand.
    d.text(cols.cell(10, 0, rh), QString()).frame();

    auto& s = doc.band(BandKind::Summary, 20);
    s.text({20, 8, 60, 8}, QStringLiteral("المديــر")).center().bold().font(14);
    return layout(doc, teachers);
}

void printTeachersInformation(App& app, QWidget* parent) {
    // The list's own reading of the teachers, by the date of the last inspection
    // mark, oldest first.
    store::Cursor teachers(app.store(), QStringLiteral("ENSEIGNANT.DB"));
    // Set before the rows are handed to the layout, since it takes them in the cursor's order and
    // does no sorting here.
    teachers.setOrderFields({QStringLiteral("Date_ins")});
    if (teachers.isEmpty()) return;
    // The source works on the local cursor, so the layout has to be finished before this function
    // returns.
    const report::CursorSource rows(teachers);
    const report::Document doc = teachersInformation(app.ecole(), rows, app.schoolYear().text);
    app.services().preview->preview(doc, parent);
}

}  // namespace school

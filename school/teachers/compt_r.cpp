/*
 * Lays out the register as a signing sheet: a page header with the school and the title, a row of
 * column heads, a Detail band repeated over the rows of the data source, and a closing signature.
 * The kind of record changes nothing but the title. The field cells hold column names, not values,
 * so the teachers' data comes in when layout() runs at the end.
 */
#include "teachers/compt_r.h"

#include "core/app.h"
#include "core/school_year.h"
#include "report/form_line.h"
#include "report/report.h"
#include "store/store.h"
#include "teachers/paper.h"
#include "teachers/teacher_text.h"

namespace school {

report::Document collectiveRecord(CollectiveRecord kind, store::Cursor& ecole,
                                  const report::DataSource& teachers, const QString& schoolYear,
                                  const QDate& today) {
    using namespace report;
    const SchoolPaper school = schoolPaper(ecole);
    Template doc(PageSize::A4, Orientation::Portrait, Margins::all(10));
    doc.setFontSize(12);
    const double w = doc.bandWidth();

    auto& ph = doc.band(BandKind::PageHeader, 78);
    stateHeading(ph, 0, w);
    // The right-hand column takes 55% of the width: 104.5 of the 190 mm that A4 leaves between
    // margins of 10, so it starts at 85.5.
    const double col = w * 0.55;
    ph.text({w - col, 18, col, 7.5},
            QStringLiteral("مـديــريـــة التـــربيــــة لولايــــــــة ") + school.wilaya)
        .font(12.5)
        .bold();
    ph.text({w - col, 25.5, col, 7.5}, QStringLiteral("المـدرســـة الابتــدائيــــة ") + school.nom)
        .font(12.5)
        .bold();
    ph.text({w - col, 33, col, 7.5}, QStringLiteral("بـ ") + school.lieu).font(12.5).bold();
    {
        report::FormLine l(ph, 41, w, 7, 12.5);
        l.caption(QStringLiteral(": إرسال رقم "));
        l.skip(1);
        l.caption(teacher::paperNumber(today.year(), 10), false);
    }
    const QString title =
        kind == CollectiveRecord::Entry
            ? QStringLiteral("محضــــر الدخـــول الجماعــي لمعلمـــي و أساتــذة المدرســة الإبتدائيـــة")
            : QStringLiteral("محضــــر الخــروج الجماعــي لمعلمـــي و أساتــذة المدرســة الإبتدائيـــة");
    ph.text({0, 52, w, 10}, title).font(17).bold().center();
    {
        // The third and last arguments are the right and left ends of the row, 135 and 55 on a
        // width of 190, which centres it under the title.
        report::FormLine l(ph, 64, w / 2 + 40, 8, 13, w / 2 - 40);
        l.caption(QStringLiteral(": للموســــم الدراســـــي"));
        l.dottedValue(schoolYear);
    }

    // The widths add up to 190, the printable width. Heads and Detail cells are matched to them by
    // index, so a column added or moved has to change in all three places.
    const Columns cols(w, {12, 36, 34, 26, 22, 30, 30});
    const double hh = 9;
    auto& ch = doc.band(BandKind::ColumnHeader, hh);
    const QString heads[] = {QStringLiteral("الرقم"),          QStringLiteral("اللقــــب "),
                             QStringLiteral("الاســــم"),      QStringLiteral("الإطــــار"),
                             QStringLiteral("الصفـــة"),       QStringLiteral("الإمضـــــــاء"),
                             QStringLiteral("ملاحظــــــــات")};
    columnTitles(ch, cols, heads, hh);

    const double rh = 10;
    auto& d = doc.band(BandKind::Detail, rh);
    // The number is the row's place in this printing and has no link with the teacher's Code.
    d.system(cols.cell(0, 0, rh), SystemData::RowNumber).frame().center();
    d.field(cols.cell(1, 0, rh), QStringLiteral("Nom")).frame().center();
    d.field(cols.cell(2, 0, rh), QStringLiteral("Prenom")).frame().center();
    d.field(cols.cell(3, 0, rh), QStringLiteral("Cadre")).frame().center();
    d.field(cols.cell(4, 0, rh), QStringLiteral("Etat")).frame().center();
    // Empty texts drawn for their frames: the boxes for signature and notes.
    d.text(cols.cell(5, 0, rh), QString()).frame();
    d.text(cols.cell(6, 0, rh), QString()).frame();

    auto& s = doc.band(BandKind::Summary, 30);
    paper::signature(s, 8, 50, datedLine(today, school.lieu), QStringLiteral("(المديـــــــــر(ة"), 13);
    return layout(doc, teachers);
}

void printCollectiveRecord(App& app, CollectiveRecord kind, store::Cursor& teachers, QWidget* parent) {
    if (teachers.isEmpty()) return;
    // The caller's own cursor supplies the rows, so a filter left on it would shorten the list.
    const report::CursorSource rows(teachers);
    const report::Document doc =
        collectiveRecord(kind, app.ecole(), rows, app.schoolYear().text, app.clock().today());
    app.services().preview->preview(doc, parent);
}

}  // namespace school

/*
 * Prints the list of admitted pupils straight from the stored admitted table, one line per record
 * in the order the cursor gives them. Nothing is filtered, sorted or decided here, so the table
 * has to be built beforehand. The four session counts come from the caller, while the total is the
 * number of rows in the table. As in a form, the bands and slots are laid out first and the slot
 * values filled in last.
 */
#include "exam/resul_final.h"

#include "core/paper.h"
#include "exam/exam_book.h"
#include "report/report.h"
#include "store/store.h"

namespace school {

report::Document admittedList(store::Store& store, const SchoolPaper& school, const QString& schoolYear,
                              const std::array<int, 4>& counts, const QDate& today) {
    using namespace report;
    Template t(PageSize::A4, Orientation::Portrait, Margins::all(10));
    t.setFontSize(12);
    const double w = t.bandWidth();  // 190 mm
    const QColor shade(230, 230, 230);

    // The school's district and name stand on the right half of the heading, the school year and
    // the middle school on the left half, on the same two lines at 17 and 24 mm.
    auto& ph = t.band(BandKind::PageHeader, 52);
    stateHeading(ph, 0, w);
    ph.text({w - 26, 17, 26, 7}, QStringLiteral("مقاطعــــــة ")).bold();
    ph.slot({w - 100, 17, 73, 7}, "departement");
    ph.text({w - 26, 24, 26, 7}, QStringLiteral("مدرســــــة ")).bold();
    ph.slot({w - 100, 24, 73, 7}, "nom");
    ph.text({36, 17, 34, 7}, QStringLiteral(": السنة الدراسية ")).bold();
    ph.slot({0, 17, 35, 7}, "annee");
    ph.text({52, 24, 18, 7}, QStringLiteral("مأمـــن ")).bold();
    ph.slot({0, 24, 51, 7}, "cem");
    ph.text({0, 36, w, 10}, QStringLiteral("قائمــة التلاميــذ المنتقلــون إلى السنــة الاولــى متوســـط "))
        .center()
        .font(16)
        .bold()
        .underline();

    // The widths add up to the 190 mm of the band, and the titles below must match them in number
    // and order.
    const Columns cols(w, {14, 58, 60, 34, 24});
    const char* titles[] = {"الرقــم", "اللقـــب و الاســـــم ", "تاريــــخ و مكــــــان الازدياد ",
                            "اســــم الأب", "ملاحظــــــات "};
    auto& ch = t.band(BandKind::ColumnHeader, 9);
    for (int c = 0; c < cols.count(); ++c)
        ch.text(cols.cell(c, 0, 9), QString::fromUtf8(titles[c])).frame().center().bold().fill(shade);

    const double rh = 7;
    auto& d = t.band(BandKind::Detail, rh);
    d.system(cols.cell(0, 0, rh), SystemData::RowNumber).frame().center();
    d.expr(cols.cell(1, 0, rh), join({field(QStringLiteral("Nom")), field(QStringLiteral("Prenom"))}))
        .frame();
    // The birth date, "بـ" and the place, read right to left.
    const QRectF born = cols.cell(2, 0, rh);
    // One frame surrounds three unframed pieces. From the right: 1 mm of margin, 20 mm of date, 7
    // mm for the joining word, then the place. The place is the 60 mm width less 30, starting 1 mm
    // in, so it stops 1 mm short of the joining word.
    d.rect(born).frame();
    d.field({born.right() - 21, 0, 20, rh}, "Date_nais", "yyyy/mm/dd").center();
    d.text({born.right() - 28, 0, 7, rh}, QStringLiteral("بـ")).center();
    d.field({born.left() + 1, 0, born.width() - 30, rh}, "Lieu_nais");
    d.field(cols.cell(3, 0, rh), "Pere").frame();
    // An empty text is placed for the sake of its frame, so the remarks column prints as a blank
    // ruled cell.
    d.text(cols.cell(4, 0, rh), QString()).frame();

    // The counts: the total, then each session by the examination and by the
    // admission average.
    auto& s = t.band(BandKind::Summary, 52);
    // One column for the total and four for the counts. Three rows of 8 mm, at 4, 12 and 20 mm,
    // hold the session, the way of passing and the figure.
    const Columns box(w, {34, 26, 26, 26, 26});
    s.text(box.cell(0, 4, 8), QStringLiteral("المنتقلــــون")).frame().center().bold().fill(shade);
    s.text(box.cell(0, 12, 8), QStringLiteral("العـــدد")).frame().center().bold().fill(shade);
    s.slot(box.cell(0, 20, 8), "total").frame().center().bold();
    // The session title spans both of its count columns: united() gives the rectangle enclosing
    // the two cells, whichever of them lies to the left.
    const QRectF may = box.cell(1, 4, 8).united(box.cell(2, 4, 8));
    const QRectF june = box.cell(3, 4, 8).united(box.cell(4, 4, 8));
    s.text(may, QStringLiteral("دورة مـــــاي ")).frame().center().bold().fill(shade);
    s.text(june, QStringLiteral("دورة جـــــوان ")).frame().center().bold().fill(shade);
    const char* ways[] = {"بالفحـــص", "بالمعـــدل"};
    // k runs through May then June, and k % 2 alternates examination and average. For k = 2 the
    // column is box column 3, under June, headed by the examination label and filled by slot
    // "count3".
    for (int k = 0; k < 4; ++k) {
        s.text(box.cell(1 + k, 12, 8), QString::fromUtf8(ways[k % 2])).frame().center().bold().fill(shade);
        s.slot(box.cell(1 + k, 20, 8), QStringLiteral("count%1").arg(k + 1)).frame().center();
    }
    s.slot({0, 32, 90, 7}, "date_line").center();
    s.text({0, 41, 90, 8}, QStringLiteral("المديـــــر")).center().font(14).bold();

    auto& pf = t.band(BandKind::PageFooter, 8);
    pf.system({w / 2 - 10, 1, 20, 6}, SystemData::PageNumber).center();

    // The cursor is declared before the source that reads from it, so it is destroyed after it.
    // Keep this order.
    store::Cursor admitted(store, exam::kAdmittedTable);
    CursorSource rows(admitted);

    t.setSlot("departement", school.departement);
    t.setSlot("nom", school.nom);
    t.setSlot("annee", schoolYear);
    t.setSlot("cem", school.cem);
    // Counted from the table, not added up from the four counts. The two agree only if the counts
    // passed in belong to the build that filled the table.
    t.setSlot("total", QString::number(rows.rowCount()));
    // Array positions start at 0 and slot names at 1: counts[2], June by the examination, goes
    // into "count3".
    for (int k = 0; k < 4; ++k)
        t.setSlot(QStringLiteral("count%1").arg(k + 1), QString::number(counts[size_t(k)]));
    t.setSlot("date_line", placeInDateLine(school.lieu, today));
    return listDocument(t, rows, QStringLiteral("قائمة المقبولين"));
}

}  // namespace school

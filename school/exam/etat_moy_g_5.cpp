/*
 * Lists the yearly summaries of one school year on landscape A4, with the three trimester averages
 * of each pupil and their mean. The mean is an expression worked out from the row during layout,
 * not a stored field. The title stands once at the start, while the column headings and page
 * number belong to bands of their own. A filtered and ordered cursor feeds the rows straight from
 * the table.
 */
#include "exam/etat_moy_g_5.h"

#include "core/paper.h"
#include "grades/averages.h"
#include "report/report.h"
#include "store/store.h"

namespace school {

namespace {
const QString kAverage = QStringLiteral("#0.##");

grades::Value valueOf(const report::Row& row, const QString& field) {
    const QVariant v = row.value(field);
    if (!v.isValid() || v.isNull()) return std::nullopt;
    return v.toDouble();
}

// The mean of the three trimester averages; blank while one of them is.
report::Expr annualMean() {
    // The lambda captures nothing and runs against whichever row is being printed. With 6, 7 and 8
    // it gives 7; with the third still missing it gives an empty value.
    return report::Expr([](const report::Row& row) -> QVariant {
        const grades::Value v =
            grades::mean({valueOf(row, QStringLiteral("moy_t1")), valueOf(row, QStringLiteral("moy_t2")),
                          valueOf(row, QStringLiteral("moy_t3"))});
        // An empty QVariant leaves the cell blank, where a 0 would read as a real average.
        return v ? QVariant(*v) : QVariant();
    });
}
}  // namespace

// The two years have separate jobs: schoolYear filters the rows, examinationYear appears in the
// title.
report::Document annualAverageList(store::Store& store, const SchoolPaper& school, const QString& schoolYear,
                                   const QString& examinationYear) {
    using namespace report;
    Template t(PageSize::A4, Orientation::Landscape, Margins::all(10));
    t.setFontSize(12);
    // 297 mm of paper less two margins of 10.
    const double w = t.bandWidth();  // 277 mm

    auto& title = t.band(BandKind::Title, 52);
    stateHeading(title, 0, w);
    title.text({w - 45, 17, 45, 7}, QStringLiteral("مدريـة التربيـة لولايـة ")).bold();
    title.slot({w - 120, 17, 74, 7}, "wilaya");
    title.text({w - 45, 24, 45, 7}, QStringLiteral("مدرســـة ")).bold();
    title.slot({w - 120, 24, 74, 7}, "nom");
    title.text({0, 33, w, 9}, QStringLiteral("المعــدل السنــوي لمترشحــي امتحــان  "))
        .center()
        .font(16)
        .bold();
    // The year right after the title's last word, the two centred together.
    title.text({w / 2 - 45, 42, 120, 9}, QStringLiteral("شهــادة نهايــة مرحلــة التعليــم الابتدائــي"))
        .left()
        .font(16)
        .bold();
    // The title's second line is left-aligned from 138.5 - 45 = 93.5. The year's box runs from
    // 70.5 to 92.5, which sets it 1 mm to the left, where right-to-left reading goes on.
    title.slot({w / 2 - 68, 42, 22, 9}, "annee").font(16).bold();

    // Counted from the right edge. The widths add up to the full 277 mm, so widening one column
    // means narrowing another.
    const Columns cols(w, {12, 70, 28, 45, 20, 20, 20, 25, 37});
    auto& ch = t.band(BandKind::ColumnHeader, 14);
    const QColor shade(230, 230, 230);
    // A heading over the full 14 mm. The averages need two levels and are drawn separately below.
    auto whole = [&](int c, const char* text) {
        ch.text(cols.cell(c, 0, 14), QString::fromUtf8(text)).frame().center().bold().fill(shade);
    };
    whole(0, "الرقم");
    whole(1, "اللقــب و الاســم ");
    whole(2, "تاريخ اليلاد ");
    whole(3, "المكان ");
    // Column numbers grow leftwards, so column 6 has the smallest x of the three trimesters. The
    // box starts there, at 62, and spans 3 x 20 = 60 mm over columns 4 to 6.
    ch.text({cols.x(6), 0, cols.width(4) + cols.width(5) + cols.width(6), 7}, QStringLiteral("المعــدل"))
        .frame()
        .center()
        .bold()
        .fill(shade);
    const char* trimesters[] = {"ث 1 ", "ث 2 ", "ث 3 "};
    for (int i = 0; i < 3; ++i)
        ch.text(cols.cell(4 + i, 7, 7), QString::fromUtf8(trimesters[i])).frame().center().bold().fill(shade);
    // One framed, shaded box with two unframed texts on top, so that no line cuts the two-line
    // heading in half. The box must be drawn first, or its fill would cover the words.
    ch.rect(cols.cell(7, 0, 14)).fill(shade).frame();
    ch.text(cols.cell(7, 0.5, 6.5), QStringLiteral("المعدل")).center().bold();
    ch.text(cols.cell(7, 7, 6.5), QStringLiteral(" العام")).center().bold();
    whole(8, "ملاحظــات ");

    auto& d = t.band(BandKind::Detail, 7);
    d.system(cols.cell(0, 0, 7), SystemData::RowNumber).frame().center();
    d.expr(cols.cell(1, 0, 7), join({field("Nom"), field("Prenom")})).frame();
    d.field(cols.cell(2, 0, 7), "Date_nais", "yyyy/mm/dd").frame().center();
    d.field(cols.cell(3, 0, 7), "Lieu_nais").frame();
    d.field(cols.cell(4, 0, 7), "Moy_t1", kAverage).frame().center();
    d.field(cols.cell(5, 0, 7), "Moy_t2", kAverage).frame().center();
    d.field(cols.cell(6, 0, 7), "Moy_t3", kAverage).frame().center();
    // Reads the same trimester averages as the three cells before it, so the mean agrees with what
    // is printed beside it.
    d.expr(cols.cell(7, 0, 7), annualMean(), kAverage).frame().center().bold();
    // An empty framed cell, left for remarks written by hand.
    d.text(cols.cell(8, 0, 7), QString()).frame();

    auto& f = t.band(BandKind::PageFooter, 8);
    f.system({w / 2 - 10, 1, 20, 6}, SystemData::PageNumber).center();

    t.setSlot("wilaya", school.wilaya);
    t.setSlot("nom", school.nom);
    // The slot called annee takes the examination year here, not the school year.
    t.setSlot("annee", examinationYear);

    store::Cursor summaries(store, QStringLiteral("trimestre.db"));
    // Sorted by surname, then first name; the row numbers follow this order.
    summaries.setOrderFields({QStringLiteral("nom"), QStringLiteral("prenom")});
    // Without this filter the list would mix in the summaries of other school years kept in the
    // same table.
    summaries.setFilter({store::FilterTerm::equals(QStringLiteral("anne_scolaire"), schoolYear)});
    CursorSource rows(summaries);
    return layout(t, rows);
}

}  // namespace school

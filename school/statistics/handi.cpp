/*
 * Lays out the list of handicapped pupils as a framed table, one numbered row for each, closed by
 * the head teacher's signature line. The pupils are printed as handed in, without any filtering
 * here.
 */
#include "statistics/handi.h"

#include "report/form_line.h"
#include "report/report.h"
#include "statistics/pupil_list.h"

namespace school::statistics {

report::Document handicappedReport(const SchoolInfo& school, const QList<PupilLine>& pupils) {
    using namespace report;
    Template t(PageSize::A4, Orientation::Portrait, Margins::all(10));
    t.setFontSize(11);
    const double w = t.bandWidth();

    // The heading stands in the page header band, so it is repeated on each page and takes 74 of
    // its height every time.
    auto& ph = t.band(BandKind::PageHeader, 74);
    double y = addSchoolHeader(
        ph, w, school,
        {QStringLiteral("بــ "), QStringLiteral("بلــديــة "), {}, QStringLiteral(": السنـة الدراسيـة")});
    addTitle(ph, w, y + 4, 12, QStringLiteral("قائمـــــــــة التلاميــــــــــذ المعــــاقيـــــــن"), 16);
    addSeasonLine(ph, w, y + 18, QStringLiteral(" : للموسم الدراسي"), school.schoolYear);

    // Six widths adding up to 190, the A4 width less both margins; the headings follow the same
    // order.
    const Columns cols(w, {12, 32, 32, 26, 52, 36});
    auto& ch = t.band(BandKind::ColumnHeader, 9);
    const char* heads[] = {"الرقم",
                           "اللقــــــــب",
                           "الاســــــــــم",
                           "تاريـخ الازديـاد",
                           "القســـــــــــــــــم",
                           "نــــوع الإعاقــــــة"};
    columnTitles(ch, cols, heads, 9);

    auto& d = t.band(BandKind::Detail, 7);
    d.system(cols.cell(0, 0, 7), SystemData::RowNumber).center().frame();
    const char* fields[] = {"Nom", "Prenom", "Date_nais", "Niveau", "Handicap"};
    // Column 0 is the row number, so field i fills column i + 1; only the date, i = 2, is centred.
    for (int i = 0; i < 5; ++i) {
        Item& item = d.field(cols.cell(i + 1, 0, 7), QString::fromLatin1(fields[i])).frame();
        if (i == 2) item.center();
    }

    auto& s = t.band(BandKind::Summary, 20);
    s.text({10, 8, 80, 8}, QStringLiteral("(المديـــــــر(ة")).center().bold().font(12);

    const RowListSource rows = pupilRows(pupils);
    return layout(t, rows);
}

}  // namespace school::statistics

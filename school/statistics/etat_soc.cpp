/*
 * Lays out the list of grant pupils with a table of category counts beneath it. The pupils and the
 * counts arrive ready made and are not compared here, so the caller must take both from the same
 * data. The heading is stacked from the height addSchoolHeader returns, the rows come from
 * pupilRows, and layout turns template and rows into the finished document.
 */
#include "statistics/etat_soc.h"

#include "core/format.h"
#include "report/form_line.h"
#include "report/report.h"
#include "statistics/pupil_list.h"

namespace school::statistics {

report::Document schoolGrantReport(const SchoolInfo& school, const QList<PupilLine>& pupils,
                                   const SocialCounts& counts) {
    using namespace report;
    Template t(PageSize::A4, Orientation::Portrait, Margins::all(10));
    t.setFontSize(11);
    const double w = t.bandWidth();

    auto& title = t.band(BandKind::Title, 72);
    double y = addSchoolHeader(
        title, w, school,
        {{}, QStringLiteral("بلديـــة "), QStringLiteral("دائـــرة "), QStringLiteral(": السنـة الدراسيـة")});
    // Positions hang on y: the title takes y + 4 to y + 16 and the season line starts at y + 18,
    // so a taller school header pushes both down.
    addTitle(title, w, y + 4, 12,
             QStringLiteral("قائمــــــة التلاميـــــذ المستفيديــــن من المنحـــــة المدرسيـــــة "), 16);
    addSeasonLine(title, w, y + 18, QStringLiteral(": للموســم الدراســي"), school.schoolYear);

    const Columns cols(w, {12, 30, 30, 24, 50, 30, 14});
    auto& ch = t.band(BandKind::ColumnHeader, 9);
    const char* heads[] = {"الرقم",         "اللقـــــب",  "الاســـــــم", "تاريخ الميلاد",
                           "القســــــــم", "الفئــــــة", "معيد؟"};
    columnTitles(ch, cols, heads, 9);

    auto& d = t.band(BandKind::Detail, 7);
    d.system(cols.cell(0, 0, 7), SystemData::RowNumber).center().frame();
    // Field i goes into column i + 1, because column 0 holds the row number. The date (2) and the
    // repeater mark (5) are centred.
    const char* fields[] = {"Nom", "Prenom", "Date_nais", "Niveau", "Etat_social", "Annee"};
    for (int i = 0; i < 6; ++i) {
        Item& item = d.field(cols.cell(i + 1, 0, 7), QString::fromLatin1(fields[i])).frame();
        if (i == 2 || i == 5) item.center();
    }

    // The count of each category, the total of the list, and the head teacher.
    auto& s = t.band(BandKind::Summary, 58);
    // The first four follow the category codes: byCategory[0] holds the count of code 1. The fifth
    // is the total, taken from its own count and not added up here.
    const char* captions[] = {"اليتــــامـــى", "ضحـــايا ألأرهـــاب", "المعوزيـــن", "ذوي الدخــل المحــدو",
                              "المجمــــوع"};
    const double capWidth = 46, countWidth = 16, line = 7.5;
    for (int i = 0; i < 5; ++i) {
        const int n = i < 4 ? counts.byCategory[size_t(i)] : counts.total;
        // Rows of 7.5 from 6: the total's row, i = 4, starts at 36 and ends at 43.5. The signature
        // then takes 49.5 to 57.5 of the band's 58, so another row needs a taller band.
        const double top = 6 + i * line;
        s.text({w - capWidth, top, capWidth, line}, QString::fromUtf8(captions[i]))
            .bold()
            .frame()
            .fill(i == 4 ? QColor(230, 230, 230) : QColor());
        s.text({w - capWidth - countWidth, top, countWidth, line},
               core::formatNumber(double(n), QStringLiteral("0#")))
            .center()
            .bold(i == 4)
            .frame();
    }
    // Under the counts, so they read on without it.
    s.text({10, 6 + 5 * line + 6, 80, 8}, QStringLiteral("(المديــٍر(ة")).center().bold().font(12);

    const RowListSource rows = pupilRows(pupils);
    return layout(t, rows);
}

}  // namespace school::statistics

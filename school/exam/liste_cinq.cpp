/*
 * Lays out a landscape A4 list of the ELEVE.DB rows at the fifth-year level, one numbered line per
 * pupil under a letter-style heading. The page is first described as bands holding fixed text,
 * named slots and column fields; the slots are then filled from the school record, the year and
 * the day, and layout finally joins the template with a sorted, filtered cursor. Slots and fields
 * are tied to their values by name alone, so a renamed slot needs the same change in its setSlot
 * call.
 */
#include "exam/liste_cinq.h"

#include "core/paper.h"
#include "exam/cinq.h"
#include "report/form_line.h"
#include "report/report.h"
#include "store/store.h"

namespace school {

report::Document fifthYearNameList(store::Store& store, const SchoolPaper& school,
                                   const QString& examinationYear, const QDate& today) {
    using namespace report;
    Template t(PageSize::A4, Orientation::Landscape, Margins::all(10));
    t.setFontSize(12);
    const double w = t.bandWidth();  // 277 mm

    auto& title = t.band(BandKind::Title, 62);
    stateHeading(title, 0, w);
    // The school on the right, the addressee on the left.
    title.text({w - 48, 17, 48, 7}, QStringLiteral("مديريـة التربيــة  لولايــة ")).bold();
    title.slot({w - 118, 17, 69, 7}, "wilaya");
    title.text({w - 48, 24, 48, 7}, QStringLiteral("مدرســة ")).bold();
    title.slot({w - 118, 24, 69, 7}, "nom");
    title.slot({w - 118, 31, 118, 7}, "lieu");
    title.text({w - 48, 38, 48, 7}, QStringLiteral("مقاطعـــة ")).bold();
    title.slot({w - 118, 38, 69, 7}, "departement");
    title.text({0, 17, 100, 7}, QStringLiteral("إلى السيــد/ مفتـش التعليــم الابتدائــــــي")).bold();
    title.text({62, 24, 38, 7}, QStringLiteral(": ارسال رقم ")).bold();
    title.text({42, 24, 19, 7}, QStringLiteral("/..........."));
    title.slot({20, 24, 22, 7}, "annee");
    title
        .text({0, 49, w, 10},
              QStringLiteral("القائمــــــة الاسميـــــة لتلاميـــــذ السنــــة الخامســـــة"))
        .center()
        .font(16)
        .bold()
        .underline();

    // The nine widths add up to the full 277 mm band (297 mm less two margins of 10), so widening
    // one column means narrowing another.
    const Columns cols(w, {12, 36, 36, 16, 26, 42, 33, 36, 40});
    // Same order as the widths above and the detail cells 0 to 8 below: moving a column means
    // changing all three.
    const char* titles[] = {"الرقم",           "اللقــــب",     "الاســــم",
                            "الجنس",           "تاريخ الميلاد", "مكــان الميلاد",
                            "ولايــة الميلاد", "اســـم الاب",   "الإعاقـــــة"};
    auto& ch = t.band(BandKind::ColumnHeader, 9);
    columnTitles(ch, cols, titles, 9);

    auto& d = t.band(BandKind::Detail, 7);
    d.system(cols.cell(0, 0, 7), SystemData::RowNumber).frame().center();
    d.field(cols.cell(1, 0, 7), "Nom").frame();
    d.field(cols.cell(2, 0, 7), "Prenom").frame();
    d.field(cols.cell(3, 0, 7), "Sexe").frame().center();
    d.field(cols.cell(4, 0, 7), "Date_nais", "yyyy/mm/dd").frame().center();
    d.field(cols.cell(5, 0, 7), "Lieu_nais").frame();
    d.field(cols.cell(6, 0, 7), "Wilaya").frame();
    d.field(cols.cell(7, 0, 7), "Pere").frame();
    d.field(cols.cell(8, 0, 7), "Handicap").frame();

    auto& s = t.band(BandKind::Summary, 24);
    s.slot({0, 4, 110, 7}, "date_line").center();
    s.text({0, 13, 110, 8}, QStringLiteral("(المديـــــر(ة")).center().font(14).bold();

    auto& f = t.band(BandKind::PageFooter, 8);
    // The caption starts at mid-page and the 12 mm number box ends there (126.5 to 138.5 mm), so
    // read from right to left the caption comes first.
    f.text({w / 2, 1, 20, 6}, QStringLiteral(": الصفحة"));
    f.system({w / 2 - 12, 1, 12, 6}, SystemData::PageNumber).center();

    t.setSlot("wilaya", school.wilaya);
    t.setSlot("nom", school.nom);
    t.setSlot("lieu", school.lieu);
    t.setSlot("departement", school.departement);
    t.setSlot("annee", examinationYear);
    t.setSlot("date_line", datedLine(today, school.lieu));

    store::Cursor pupils(store, QStringLiteral("ELEVE.DB"));
    pupils.setOrderFields({QStringLiteral("Nom"), QStringLiteral("Prenom")});
    pupils.setFilter({store::FilterTerm::equals(QStringLiteral("Code_niveau"), Tcinquiem::kLevelCode)});
    CursorSource rows(pupils);
    return layout(t, rows);
}

}  // namespace school

/*
 * Prints a letter of admission for each row of the admitted table, one portrait A4 page apiece.
 * The header and footer carry the school's own details through slots, while the letter in between
 * takes the pupil's name and birth from the current row. It reads the table as it finds it, so the
 * menu rebuilds the list just before calling it.
 */
#include "exam/etat_admi.h"

#include "core/paper.h"
#include "exam/exam_book.h"
#include "report/report.h"
#include "store/store.h"

namespace school {

// schoolYear is only printed in the header and selects no rows: whatever the admitted table holds
// gets a notice.
report::Document admissionNotices(store::Store& store, const SchoolPaper& school, const QString& schoolYear,
                                  const QDate& today) {
    using namespace report;
    Template t(PageSize::A4, Orientation::Portrait, Margins::all(10));
    t.setFontSize(14);
    const double w = t.bandWidth();  // 190 mm
    // With the footer's 40 mm this leaves 277 - 78 - 40 = 159 mm for the letter.
    const double headerHeight = 78;
    const double footerHeight = 40;

    auto& ph = t.band(BandKind::PageHeader, headerHeight);
    stateHeading(ph, 0, w, {15, 14, 8, 8});
    // The wilaya and the school 8 mm high: two lines at the smallest size for the longest names.
    ph.text({w - 38, 19, 38, 7}, QStringLiteral("مدريـة التربيـة لولايـة ")).bold();
    ph.slot({w - 110, 19, 71, 8}, "wilaya");
    ph.text({w - 17, 27, 17, 7}, QStringLiteral("مدرســـة ")).bold();
    ph.slot({w - 110, 27, 92, 8}, "nom");
    ph.text({w - 46, 35, 46, 7}, QStringLiteral("مصلحــــة الدراســـات ")).bold();
    ph.text({34, 19, 40, 7}, QStringLiteral(": السنة الدراسية ")).bold();
    ph.slot({0, 19, 33, 7}, "annee");
    ph.text({0, 48, w, 12}, QStringLiteral("اشعــــــــــــار بالقبـــــــــــــــول "))
        .center()
        .font(22)
        .bold()
        .underline();
    ph.text({0, 61, w, 10}, QStringLiteral("في السنــــة الأولـــى متوســــط ")).center().font(17).bold();

    // One notice fills the body of a page, so each pupil gets a page of his own.
    const double bodyHeight = t.contentRect().height() - headerHeight - footerHeight;
    // Filling the whole body leaves no room for a second row, which is what sends the next pupil
    // to a new page.
    auto& d = t.band(BandKind::Detail, bodyHeight);
    // The step from one sentence to the next. The six lines start at 8, 22, 36, 50, 64 and 78, so
    // the last box ends at 87, well inside the 159.
    const double line = 14;
    double y = 8;
    d.text({0, y, w, 9},
           QStringLiteral(".بنــاء علـــى النتائــــج المتحصــل عليهــا اثنـاء السنـــة الدراسيــة "));
    y += line;
    d.text({w - 64, y, 64, 9}, QStringLiteral(": (يشرفني أن أشعركم بأن ابنكم ( ابنتكم "));
    // Surname and first name are joined into one text, so the first name follows directly however
    // long the surname is. The box stops 2 mm short of the label that begins at w - 64.
    d.expr({0, y, w - 66, 9}, join({field(QStringLiteral("Nom")), field(QStringLiteral("Prenom"))})).bold();
    y += line;
    d.text({w - 42, y, 42, 9}, QStringLiteral(": المولـــود (ة) بتاريــــخ "));
    d.field({w - 72, y, 29, 9}, "Date_nais", "yyyy/mm/dd").center().bold();
    d.text({w - 82, y, 9, 9}, QStringLiteral(": بــ"));
    d.field({0, y, w - 84, 9}, "Lieu_nais").bold();
    y += line;
    d.text({0, y, w, 9},
           QStringLiteral(
               ". قــد انتقـــــل (ت) مــن السنـــة الخامســـة ابتدائــي إلى السنـــة الأولـــى متوســـط "));
    y += line;
    d.text({w - 58, y, 58, 9}, QStringLiteral(": و تـم توجيهـــه (ها) إلــى متوسطـــة "));
    // A slot and not a field: the receiving school comes from the school's settings and is the
    // same on each notice.
    d.slot({0, y, w - 60, 9}, "cem").bold();
    y += line;
    d.text({0, y, w, 9},
           QStringLiteral(".و عليــه يمكنكــم الاتصــال بمديــر المتوسطــة لاستكمــال ترتيبــات التسجيــل "));

    auto& f = t.band(BandKind::PageFooter, footerHeight);
    f.slot({0, 2, 100, 8}, "date_line").center();
    f.text({0, 13, 100, 9}, QStringLiteral("(المديـــــــر (ة")).center().font(15).bold();

    // These names must match the slots placed above; the date line joins the school's place to the
    // date given by the caller.
    t.setSlot("wilaya", school.wilaya);
    t.setSlot("nom", school.nom);
    t.setSlot("annee", schoolYear);
    t.setSlot("cem", school.cem);
    t.setSlot("date_line", placeInDateLine(school.lieu, today));

    // No filter or order is set, so the rows come as stored. The cursor is declared before the
    // source that reads through it, and both must last until layout returns.
    store::Cursor admitted(store, exam::kAdmittedTable);
    CursorSource rows(admitted);
    return layout(t, rows);
}

}  // namespace school

/*
 * Prints the pupils of the admitted table who have a social situation code in the grant's range,
 * grouped by that code, with a count per code and a total. Unlike a plain cursor report, the rows
 * are copied into memory first, because they must be checked, counted and sorted before the
 * template's slots can be filled. The category list drives both the summary boxes and the counts,
 * and its codes double as column numbers and, less one, as array positions.
 */
#include "exam/liste_cinq_bour.h"

#include <algorithm>

#include "core/paper.h"
#include "exam/cinq.h"
#include "exam/exam_book.h"
#include "report/form_line.h"
#include "report/report.h"
#include "store/store.h"

namespace school {

// Built once, on the first call, and returned by reference. The codes must stay 1 to 4 without
// gaps: scholarshipList uses them to pick summary columns 1 to 4 and counters 0 to 3.
const std::array<SocialCategory, 4>& socialCategories() {
    static const std::array<SocialCategory, 4> list{{
        {1, QStringLiteral("اليتامــى")},
        {2, QStringLiteral("ضحــايا الارهـاب")},
        {3, QStringLiteral("المعوزيـن")},
        {4, QStringLiteral("ذوي الدخـل المحــدود")},
    }};
    return list;
}

report::Document scholarshipList(store::Store& store, const SchoolPaper& school, const QString& schoolYear,
                                 const QDate& today) {
    using namespace report;
    Template t(PageSize::A4, Orientation::Portrait, Margins::all(10));
    t.setFontSize(12);
    const double w = t.bandWidth();  // 190 mm

    auto& title = t.band(BandKind::Title, 74);
    stateHeading(title, 0, w);
    title.text({w - 18, 18, 18, 7}, QStringLiteral("بلديـــة ")).bold();
    title.slot({w - 95, 18, 76, 7}, "commune");
    title.text({w - 18, 25, 18, 7}, QStringLiteral("دائـــرة ")).bold();
    title.slot({w - 95, 25, 76, 7}, "daira");
    title.text({w - 18, 32, 18, 7}, QStringLiteral("مدرســة ")).bold();
    title.slot({w - 95, 32, 76, 7}, "nom");
    title.text({38, 18, 36, 7}, QStringLiteral(": السنــة الدراسيـــة")).bold();
    title.slot({0, 18, 37, 7}, "annee");
    title.text({56, 25, 18, 7}, QStringLiteral("مأمــن ")).bold();
    title.slot({0, 25, 55, 7}, "cem");
    title
        .text({0, 46, w, 10},
              QStringLiteral("قائمــة التلاميـــــذ المنتقليــــن إلى السنـــــة الأولــى متوســـــط"))
        .center()
        .font(15)
        .bold();
    title.text({0, 57, w, 10}, QStringLiteral("المستفيديــــن مــن المنحـــة المدرسيــة "))
        .center()
        .font(15)
        .bold()
        .underline();

    // The seven widths fill the 190 mm band exactly; titles and detail cells follow the same
    // order.
    const Columns cols(w, {12, 34, 34, 26, 30, 30, 24});
    const char* titles[] = {"الرقم",         "اللقـــب",  "الاســـــم", "تاريــخ الميـلاد",
                            "اســـــم الأب", "الفئــــة", "ملاحظـــات"};
    auto& ch = t.band(BandKind::ColumnHeader, 9);
    columnTitles(ch, cols, titles, 9);

    auto& d = t.band(BandKind::Detail, 7);
    d.system(cols.cell(0, 0, 7), SystemData::RowNumber).frame().center();
    d.field(cols.cell(1, 0, 7), "Nom").frame();
    d.field(cols.cell(2, 0, 7), "Prenom").frame();
    d.field(cols.cell(3, 0, 7), "Date_nais", "yyyy/mm/dd").frame().center();
    d.field(cols.cell(4, 0, 7), "Pere").frame();
    d.field(cols.cell(5, 0, 7), "Etat_social").frame();
    // A framed cell without a field: the remarks column is printed blank on each line.
    d.text(cols.cell(6, 0, 7), QString()).frame();

    // The count per category under its caption, and the total.
    auto& s = t.band(BandKind::Summary, 48);
    // Five boxes over 170 mm (30 + 3 x 34 + 38). Box 0 is the total, which leaves boxes 1 to 4 to
    // be addressed directly by category code.
    const Columns counts(w - 20, {30, 34, 34, 34, 38});
    s.text(counts.cell(0, 6, 8), QStringLiteral("المجمـــوع"))
        .frame()
        .center()
        .bold()
        .fill(QColor(230, 230, 230));
    s.slot(counts.cell(0, 14, 8), "total").frame().center().bold();
    for (const SocialCategory& c : socialCategories()) {
        s.text(counts.cell(c.code, 6, 8), c.caption).frame().center().bold().fill(QColor(230, 230, 230));
        // The slot name is made from the code, such as "count3" for code 3; the setSlot loop
        // further down must build it the same way.
        s.slot(counts.cell(c.code, 14, 8), QStringLiteral("count%1").arg(c.code)).frame().center();
    }
    s.slot({0, 28, 100, 7}, "date_line").center();
    s.text({0, 37, 100, 8}, QStringLiteral("(المديـــر(ة")).center().font(14).bold();

    auto& f = t.band(BandKind::PageFooter, 8);
    f.system({w / 2 - 10, 1, 20, 6}, SystemData::PageNumber).center();

    store::Cursor admitted(store, exam::kAdmittedTable);
    QList<QVariantMap> rows;
    std::array<int, 4> perCode{};
    for (admitted.first(); !admitted.eof(); admitted.next()) {
        const qint64 code = admitted.integer(QStringLiteral("code_etat_social"));
        // A null code is tested for itself, so the number read for it above does not matter. The
        // range test also protects the counter below, which has room for codes 1 to 4 only.
        if (admitted.isNull(QStringLiteral("code_etat_social")) || code < Tcinquiem::kFirstSocialCode ||
            code > Tcinquiem::kLastSocialCode)
            continue;
        // Code 1 goes to position 0 and code 4 to position 3.
        ++perCode[code - 1];
        // "code" is kept for the sort; no detail field prints it.
        rows.append({{QStringLiteral("code"), code},
                     {QStringLiteral("Nom"), admitted.text(QStringLiteral("nom"))},
                     {QStringLiteral("Prenom"), admitted.text(QStringLiteral("prenom"))},
                     {QStringLiteral("Date_nais"), admitted.date(QStringLiteral("date_nais"))},
                     {QStringLiteral("Pere"), admitted.text(QStringLiteral("pere"))},
                     {QStringLiteral("Etat_social"), admitted.text(QStringLiteral("etat_social"))}});
    }
    // By code; within a code by surname then first name.
    std::stable_sort(rows.begin(), rows.end(), [](const QVariantMap& a, const QVariantMap& b) {
        // Codes are compared as numbers and decide first: a pupil of code 1 comes before one of
        // code 2 whatever their surnames. Names are compared by QString's operator, that is by
        // character code and not by the rules of a language.
        const qint64 ca = a.value(QStringLiteral("code")).toLongLong(),
                     cb = b.value(QStringLiteral("code")).toLongLong();
        if (ca != cb) return ca < cb;
        const QString na = a.value(QStringLiteral("Nom")).toString(),
                      nb = b.value(QStringLiteral("Nom")).toString();
        if (na != nb) return na < nb;
        return a.value(QStringLiteral("Prenom")).toString() < b.value(QStringLiteral("Prenom")).toString();
    });

    t.setSlot("commune", school.commune);
    t.setSlot("daira", school.daira);
    t.setSlot("nom", school.nom);
    t.setSlot("annee", schoolYear);
    t.setSlot("cem", school.cem);
    // Each row kept raised exactly one counter, so this total equals the sum of the four counts.
    t.setSlot("total", QString::number(rows.size()));
    for (const SocialCategory& c : socialCategories())
        t.setSlot(QStringLiteral("count%1").arg(c.code), QString::number(perCode[c.code - 1]));
    t.setSlot("date_line", placeInDateLine(school.lieu, today));
    // Wraps the list once it is sorted: the row numbers printed follow this order.
    RowListSource source(rows);
    return layout(t, source);
}

}  // namespace school

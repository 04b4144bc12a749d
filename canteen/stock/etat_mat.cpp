/*
 * Lays out the quarter's items as a table, one row per record the caller's cursor delivers. Order
 * and filter are the caller's business, since the cursor is used as it comes. The quarter and year
 * are printed in the heading and do not select rows, so they must agree with what the cursor
 * holds.
 */
#include "stock/etat_mat.h"

#include "report/form_line.h"
#include "report/report.h"

namespace canteen {

report::Document itemList(store::Cursor& items, const QString& quarter, const QString& year) {
    using namespace report;
    Template t(PageSize::A4, Orientation::Portrait, Margins::all(10));
    const double w = t.bandWidth();
    // The widths add up to 190, which is portrait A4 (210 mm) less two margins of 10. No column
    // adapts, so another margin or orientation needs new widths.
    const Columns cols(w, {46, 16, 20, 20, 22, 22, 20, 24});

    auto& ph = t.band(BandKind::PageHeader, 18);
    ph.text({w - 62, 2, 62, 8}, ": قائمــة المـــواد للثلاثــــي ").font(14).bold();
    ph.slot({w - 100, 2, 36, 8}, "trim").font(14).bold();
    ph.text({60, 2, 30, 8}, ": لسنــــة ").font(14).bold();
    ph.slot({30, 2, 30, 8}, "annee").font(14).bold();
    ph.system({0, 11, 30, 6}, SystemData::PageOfPages).left();

    auto& ch = t.band(BandKind::ColumnHeader, 9);
    const char* titles[] = {"المــــــــــــــــــادة ",
                            "الوحدة",
                            "سعر الوحدة",
                            "مخزون سابق",
                            "الكمية الواردة",
                            "الكمية الصادرة",
                            "...ضياع أو ",
                            "المخزون"};
    columnTitles(ch, cols, titles, 9);

    auto& d = t.band(BandKind::Detail, 7);
    d.field(cols.cell(0, 0, 7), "Matiere").frame();
    d.field(cols.cell(1, 0, 7), "Unite").frame().center();
    d.field(cols.cell(2, 0, 7), "Prix_u", "#0.00").frame().center();
    const char* quantities[] = {"Stock_pre", "Qt", "Qt_sortie", "Vole", "Stock"};
    // The order of the names must follow the titles above: i = 0 puts Stock_pre in column 3, and i
    // = 4 puts Stock in column 7.
    for (int i = 0; i < 5; ++i) d.field(cols.cell(3 + i, 0, 7), quantities[i]).frame().center();

    t.setSlot("trim", quarter);
    t.setSlot("annee", year);
    CursorSource rows(items);
    return listDocument(t, rows, QStringLiteral("قائمة المواد"));
}

}  // namespace canteen

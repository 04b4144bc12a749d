/*
 * Builds the printed page for one consumption day from three cursors the caller has already
 * placed. The template comes first: bands hold fixed texts, slots for single values and fields for
 * the columns of the day's lines. The slots are then filled from the day's row and the settings
 * row, and layout() joins the template with the line cursor. No sum is worked out here: the total
 * and the cost per meal are read as the day's row holds them.
 */
#include "stock/etat_jour.h"

#include "core/format.h"
#include "report/form_line.h"
#include "report/report.h"
#include "store/store.h"

namespace canteen {

report::Document daySheet(const store::Cursor& day, store::Cursor& lines, const store::Cursor& base) {
    using namespace report;
    Template t(PageSize::A4, Orientation::Portrait, Margins::all(10));
    t.setFontSize(12);
    // The fixed columns take 24 + 36 + 32 + 36 = 128, so the item column gets w - 128 and the row
    // fills the band. Changing one of those widths means changing the 128 too.
    const double w = t.bandWidth();
    // Group row, item, quantity and unit, unit price, amount: from the right.
    const Columns cols(w, {24, w - 128, 36, 32, 36});
    const double unitWidth = 14;
    const double currencyWidth = 8;

    // A menu holds up to 200 letters: it takes as many lines as it needs, and
    // the day's date comes under it.
    auto& ph = t.band(BandKind::PageHeader, 52);
    // right half: the meal; left half: who eats and what it costs
    const double half = w / 2;
    ph.text({w - 30, 2, 30, 8}, ": نوع الغذاء ").bold();
    ph.slot({half + 2, 2, half - 33, 8}, "repas");
    ph.text({w - 30, 11, 30, 8}, ": الوجبة ").bold();
    ph.slot({half + 2, 11, half - 33, 20}, "menu").wrap();
    ph.text({w - 30, 32, 30, 8}, ": يـــــــــــــــــــوم ").bold();
    ph.slot({half + 2, 32, half - 33, 8}, "date");
    // Values end one unit left of their labels, which start at half - 42. A price box is 18 wide
    // and its currency box ends one unit further left, hence the 19 below.
    const double valueRight = half - 43;
    ph.text({half - 42, 2, 42, 8}, ": عدد المستفيدين ").bold();
    ph.slot({valueRight - 30, 2, 30, 8}, "eleve");
    ph.text({half - 42, 11, 42, 8}, ": ثمن الوجبــــــة ").bold();
    ph.slot({valueRight - 18, 11, 18, 8}, "prix_base", "#0.00");
    ph.text({valueRight - 19 - currencyWidth, 11, currencyWidth, 8}, "دج");
    ph.text({half - 42, 20, 42, 8}, ": معدل الو جبــة ").bold();
    ph.slot({valueRight - 18, 20, 18, 8}, "prix_jour", "#0.00");
    ph.text({valueRight - 19 - currencyWidth, 20, currencyWidth, 8}, "دج");
    ph.hline(42, 0, w);

    auto& ch = t.band(BandKind::ColumnHeader, 10);
    const char* titles[] = {"المجموعة", "المـــــــــادة", "الكميـــــة", "سعــر الوحــدة", "المبلــــــغ"};
    columnTitles(ch, cols, titles, 10);

    auto& d = t.band(BandKind::Detail, 8);
    d.field(cols.cell(0, 0, 8), "Groupe").frame().center();
    d.field(cols.cell(1, 0, 8), "Matiere").frame();
    // Quantity and unit share this column: the unit takes 14 at the left and the quantity the
    // other 36 - 14 = 22. Both boxes leave out the edge where they meet, so the pair reads as one
    // cell.
    const QRectF quantity = cols.cell(2, 0, 8);
    d.field({quantity.left() + unitWidth, 0, quantity.width() - unitWidth, 8}, "Qt")
        .frame(Side::Top | Side::Bottom | Side::Right)
        .center();
    d.field({quantity.left(), 0, unitWidth, 8}, "Ut").frame(Side::Top | Side::Bottom | Side::Left).center();
    for (int c : {3, 4}) {
        const QRectF cell = cols.cell(c, 0, 8);
        d.field({cell.left() + currencyWidth, 0, cell.width() - currencyWidth, 8}, c == 3 ? "Prix_u" : "Tt",
                "#0.00")
            .frame(Side::Top | Side::Bottom | Side::Right)
            .center();
        d.text({cell.left(), 0, currencyWidth, 8}, "دج")
            .frame(Side::Top | Side::Bottom | Side::Left)
            .center();
    }

    auto& s = t.band(BandKind::Summary, 12);
    // The label runs from the right edge of the amount column to the right edge of the table, so
    // it spans the first four columns and the total stands under the amounts.
    const QRectF total = cols.cell(4, 2, 9);
    s.text({total.right(), 2, cols.right() - total.right(), 9}, "مجمــــــــــــــــوع المصـــــاريف")
        .frame()
        .center()
        .bold();
    s.slot({total.left() + currencyWidth, 2, total.width() - currencyWidth, 9}, "tt", "#0.00")
        .frame(Side::Top | Side::Bottom | Side::Right)
        .center()
        .bold();
    s.text({total.left(), 2, currencyWidth, 9}, "دج")
        .frame(Side::Top | Side::Bottom | Side::Left)
        .center()
        .bold();

    t.setSlot("repas", day.text("repas"));
    t.setSlot("menu", day.text("menu"));
    t.setSlot("date", core::formatDate(day.date("date_operation"), QStringLiteral("yyyy/mm/dd")));
    // With no settings row the slot gets an empty value, not a count of zero.
    t.setSlot("eleve", base.eof() ? QVariant() : QVariant(base.integer("eleve")));
    t.setSlot("prix_base", QVariant::fromValue(base.decimal("prix_repas")));
    // Two different figures share the field name prix_repas: the settings row holds the funded
    // price, the day's row the cost per meal.
    t.setSlot("prix_jour", QVariant::fromValue(day.decimal("prix_repas")));
    t.setSlot("tt", QVariant::fromValue(day.decimal("tt")));
    CursorSource rows(lines);
    return layout(t, rows);
}

}  // namespace canteen

/*
 * Describes a landscape A4 form once as a template with two copies, then fills it: slots take
 * single values from the delivery header and the school name, while the detail band repeats for
 * the rows that the lines cursor supplies. Positions are computed from the band width and a 5-unit
 * inset, so the labels, rows and total move together if either changes. The total printed is the
 * header's stored montant, not a sum made here.
 */
#include "stock/bon_livr.h"

#include "core/format.h"
#include "report/form_line.h"
#include "report/report.h"
#include "store/store.h"

namespace canteen {

report::Document deliveryNote(const store::Cursor& header, store::Cursor& lines, const QString& school) {
    using namespace report;
    Template t(PageSize::A4, Orientation::Landscape, Margins::all(10));
    t.setCopies(2);
    t.setFontSize(12);
    const double w = t.bandWidth();
    const double inset = 5;
    const double right = w - inset;
    // The fixed columns take 50 + 22 + 28 = 100 and the amount column gets the rest, width - 100,
    // so the four fill this width exactly.
    const double width = w - 2 * inset;
    // Goods (item and unit), quantity, unit price, amount: from the right.
    const Columns cols(right, {50, 22, 28, width - 100});
    const double unitWidth = 14;

    auto& ph = t.band(BandKind::PageHeader, 48);
    // The Arabic titles share one rectangle, as do the French ones below; copy(0) and copy(1)
    // choose which copy prints which.
    ph.text({inset, 2, width, 9}, " سنــــد التسليــــم ").copy(0).center().font(16).bold().underline();
    ph.text({inset, 2, width, 9}, " بطاقـــــة الطلـــــب ").copy(1).center().font(16).bold().underline();
    ph.text({inset, 11, width, 6}, " Bon De Livraison ").copy(0).center().font(11).bold();
    ph.text({inset, 11, width, 6}, " Bon De commande ").copy(1).center().font(11).bold();
    ph.text({right - 26, 20, 26, 7}, ": الممــــون ").bold();
    ph.slot({inset, 20, width - 27, 7}, "fournisseur");
    ph.text({right - 14, 28, 14, 7}, ": يوم ").bold();
    ph.slot({right - 50, 28, 35, 7}, "date_livr");
    ph.text({inset + 30, 28, 28, 7}, ": رقم السنــد ").bold();
    ph.slot({inset, 28, 29, 7}, "n_bon");
    ph.text({right - 40, 36, 40, 7}, ": سلمت إلى مدرســة ").bold();
    ph.slot({inset, 36, width - 41, 7}, "ecole");

    auto& ch = t.band(BandKind::ColumnHeader, 9);
    const char* titles[] = {" البضــــاعة ", " الكميــة ", "سعـر الوحـدة", " المبلــــغ "};
    columnTitles(ch, cols, titles, 9);

    auto& d = t.band(BandKind::Detail, 7);
    // The goods cell is 50 wide and is printed as two fields: the unit in the left 14 and the name
    // in the remaining 36. Each leaves out the side they share, so the pair is framed like one
    // cell.
    const QRectF goods = cols.cell(0, 0, 7);
    d.field({goods.left() + unitWidth, 0, goods.width() - unitWidth, 7}, "Matiere")
        .frame(Side::Top | Side::Bottom | Side::Right);
    d.field({goods.left(), 0, unitWidth, 7}, "Ut").frame(Side::Top | Side::Bottom | Side::Left).center();
    d.field(cols.cell(1, 0, 7), "Qt").frame().center();
    d.field(cols.cell(2, 0, 7), "Prix_u", "#0.00").frame().center();
    d.field(cols.cell(3, 0, 7), "Tt", "#0.00").frame().center();

    auto& s = t.band(BandKind::Summary, 10);
    const double labelRight = cols.x(2) + cols.width(2);
    s.text({cols.x(2), 1, labelRight - cols.x(2), 8}, " المجمــــــوع ").frame().center().bold();
    s.slot({cols.x(3), 1, cols.width(3), 8}, "montant", "#0.00").frame().center().bold();

    t.setSlot("fournisseur", header.text("fournisseur"));
    t.setSlot("date_livr", core::formatDate(header.date("date_livr"), QStringLiteral("yyyy/mm/dd")));
    t.setSlot("n_bon", header.text("n_bon"));
    t.setSlot("ecole", school);
    t.setSlot("montant", QVariant::fromValue(header.decimal("montant")));
    CursorSource rows(lines);
    return layout(t, rows);
}

}  // namespace canteen

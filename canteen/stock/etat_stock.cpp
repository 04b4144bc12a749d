/*
 * Prints one item's stock card for a year from the stored movements. It opens its own cursor, sets
 * order and filter, builds the two-row column heading and hands the rows to listDocument(). The
 * balance column shows the stored Stock field and is not computed here, so writeStockBalances()
 * has to run before this for the same year and item.
 */
#include "stock/etat_stock.h"

#include "report/report.h"
#include "stock/stock_card.h"
#include "store/store.h"

namespace canteen {

report::Document stockCardDocument(store::Store& store, const QString& year, const QString& item,
                                   const QString& unit) {
    using namespace report;
    store::Cursor moves(store, QStringLiteral("fiche_stock.db"));
    // The balances are running figures, so the rows must be printed in the card's own order. In
    // another order a balance would no longer follow from the row above it.
    moves.setOrderFields(stockCardOrder());
    // The year matches on the beginning of annee, while the item name must match in full.
    moves.setFilter({store::FilterTerm::prefix(QStringLiteral("annee"), year),
                     store::FilterTerm::equals(QStringLiteral("matiere"), item)});

    Template t(PageSize::A4, Orientation::Portrait, Margins::all(10));
    t.setFontSize(11);
    // The seven fixed columns take 12 + 22 + 18 + 20 + 20 + 22 + 26 = 140, and the source or
    // destination column gets the rest.
    const double w = t.bandWidth();
    // Number, date, note, source or destination, in, out, stock, remarks: from the right.
    const Columns cols(w, {12, 22, 18, w - 140, 20, 20, 22, 26});

    auto& ph = t.band(BandKind::PageHeader, 40);
    ph.text({0, 0, w, 9}, " بطاقـــــــة المخــــزون ").center().font(16).bold().underline();
    ph.text({0, 9, w, 6}, "Fiche de stock").center().font(11).bold();
    ph.text({w - 34, 18, 34, 7}, ": السنـة الماليـة ").bold();
    ph.slot({w - 64, 18, 29, 7}, "annee");
    ph.text({34, 18, 30, 7}, ": الرقـــــــــــــــــم ").bold();
    ph.system({14, 18, 19, 7}, SystemData::PageNumber);
    ph.text({w - 34, 27, 34, 7}, " : التعييــــــــــــن ").bold();
    ph.slot({w - 120, 27, 85, 7}, "matiere");
    ph.text({34, 27, 30, 7}, ": وحــدة القيــاس ").bold();
    ph.slot({0, 27, 33, 7}, "unite");

    // Two header rows: "the quantity" spans the in and out columns.
    auto& ch = t.band(BandKind::ColumnHeader, 16);
    const QColor grey(230, 230, 230);
    const char* titles[] = {"الرقم", "التاريـــخ ", "السنــد ", "المصــــــدر أو الاتجــــــاه "};
    for (int i = 0; i < 4; ++i)
        ch.text(cols.cell(i, 0, 16), QString::fromUtf8(titles[i])).frame().center().bold().fill(grey);
    // Columns count from the right, so column 5 lies left of column 4 and the shared box starts at
    // its left edge, 20 + 20 = 40 wide. It fills the upper 8 of the 16 units, and the in and out
    // titles fill the lower 8.
    ch.text({cols.x(5), 0, cols.width(4) + cols.width(5), 8}, "الكميــــــــة")
        .frame()
        .center()
        .bold()
        .fill(grey);
    ch.text(cols.cell(4, 8, 8), "دخــــول ").frame().center().bold().fill(grey);
    ch.text(cols.cell(5, 8, 8), "خــــروج").frame().center().bold().fill(grey);
    ch.text(cols.cell(6, 0, 16), "المخـــزون").frame().center().bold().fill(grey);
    ch.text(cols.cell(7, 0, 16), "ملاحظــــات ").frame().center().bold().fill(grey);

    auto& d = t.band(BandKind::Detail, 7);
    d.system(cols.cell(0, 0, 7), SystemData::RowNumber).frame().center();
    d.field(cols.cell(1, 0, 7), "Date_operation", "yyyy/mm/dd").frame().center();
    d.field(cols.cell(2, 0, 7), "N_bon").frame().center();
    d.field(cols.cell(3, 0, 7), "Mouvement").frame();
    d.field(cols.cell(4, 0, 7), "Entree").frame().center();
    d.field(cols.cell(5, 0, 7), "Sortie").frame().center();
    d.field(cols.cell(6, 0, 7), "Stock").frame().center();
    // An empty frame with no field behind it keeps the remarks column ruled.
    d.rect(cols.cell(7, 0, 7));

    t.setSlot("annee", year);
    t.setSlot("matiere", item);
    t.setSlot("unite", unit);
    CursorSource rows(moves);
    return listDocument(t, rows, QStringLiteral("بطاقة المخزون ") + item);
}

}  // namespace canteen

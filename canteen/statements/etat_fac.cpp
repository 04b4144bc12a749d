/*
 * Lays out a supplier invoice as a printable document. A template is filled band by band: the
 * title holds the heading, the detail band is bound by field name to the rows of the cursor, and
 * the summary takes the total and its words as ready text, so nothing is added up here. Only at
 * the end are the rows read and the template turned into pages. Positions are in millimetres
 * within a band, and the columns are numbered from the right.
 */
#include "statements/etat_fac.h"

#include "core/format.h"
#include "report/form_line.h"
#include "report/report.h"
#include "store/store.h"

namespace canteen {

report::Document supplierInvoice(const InvoiceHeading& h, store::Cursor& lines, const QString& total,
                                 const QString& amountLine) {
    using namespace report;
    // The six column widths below add up to 190 mm, the 210 mm of an A4 page less 20 mm of
    // margins, so widening one means narrowing another.
    Template t(PageSize::A4, Orientation::Portrait, Margins{10, 10, 10, 8});
    t.setFontSize(11);
    const double w = t.bandWidth();
    // Note number, note date, goods, quantity, unit price, amount: from the right.
    const Columns cols(w, {22, 24, 58, 26, 26, 34});
    const double pt = 12;

    auto& title = t.band(BandKind::Title, 92);
    const struct {
        const char* caption;
        const QString& value;
    } supplier[] = {{": الممــــــون ", h.client},
                    {": طبيعـــــة النشـــــاط ", h.activite},
                    {": بلديــة ", h.commune},
                    {": رقــم السجــل التجـــاري ", h.nRegistre},
                    {": الرقــم الجبائـــي ", h.nImpot},
                    {": رقـم الحسـاب البنكــي ", h.nBank},
                    {": بنــك ", h.bank}};
    double y = 0;
    // Seven rows at a step of 7.5 mm end at 52 mm, just above the invoice number placed at 56; an
    // eighth row would run into it.
    for (const auto& row : supplier) {
        report::FormLine line(title, y, w, 7, pt);
        line.caption(QString::fromUtf8(row.caption));
        line.value(row.value);
        y += 7.5;
    }
    {
        const QString caption = QStringLiteral(": فاتــــــوة رقــم ");
        const double cw = report::textWidthMm(caption, 18, true) + 2;
        // Measured in bold because the value is made bold after it is placed; the 30 mm minimum
        // keeps a cell for a short number.
        const double vw = std::max(report::textWidthMm(h.number, 18, true) + 4, 30.0);
        // Right edge that centres caption and value together: with w 190, cw 40 and vw 30 it is
        // 130, so the pair spans 60 to 130.
        const double right = (w + cw + vw) / 2;
        report::FormLine line(title, 56, right, 10, 18);
        line.caption(caption).underline();
        line.value(h.number, vw).bold();
    }
    {
        report::FormLine line(title, 68, w, 7, pt);
        line.caption(QStringLiteral(": بتاريــــخ "));
        line.value(core::formatDate(h.date, QStringLiteral("yyyy/mm/dd")), 28);
    }
    {
        report::FormLine line(title, 76, w, 7, pt);
        line.caption(QStringLiteral(": بدمـــة مطعـــم مدرســـة "));
        line.value(h.school);
    }

    auto& ch = t.band(BandKind::ColumnHeader, 9);
    const char* heads[] = {"رقم السند",  "تاريـخ السنـد",  "تعييـــن السلعـــــة",
                           "الكميــــة", "سعــر الوحــدة", "المبلــغ"};
    columnTitles(ch, cols, heads, 9);

    auto& d = t.band(BandKind::Detail, 7);
    d.field(cols.cell(0, 0, 7), "N_bon").frame().center();
    d.field(cols.cell(1, 0, 7), "Date_livr", "yyyy/mm/dd").frame().center();
    d.field(cols.cell(2, 0, 7), "Matiere").frame();
    // The quantity with its unit beside it, in one cell.
    const QRectF qty = cols.cell(3, 0, 7);
    // The unit takes the left 10 mm of the 26 mm cell and the quantity the other 16; neither
    // frames the side they share, so they look like one cell.
    const double unitWidth = 10;
    d.field({qty.left() + unitWidth, 0, qty.width() - unitWidth, 7}, "Qt")
        .frame(Side::Top | Side::Bottom | Side::Right)
        .center();
    d.field({qty.left(), 0, unitWidth, 7}, "Ut").frame(Side::Top | Side::Bottom | Side::Left).center();
    d.field(cols.cell(4, 0, 7), "Prix_u", "#0.00").frame().center();
    d.field(cols.cell(5, 0, 7), "Tt", "#0.00").frame().center();

    auto& s = t.band(BandKind::Summary, 52);
    // Column 4 lies to the left of column 3, so the label starts at the former's left edge and
    // ends at the latter's right edge, leaving column 5 for the total under the amounts.
    const double labelLeft = cols.x(4);
    const double labelRight = cols.x(3) + cols.width(3);
    s.text({labelLeft, 0, labelRight - labelLeft, 9}, " المجمـــــــــــــــوع ").frame().center().bold();
    s.text({cols.x(5), 0, cols.width(5), 9}, total).frame().center().bold();
    s.text({0, 13, w, 14}, amountLine).font(12).bold().wrap();
    s.text({4, 34, 50, 8}, "الممــــــــون").center().bold().font(13);

    auto& f = t.band(BandKind::PageFooter, 8);
    const QString pageCaption = QStringLiteral(": الصفحة ");
    const double pw = report::textWidthMm(pageCaption, 10) + 1.5;
    const double centre = w / 2;
    f.text({centre, 1, pw, 6}, pageCaption).font(10);
    f.system({centre - 20, 1, 20, 6}, SystemData::PageOfPages).pattern(QStringLiteral("%1/%2")).font(10);

    // The caller's cursor is moved here: it starts from the first line whatever its position was
    // before.
    lines.first();
    CursorSource rows(lines);
    return layout(t, rows);
}

}  // namespace canteen

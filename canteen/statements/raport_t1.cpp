/*
 * Lays out page two on an A4 template: the table of staple items with its two-level heading, the
 * lines for bread, milk and remarks, then the income by source. A running `y` carries the position
 * from one block to the next, so a change in the height of one block shifts all that follow.
 * Quantities and amounts come ready formatted in PageTwo, while the milk line and the pupils'
 * contributions print fixed text. Both the table columns and the form lines run from right to
 * left.
 */
#include "statements/raport_t1.h"

#include "report/form_line.h"
#include "report/report.h"

namespace canteen {

report::Document quarterlyPageTwo(const PageTwo& f) {
    using namespace report;
    Template t(PageSize::A4, Orientation::Portrait, Margins{10, 10, 10, 8});
    t.setFontSize(12);
    const double w = t.bandWidth();
    const double pt = 12;
    const QColor shade(235, 235, 235);

    auto& b = t.band(BandKind::Title, 270);
    {
        report::FormLine l(b, 0, w, 8, 13);
        l.caption(QStringLiteral("- 3 ")).underline();
        l.caption(QStringLiteral(": وضعية المواد الغذائية ")).underline();
    }

    // Item and unit, previous stock, bought, received, total in, consumed,
    // losses, total out, end-of-quarter stock: from the right.
    const double unitWidth = 11;
    const Columns cols(w, {40, 19, 18, 19, 18, 19, 17, 18, 20});
    double y = 10;
    const double group = 7;
    const double sub = 16;
    const double full = group + sub;
    // Draws a shaded heading box and centres its lines of text vertically, 5 for each line. Three
    // lines in the full height of 23 start (23 - 15) / 2 = 4 below the top; two lines in a height
    // of 16 start 3 below. Four lines would need 20 and start above a box of 16.
    auto lines = [&](int column, double top, double height, const QStringList& texts) {
        const QRectF cell = cols.cell(column, top, height);
        b.rect(cell).fill(shade);
        const double lineHeight = 5;
        double at = top + (height - lineHeight * texts.size()) / 2;
        for (const QString& text : texts) {
            b.text({cell.left(), at, cell.width(), lineHeight}, text).center().bold().font(10);
            at += lineHeight;
        }
    };
    lines(0, y, full, {QStringLiteral(" تعريف المواد ")});
    lines(1, y, full, {QStringLiteral(" مخزون "), QStringLiteral(" الثلاثي "), QStringLiteral(" السابق ")});
    // The group heading covers columns 2 to 4. Its left edge is that of column 4, the leftmost of
    // the three, and its width is their sum; the same holds for columns 5 to 7 below.
    b.text({cols.x(4), y, cols.width(2) + cols.width(3) + cols.width(4), group}, QStringLiteral(" الدخول "))
        .frame()
        .center()
        .bold()
        .font(11)
        .fill(shade);
    b.text({cols.x(7), y, cols.width(5) + cols.width(6) + cols.width(7), group}, QStringLiteral(" الخروج "))
        .frame()
        .center()
        .bold()
        .font(11)
        .fill(shade);
    lines(2, y + group, sub, {QStringLiteral("الكمية"), QStringLiteral(" المشتراة ")});
    lines(3, y + group, sub,
          {QStringLiteral("الكمية"), QStringLiteral("الواردة من"), QStringLiteral(" المصلحة ")});
    lines(4, y + group, sub, {QStringLiteral(" المجموع ")});
    lines(5, y + group, sub, {QStringLiteral(" الكمية "), QStringLiteral(" المستهلكة ")});
    lines(6, y + group, sub, {QStringLiteral(" ضياع "), QStringLiteral(" فساد "), QStringLiteral(" إتلاف ")});
    lines(7, y + group, sub, {QStringLiteral(" المجموع ")});
    lines(8, y, full, {QStringLiteral(" مخزون "), QStringLiteral(" نهاية "), QStringLiteral(" الثلاثي ")});
    y += full;

    const double row = 7.4;
    // Each row adds 7.4, so fourteen staples take 103.6 and the page ends at 257.7 in a band of
    // 270. One more staple still fits; two more would run past the band.
    for (const StapleRow& s : f.staples) {
        const QRectF item = cols.cell(0, y, row);
        // The first column is shared by the name on the right and the unit in the 11 on the left.
        // Each leaves out the border on the side where they meet, so the two read as one cell.
        b.text({item.left() + unitWidth, y, item.width() - unitWidth, row}, s.item)
            .frame(Side::Top | Side::Bottom | Side::Right)
            .font(11);
        b.text({item.left(), y, unitWidth, row}, s.unit)
            .frame(Side::Top | Side::Bottom | Side::Left)
            .center()
            .font(11);
        // Cell i goes to column i + 1, since column 0 holds the item. The limit of 8 keeps a
        // longer list inside the table, and a shorter list leaves its last columns without a
        // frame.
        for (int i = 0; i < s.cells.size() && i < 8; ++i)
            b.text(cols.cell(i + 1, y, row), s.cells[i]).frame().center().font(11);
        y += row;
    }

    y += 5;
    {
        report::FormLine l(b, y, w, 7, pt);
        l.caption(QStringLiteral(": كمية الخبز المستهلكة في الثلاثي "));
        l.value(f.bread);
        l.caption(QStringLiteral("خ"), false);
    }
    y += 8.5;
    {
        report::FormLine l(b, y, w, 7, pt);
        l.caption(QStringLiteral(": عدد لترات الحليب الموزعة "));
        // PageTwo has no figure for the milk handed out, so the line carries a fixed slash.
        l.value(QStringLiteral("/"), 22);
    }
    y += 8.5;
    {
        report::FormLine l(b, y, w, 7, pt);
        l.caption(QStringLiteral(": ملاحظات "));
        l.dots();
        // A second line for the remarks, ruled 14 below the start of the first; the step of 20
        // that follows leaves room for it.
        b.hline(y + 14, 0, w).dotted().pen(0.3);
    }
    y += 20;

    // 4. Accounts: a. income.
    {
        report::FormLine l(b, y, w, 8, 13);
        l.caption(QStringLiteral("- 4 ")).underline();
        l.caption(QStringLiteral(": المحاسبة المالية ")).underline();
    }
    y += 9;
    {
        report::FormLine l(b, y, w - 4, 8, 13);
        l.caption(QStringLiteral("- أ ")).underline();
        l.caption(QStringLiteral(": المداخيل ")).underline();
    }
    y += 9.5;
    const QString notice = QStringLiteral(":دج/رقم و تاريخ الإشعار");
    // Captions of the income lines end at one edge, so the amounts form a column.
    const double captionWidth = 74;
    const double amountWidth = 34;
    // Prints one income line and moves `y` on, so the calls below are in printed order. The right
    // edge is noted before the caption is written, because the caption moves the position; the
    // amount then starts 74 from that edge whatever the caption's length. `reference` adds the
    // fixed reference text, which the state grant alone carries.
    auto incomeLine = [&](const QString& caption, const QString& amount, bool reference) {
        report::FormLine l(b, y, w - 4, 7, pt);
        const double right = l.x();
        l.caption(caption);
        l.moveTo(right - captionWidth);
        l.value(amount, amountWidth);
        if (reference) {
            l.caption(QStringLiteral("/164"), false);
            l.caption(QStringLiteral("2014/ م .و.ت.و"), false);
        }
        l.skip(2);
        l.caption(notice, false).font(11);
        l.dots();
        y += 8.6;
    };
    incomeLine(QStringLiteral(": امداد الدولة "), f.stateGrant, true);
    incomeLine(QStringLiteral(": امداد الولاية "), f.wilayaGrant, false);
    // The three pupils' contributions have no field in PageTwo and print this fixed amount.
    const QString none = QStringLiteral("0.00");
    incomeLine(QStringLiteral(":(امداد إضافي(مشاركة تلاميذ الابتدائية "), none, false);
    incomeLine(QStringLiteral(":(امداد إضافي(مشاركة تلاميذ الإكمالية "), none, false);
    incomeLine(QStringLiteral(":(امداد إضافي(مشاركة تلاميذ الثانوي "), none, false);
    incomeLine(QStringLiteral(": ( امداد إضافي ( البلدية"), f.communeGrant, false);
    {
        // Written apart from incomeLine because the total is bold and framed and has no notice to
        // fill in. It uses the same caption and amount widths, so it stands in the column of the
        // amounts above.
        report::FormLine l(b, y + 1, w - 4, 8, 13);
        const double right = l.x();
        l.caption(QStringLiteral(": مجموع المداخيل "));
        l.moveTo(right - captionWidth);
        l.value(f.totalIncome, amountWidth).bold().frame();
        l.caption(QStringLiteral(".دج"));
    }
    return layout(t);
}

}  // namespace canteen

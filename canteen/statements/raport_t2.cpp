/*
 * Lays out page three on an A4 template: expenses and remainders by source, the balance of income
 * against expenses, then the remarks and signatures. The amounts are printed as PageThree gives
 * them, with no adding up here. A running `y` leads through the page, while two small helpers draw
 * the amount cells and the dotted rules. The page is nearly full: the last signatures end at 267.3
 * in a band of 270, so any added height has to be taken from another block.
 */
#include "statements/raport_t2.h"

#include "report/form_line.h"
#include "report/report.h"

namespace canteen {

report::Document quarterlyPageThree(const PageThree& f) {
    using namespace report;
    Template t(PageSize::A4, Orientation::Portrait, Margins{10, 10, 10, 8});
    t.setFontSize(12);
    const double w = t.bandWidth();
    const double pt = 12;
    const QColor shade(235, 235, 235);
    const QString dinars = QStringLiteral(" دج ");
    const double dinarsWidth = 9;

    auto& b = t.band(BandKind::Title, 270);
    // An amount and " دج " to its left, in one framed cell.
    auto amountCell = [&](const QRectF& cell, const QString& amount, bool bold = false) {
        // The frame is drawn on its own because the amount and the currency are two separate
        // unframed texts. The amount gives up 9 on the left for the currency and 2 on the right,
        // so a cell 54 wide leaves it 43.
        b.rect(cell);
        b.text({cell.left() + dinarsWidth, cell.top(), cell.width() - dinarsWidth - 2, cell.height()}, amount)
            .center()
            .bold(bold);
        b.text({cell.left() + 1, cell.top(), dinarsWidth, cell.height()}, dinars).bold(bold);
    };
    auto ruled = [&](double y) { b.hline(y, 0, w).dotted().pen(0.3); };

    // b. Expenses.
    {
        report::FormLine l(b, 0, w - 4, 8, 13);
        l.caption(QStringLiteral("- ب ")).underline();
        l.caption(QStringLiteral(": المصاريف ")).underline();
    }
    double y = 10;
    // Counted from the right: source, amount spent, amount remaining.
    const Columns cols(w, {82, 54, 54});
    b.rect(cols.cell(0, y, 8)).fill(shade);
    b.text(cols.cell(1, y, 8), QStringLiteral("المصاريــــــف")).frame().center().bold().fill(shade);
    b.text(cols.cell(2, y, 8), QStringLiteral("الباقـــــــــي")).frame().center().bold().fill(shade);
    y += 8;
    const QString none = QStringLiteral("0.00");
    // The rows refer to the strings of `f` and to `none` instead of copying them, so both must
    // outlive the table; `none` is therefore a named string declared before it. Sources without a
    // figure in PageThree point to `none` and print 0.00.
    const struct {
        const char* source;
        const QString& spent;
        const QString& left;
    } rows[] = {
        {" من وزارة التربية الوطنية ", f.expenses, f.remainder},
        {" من الولاية ", f.wilayaExpenses, none},
        {" من مشاركة التلاميذ ", none, none},
        {" من البلدية ", none, none},
        {" من مصادر أخرى ", f.otherExpenses, none},
        {" مشاركة تلاميذ المتوسطات و الثانويات ", none, none},
        {" مشاركة المعلمين و العمال ", none, none},
    };
    const double row = 7.6;
    for (const auto& r : rows) {
        b.text(cols.cell(0, y, row), QString::fromUtf8(r.source)).frame();
        amountCell(cols.cell(1, y, row), r.spent);
        amountCell(cols.cell(2, y, row), r.left);
        y += row;
    }
    b.text(cols.cell(0, y, row), QStringLiteral(" المجمـــــــــوع ")).frame().center().bold().fill(shade);
    amountCell(cols.cell(1, y, row), f.expenses, true);
    amountCell(cols.cell(2, y, row), f.remainder, true);
    y += row + 5;

    // c. Balance.
    {
        report::FormLine l(b, y, w - 4, 8, 13);
        l.caption(QStringLiteral("- ج ")).underline();
        l.caption(QStringLiteral(": (الميزان : (أ - ب ")).underline();
    }
    y += 10;
    // Four narrower than the expenses table, to match the indented form lines, with three equal
    // columns.
    const Columns balance(w - 4, {60, 60, 60});
    const char* heads[] = {" المداخيـــــــــــــــــل ", "المصاريــــــــــــــف",
                           "الباقـــــــــــــــــــي"};
    // Runs parallel to `heads`: one index picks the column, its heading and its amount, so both
    // lists must keep the same order and length. The pointers reach into `f` and copy nothing.
    const QString* amounts[] = {&f.income, &f.balanceExpenses, &f.balanceRemainder};
    for (int i = 0; i < 3; ++i) {
        b.text(balance.cell(i, y, 8), QString::fromUtf8(heads[i])).frame().center().bold().fill(shade);
        amountCell(balance.cell(i, y + 8, 8.5), *amounts[i], true);
    }
    // Heading of 8, amount of 8.5 and a gap of 5.
    y += 8 + 8.5 + 5;

    {
        report::FormLine l(b, y, w, 7, pt);
        l.caption(QStringLiteral(": ملاحظة أخرى خاصة بالجوانب المالية و المحاسبية "));
        l.dots();
    }
    // The rule stands 14 below the line just written, as a second line for handwriting, and `y`
    // moves on by 20 to clear it.
    ruled(y + 14);
    y += 20;

    // 5. Remarks.
    {
        report::FormLine l(b, y, w, 8, 13);
        l.caption(QStringLiteral("- 5 ")).underline();
        l.caption(QStringLiteral(": ملاحظات - أراء - اقتراحات ")).underline();
    }
    y += 9.5;
    // Each topic takes 16: its own dotted line, then a full-width rule at 13.5. A fourth topic
    // would push the signatures past the end of the band.
    for (const QString& topic :
         {QStringLiteral(": التجهيزات و العتاد "), QStringLiteral(": الدور التربوي للمطعم المدرسي "),
          QStringLiteral(": العلاقات و الوضع العام ")}) {
        report::FormLine l(b, y, w - 4, 7, pt);
        l.caption(topic);
        l.dots();
        ruled(y + 13.5);
        y += 16;
    }
    // The head teacher signs, dated at the commune.
    b.text({0, y, 75, 7}, QStringLiteral(" المديـــــــــر المسييــــــر ")).center().bold().font(13);
    // Uses the same left edge and width of 75 as the title above, so the date is centred beneath
    // it.
    b.text({0, y + 8, 75, 7}, f.dateLine).center();
    y += 18;

    // 6 and 7. Remarks of the adviser and of the middle school's head.
    {
        report::FormLine l(b, y, w, 8, 13);
        l.caption(QStringLiteral("- 6 ")).underline();
        l.caption(QStringLiteral(": ملاحظات مستشار التغذية المدرسية ")).underline();
        l.dots();
    }
    ruled(y + 14);
    y += 20;
    {
        report::FormLine l(b, y, w, 8, 13);
        l.caption(QStringLiteral("- 7 ")).underline();
        l.caption(QStringLiteral(": ملاحظات مدير المتوسطة بصفته الآمر بالصرف ")).underline();
    }
    y += 9.5;
    {
        report::FormLine l(b, y, w - 4, 7, pt);
        l.caption(QStringLiteral(": التسيير "));
        l.dots();
    }
    ruled(y + 14);
    y += 20;
    // Both signatures share one height: the adviser's box ends at the right edge of the band, the
    // school head's starts at the left edge.
    b.text({w - 80, y, 80, 7}, QStringLiteral(" مستشار التغذية المدرسية ")).center().bold().font(13);
    b.text({0, y, 75, 7}, QStringLiteral(" مدير المتوسطة ")).center().bold().font(13);
    return layout(t);
}

}  // namespace canteen

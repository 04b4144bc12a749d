/*
 * Lays out page one on an A4 template and returns the finished document; the figures arrive as
 * ready strings and nothing is calculated but positions. The title band holds the whole body,
 * placed from top to bottom by a running `y`, and a footer band repeats the canteen, quarter and
 * year. Text lines go through FormLine, whose position starts at the right edge and moves left
 * with each caption, value, gap or dotted blank, so the order of calls is the reading order of the
 * Arabic form. Dots and empty boxes are left for handwriting.
 */
#include "statements/raport_t.h"

#include "report/form_line.h"
#include "report/report.h"

namespace canteen {

report::Document quarterlyPageOne(const PageOne& f) {
    using namespace report;
    Template t(PageSize::A4, Orientation::Portrait, Margins{10, 10, 10, 8});
    t.setFontSize(12);
    const double w = t.bandWidth();
    const double pt = 12;
    const double h = 7;

    auto& b = t.band(BandKind::Title, 262);
    b.text({0, 0, w, 8}, QStringLiteral(" الجمهوريــة الجزائريــة الديمقراطيــة الشعبيــة "))
        .center()
        .bold()
        .font(14);
    b.text({0, 8, w, 7}, QStringLiteral(" وزارة التربيــة الوطنيــة ")).center().bold().font(13);
    {
        report::FormLine l(b, 17, w, h, 12);
        l.caption(QStringLiteral(" مديريـة التربيـة لولايــة "));
        l.value(f.wilaya);
    }
    report::FormLine(b, 24, w, h, 12).caption(QStringLiteral(" مفتشيــــة التغذيـــــــة المدرسيـــــة "));
    // Starting 45 left of the middle with a width of 90 centres the framed title on the band.
    b.text({w / 2 - 45, 33, 90, 13}, QStringLiteral(" التقريـــر الفصلــي "))
        .center()
        .bold()
        .font(22)
        .frame()
        .pen(0.5);
    {
        report::FormLine l(b, 51, w, 8, pt);
        l.caption(QStringLiteral(" الشهور "));
        l.skip(2);
        // Each box takes 22 plus a gap of 2, so the four labels use 96 of the line. The boxes are
        // drawn for as many labels as the list holds.
        for (const QString& month : f.months) {
            l.value(month, 22).frame().center();
            l.skip(2);
        }
        // An absolute position, so the year stays in place however wide the month boxes turn out.
        l.moveTo(52);
        l.caption(QStringLiteral(": من السنة المالية "));
        l.value(f.annee, 14).bold();
    }

    // 1. General information.
    {
        report::FormLine l(b, 63, w, 8, 13);
        l.caption(QStringLiteral(" -1")).underline();
        l.caption(QStringLiteral(": معلومـات عامــة ")).underline();
    }
    double y = 72;
    const double step = 9.2;
    // Hands out the next line of the section and moves `y` on by 9.2 for the one after: the first
    // call draws at 72, the second at 81.2, the third at 90.4. Lines therefore appear in the order
    // of the calls. The fourteen calls below bring `y` to 200.8, and the table that follows ends
    // at 255.8 in a band of 262, so one more line of 9.2 would run past the band.
    auto next = [&] {
        const double at = y;
        y += step;
        return report::FormLine(b, at, w - 4, h, pt);
    };
    {
        report::FormLine l = next();
        l.caption(QStringLiteral(": المطعم المدرســـي "));
        l.value(f.ecole);
    }
    {
        report::FormLine l = next();
        l.caption(QStringLiteral(": المقاطعـة "));
        l.value(f.departement, 30);
    }
    {
        // The commune and the district share a line, half of it each.
        report::FormLine l = next();
        l.caption(QStringLiteral(": البلديـة"));
        // What is left of the line after the first caption, less the second caption and the gap of
        // 4, is split in two. With 150 left and a second caption of 16, each half is (150 - 16 -
        // 4) / 2 = 65. The measured text and the 4 must stay equal to the caption and the skip
        // used below, or the halves no longer match.
        const double half = (l.x() - report::textWidthMm(QStringLiteral(": الدائرة "), pt, true) - 4) / 2;
        l.value(f.commune, 30, half);
        l.skip(4);
        l.caption(QStringLiteral(": الدائرة "));
        l.value(f.daira);
    }
    {
        report::FormLine l = next();
        l.caption(QStringLiteral(": اســم و لقـب المديـــر "));
        l.value(f.directeur);
    }
    {
        report::FormLine l = next();
        l.caption(QStringLiteral(": فترة التربص "));
        l.dots(60);
        l.skip(4);
        l.caption(QStringLiteral(": بــ"));
        l.dots();
    }
    {
        report::FormLine l = next();
        l.caption(QStringLiteral(": تقرير زيارة أو تفتيش تم يوم "));
        l.dots();
    }
    {
        report::FormLine l = next();
        l.caption(QStringLiteral(": تاريـخ الافتتــاح "));
        l.value(f.opening, 28);
        l.skip(10);
        l.caption(QStringLiteral(": تاريــخ آخــر يــوم في الثلاثـــي "));
        l.value(f.lastDay, 28);
    }
    {
        report::FormLine l = next();
        l.caption(QStringLiteral(": عدد الأيام النظرية في التسيير "));
        l.value(f.theoreticalDays, 18);
        l.skip(10);
        l.caption(QStringLiteral(": عدد الأيام الفعلية للأشغال "));
        l.value(f.workingDays, 18);
    }
    {
        report::FormLine l = next();
        l.caption(QStringLiteral(": عدد الوجبات الساخنة "));
        l.value(f.hotMeals, 22);
        l.skip(4);
        l.caption(QStringLiteral(": عدد الوجبات الباردة "));
        l.value(f.coldMeals, 22);
        l.skip(4);
        l.caption(QStringLiteral(": المجموع "));
        l.value(f.totalMeals, 22);
    }
    {
        report::FormLine l = next();
        l.caption(QStringLiteral(": عدد المتمدرسين "));
        l.value(f.enrolled, 22);
        l.skip(6);
        l.caption(QStringLiteral(": عدد المستفيدين "));
        l.value(f.beneficiaries, 22);
        l.skip(6);
        l.caption(QStringLiteral(": النسبة "));
        l.value(f.share, 22);
    }
    // The three groups of outside beneficiaries have no figure in PageOne, so each line gets a
    // short blank for the number and a blank to the end for the approval.
    for (const QString& who : {QStringLiteral(": عدد التلاميذ المستفيدين الوافدين من الإكماليات "),
                               QStringLiteral(": عدد التلاميذ المستفيدين الوافدين من الثانويات "),
                               QStringLiteral(": عدد عمال و موظفي التربية المستفيدين ")}) {
        report::FormLine l = next();
        l.caption(who);
        l.dots(20);
        l.skip(3);
        l.caption(QStringLiteral(": رقم و تاريخ الموافقة "));
        l.dots();
    }
    {
        report::FormLine l = next();
        l.caption(QStringLiteral(": مجموع المسموح لهم "));
        l.dots(40);
    }

    // 2. Contributions, left blank for handwriting.
    y += 1;
    {
        report::FormLine l(b, y, w, 8, 13);
        l.caption(QStringLiteral(" -(02")).underline();
        l.caption(QStringLiteral(": وضعية اشتراكات التلاميذ ")).underline();
    }
    y += 10;
    // Columns are numbered from the right: 0 is the row number, 5 the cheque or money order and
    // remarks.
    const Columns cols(w, {12, 54, 24, 28, 28, 44});
    const double head = 12;
    const char* heads[] = {" رقم ", " النــــــــوع ", " المشاركين ", " مبلغ المشاركة ", " المبلغ المسدد "};
    for (int i = 0; i < 5; ++i)
        b.text(cols.cell(i, y, head), QString::fromUtf8(heads[i]))
            .frame()
            .center()
            .bold()
            .font(11)
            .fill(QColor(235, 235, 235));
    // The sixth heading needs two lines, so the loop above stops at five. One shaded box spans the
    // full height and the two unframed texts share it: with a height of 12 the upper one starts at
    // 0.5 and the lower one at 6, each 5.5 high.
    const QRectF last = cols.cell(5, y, head);
    b.rect(last).fill(QColor(235, 235, 235));
    b.text({last.left(), y + 0.5, last.width(), head / 2 - 0.5}, QStringLiteral("تاريخ و رقم الصك أو"))
        .center()
        .bold()
        .font(11);
    b.text({last.left(), y + head / 2, last.width(), head / 2 - 0.5}, QStringLiteral("الحوالة - ملاحظات"))
        .center()
        .bold()
        .font(11);
    y += head;
    const double row = 8;
    const struct {
        const char* number;
        const char* kind;
    } rows[] = {
        {"01", " مشاركة تلاميذ الأكمالية "}, {"02", " مشاركة تلاميذ الثانوية "}, {"03", " مشاركة المعلمين "}};
    for (const auto& r : rows) {
        b.text(cols.cell(0, y, row), QString::fromUtf8(r.number)).frame().center();
        b.text(cols.cell(1, y, row), QString::fromUtf8(r.kind)).frame();
        // Columns 2 to 5 get a bare frame, to be filled in by hand.
        for (int i = 2; i < 6; ++i) b.rect(cols.cell(i, y, row));
        y += row;
    }
    // The totals caption spans columns 0 and 1. Its box starts at x(1) because column 1 lies to
    // the left of column 0, and a box is given by its left edge.
    b.text({cols.x(1), y, cols.width(0) + cols.width(1), row}, QStringLiteral(" المجــاميع "))
        .frame()
        .center()
        .bold();
    for (int i = 2; i < 6; ++i) b.rect(cols.cell(i, y, row));

    auto& foot = t.band(BandKind::PageFooter, 9);
    foot.hline(0.5, 0, w).pen(0.3);
    report::FormLine l(foot, 1.5, w, 7, 11);
    l.caption(QStringLiteral(": المطعم المدرســـي "));
    const double quarterAt = 80;  // the quarter and the year from here
    // Limits the name to the room before the quarter, less a gap of 2: with the position at 160
    // that is 160 - 80 - 2 = 78. The jump to 80 then puts the quarter and the year at the same
    // spot for short and long names.
    l.value(f.ecole, 0, l.x() - quarterAt - 2);
    l.moveTo(quarterAt);
    l.caption(QStringLiteral(": الثلاثي "));
    l.value(f.trim, 18);
    l.skip(6);
    l.caption(QStringLiteral(": السنة "));
    l.value(f.annee, 14);
    return layout(t);
}

}  // namespace canteen

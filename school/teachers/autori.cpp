/*
 * Lays out one leave permit that the template repeats twice across a landscape page, and opens it
 * in the preview. All horizontal positions are measured inside a single copy, between `inset` and
 * `right`, and `y` moves down row by row. Stored details are printed, while the period, the reason
 * and the decision are left as dots or boxes to complete by hand.
 */
#include "teachers/autori.h"

#include "core/app.h"
#include "report/report.h"
#include "store/store.h"
#include "teachers/teacher_text.h"

namespace school {

report::Document leavePermit(const SchoolPaper& school, const paper::Teacher& t, const QDate& today) {
    using namespace report;
    using Line = report::FormLine;
    Template doc(PageSize::A4, Orientation::Landscape, Margins::all(10));
    // The number of copies is set before the band width is read, since that width is used below as
    // the width of one copy.
    doc.setCopies(2);
    doc.setFontSize(12);
    const double slice = doc.bandWidth();
    const double inset = 6;
    const double w = slice - 2 * inset;  // each copy keeps clear of the page's middle line
    // Landscape A4 leaves 190 mm between the margins, so 188 keeps the permit on one page. The
    // rows below bring `y` to 156.6 for the signature, leaving 31.4 mm for it.
    auto& b = doc.band(BandKind::Title, 188);
    const double right = slice - inset;
    const double pt = 12;
    const double h = 7;
    const double step = 9.4;

    b.text({inset, 0, w, 7}, QStringLiteral("الجمهوريـــة الجزائريـــة الديمقراطيـة الشعبيــة"))
        .center()
        .bold()
        .font(12.5);
    b.text({inset, 7, w, 7}, QStringLiteral("وزارة التربيـة الوطنيـــة ")).center().bold().font(12.5);
    double y = 16;
    {
        // Unlike a full-page form, each line needs both limits: `right` as its start and `inset`
        // as its left end. Without the latter it would run into the copy's clear edge.
        Line l(b, y, right, h, pt, inset);
        l.caption(QStringLiteral("مديرية التربية لولاية "));
        l.dottedValue(school.wilaya, 50);
    }
    y += 8;
    {
        Line l(b, y, right, h, pt, inset);
        l.caption(QStringLiteral("مفتشية التعليم الابتدائي  مقاطعة "));
        l.dottedValue(school.departement, 40);
    }
    y += 8;
    {
        Line l(b, y, right, h, pt, inset);
        l.caption(QStringLiteral("ابتدائية "));
        l.dottedValue(school.nom, 70);
    }
    y += 8;
    {
        Line l(b, y, right, h, pt, inset);
        l.caption(QStringLiteral(": رقــم "));
        l.caption(teacher::paperNumber(today.year()), false);
        l.dots(25);
    }
    y += 10;
    b.text({inset + w / 2 - 40, y, 80, 12}, QStringLiteral("رخصة غيـــــــــاب "))
        .center()
        .bold()
        .font(20)
        .underline();
    y += 16;
    {
        Line l(b, y, right, h, pt, inset);
        l.caption(QStringLiteral(": اللقب "));
        l.dottedValue(t.nom, 45);
        l.skip(3);
        l.caption(QStringLiteral(": الاسم "));
        l.dottedValue(t.prenom);
    }
    y += step;
    {
        Line l(b, y, right, h, pt, inset);
        l.caption(QStringLiteral(": الإطار "));
        l.dottedValue(teacher::cadreTitle(t.cadre, teacher::Title::Appointment), 68);
        l.skip(3);
        l.caption(QStringLiteral(": الصفة "));
        l.dottedValue(t.etat);
    }
    y += step;
    {
        Line l(b, y, right, h, pt, inset);
        l.caption(QStringLiteral(": مدة التغييب "));
        l.dots();
    }
    y += step;
    {
        Line l(b, y, right, h, pt, inset);
        l.caption(QStringLiteral(": إبتداءا من تاريخ "));
        l.dots(38);
        l.skip(3);
        l.caption(QStringLiteral(": إلى غاية "));
        l.dots();
    }
    y += step;
    {
        Line l(b, y, right, h, pt, inset);
        l.caption(QStringLiteral(": السبب "));
        l.dots();
    }
    y += step;
    // A second dotted row continues the reason across the whole width of the copy.
    Line(b, y, right, h, pt, inset).dots(w);
    y += step + 1;
    b.text({inset, y, w / 2, h}, QStringLiteral("إمضاء الموظف")).center().bold().font(pt);
    y += step + 2;
    Line(b, y, right, h, pt, inset).caption(QStringLiteral(": ملاحظة مدير(ة) المدرسة ")).underline();
    y += step;
    {
        // The line starts 4 mm further in because the first tick box occupies that space at the
        // right edge.
        Line l(b, y, right - 4, h, pt, inset);
        b.rect({right - 4, y + 1, 4, 4}).pen(0.3);
        l.caption(QStringLiteral("مقبول مع خصم من المرتب "), false);
        l.skip(12);
        // The second box is placed from the line's current position, so it follows the first
        // caption whatever its width. With x at 80 the box covers 76 to 80, and the skip of 5
        // passes it and leaves 1 mm before the next caption.
        b.rect({l.x() - 4, y + 1, 4, 4}).pen(0.3);
        l.skip(5);
        l.caption(QStringLiteral("مقبول مع كامل المرتب "), false);
    }
    y += step + 3;
    paper::signature(b, y, inset + 35, datedLine(today, school.lieu), QStringLiteral("(المديـــر(ة"), pt, 70);
    return layout(doc);
}

void printLeavePermit(App& app, const store::Cursor& teacher, QWidget* parent) {
    // The cursor must stand on a teacher, because teacherOf reads the current record; otherwise
    // the command does nothing.
    if (teacher.isEmpty() || teacher.eof()) return;
    const report::Document doc =
        leavePermit(schoolPaper(app.ecole()), paper::teacherOf(teacher), app.clock().today());
    app.services().preview->preview(doc, parent);
}

}  // namespace school

/*
 * Builds the settlement letter on a single page and opens it in the preview. Each row is a
 * FormLine filled from the right edge, either with stored values on a dotted line or with bare
 * dots for handwriting, while `y` carries the vertical position down the page. absenceSettlement
 * works only on the values it is given; printAbsenceSettlement collects them from the application
 * and the teacher cursor.
 */
#include "teachers/absen.h"

#include "core/app.h"
#include "report/report.h"
#include "store/store.h"
#include "teachers/teacher_text.h"

namespace school {

report::Document absenceSettlement(const SchoolPaper& school, const paper::Teacher& t, const QDate& today) {
    using namespace report;
    using Line = report::FormLine;
    Template doc(PageSize::A4, Orientation::Portrait, Margins::all(10));
    doc.setFontSize(13);
    const double w = doc.bandWidth();
    // An A4 portrait page has 277 mm between its 10 mm margins, so this band fits on one page.
    auto& b = doc.band(BandKind::Title, 275);
    stateHeading(b, 0, w, {}, republicLine(), QStringLiteral("وزارة التــربيـــــــة الــــوطنـيــــــة "));
    const double pt = 13;
    const double h = 8;
    const double column = w * 0.5;
    // The sender on the right, the addressee on the left.
    {
        // The last argument is the left limit of the line. With `w` at 190 the sender's lines stop
        // at 95, while the addressee's start at 85, which keeps 10 mm between the blocks.
        Line l(b, 20, w, h, pt, w - column);
        l.caption(QStringLiteral("مديريــة التربيــة لولايــة "));
        l.dottedValue(school.wilaya);
    }
    {
        Line l(b, 29, w, h, pt, w - column);
        l.caption(QStringLiteral("ابتدائيــة "));
        l.dottedValue(school.nom);
    }
    {
        Line l(b, 38, w, h, pt, w - column);
        l.caption(QStringLiteral(": إرسال رقم "));
        l.caption(teacher::paperNumber(today.year()), false);
    }
    // The addressee's rows reuse the heights 29 and 38 of the sender's rows, so the two blocks
    // stay level; changing one means changing the other.
    b.text({0, 29, column - 10, h}, QStringLiteral("مديـــر المدرســـة ")).center().bold().font(pt);
    {
        Line l(b, 38, column - 10, h, pt);
        l.caption(QStringLiteral("إلى "));
        l.dots();
    }
    {
        Line l(b, 47, column - 10, h, pt);
        l.dots();
    }

    // The last addressee row ends at 47 + 8 = 55, which leaves 7 mm before the teacher's details.
    // From here on positions are relative to `y`.
    double y = 62;
    const double step = 11;
    {
        Line l(b, y, w, h, pt);
        l.caption(QStringLiteral(": اللقب و الاسم "));
        l.dottedValue(teacher::fullName(t.nom, t.prenom), 95);
    }
    y += step;
    {
        Line l(b, y, w, h, pt);
        l.caption(QStringLiteral(": الرتبة "));
        l.dottedValue(teacher::cadreTitle(t.cadre, teacher::Title::AbsenceSettlement), 95);
    }
    y += step;
    {
        Line l(b, y, w, h, pt);
        l.caption(QStringLiteral(": لغة التدريس "));
        l.dottedValue(teacher::languageTitle(t.langue), 60);
    }
    y += step;
    {
        Line l(b, y, w, h, pt);
        l.caption(QStringLiteral(": رقم الحساب "));
        l.dottedValue(t.ccp, 55);
        l.skip(4);
        l.caption(QStringLiteral(": المفتاح "));
        l.dottedValue(t.cle, 16);
    }
    y += step + 3;
    {
        Line l(b, y, w, h + 1, pt + 2);
        l.caption(QStringLiteral(": الموضـــوع ")).underline();
        l.skip(2);
        l.caption(QStringLiteral("تسـويـــــة غيــــــــاب "));
    }
    y += step + 4;
    {
        Line l(b, y, w, h, pt);
        l.caption(QStringLiteral("-1 "));
        l.caption(QStringLiteral("(سبب الغياب ( عطلة مرضية أقل من 7 أيام ، غياب بدون مبرر "), false);
    }
    y += step;
    {
        // Starting 8 mm further in sets the duration and the reason under the text of item 1.
        Line l(b, y, w - 8, h, pt);
        l.caption(QStringLiteral(": المدة "));
        l.dots(22);
        l.caption(QStringLiteral(": باليوم )       الفترة من )"), false);
        l.dots(35);
        l.caption(QStringLiteral(": إلى "));
        l.dots(35);
    }
    y += step;
    {
        Line l(b, y, w - 8, h, pt);
        l.caption(QStringLiteral(": السبب "));
        l.dots();
    }
    y += step;
    {
        Line l(b, y, w, h, pt);
        l.caption(QStringLiteral("-2 "));
        l.caption(QStringLiteral(": عدد الأفواج المعنية "), false);
        l.dots(40);
    }
    y += step;
    {
        Line l(b, y, w, h, pt);
        l.caption(QStringLiteral("-3 "));
        l.caption(QStringLiteral(": عدد الساعات الضائعة للفوج "), false);
        l.dots(25);
        l.caption(QStringLiteral("سا "), false);
    }
    y += step + 4;
    // Both outcomes, without pay and with full pay, are printed; nothing in the data selects one.
    b.text({0, y, w, h},
           QStringLiteral("(يشرفني أن أبلغكم أن هذا الغياب قد تم تسويته ( بدون مرتب   ، بمرتب كامل "))
        .font(pt);
    y += step + 8;
    paper::signature(b, y, 50, datedLine(today, school.lieu), QStringLiteral("(المديــــــر (ة "), pt);
    y += 40;
    {
        Line l(b, y, w, h, pt);
        l.caption(QStringLiteral(": نسخة موجهة إلى ")).underline();
    }
    const QString copies[] = {QStringLiteral("المعني  *"), QStringLiteral("ملف المعني *"),
                              QStringLiteral("مديرية التربية *")};
    // The page is full here: `y` has reached 242, so the copies stand at 251, 259 and 267, and the
    // last ends at 275, exactly the band's height. Any larger step above needs room taken back
    // elsewhere.
    for (int i = 0; i < 3; ++i) b.text({w - 70, y + 9 + i * 8, 60, h}, copies[i]).font(pt);
    return layout(doc);
}

void printAbsenceSettlement(App& app, const store::Cursor& teacher, QWidget* parent) {
    // With no current teacher there is nothing to print, and no message is shown.
    if (teacher.isEmpty() || teacher.eof()) return;
    const report::Document doc =
        absenceSettlement(schoolPaper(app.ecole()), paper::teacherOf(teacher), app.clock().today());
    app.services().preview->preview(doc, parent);
}

}  // namespace school

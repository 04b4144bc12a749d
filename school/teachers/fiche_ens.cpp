/*
 * Fills in the yearly grading form for the teacher under the cursor: identity rows, a box of
 * marks, notes for the marker and a frame for the teacher's answer. Everything is drawn in one
 * Title band as high as the page, with y moved down after each block, so a change of height in one
 * block shifts all that follows. gradingMarks() first decides what the inspection mark and the
 * step look like on paper, and the drawing code prints its strings as they are.
 */
#include "teachers/fiche_ens.h"

#include "core/app.h"
#include "core/school_year.h"
#include "report/report.h"
#include "store/store.h"
#include "teachers/paper.h"
#include "teachers/teacher_text.h"

namespace school {

// Turns the stored mark and step into what is printed, replacing a value below its threshold, and
// its date, by placeholders. The comparisons are on text, character by character, which agrees
// with the order of the numbers when they are written with two digits.
GradingMarks gradingMarks(const QString& noteIns, const QDate& dateIns, const QString& ech,
                          const QDate& dateEch) {
    GradingMarks m;
    m.mark = noteIns;
    // "14" passes and is printed with its date, while "08" or an empty mark gives "- -" and "/",
    // whatever dateIns holds.
    if (QString::compare(noteIns, QStringLiteral("10"), Qt::CaseSensitive) < 0) {
        m.mark = QStringLiteral("- -");
        m.markDate = QStringLiteral("/");
    } else {
        m.markDate = paperDate(dateIns);
    }
    m.step = ech;
    // The first step, "01", is kept; "00" or an empty one becomes "/" for both step and date.
    if (QString::compare(ech, QStringLiteral("01"), Qt::CaseSensitive) < 0) {
        m.step = QStringLiteral("/");
        m.stepDate = QStringLiteral("/");
    } else {
        m.stepDate = paperDate(dateEch);
    }
    return m;
}

// Reads the current row of t without moving it, so the caller must have a row under the cursor.
report::Document gradingSheet(store::Cursor& ecole, const store::Cursor& t, const QString& schoolYear) {
    using namespace report;
    using Line = report::FormLine;
    const SchoolPaper school = schoolPaper(ecole);
    auto text = [&t](const char* f) { return t.text(QString::fromLatin1(f)); };
    auto date = [&t](const char* f) { return t.date(QString::fromLatin1(f)); };

    Template doc(PageSize::A4, Orientation::Portrait, Margins::all(10));
    doc.setFontSize(13);
    const double w = doc.bandWidth();
    // The band takes the full height between the margins, 277 mm on A4, and the y values below are
    // positions within it.
    auto& b = doc.band(BandKind::Title, doc.contentRect().height());
    stateHeading(b, 0, w, {}, republicLine(),
                 QStringLiteral("وزارة التــربيـــــــــــــة الــــوطنـيــــــة"));
    const double pt = 13;
    const double h = 8;
    b.text({w - 100, 18, 100, 7.5}, QStringLiteral("مديريـــة التربيــة لولايــــة ") + school.wilaya)
        .font(12.5)
        .bold();
    b.text({w - 100, 25.5, 100, 7}, QStringLiteral("مصلحــــــــــــــــة الموظفيــــــــــــــــن"))
        .font(12.5)
        .bold();
    b.text({0, 36, w, 12}, QStringLiteral("استمـــــــــارة فرديـــــــــة للتنقيـــــــط الإداري"))
        .center()
        .bold()
        .underline()
        .font(20);
    {
        // Runs from w / 2 - 45 to w / 2 + 45, so the school year is centred under the title.
        Line l(b, 49, w / 2 + 45, h, pt, w / 2 - 45);
        l.caption(QStringLiteral(": للموســـم الدراســــــي"));
        l.dottedValue(schoolYear);
    }
    // Rows as tight as the marks allow, so that the teacher's frame and his
    // signature end on the page.
    double y = 64;
    const double step = 10;
    // Draws two captioned values on one row. On a width of 190 the right one runs from 97 to 190
    // and the left one from 0 to 93, which leaves a gap of 4. y moves once for the two.
    auto pair = [&](const QString& capR, const QString& valR, const QString& capL, const QString& valL) {
        Line r(b, y, w, h, pt, w / 2 + 2);
        r.caption(capR);
        r.dottedValue(valR);
        Line l(b, y, w / 2 - 2, h, pt);
        l.caption(capL);
        l.dottedValue(valL);
        y += step;
    };
    pair(QStringLiteral(": اللقـــــــــــب"), text("Nom"), QStringLiteral(": الاســـــــــــــــــم"),
         text("Prenom"));
    pair(QStringLiteral(": تــاريــــخ  الـمـيـــــلاد"),
         teacher::birthDate(date("Date_nais"), text("Jujement")), QStringLiteral(": بــــ"),
         text("Lieu_nais"));
    pair(QStringLiteral(": الحـالــــة  العائـليــــــة"), text("Etat_civil"),
         QStringLiteral(": عــــــــدد الأولاد"), text("N_enfant"));
    pair(QStringLiteral(": الـرتبـــــــــــة"),
         teacher::cadreTitle(text("Cadre"), teacher::Title::Appointment),
         QStringLiteral(": اللغــــــــــــــة"), text("Langue"));
    {
        Line l(b, y, w, h, pt);
        l.caption(QStringLiteral(": مكـــــــان العمــــــــل "));
        l.dottedValue(QStringLiteral(" المـدرســـة الابتــدائيــــة  ") + school.nom);
        // The 4 extra leave room for the frame of marks, which starts 2 above boxTop. Four pairs
        // and this row bring y from 64 to 118.
        y += step + 4;
    }

    // The boxed marks.
    const GradingMarks m = gradingMarks(text("Note_ins"), date("Date_ins"), text("Ech"), date("Date_ech"));
    const double boxTop = y;
    const double rowH = 10;
    // One row of the box, from right to left: caption, framed value, the scale, then the date over
    // a dotted line. An empty outOf or dateCap leaves its part out, as the step does with the
    // scale.
    auto markRow = [&](const QString& caption, const QString& value, const QString& outOf,
                       const QString& dateCap, const QString& dateValue) {
        b.text({w - 70, y + 2, 68, h}, caption).bold().font(pt);
        b.text({w - 100, y + 2, 28, h}, value).center().bold().font(pt).frame();
        if (!outOf.isEmpty()) b.text({w - 115, y + 2, 14, h}, outOf).center().bold().font(pt);
        if (!dateCap.isEmpty()) {
            b.text({w - 150, y + 2, 30, h}, dateCap).bold().font(pt);
            b.text({4, y + 2, w - 156, h}, dateValue).center().font(pt);
            b.hline(y + 2 + h - 0.8, 4, w - 152).dotted().pen(0.3);
        }
        y += rowH;
    };
    markRow(QStringLiteral("نقطــة التفتيش الأخيــرة "), m.mark, QStringLiteral("20/"),
            QStringLiteral("بتاريـخ "), m.markDate);
    markRow(QStringLiteral("الــدرجــــــــــــة لأخـيـــرة"), m.step, QString(), QStringLiteral("بتاريـخ "),
            m.stepDate);
    // Written out instead of using markRow(), because this row has a second caption where the
    // others have a date. Note_admi is printed as stored, without the thresholds of
    // gradingMarks().
    b.text({w - 70, y + 2, 68, h}, QStringLiteral("النقطـة الإداريـة المقترحـة ")).bold().font(pt);
    b.text({w - 150, y + 2, 30, h}, QStringLiteral("للسنـة الجاريــة")).bold().font(pt);
    b.text({w - 100, y + 2, 28, h}, text("Note_admi")).center().bold().font(pt).frame();
    b.text({w - 115, y + 2, 14, h}, QStringLiteral("20/")).center().bold().font(pt);
    y += rowH;
    // Drawn last because its height depends on where the rows ended: with boxTop at 118 and y at
    // 148 it goes from 116 to 150.
    b.rect({0, boxTop - 2, w, y - boxTop + 4}).pen(0.4);
    y += 6;

    // The footer: the notes for the one who marks, then the frame for the teacher.
    b.text({0, y, w, h}, QStringLiteral("ملاحظـــات خاصــة بالمسؤول المنقــــط")).bold().underline().font(pt);
    y += 9;
    const QString notes[4][2] = {
        {QStringLiteral("( 1"),
         QStringLiteral(
             "تحـدد العلامـة الإداريـة حسب  المقاييس و الشبكـة كمـا هو مبيـــن  فــي المنشـــــــور "
             "رقم00/04/39 المؤرخ في 1988/02/15")},
        {QStringLiteral("( 2"),
         QStringLiteral("تبلغ استمارات التنقيط للمعني للاطلاع على العلامة و إمضائها و التعبير عن ملاحظاته")},
        {QStringLiteral("( 3"),
         QStringLiteral("لا تذكـر ملاحظات التقدير العام (بالخلف) إلا بعـد إمضـاء الاستمـارة من طرف الموظـف")},
        {QStringLiteral("( 4"), QStringLiteral(".ترسـل 3 نسخ من الاستمارة لكل موظف ")},
    };
    // The number stands in a strip of 10 at the right edge and the text ends 1 short of it, so the
    // texts line up whatever the number.
    for (const auto& n : notes) {
        b.text({w - 10, y, 10, 7}, n[0]).bold().font(11);
        b.text({0, y, w - 11, 7}, n[1]).font(11);
        y += 8;
    }
    y += 4;
    // Kept for the frame drawn at the end, once the height of its contents is known.
    const double frameTop = y;
    b.text({0, y + 1, w, h}, QStringLiteral("إطـــار خــاص بالموظــف الذي تم تنقيطــه"))
        .center()
        .bold()
        .font(pt);
    y += 10;
    b.text({6, y, w - 8, 7},
           QStringLiteral(
               "يعلـق الممضـي أسفله أنه أطلع على العلامة الممنوحة له و يقدم الملاحظات التالية (إن كانت"))
        .font(12);
    // The closing bracket has a box of its own, to the left of the sentence, which stops at 6.
    b.text({0, y, 6, 7}, QStringLiteral("(")).font(12);
    y += 9;
    // Four dotted lines, 8 apart, for the teacher's handwritten remarks.
    for (int i = 0; i < 4; ++i) {
        b.hline(y + 6, 4, w - 4).dotted().pen(0.3);
        y += 8;
    }
    y += 4;
    // Dated from the row's Date_admi and not from today, so printing the sheet again later does
    // not change its date.
    paper::signature(b, y, 50, datedLine(date("Date_admi"), school.lieu),
                     QStringLiteral("(إمضــاء المعنــي(ة"), 12);
    y += 20;
    // The frame runs from 199 to 274 in a band of 277. Only 3 mm are left, so a further row above
    // would push the signature off the page.
    b.rect({0, frameTop, w, y - frameTop}).pen(0.4);
    return layout(doc);
}

void printGradingSheet(App& app, const store::Cursor& teacher, QWidget* parent) {
    // The sheet describes a single row, so there is nothing to draw when the cursor has none.
    if (teacher.isEmpty() || teacher.eof()) return;
    const report::Document doc = gradingSheet(app.ecole(), teacher, app.schoolYear().text);
    app.services().preview->preview(doc, parent);
}

}  // namespace school

/*
 * Lays out the return-to-work statement on one A4 page and opens it in the preview. returnToWork
 * depends on its arguments alone, while printReturnToWork supplies the school, the current teacher
 * and the clock's date. That one date serves as the day of return, the year of the paper number
 * and the date beside the signature, so they cannot disagree.
 */
#include "teachers/reprise_t.h"

#include "core/app.h"
#include "report/report.h"
#include "store/store.h"
#include "teachers/teacher_text.h"

namespace school {

report::Document returnToWork(const SchoolPaper& school, const paper::Teacher& t, const QDate& today) {
    using namespace report;
    using Line = report::FormLine;
    Template doc(PageSize::A4, Orientation::Portrait, Margins::all(10));
    doc.setFontSize(13);
    const double w = doc.bandWidth();
    auto& b = doc.band(BandKind::Title, 270);
    // The body hangs from the height returned here: 52 mm, then 34 more past the title, so the
    // first line starts at 86.
    double y = paper::headerBlock(b, w, school, teacher::paperNumber(today.year()));

    b.text({w / 2 - 70, y + 4, 140, 16}, QStringLiteral("بيـــــان إستئنــــــاف العمـــــــــل "))
        .center()
        .bold()
        .font(26);
    y += 34;
    const double pt = 14;
    const double h = 9;
    // Lines of 9 mm at a pitch of 15 leave 6 mm between them.
    const double step = 15;
    {
        Line l(b, y, w, h, pt);
        l.caption(QStringLiteral(": يــشــهـــــد مــــديـــــر(ة) مدرســــــــة "));
        l.dottedValue(school.nom);
    }
    y += step;
    {
        Line l(b, y, w, h, pt);
        l.caption(QStringLiteral(": (بـــــأن السيـــــــــــد(ة) (الآنســــــــــة "));
        // No count of blanks is passed, so the gap between the two names is the default of
        // fullName.
        l.dottedValue(teacher::fullName(t.nom, t.prenom));
    }
    y += step;
    {
        Line l(b, y, w, h, pt);
        l.caption(QStringLiteral(": المــولــود(ة) بتاريـــخ "));
        l.dottedValue(teacher::birthDate(t.dateNais, t.jujement), 48);
        l.skip(2);
        l.caption(QStringLiteral(": بـــ"));
        l.dottedValue(t.lieuNais);
    }
    y += step;
    {
        Line l(b, y, w, h, pt);
        l.caption(QStringLiteral(": إستأنف ( ت ) عملــه ( ها ) بتاريــخ "));
        // The day of return is the printing date, not a stored field. The hour after it is part of
        // the fixed caption.
        l.dottedValue(paperDate(today), 34);
        l.skip(3);
        l.caption(QStringLiteral("على الساعــة : الثامنــة صباحــا"));
    }
    y += step;
    {
        Line l(b, y, w, h, pt);
        l.caption(QStringLiteral(": (بصفتـــه (هــا "));
        // The rank's title gets 85 mm so that the language caption and its value still fit on the
        // line. Unknown rank or language codes print as empty values.
        l.dottedValue(teacher::cadreTitle(t.cadre, teacher::Title::Appointment), 85);
        l.skip(2);
        l.caption(QStringLiteral(": تخـصــص"));
        l.dottedValue(teacher::languageTitle(t.langue));
    }
    // Four steps bring y from 86 to 146; with 27 more the signatures start at 173 and end at 190,
    // inside the band of 270.
    y += step + 12;
    paper::signature(b, y, 50, datedLine(today, school.lieu), QStringLiteral("(المديــر (ة"), pt);
    // The offset of 9 and the larger font repeat those in signature, to keep the two captions
    // level.
    b.text({w - 90, y + 9, 90, 8}, QStringLiteral("إمضاء المعني(ة) بالأمر ")).center().bold().font(pt + 1);
    return layout(doc);
}

void printReturnToWork(App& app, const store::Cursor& teacher, QWidget* parent) {
    // Leaves before the row is read when the cursor has no current teacher.
    if (teacher.isEmpty() || teacher.eof()) return;
    const report::Document doc =
        returnToWork(schoolPaper(app.ecole()), paper::teacherOf(teacher), app.clock().today());
    app.services().preview->preview(doc, parent);
}

}  // namespace school

/*
 * Lays out the installation record on one A4 page and opens it in the preview.
 * printInstallationRecord gathers the school's details, the teacher's current row and the clock's
 * date; installationRecord builds the page from those values alone. The layout runs downwards
 * through one variable, y, which starts under the header block and grows line by line until the
 * signatures.
 */
#include "teachers/pv_inst.h"

#include "core/app.h"
#include "report/report.h"
#include "store/store.h"
#include "teachers/teacher_text.h"

namespace school {

report::Document installationRecord(const SchoolPaper& school, const paper::Teacher& t, const QDate& today) {
    using namespace report;
    using Line = report::FormLine;
    // A4 is 297 mm high, so margins of 10 mm leave 277, and the title band of 270 fits on a single
    // page.
    Template doc(PageSize::A4, Orientation::Portrait, Margins::all(10));
    doc.setFontSize(13);
    const double w = doc.bandWidth();
    auto& b = doc.band(BandKind::Title, 270);
    // The header returns 52. The title box then covers 56 to 72 mm, and the first line of the body
    // starts at 52 + 34 = 86.
    double y = paper::headerBlock(b, w, school, teacher::paperNumber(today.year()));

    b.text({w / 2 - 60, y + 4, 120, 16}, QStringLiteral("محضــــــــــــر تنصيـــــــــــــــب "))
        .center()
        .bold()
        .font(26);
    y += 34;
    const double pt = 14;
    const double h = 9;
    // Line pitch: each line is 9 mm high, which leaves 5 mm of white between two lines.
    const double step = 14;
    {
        Line l(b, y, w, h, pt);
        l.caption(QStringLiteral(": أنا الموقع أدناه السيد(ة) مدير(ة) المدرسة الابتدائيــــة "));
        l.dottedValue(school.nom);
    }
    y += step;
    {
        Line l(b, y, w, h, pt);
        l.caption(QStringLiteral(": أعلن بعد الاطلاع على القرار رقـــم "));
        // The width of 40 mm keeps room on the same line for the date caption and its value.
        l.dottedValue(t.nDesi, 40);
        l.skip(2);
        l.caption(QStringLiteral(": بتاريـــــــــخ "));
        l.dottedValue(paperDate(t.dateDesi));
    }
    y += step;
    Line(b, y, w, h, pt).caption(QStringLiteral(":  والمتضمــــــــــــن تعييـــــــــن "));
    y += step;
    {
        Line l(b, y, w, h, pt);
        l.caption(QStringLiteral(": (الــــــسيـــــــــــــد (ة) (الآنـــــــســـــــــــــــة "));
        l.dottedValue(teacher::fullName(t.nom, t.prenom, 4));
    }
    y += step;
    {
        Line l(b, y, w, h, pt);
        l.caption(QStringLiteral(": المولـود(ة) بتاريــــخ "));
        // For a birth fixed by judgement the value also carries the judgement text, hence the
        // wider 48 mm.
        l.dottedValue(teacher::birthDate(t.dateNais, t.jujement), 48);
        l.skip(2);
        l.caption(QStringLiteral(": بـــ"));
        l.dottedValue(t.lieuNais);
    }
    y += step;
    {
        Line l(b, y, w, h, pt);
        l.caption(QStringLiteral(": قــمــت بتنصيـــــب المعنـــي(ة) فــي مهامـــه (هـا) كــ "));
        // A rank code outside the known ones gives an empty title, and the line is still printed.
        l.dottedValue(teacher::cadreTitle(t.cadre, teacher::Title::Appointment));
    }
    y += step;
    {
        Line l(b, y, w, h, pt);
        l.caption(QStringLiteral(": تــخــــصــص "));
        l.dottedValue(teacher::languageTitle(t.langue), 45);
        l.skip(2);
        l.caption(QStringLiteral(": بتاريـــــــــخ "));
        l.dottedValue(paperDate(today), 40);
    }
    // Six steps bring y from 86 to 170; this last move gives 196, so the signatures end at 213,
    // well inside the band.
    y += step + 12;
    paper::signature(b, y, 50, datedLine(today, school.lieu), QStringLiteral("(المديــــــــر(ة"), pt);
    // The teacher's caption uses the same y + 9 and pt + 1 as the caption drawn by signature,
    // which puts both on one line. A change there must be repeated here.
    b.text({w - 90, y + 9, 90, 8}, QStringLiteral("إمضاء المعني(ة) بالأمر ")).center().bold().font(pt + 1);
    return layout(doc);
}

void printInstallationRecord(App& app, const store::Cursor& teacher, QWidget* parent) {
    // With an empty table or a cursor past the end there is no current row to read, so no preview
    // opens.
    if (teacher.isEmpty() || teacher.eof()) return;
    const report::Document doc =
        installationRecord(schoolPaper(app.ecole()), paper::teacherOf(teacher), app.clock().today());
    app.services().preview->preview(doc, parent);
}

}  // namespace school

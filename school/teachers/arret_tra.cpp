/*
 * Builds the one-page notice from the school, the teacher and the leave details passed in; it
 * reads no database and opens no window. The header block returns the height at which the body may
 * start, and the title, the tick boxes and the dotted lines follow downwards from there.
 */
#include "teachers/arret_tra.h"

#include "report/report.h"
#include "teachers/teacher_text.h"

namespace school {

report::Document workStoppageNotice(const SchoolPaper& school, const paper::Teacher& t, const QString& days,
                                    const QDate& from, const QDate& today) {
    using namespace report;
    using Line = report::FormLine;
    Template doc(PageSize::A4, Orientation::Portrait, Margins::all(10));
    doc.setFontSize(13);
    const double w = doc.bandWidth();
    auto& b = doc.band(BandKind::Title, 270);
    double y = paper::headerBlock(b, w, school, teacher::paperNumber(today.year()), true);

    b.text({w / 2 - 75, y + 4, 150, 16}, QStringLiteral("إشعـــــار بالتــــوقف عـن العمـــــل "))
        .center()
        .bold()
        .font(24);
    y += 30;
    // The kinds of leave, each ticked by hand in the box beside it.
    const QString kinds[] = {QStringLiteral(" إجازة مرضية *"), QStringLiteral("تمديد إجازة مرضية *"),
                             QStringLiteral("رخصة وضع *"), QStringLiteral("إجازة مرضية طويلة المدى *")};
    const double cell = w / 4;
    // The four kinds share the width from right to left: with `w` at 190 a cell is 47.5 and the
    // right edges are 190, 142.5, 95 and 47.5. A caption measuring 30 takes 32, from 158 to 190,
    // and its box spans 152 to 157. Caption and box must fit in one cell, so a longer text would
    // run into its neighbour.
    for (int i = 0; i < 4; ++i) {
        const double right = w - i * cell;
        const double textWidth = report::textWidthMm(kinds[i], 12.5, true) + 2;
        b.text({right - textWidth, y, textWidth, 8}, kinds[i]).font(12.5).bold();
        // The 1.5 mm offset centres the 5 mm box on the 8 mm text row.
        b.rect({right - textWidth - 6, y + 1.5, 5, 5}).pen(0.3);
    }
    y += 18;
    const double pt = 14;
    const double h = 9;
    const double step = 15;
    {
        Line l(b, y, w, h, pt);
        l.caption(QStringLiteral(": اللقــــب "));
        l.dottedValue(t.nom, 70);
        l.skip(4);
        l.caption(QStringLiteral(": الاســــم "));
        l.dottedValue(t.prenom);
    }
    y += step;
    {
        Line l(b, y, w, h, pt);
        l.caption(QStringLiteral(": تاريخ ومكان الإزدياد "));
        l.dottedValue(teacher::birthDate(t.dateNais, t.jujement), 48);
        l.skip(2);
        l.caption(QStringLiteral(": بــ "));
        l.dottedValue(t.lieuNais);
    }
    y += step;
    {
        Line l(b, y, w, h, pt);
        l.caption(QStringLiteral(": الإطار "));
        l.dottedValue(teacher::cadreTitle(t.cadre, teacher::Title::Appointment), 90);
        l.skip(4);
        l.caption(QStringLiteral(": الصفة "));
        l.dottedValue(t.etat);
    }
    y += step;
    {
        Line l(b, y, w, h, pt);
        l.caption(QStringLiteral(": مدة الإجازة طبقا للشهادة الطبية المرفقة "));
        // The number of days is printed as the text received, without conversion or check.
        l.dottedValue(days, 16);
        l.caption(QStringLiteral("يوم "));
        l.skip(4);
        l.caption(QStringLiteral(": ابتدءا من "));
        l.dottedValue(paperDate(from));
    }
    y += step + 14;
    paper::signature(b, y, 50, datedLine(today, school.lieu), QStringLiteral("(المديـــــــر (ة"), pt);
    return layout(doc);
}

}  // namespace school

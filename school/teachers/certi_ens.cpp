/*
 * Draws a teacher's work certificate row by row in one Title band, y being carried down the sheet
 * from where the header block ends, then shows it in the preview. The drawing function is handed
 * what it prints, today's date included, while the printing one collects it from the application
 * and from the cursor's current row. The register the request comes from settles the paper number,
 * the wording of the rank and whether a leaving date counts.
 */
#include "teachers/certi_ens.h"

#include "core/app.h"
#include "report/report.h"
#include "store/store.h"
#include "teachers/teacher_text.h"

namespace school {

report::Document workCertificate(const SchoolPaper& school, const paper::Teacher& t, CertificateFrom from,
                                 const QDate& today) {
    using namespace report;
    using Line = report::FormLine;
    const bool fromRegister = from == CertificateFrom::Register;
    // A leaving date counts for the staff register alone: with Register the present tense is kept
    // even when dateSortie is valid. Without a valid date he is taken as still working here.
    const bool left = !fromRegister && t.dateSortie.isValid();

    Template doc(PageSize::A4, Orientation::Portrait, Margins::all(10));
    doc.setFontSize(13);
    const double w = doc.bandWidth();
    auto& b = doc.band(BandKind::Title, 270);
    double y = paper::headerBlock(b, w, school, teacher::paperNumber(today.year(), fromRegister ? 10 : 13));

    b.text({w / 2 - 60, y + 4, 120, 16}, QStringLiteral("شهـــــــــــــادة عمــــــــــل "))
        .center()
        .bold()
        .font(26);
    y += 34;
    const double pt = 14;
    const double h = 9;
    const double step = 14;
    {
        Line l(b, y, w, h, pt);
        l.caption(QStringLiteral(": يشهـــــــــد مديــــــــر(ة) مدرســـــــة "));
        l.dottedValue(school.nom);
    }
    y += step;
    {
        Line l(b, y, w, h, pt);
        l.caption(QStringLiteral(": (بــــأن السيــــــــــــد(ة) (الآنســــــــة "));
        l.dottedValue(teacher::fullName(t.nom, t.prenom));
    }
    y += step;
    {
        Line l(b, y, w, h, pt);
        l.caption(QStringLiteral(": المـولـود(ة) بتاريــــــخ "));
        // The date is held to a width of 48 so that the place of birth can follow on the same row.
        l.dottedValue(teacher::birthDate(t.dateNais, t.jujement), 48);
        l.skip(2);
        l.caption(QStringLiteral(": بــــ"));
        l.dottedValue(t.lieuNais);
    }
    y += step;
    {
        Line l(b, y, w, h, pt);
        l.caption(left ? QStringLiteral(": عمــل (عملــت) بمؤسستـنــا برتبــة ")
                       : QStringLiteral(": يعمـل (تعمـل) بمؤسسـتــنا  برتبــة "));
        const auto wording = fromRegister ? teacher::Title::CertificateFromRegister
                                          : teacher::Title::CertificateFromStaffRegister;
        // Rank and status are joined as they come, with nothing put between them.
        l.dottedValue(teacher::cadreTitle(t.cadre, wording) + t.etat);
    }
    y += step;
    {
        Line l(b, y, w, h, pt);
        l.caption(QStringLiteral(": و ذلك منـــــــــــذ تاريـــــــــخ "));
        l.dottedValue(paperDate(t.dateEntree), 34);
        l.skip(2);
        // Once he has left, the leaving date is part of the caption itself; otherwise a fixed
        // phrase closes the row.
        l.caption(left ? QStringLiteral("إلـى غـايـة : ") + paperDate(t.dateSortie)
                       : QStringLiteral("إلــــى يـــومــنـــا هــــــــــذا  "));
    }
    y += step + 6;
    b.text(
         {0, y, w, h},
         QStringLiteral("سلمـــــــت هـــــذه الشهــــــادة للمعــنــــي (ة) بالأمـــر بطلــــب منــــه (ها) "
                        "لاستعمـــــالـــها "))
        .font(pt);
    y += 10;
    b.text({0, y, w, h}, QStringLiteral("فـي حــدود مـا يسمــح بـه القــانون ")).font(pt);
    y += 22;
    paper::signature(b, y, 50, datedLine(today, school.lieu), QStringLiteral("(المديــر (ة"), pt);
    return layout(doc);
}

void printWorkCertificate(App& app, const store::Cursor& teacher, CertificateFrom from, QWidget* parent) {
    // Tested before teacherOf(), which needs a row to read.
    if (teacher.isEmpty() || teacher.eof()) return;
    const report::Document doc =
        workCertificate(schoolPaper(app.ecole()), paper::teacherOf(teacher), from, app.clock().today());
    app.services().preview->preview(doc, parent);
}

}  // namespace school

/*
 * Builds a one-page A4 card from a teacher's current row and sends it to the print preview. The
 * page is composed from top to bottom in a single title band: a running height y moves down as
 * each line is placed, so the order of the statements is the order on paper. School details come
 * from the ecole cursor and personal and administrative details from the teacher cursor, both read
 * while the page is being composed. The printing function supplies the school year and today's
 * date, so the builder itself depends on neither the application nor the clock.
 */
#include "teachers/info_ensei.h"

#include <utility>
#include <vector>

#include "core/app.h"
#include "core/school_year.h"
#include "report/report.h"
#include "store/store.h"
#include "teachers/paper.h"
#include "teachers/teacher_text.h"

namespace school {

// The teacher cursor must already stand on a row, since nothing here tests it;
// printInformationCard does so first. Today's date is used for the dated line above the
// signatures, not for any of the teacher's own dates.
report::Document informationCard(store::Cursor& ecole, const store::Cursor& t, const QString& schoolYear,
                                 const QDate& today) {
    using namespace report;
    using Line = report::FormLine;
    const SchoolPaper school = schoolPaper(ecole);
    // With no current school row the code is left empty and its caption is still printed.
    const QString schoolCode = ecole.eof() ? QString() : ecole.text(QStringLiteral("Code"));
    auto text = [&t](const char* f) { return t.text(QString::fromLatin1(f)); };
    auto date = [&t](const char* f) { return paperDate(t.date(QString::fromLatin1(f))); };

    Template doc(PageSize::A4, Orientation::Portrait, Margins::all(10));
    doc.setFontSize(12);
    const double w = doc.bandWidth();
    auto& b = doc.band(BandKind::Title, 275);
    stateHeading(b, 0, w);
    const double h = 7;
    double y = 18;
    const double pt = 12;

    // A line cut into parts, each a caption and its value: equal parts, or
    // parts in proportion to `shares` where a value is longer than the others.
    using Pair = std::pair<QString, QString>;
    // Parts run from right to left, the first one touching the right edge. Shares are relative
    // weights and need not add up to anything, but a non-empty list must have one for each part.
    // With w = 190 and shares 1.4, 0.8, 1.2 (3.4 in all), the first part is 190 * 1.4 / 3.4 = 78.2
    // wide and spans 111.8 to 190; the second ends at 109.8, because parts after the first give up
    // 2 on their right as a gap.
    auto line = [&](const std::vector<Pair>& parts, double step = 9, const std::vector<double>& shares = {}) {
        double whole = 0;
        for (size_t i = 0; i < parts.size(); ++i) whole += shares.empty() ? 1 : shares[i];
        double right = w;
        for (size_t i = 0; i < parts.size(); ++i) {
            const double part = w * (shares.empty() ? 1 : shares[i]) / whole;
            Line l(b, y, right - (i ? 2 : 0), h, pt, right - part);
            l.caption(parts[i].first);
            l.dottedValue(parts[i].second);
            right -= part;
        }
        y += step;
    };
    line({{QStringLiteral(": مديريـة التربيـة لولايــة "), school.wilaya},
          {QStringLiteral(": مدرســة "), school.nom}},
         8);
    line({{QStringLiteral(": مقاطعـــة "), school.departement}, {QString(), school.lieu}}, 8);
    line({{QStringLiteral(": السنـــة الدراسيـــة"), schoolYear},
          {QStringLiteral(": رمز المؤسسة "), schoolCode}},
         8);
    y += 2;
    b.text({0, y, w, 12}, QStringLiteral("بـطـــاقـــة معـلـــومــــات"))
        .center()
        .bold()
        .underline()
        .font(22);
    y += 16;

    // Titles take 10 of height, so the section's top has to be saved before this is called for the
    // frame to enclose the title as well.
    auto section = [&](const QString& title) {
        b.text({w - 80, y, 80, 8}, title).bold().underline().font(14);
        y += 10;
    };
    const double sectionTop1 = y;
    section(QStringLiteral(": معلومــــات عامـــــة "));
    line({{QStringLiteral(": اللقـب "), text("Nom")},
          {QStringLiteral(": الاسم "), text("Prenom")},
          {QStringLiteral(": الجنس "), text("Sexe")},
          {QStringLiteral(": الجنسية "), text("Nationalite")}});
    line({{QStringLiteral(": تاريخ و مكان الازدياد "),
           date("Date_nais") + QStringLiteral("  ") + text("Lieu_nais")},
          {QStringLiteral(": (إبن (بنت"), text("Pere")},
          {QStringLiteral(": (و إبن (بنت"), text("Mere")}},
         9, {1.4, 0.8, 1.2});
    line({{QStringLiteral(": الحالة العائلية "), text("Etat_civil")},
          {QStringLiteral(": عدد الأولاد "), text("N_enfant")},
          {QStringLiteral(": ( الزوج (ة "), text("Femme")},
          {QStringLiteral(": (مهنته (ها"), text("Femme_travail")}},
         9, {0.8, 0.6, 1.5, 1.1});
    line({{QStringLiteral(": العنــوان "), text("Adresse")}, {QStringLiteral(": الهاتــف "), text("Tele")}});
    // Drawn after the lines because its height is known only then. The frame starts 2 above the
    // saved top and ends at y: from 60 down to 106 it is placed at 58 with a height of 48.
    b.rect({0, sectionTop1 - 2, w, y - sectionTop1 + 2}).pen(0.3);
    y += 5;

    const double sectionTop2 = y;
    section(QStringLiteral(": معلومـــات إداريـــة "));
    line({{QStringLiteral("الاطار"), text("Cadre")},
          {QStringLiteral("مادة التدريس"), text("Langue")},
          {QStringLiteral("المؤهل العلمي"), text("Diplome")}});
    line({{QStringLiteral("تاريخ أول تعيين"), date("Date_1")},
          {QStringLiteral("تاريخ الترسيم"), date("Date_conf")},
          {QStringLiteral("تاريخ التعيين بالمؤسسة"), date("Date_entree")}});
    line({{QStringLiteral("الدرجة الاخيرة"), text("Ech")},
          {QStringLiteral("تاريخها"), date("Date_ech")},
          {QStringLiteral("النقطة التربوية الاخيرة"), text("Note_ins")},
          {QStringLiteral("تاريخها"), date("Date_ins")}});
    line({{QStringLiteral("النقطة الإدارية الاخيرة"), text("Note_admi")},
          {QStringLiteral("تاريخها"), date("Date_admi")},
          {QStringLiteral("CCP"), text("Ccp")},
          {QStringLiteral("Clé"), text("Cle")}});
    line({{QStringLiteral("رقم الضمان الاجتماعي "), text("Assurance")},
          {QStringLiteral("رقم الاشتراك في تعاضدية عمال  التربية "), text("Cooperatif")}});
    b.rect({0, sectionTop2 - 2, w, y - sectionTop2 + 2}).pen(0.3);
    y += 8;

    b.text({0, y, w, 16},
           QStringLiteral("أتعهـــد بأن أشـعــــر الإدارة بـكـــل الـتـغـيــرات الـطــارئــة الـخـاصــة "
                          "بالمـعـلـــومات الـواردة بالبـطــاقــة أعـــلاه "))
        .wrap()
        .bold()
        .font(13);
    y += 20;
    // The date stands on the left half, right above the director's signature, which uses the same
    // 90 wide box one step lower; the teacher signs on the right.
    b.text({0, y, 90, 8}, datedLine(today, school.lieu)).font(pt).center();
    y += 10;
    b.text({w - 90, y, 90, 8}, QStringLiteral("(إمضاء المعني(ة ")).center().bold().font(13);
    b.text({0, y, 90, 8}, QStringLiteral("(المـــــدير (ة")).center().bold().font(13);
    return layout(doc);
}

void printInformationCard(App& app, const store::Cursor& teacher, QWidget* parent) {
    // Without a current teacher nothing is shown, not even a message.
    if (teacher.isEmpty() || teacher.eof()) return;
    const report::Document doc =
        informationCard(app.ecole(), teacher, app.schoolYear().text, app.clock().today());
    app.services().preview->preview(doc, parent);
}

}  // namespace school

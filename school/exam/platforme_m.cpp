/*
 * Composes a one-page A4 follow-up sheet for one subject. All figures are worked out first by
 * results::subjectFollowUp, from the fifth-year pupil count, the yearly summary rows and the
 * examination rows; the rest only draws them. Everything goes into a single band, from top to
 * bottom, with y as a running position that the drawing helpers return moved down. Blocks
 * therefore depend on their order: moving one means moving its y step with it.
 */
#include "exam/platforme_m.h"

#include "core/paper.h"
#include "exam/exam_book.h"
#include "exam/follow_up_page.h"
#include "exam/resul_exam.h"
#include "exam/results.h"
#include "report/report.h"

namespace school {

namespace {
// Every prefix other than "math" and "fran" falls through to the Arabic title, so a further
// subject would need its own test here.
QString subjectTitle(const QString& prefix) {
    if (prefix == QLatin1String("math")) return QStringLiteral("النشاط رياضيات ");
    if (prefix == QLatin1String("fran")) return QStringLiteral("النشاط لغة فرنسية ");
    return QStringLiteral("النشاط لغة عربية ");
}
}  // namespace

report::Document subjectFollowUpSummary(store::Store& store, const SchoolPaper& school, const QString& prefix,
                                        const QString& schoolYear, const QString& examinationYear,
                                        const QDate& today) {
    using namespace report;
    using followup::BandRow;
    using results::percentText;
    // The two years select different tables: schoolYear picks the trimester summaries,
    // examinationYear the examination rows. The prefix is the stem of the field names read from
    // both.
    const results::SubjectFollowUp s = results::subjectFollowUp(
        prefix, fifthYearPupils(store),
        exam::rowsWhere(store, QStringLiteral("trimestre.db"), QStringLiteral("anne_scolaire"), schoolYear),
        exam::examinationRows(store, examinationYear));
    // These are the two percentage bases. Trimester and annual figures are taken over the
    // registered, certificate figures over those who sat: with 20 registered and 18 present, 9
    // passes make 45 % of the first and 50 % of the second.
    const int registered = s.may.registered, present = s.may.present;

    Template t(PageSize::A4, Orientation::Portrait, Margins::all(10));
    t.setFontSize(11);
    const double w = t.bandWidth();  // 190 mm
    // The band is as high as the whole printable area, so every position below is an absolute
    // offset on the one page.
    auto& page = t.band(BandKind::Title, t.contentRect().height());

    double y = followup::header(page, w, school);
    page.text({0, y, w, 9}, subjectTitle(prefix)).center().font(15).bold();
    y += 11;
    y = followup::attendance(page, y, w, QStringLiteral(": حصيلـــة دورة مــاي "), examinationYear, s.may);

    page.text({w - 68, y, 68, 8}, QStringLiteral(": تطور نتائج التلاميذ خلال السنة الدراسية "))
        .bold()
        .underline();
    page.text({w - 92, y, 23, 8}, schoolYear).bold();
    y += 9;
    // This row brings no counts of its own and a base of 0; its kind sets it apart from the count
    // rows above it. Both trimester tables share it.
    const BandRow difference{{QStringLiteral("الفارق")}, {}, 0, BandRow::Kind::Percent};
    const QString first = QStringLiteral("الأول"), second = QStringLiteral("الثاني"),
                  third = QStringLiteral("الثالث");
    y = followup::bandTable(page, y, w,
                            {{{first}, s.t1, registered}, {{second}, s.t2, registered}, difference}) +
        3;
    // The second trimester is repeated here so that each table sets two consecutive trimesters
    // side by side.
    y = followup::bandTable(page, y, w,
                            {{{second}, s.t2, registered}, {{third}, s.t3, registered}, difference}) +
        4;

    page.text({w - 30, y, 30, 8}, QStringLiteral(": دورة مـــاي ")).bold().underline();
    page.text({w - 52, y, 21, 8}, examinationYear).bold();
    y += 9;
    y = followup::bandTable(page, y, w,
                            {{{QStringLiteral("المعدل"), QStringLiteral("السنوي")}, s.annual, registered},
                             {{QStringLiteral("معدل"), QStringLiteral("الشهادة")}, s.certificate, present}}) +
        5;

    page.text({w - 50, y, 50, 8}, QStringLiteral("الحصيلة النهائية ")).bold().underline().font(13);
    y += 9;
    // The pass counts are those of the kPassed band, so they agree with the tables above. If
    // nobody sat the examination, the certificate count is 0 and its percentage prints as "0", not
    // "/".
    y = followup::finalTable(
        page, y, w, 122, QStringLiteral("الوضعية الختامية"), {QStringLiteral("دورة مـــاي")},
        QStringLiteral("العدد "), QStringLiteral("النسبة "),
        {{QStringLiteral("المعدل السنوي "),
          {{QString::number(s.annualPassed), percentText(s.annualPassed, registered)}}},
         {QStringLiteral("معدل الشهادة "),
          {{QString::number(s.certificatePassed), percentText(s.certificatePassed, present)}}}});

    page.text({0, y + 5, 90, 7}, placeInDateLine(school.lieu, today)).center();
    return layout(t);
}

}  // namespace school

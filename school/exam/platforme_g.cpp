/*
 * Draws the one-page summary of both examination sessions: attendance, spread of averages and
 * final results. All figures are computed first, from the fifth-year pupils, the year's term rows
 * and the year's examination rows; the rest only places them. Each drawing helper takes the height
 * y at which to start and returns the height where the next block begins, so the calls must stay
 * in page order and each result must be kept.
 */
#include "exam/platforme_g.h"

#include "core/paper.h"
#include "exam/exam_book.h"
#include "exam/follow_up_page.h"
#include "exam/resul_exam.h"
#include "exam/results.h"
#include "report/report.h"

namespace school {

report::Document generalFollowUpSummary(store::Store& store, const SchoolPaper& school,
                                        const QString& schoolYear, const QString& examinationYear,
                                        const QDate& today) {
    using namespace report;
    using followup::BandRow;
    using results::percentSumText;
    using results::percentText;
    const results::GeneralFollowUp g = results::generalFollowUp(
        fifthYearPupils(store),
        exam::rowsWhere(store, QStringLiteral("trimestre.db"), QStringLiteral("anne_scolaire"), schoolYear),
        exam::examinationRows(store, examinationYear));

    Template t(PageSize::A4, Orientation::Portrait, Margins::all(10));
    t.setFontSize(11);
    const double w = t.bandWidth();  // 190 mm
    // A single band as high as the printable area holds everything, so blocks are placed by y
    // alone.
    auto& page = t.band(BandKind::Title, t.contentRect().height());

    double y = followup::header(page, w, school);
    y = followup::attendance(page, y, w, QStringLiteral(": حصيلـــة دورة مــاي "), examinationYear, g.may);
    y = followup::attendance(page, y, w, QStringLiteral(": حصيلـــة دورة جــوان "), examinationYear, g.june);

    const BandRow difference{{QStringLiteral("الفارق")}, {}, 0, BandRow::Kind::Difference};
    const QStringList annual{QStringLiteral("المعدل"), QStringLiteral("السنوي")};
    const QStringList certificate{QStringLiteral("معدل"), QStringLiteral("الشهادة")};
    // Each row carries its own base for the percentages: the annual averages go with the pupils
    // registered, the certificate averages with those present. The June table below does the same
    // with its own session.
    y = followup::bandTable(page, y, w,
                            {{annual, g.mayAnnual, g.may.registered},
                             {certificate, g.mayCertificate, g.may.present},
                             difference}) +
        4;
    y = followup::bandTable(page, y, w,
                            {{annual, g.juneAnnual, g.june.registered},
                             {certificate, g.juneCertificate, g.june.present},
                             difference}) +
        5;

    page.text({w - 60, y, 60, 8}, QStringLiteral(": الحصـــيلة النهائيــــة ")).bold().underline().font(13);
    y += 9;
    const int mayPresent = g.may.present, junePresent = g.june.present;
    // Builds one row of three count and percentage pairs. With 30 of 40 present in May and 4 of 8
    // in June, the counts are 30, 4 and 34; the total's percentage is worked out from all four
    // numbers, not from the two percentages already made into text.
    const auto line = [&](const QString& caption, int may, int june) {
        return followup::FinalRow{
            caption,
            {{QString::number(may), percentText(may, mayPresent)},
             {QString::number(june), percentText(june, junePresent)},
             {QString::number(may + june), percentSumText(may, mayPresent, june, junePresent)}}};
    };
    y = followup::finalTable(
        page, y, w, w, QStringLiteral("الوضعيــة الختاميــة"),
        {QStringLiteral("دورة مـــاي"), QStringLiteral("دورة جــــوان"), QStringLiteral("المجمــــوع")},
        QStringLiteral("العـــدد"), QStringLiteral("النسبــة"),
        {line(QStringLiteral("الناجحــــون بالشهــــــادة "), g.a, g.c),
         line(QStringLiteral("الناجحـون بمعدل الانتقال "), g.b, g.d),
         line(QStringLiteral("المجمـــــــــوع العـــــــام "), g.a + g.b, g.c + g.d)});

    page.text({0, y + 5, 90, 7}, placeInDateLine(school.lieu, today)).center();
    // No row source is passed, as the template has no detail band.
    return layout(t);
}

}  // namespace school

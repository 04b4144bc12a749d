#include "pupils/averti.h"

#include <algorithm>

#include "pupils/num_ser.h"
#include "report/layout.h"

namespace school {

namespace {
constexpr double kPad = 6;   // mm between a copy's text and its slice's edges
constexpr double kLine = 8;  // mm, a line of the head
constexpr double kCaptionPt = 14;
// The head teacher's block and the dated line sit in the left part of a copy,
// centred on this fraction of its width.
constexpr double kLeftCentre = 0.25;

const QString kColon = QStringLiteral(":");
}  // namespace

LetterFill letterForPupil(const PupilPaper& pupil, const QDate& today, const QString& lieu) {
    LetterFill f;
    f.reference = yearReference(today);
    f.datedLine = datedLineTwoBlanks(today, lieu);
    f.addressee = QStringLiteral(" السيد(ة) / ") + pupil.nom + QLatin1Char(' ') + pupil.pere;
    f.pupil = pupil.nom + QLatin1Char(' ') + pupil.prenom;
    f.level = documentLevelName(pupil.codeNiveau);
    return f;
}

double addLetterHead(report::Band& page, double w, const SchoolPaper& school, const LetterFill& fill,
                     bool dots) {
    const double right = w - kPad;
    const double leftCentre = w * kLeftCentre;
    stateHeading(page, 2, w, {kCaptionPt, kCaptionPt, kLine, kLine},
                 QStringLiteral("الجمهورية الجزائرية الديمقراطية الشعبية"),
                 QStringLiteral("وزارة التربية الوطنية "));

    double y = 4 + 2 * kLine;
    // The dated line stands on the left of the wilaya; a wilaya too long for
    // the room between takes the whole line, and the dated line goes under it,
    // on the left of the school's caption.
    const QString wilayaCaption = QStringLiteral("مديرية التربية  لولاية ");
    const double datedRight = 2 * leftCentre + 2;
    const bool wilayaFits =
        textWidthMm(wilayaCaption, kCaptionPt, true) + textWidthMm(school.wilaya, kCaptionPt) + 4 <=
        right - datedRight;
    addRun(page, right, y, kLine, {{wilayaCaption, kCaptionPt, true}, {school.wilaya, kCaptionPt, false, 20}},
           -1, wilayaFits ? datedRight : kPad);
    if (!wilayaFits) y += kLine;
    page.text({kPad, y, 2 * leftCentre - kPad, kLine}, fill.datedLine).center().font(12);
    if (wilayaFits) y += kLine;
    const QString schoolCaption = QStringLiteral("المدرسة الابتدائيـة ");
    const double captionWidth = textWidthMm(schoolCaption, kCaptionPt, true) + 1;
    addRun(page, right, y, kLine, {{schoolCaption, kCaptionPt, true}});
    y += kLine;
    // The school's name centred under its caption; a name wider than the
    // caption keeps its right end at the caption's, and the longest take the
    // copy's whole width.
    const double nameWidth = textWidthMm(school.nom, kCaptionPt, true) + 1;
    double centre = std::min(right - captionWidth / 2, right - nameWidth / 2);
    if (centre - nameWidth / 2 < kPad) centre = (right + kPad) / 2;
    addCentredRun(page, centre, y, kLine, {{school.nom, kCaptionPt, true}}, -1, 2 * centre - right);
    y += kLine + 2;
    QList<Piece> reference{{QStringLiteral(": رقـم"), kCaptionPt, true}};
    if (dots) reference.append({kLetterDots, 8, false});
    reference.append({fill.reference, kCaptionPt, false});
    addRun(page, right, y, kLine, reference);

    // The head teacher writes to the parent: on the left, one line each.
    y += 2;
    for (const QString& line : {QStringLiteral("مديـر المدرسـة"), QStringLiteral("إلى")}) {
        y += kLine;
        addCentredRun(page, leftCentre, y, kLine, {{line, kCaptionPt, true}});
    }
    y += kLine;
    addCentredRun(page, leftCentre, y, kLine, {{fill.addressee, kCaptionPt, true}}, -1, kPad);
    return y + kLine + 3;
}

report::Template absenceNoticeTemplate(const SchoolPaper& school, const LetterFill& fill) {
    using namespace report;
    Template t(PageSize::A4, Orientation::Landscape, Margins::all(10));
    t.setCopies(2);
    const double w = t.bandWidth();
    const double right = w - kPad;
    Band& page = t.band(BandKind::PageHeader, t.contentRect().height());
    double y = addLetterHead(page, w, school, fill, false);

    page.text({0, y, w, 10}, QStringLiteral("الموضـوع : إشعـار بالغيـاب")).center().font(16).bold();
    y += 12;
    constexpr double pt = 14;
    constexpr double line = 8.5;
    addRun(page, right, y, line, {{QStringLiteral("يؤسفني إبلاغكم أن ابنكم - ابنتكم "), pt}});
    y += line;
    addRun(page, right, y, line,
           {{QStringLiteral("المسمى "), pt},
            {QStringLiteral("(اة)"), pt},
            {fill.pupil, pt, true},
            {QStringLiteral("المتمدرس "), pt},
            {QStringLiteral("(ة)"), pt}});
    y += line;
    addRun(page, right, y, line,
           {{QStringLiteral("بقسـم "), pt},
            {kColon, pt},
            {fill.level, pt},
            {QStringLiteral("قد تغيب (ت) عن الدراسة ، "), pt}});
    y += line;
    addRun(page, right, y, line,
           {{QStringLiteral("منذ - ( صباح - مساء )  يوم "), pt}, {kColon, pt}, {fill.absenceDate, pt}});
    y += line;
    addRun(page, right, y, line,
           {{QStringLiteral("وعليه المطلوب منكم موافاتنا بسبـب غيابه ( هـا) مع "), pt}});
    y += line;
    addRun(page, right, y, line,
           {{QStringLiteral(".تبرير ذلك بوثائق ثبوتية ، أو بالحضور، أو بالرد كتابة أدناه "), pt}});
    y += line;
    addCentredRun(page, w * kLeftCentre, y, line,
                  {{QStringLiteral("المدير "), pt, true}, {QStringLiteral("(ة)"), pt, true}});
    y += line + 2;

    // The parent's reply, cut off from the letter by a thick rule.
    page.hline(y, kPad, right).pen(0.8);
    y += 1;
    addCentredRun(page, w / 2, y, 7,
                  {{QStringLiteral("رد ولي التلميذ"), 12, true}, {QStringLiteral("(ة)"), 12, true}});
    y += 7;
    for (int i = 0; i < 3; ++i) {
        y += 6;
        page.hline(y, kPad, right).dotted();
    }
    y += 1.5;
    const double after = addRun(page, right, y, 7, {{QStringLiteral("لقب واسم وإمضاء الولي"), 12, true}});
    page.hline(y + 6, kPad, after - 2).dotted();
    return t;
}

report::Document absenceNotice(const SchoolPaper& school, const LetterFill& fill) {
    return report::layout(absenceNoticeTemplate(school, fill));
}

}  // namespace school

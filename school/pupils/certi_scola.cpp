#include "pupils/certi_scola.h"

#include "pupils/num_ser.h"
#include "report/layout.h"

namespace school {

namespace {
constexpr double kPad = 6;            // mm between a copy's text and its slice's edges
constexpr double kHeadLine = 8;       // mm, a line of the header: two lines at the smallest size
constexpr double kTallHeadLine = 12;  // mm, a header line of three lines at the smallest size
constexpr double kBodyLine = 10;      // mm, a line of the certificate's body
constexpr double kBodyPt = 14;
// The left header column begins at this fraction of the copy's width.
constexpr double kLeftColumn = 0.44;

const QString kColon = QStringLiteral(":");
}  // namespace

QString certificateWordingRight() { return QStringLiteral("يتابع (تتابع) دروسه(ها) بالمدرسـة فـي قســم "); }
QString certificateWordingLeft() { return QStringLiteral("يتابع (تتابع) دروسه(ها) بالمدرسـة في قسـم  "); }

CertificateFill certificateForPupil(const PupilPaper& pupil, const QString& schoolYear, const QDate& today,
                                    const QString& lieu) {
    CertificateFill f;
    f.reference = certificateReference(schoolYear);
    f.wordingRight = certificateWordingRight();
    f.wordingLeft = certificateWordingLeft();
    f.name = pupil.nom + QStringLiteral("  ") + pupil.prenom;
    f.birthDate = paperDate(pupil.dateNais);
    f.birthPlace = pupil.lieuNais;
    f.level = documentLevelName(pupil.codeNiveau);
    f.schoolYear = schoolYear;
    f.code = pupil.code;
    f.datedLine = datedLine(today, lieu);
    return f;
}

CertificateFill certificateForRegisterPupil(const PupilPaper& pupil, const RegisterLeaving& leaving,
                                            const QString& schoolYear, const QDate& today,
                                            const QString& lieu) {
    CertificateFill f = certificateForPupil(pupil, schoolYear, today, lieu);
    f.level = registerLevelName(pupil.codeNiveau);
    if (leaving.date.isNull()) return f;
    f.wordingRight = QStringLiteral("تابع (تابعت) دروسه(ها) بالمدرسـة فـي قســم ");
    f.wordingLeft = QStringLiteral("تابع (تابعت) دروسه(ها) بالمدرسـة في قسـم ");
    f.schoolYear = leaving.schoolYear;
    f.leavingCaption = QStringLiteral("تاريخ الخـروج ");
    f.leavingColon = kColon;
    f.leavingDate = paperDate(leaving.date);
    f.leavingCause = leaving.cause;
    return f;
}

report::Template certificateTemplate(const SchoolPaper& school, const CertificateFill& fill) {
    using namespace report;
    Template t(PageSize::A4, Orientation::Landscape, Margins::all(10));
    t.setCopies(2);
    const double w = t.bandWidth();
    const double right = w - kPad;
    Band& page = t.band(BandKind::PageHeader, t.contentRect().height());

    // 1. The republic and the ministry, the latter underlined by a short rule.
    stateHeading(page, 2, w, {16, 16, 9, 9}, QStringLiteral("الجمهورية الجزائرية الديمقراطية الشعبية"),
                 QStringLiteral("وزارة التربية الوطنية "));
    page.hline(20.5, w / 2 - 22, w / 2 + 22).pen(0.4);

    // 2. The two header columns: bold captions, the school's values beside them.
    double y = 24;
    const double leftColumn = w * kLeftColumn;
    // The school's values take the copy's whole width, one a line, so that the
    // longest wrap whole; only the inspection's caption shares its line, with
    // the place in a row high enough for three lines.
    auto pair = [&](double from, double to, double height, const QString& caption, const QString& value) {
        addRun(page, from, y, height,
               {{caption, kBodyPt, true}, {kColon, kBodyPt, true}, {value, kBodyPt, false, 20}}, -1, to);
    };
    pair(right, kPad, kHeadLine, QStringLiteral(" مديرية التربية  لولاية"), school.wilaya);
    y += kHeadLine;
    pair(right, kPad, kHeadLine, QStringLiteral("مدرسة"), school.nom);
    y += kHeadLine;
    addRun(page, right, y, kTallHeadLine,
           {{QStringLiteral("مفتشيــة  التعليــم الابتدائـــي "), kBodyPt, true}}, -1, leftColumn + 3);
    pair(leftColumn, kPad, kTallHeadLine, QStringLiteral("بـ"), school.lieu);
    y += kTallHeadLine;
    pair(right, kPad, kHeadLine, QStringLiteral("مقاطعة"), school.departement);
    y += kHeadLine;
    pair(right, kPad, kHeadLine, QStringLiteral("بلدية"), school.commune);
    y += kHeadLine;

    // 3. The title.
    page.text({0, y + 2, w, 15}, QStringLiteral("شهـادة مدرسيـة ")).center().font(28).bold();
    y += 19;

    // 4-11. The body, once per copy: the left copy (1) in bold.
    for (int copy = 0; copy < 2; ++copy) {
        const bool b = copy == 1;
        double line = y;
        addRun(page, right, line, kBodyLine,
               {{QStringLiteral(": رقـم "), kBodyPt, b},
                {kCertificateDots, 8, false},
                {fill.reference, kBodyPt, b}},
               copy, kPad);
        line += kBodyLine;
        addRun(
            page, right, line, kBodyLine,
            {{b ? QStringLiteral(": يشهــد مديــر(ة) مدرســة ") : QStringLiteral("يشهــد مديــر(ة) مدرســة "),
              kBodyPt, b},
             {school.nom, kBodyPt, b, 20}},
            copy, kPad);
        line += kBodyLine;
        addRun(page, right, line, kBodyLine,
               {{QStringLiteral(" أن التلميــــذ "), kBodyPt, b},
                {QStringLiteral(" (ة)"), kBodyPt, b},
                {kColon, kBodyPt, b},
                {fill.name, kBodyPt, b, 30}},
               copy, kPad);
        line += kBodyLine;
        const double placeFrom = addRun(page, right, line, kBodyLine,
                                        {{QStringLiteral("المولود(ة) بتاريـخ "), kBodyPt, b},
                                         {kColon, kBodyPt, b},
                                         {fill.birthDate, kBodyPt, b, 22}},
                                        copy, kPad);
        addRun(page, placeFrom - 4, line, kBodyLine,
               {{QStringLiteral("بـ"), kBodyPt, b}, {kColon, kBodyPt, b}, {fill.birthPlace, kBodyPt, b, 20}},
               copy, kPad);
        line += kBodyLine;
        addRun(page, right, line, kBodyLine,
               {{b ? fill.wordingLeft : fill.wordingRight, kBodyPt, b},
                {kColon, kBodyPt, b},
                {fill.level, kBodyPt, true, 30}},
               copy, kPad);
        line += kBodyLine;
        const double yearEnd = addRun(page, right, line, kBodyLine,
                                      {{QStringLiteral("السنة الدراسيــة "), kBodyPt, b},
                                       {kColon, kBodyPt, b},
                                       {fill.schoolYear, kBodyPt, b, 20}},
                                      copy, kPad);
        // The registration number holds up to 20 figures: it takes all the room
        // the school year leaves it.
        addRun(page, yearEnd - 5, line, kBodyLine,
               {{QStringLiteral("رقم التسجيــل "), kBodyPt, b},
                {kColon, kBodyPt, b},
                {fill.code, kBodyPt, b, 15}},
               copy, kPad);
        line += kBodyLine;
        const double causeFrom = addRun(page, right, line, kBodyLine,
                                        {{fill.leavingCaption, kBodyPt, b},
                                         {fill.leavingColon, kBodyPt, b},
                                         {fill.leavingDate, kBodyPt, b, 22}},
                                        copy, kPad);
        addRun(page, causeFrom - 4, line, kBodyLine, {{fill.leavingCause, kBodyPt, b, 30}}, copy, kPad);
        line += kBodyLine + 3;
        // The dated line on the left, the head teacher's place under it.
        page.text({kPad, line, w * 0.55, kBodyLine}, fill.datedLine)
            .center()
            .font(kBodyPt)
            .bold(b)
            .copy(copy);
        line += kBodyLine;
        addCentredRun(page, kPad + w * 0.55 / 2, line, kBodyLine,
                      {{QStringLiteral("المديــر"), kBodyPt, true}, {QStringLiteral(" (ة)"), kBodyPt, true}},
                      copy, kPad);
    }
    return t;
}

report::Document schoolingCertificate(const SchoolPaper& school, const CertificateFill& fill) {
    return report::layout(certificateTemplate(school, fill));
}

}  // namespace school

/*
 * Fills and lays out a one-page letter asking for a pupil's medical examination. medicalForPupil
 * first turns the pupil's record, a date and a place into ready-made strings;
 * medicalRequestTemplate then writes these and the school's details into the page, and
 * medicalRequest lays it out. All text is fixed in the template, so no data rows are needed.
 * Positions are in millimetres, with y carried down the page from block to block.
 */
#include "pupils/exa_medi.h"

#include "pupils/num_ser.h"
#include "report/layout.h"

namespace school {

namespace {
constexpr double kFrameInset = 3;  // mm between a copy's slice and its frame
constexpr double kPad = 9;         // mm between the slice's edge and the text
constexpr double kPt = 16;
constexpr double kLine = 12.5;
}  // namespace

MedicalFill medicalForPupil(const PupilPaper& pupil, const QDate& today, const QString& lieu) {
    MedicalFill f;
    // The reference and the dated line come from the same `today`, so the two can't disagree about
    // the year.
    f.reference = yearReference(today);
    f.nom = pupil.nom;
    f.prenom = pupil.prenom;
    f.level = documentLevelName(pupil.codeNiveau);
    f.datedLine = datedLineTwoBlanks(today, lieu);
    return f;
}

report::Template medicalRequestTemplate(const SchoolPaper& school, const MedicalFill& fill) {
    using namespace report;
    Template t(PageSize::A4, Orientation::Landscape, Margins::all(10));
    // Set before the width is read, because w must be that of one copy's slice: the frame and the
    // text below are placed within it.
    t.setCopies(2, false);
    const double w = t.bandWidth();
    const double h = t.contentRect().height();
    const double right = w - kPad;
    // The single band is as tall as the page's content area, and everything is drawn in it.
    Band& page = t.band(BandKind::PageHeader, h);
    page.rect({kFrameInset, kFrameInset, w - 2 * kFrameInset, h - 2 * kFrameInset}).pen(0.5);

    // The steps from here bring y to 162 for the signature, whose box ends at 174.5 mm. The
    // content is 190 mm high and the frame ends at 187, so about 12 mm are left for any added
    // line.
    double y = 6;
    page.text({0, y, w, 9}, QStringLiteral("الجمهوريـــة الجزائريـــة الديمقراطيـة الشعبيــة"))
        .center()
        .font(kPt);
    y += 9;
    page.text({0, y, w, 9}, QStringLiteral("وزارة التربيـة الوطنيـــة ")).center().font(kPt);
    y += kLine + 1;
    addRun(page, right, y, kLine,
           {{QStringLiteral("مديرية التربية لولاية "), kPt}, {school.wilaya, kPt, false, 20}});
    y += kLine;
    addRun(
        page, right, y, kLine,
        {{QStringLiteral("مفتشية التعليم الابتدائي  مقاطعة "), kPt}, {school.departement, kPt, false, 20}});
    y += kLine;
    addRun(page, right, y, kLine, {{QStringLiteral("ابتدائية "), kPt}, {school.nom, kPt, false, 20}});
    y += kLine;
    addRun(page, right, y, kLine,
           {{QStringLiteral(": رقــم "), kPt}, {kLetterDots, 8}, {fill.reference, kPt}});
    y += kLine + 2;
    page.text({0, y, w, 12}, QStringLiteral("طلــــب فـــحص طبـــي")).center().font(18).bold();
    y += 15;
    addRun(page, right, y, kLine, {{QStringLiteral(": الرجاء منكم فحص التلمــــــــــــــــيذ "), kPt}});
    y += kLine;
    // The pupil's particulars, each standing on a dotted line.
    auto onDots = [&](double from, double to, const QString& caption, const QString& value) {
        // Works from right to left: the caption starts at `from`, and addRun returns where it
        // ended. The value is centred between `to` and 1.5 mm short of that point, so a longer
        // caption leaves it less room. The dots run under the value, 11.5 mm below y.
        const double after = addRun(page, from, y, kLine, {{caption, kPt}});
        page.text({to, y, after - 1.5 - to, kLine}, value).font(kPt).center();
        page.hline(y + kLine - 1, to, after - 1.5).dotted();
    };
    // Surname and first name share one row, each ending 2 mm from the middle, which keeps 4 mm
    // between them; y moves on only after both.
    onDots(right, w / 2 + 2, QStringLiteral(": اللقـب "), fill.nom);
    onDots(w / 2 - 2, kPad, QStringLiteral(": الاسم "), fill.prenom);
    y += kLine;
    onDots(right, kPad + 20, QStringLiteral(": القســـم "), fill.level);
    y += kLine + 2;
    page.text({0, y, w, kLine}, QStringLiteral("مــع فائـــق الاحتـــــرام والتقديــر وشكــرا "))
        .center()
        .font(kPt);
    y += kLine + 2;
    // Wide enough for the longest place on two lines at the smallest size.
    page.text({kPad, y, w * 0.7, kLine}, fill.datedLine).center().font(kPt);
    y += kLine;
    page.text({kPad, y, w * 0.55, kLine}, QStringLiteral("(المديـــــر(ة")).center().font(kPt).bold();
    return t;
}

report::Document medicalRequest(const SchoolPaper& school, const MedicalFill& fill) {
    return report::layout(medicalRequestTemplate(school, fill));
}

}  // namespace school

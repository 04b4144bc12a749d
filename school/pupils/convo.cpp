/*
 * Lays out the letter that calls a parent to the school, two copies on a landscape A4 page. The
 * head comes from addLetterHead, shared with the absence notice, and the body is placed downwards
 * from the height it returns.
 */
#include "pupils/convo.h"

#include "report/layout.h"

namespace school {

namespace {
constexpr double kPad = 6;
constexpr double kPt = 16;
constexpr double kLine = 12;
}  // namespace

report::Template convocationTemplate(const SchoolPaper& school, const LetterFill& fill) {
    using namespace report;
    Template t(PageSize::A4, Orientation::Landscape, Margins::all(10));
    t.setCopies(2);
    const double w = t.bandWidth();
    const double right = w - kPad;
    Band& page = t.band(BandKind::PageHeader, t.contentRect().height());
    // The head ends at 83 mm whether or not the wilaya takes a line of its own, since the dated
    // line then uses the line that would have followed.
    double y = addLetterHead(page, w, school, fill, true);

    page.text({0, y, w, 13}, QStringLiteral("استدعـــاء")).center().font(20).bold();
    y += 18;
    addRun(page, right, y, kLine,
           {{QStringLiteral("يشرفنــي أن أطلب منكم الحضـور إلى الـمؤسســـة "), kPt, true}});
    y += kLine;
    addRun(page, right, y, kLine,
           {{QStringLiteral("لأمر يخص ابنكم - ابنتكم ، الـمسمى "), kPt, true},
            {QStringLiteral(":(اة)"), kPt, true},
            {fill.pupil, kPt, true}});
    y += kLine;
    addRun(page, right, y, kLine,
           {{QStringLiteral(": الـمتمـدرس(ة)  بقسـم "), kPt, true}, {fill.level, kPt, true, 30}});
    y += kLine;
    addRun(page, right, y, kLine, {{QStringLiteral("حضــوركـم للـمؤسســة ضـــروري "), kPt, true}});
    // The signature line starts at 155 mm and ends at 167, within the 190 mm between the margins.
    y += kLine + 6;
    addCentredRun(page, w * 0.25, y, kLine,
                  {{QStringLiteral("المديــر "), kPt, true}, {QStringLiteral("(ة)"), kPt, true}});
    return t;
}

report::Document convocation(const SchoolPaper& school, const LetterFill& fill) {
    return report::layout(convocationTemplate(school, fill));
}

}  // namespace school

/*
 * Draws the parts the statistics pages have in common, placing text on a band in millimetres.
 * schoolInfo gathers the values from the school record, addSchoolHeader lays them out in a right
 * and a left block and returns the height used, and the caller places its title, table and
 * signature with explicit y values.
 */
#include "statistics/stat_header.h"

#include <algorithm>

#include "report/template.h"
#include "store/store.h"

namespace school::statistics {

namespace {
constexpr double kLine = 7;        // mm, one header line
constexpr double kValueRoom = 10;  // mm kept for a value, short or empty
// The right-hand block of the header starts at the band's right edge; the left
// one is written from this fraction of the width, so its pairs line up.
constexpr double kLeftBlock = 0.40;
constexpr double kHeaderPt = 12;
constexpr double kCoveragePt = 9;
}  // namespace

SchoolInfo schoolInfo(store::Cursor& ecole, const QString& schoolYear, const QDate& today) {
    SchoolInfo s;
    // Only the base part is assigned from the record. The consolidation fields stay empty, so a
    // single school gets the default name caption and the head teacher's caption as signer.
    static_cast<SchoolPaper&>(s) = schoolPaper(ecole);
    s.schoolYear = schoolYear;
    s.today = today;
    return s;
}

double addPair(report::Band& band, double right, double y, double height, const QString& caption,
               const QString& value, double pt, bool bold, double left) {
    return report::addRun(band, right, y, height, {{caption, pt, bold}, {value, pt, bold, kValueRoom}}, -1,
                          left);
}

double addSchoolHeader(report::Band& band, double width, const SchoolInfo& s, const HeaderCaptions& c) {
    using report::Align;
    double y = 0;
    y += stateHeading(band, y, width) + 2;
    const double left = width * kLeftBlock;
    // These lines count from the top of the band beside the state heading, and do not add to the
    // returned height.
    for (int i = 0; i < s.coverage.size(); ++i)
        band.text({0, i * kLine, width * 0.3, kLine}, s.coverage[i]).font(kCoveragePt).align(Align::Left);

    // The right block keeps off the left one: its values give up width first.
    const double rightEnd = left + 3;

    addPair(band, width, y, kLine, QStringLiteral("مديريـة التربيــة  لولايــة "), s.wilaya, kHeaderPt, true,
            rightEnd);
    addPair(band, left, y, kLine, s.nameCaption.isEmpty() ? QStringLiteral("مدرســة ") : s.nameCaption, s.nom,
            kHeaderPt);
    y += kLine;

    if (!c.place.isEmpty()) {
        const QString inspection = QStringLiteral("مفتشيــــــة  التعليـــــم الابتدائـــــي ");
        const double iw = textWidthMm(inspection, kHeaderPt, true) + 1;
        band.text({width - iw, y, iw, kLine}, inspection).font(kHeaderPt).bold();
        const double after =
            addPair(band, width - iw - 2, y, kLine, c.place, s.lieu, kHeaderPt, true, rightEnd);
        // The commune moves left only when the place ran far. With a width of 190, `left` is 76: a
        // place ending at 100 leaves the commune at 76, one ending at 79 pushes it to 73.
        if (!c.commune.isEmpty())
            addPair(band, std::min(after - 6, left), y, kLine, c.commune, s.commune, kHeaderPt);
    } else {
        addPair(band, width, y, kLine, c.daira, s.daira, kHeaderPt, true, rightEnd);
        addPair(band, left, y, kLine, c.commune, s.commune, kHeaderPt);
    }
    y += kLine;

    addPair(band, width, y, kLine, QStringLiteral("مقاطعـــة "), s.departement, kHeaderPt, true, rightEnd);
    addPair(band, left, y, kLine, c.schoolYear, s.schoolYear, kHeaderPt);
    y += kLine;
    return y;
}

void addTitle(report::Band& band, double width, double y, double height, const QString& title, double pt) {
    // The frame takes 12 mm beyond the text on each side, up to the band's width: 100 mm of text
    // on a 190 mm band gives a 124 mm frame starting at 33.
    const double w = std::min(width, textWidthMm(title, pt, true) + 24);
    band.text({(width - w) / 2, y, w, height}, title)
        .center()
        .font(pt)
        .bold()
        .frame()
        .pen(0.6)
        .fill(QColor(235, 240, 250));
}

void addSignature(report::Band& band, double y, const SchoolInfo& s, const QString& headCaption) {
    band.text({10, y, 90, kLine}, datedLineOneBlank(s.today, s.lieu)).center().font(kHeaderPt).bold();
    band.text({10, y + kLine + 1, 90, kLine}, s.signer.isEmpty() ? headCaption : s.signer)
        .center()
        .font(kHeaderPt)
        .bold();
}

}  // namespace school::statistics

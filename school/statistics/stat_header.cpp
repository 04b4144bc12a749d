#include "statistics/stat_header.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <algorithm>

#include "core/fonts.h"
#include "core/format.h"
#include "report/template.h"
#include "store/store.h"

namespace school::statistics {

namespace {
constexpr double kLine = 7;       // mm, one header line
constexpr double kPairGap = 1.5;  // mm between a caption and its value
constexpr double kMeasureDpi = 1200;
// The right-hand block of the header starts at the band's right edge; the left
// one is written from this fraction of the width, so its pairs line up.
constexpr double kLeftBlock = 0.40;
constexpr double kHeaderPt = 12;
constexpr double kCoveragePt = 9;
}  // namespace

SchoolInfo schoolInfo(const store::Cursor& ecole, const QString& schoolYear, const QDate& today) {
    SchoolInfo s;
    s.schoolYear = schoolYear;
    s.today = today;
    if (ecole.eof()) return s;
    s.wilaya = ecole.text(QStringLiteral("Wilaya"));
    s.nom = ecole.text(QStringLiteral("Nom"));
    s.lieu = ecole.text(QStringLiteral("Lieu"));
    s.departement = ecole.text(QStringLiteral("Departement"));
    s.daira = ecole.text(QStringLiteral("Daira"));
    s.commune = ecole.text(QStringLiteral("Commune"));
    return s;
}

double textWidthMm(const QString& text, double pt, bool bold) {
    static QImage device = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        const int dpm = int(kMeasureDpi / 0.0254);
        i.setDotsPerMeterX(dpm);
        i.setDotsPerMeterY(dpm);
        return i;
    }();
    QFont f(core::loadFonts().document);
    f.setPointSizeF(pt);
    f.setBold(bold);
    const QFontMetricsF fm(f, &device);
    return fm.horizontalAdvance(text) / kMeasureDpi * 25.4;
}

double addPair(report::Band& band, double right, double y, double height, const QString& caption,
               const QString& value, double pt, bool bold) {
    const double cw = textWidthMm(caption, pt, bold) + 1;
    band.text({right - cw, y, cw, height}, caption).font(pt).bold(bold);
    const double valueRight = right - cw - kPairGap;
    const double vw = std::max(textWidthMm(value, pt, bold) + 1, 10.0);
    band.text({valueRight - vw, y, vw, height}, value).font(pt).bold(bold);
    return valueRight - vw;
}

double addSchoolHeader(report::Band& band, double width, const SchoolInfo& s, const HeaderCaptions& c) {
    using report::Align;
    double y = 0;
    band.text({0, y, width, 8}, QStringLiteral("الجـمهوريـــة الجزائـريـــة الديمقراطيــة الشعبيــة "))
        .center()
        .font(14)
        .bold();
    y += 8;
    band.text({0, y, width, kLine}, QStringLiteral("وزارة التــربيـــــــة الــــوطنـيــــــة"))
        .center()
        .font(13)
        .bold();
    y += kLine + 2;
    const double left = width * kLeftBlock;
    for (int i = 0; i < s.coverage.size(); ++i)
        band.text({0, i * kLine, width * 0.3, kLine}, s.coverage[i]).font(kCoveragePt).align(Align::Left);

    addPair(band, width, y, kLine, QStringLiteral("مديريـة التربيــة  لولايــة "), s.wilaya, kHeaderPt);
    addPair(band, left, y, kLine, s.nameCaption.isEmpty() ? QStringLiteral("مدرســة ") : s.nameCaption, s.nom,
            kHeaderPt);
    y += kLine;

    if (!c.place.isEmpty()) {
        const QString inspection = QStringLiteral("مفتشيــــــة  التعليـــــم الابتدائـــــي ");
        const double iw = textWidthMm(inspection, kHeaderPt, true) + 1;
        band.text({width - iw, y, iw, kLine}, inspection).font(kHeaderPt).bold();
        const double after = addPair(band, width - iw - 2, y, kLine, c.place, s.lieu, kHeaderPt);
        if (!c.commune.isEmpty())
            addPair(band, std::min(after - 6, left), y, kLine, c.commune, s.commune, kHeaderPt);
    } else {
        addPair(band, width, y, kLine, c.daira, s.daira, kHeaderPt);
        addPair(band, left, y, kLine, c.commune, s.commune, kHeaderPt);
    }
    y += kLine;

    addPair(band, width, y, kLine, QStringLiteral("مقاطعـــة "), s.departement, kHeaderPt);
    addPair(band, left, y, kLine, c.schoolYear, s.schoolYear, kHeaderPt);
    y += kLine;
    return y;
}

void addTitle(report::Band& band, double width, double y, double height, const QString& title, double pt) {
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
    const QString dated = core::formatDate(s.today, QStringLiteral("yyyy/mm/dd")) + QLatin1Char(' ') +
                          s.lieu + QLatin1Char(' ') + QStringLiteral("في");
    band.text({10, y, 90, kLine}, dated).center().font(kHeaderPt).bold();
    band.text({10, y + kLine + 1, 90, kLine}, s.signer.isEmpty() ? headCaption : s.signer)
        .center()
        .font(kHeaderPt)
        .bold();
}

}  // namespace school::statistics

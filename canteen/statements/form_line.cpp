/*
 * Places texts and dotted lines on a report band from right to left, with x_ as a pen that holds
 * the right edge of the next piece.
 */
#include "statements/form_line.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <algorithm>

#include "core/fonts.h"
#include "report/template.h"

namespace canteen {

namespace {
// Measured at ten pixels to the millimetre, so the metrics are fine enough.
constexpr double kPixelsPerMm = 10;
constexpr double kMargin = 1.2;  // mm around a text, so neighbours never touch
}  // namespace

// Ten pixels per millimetre make 10000 dots per metre, so an advance of 288 pixels is 28.8 mm.
double textWidthMm(const QString& text, double pt, bool bold) {
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(int(kPixelsPerMm * 1000));
        image.setDotsPerMeterY(int(kPixelsPerMm * 1000));
        return image;
    }();
    QFont font(core::loadFonts().document);
    font.setPointSizeF(pt);
    font.setBold(bold);
    const QFontMetricsF metrics(font, &device);
    return metrics.horizontalAdvance(text) / kPixelsPerMm;
}

FormLine::FormLine(report::Band& band, double y, double right, double height, double pt)
    : band_(band), y_(y), x_(right), height_(height), pt_(pt) {}

// With the pen at 190, a text of 28.8 mm plus the margin fills 160 to 190 and leaves the pen at
// 160.
report::Item& FormLine::caption(const QString& text, bool bold) {
    const double w = textWidthMm(text, pt_, bold) + kMargin;
    x_ -= w;
    return band_.text({x_, y_, w, height_}, text).font(pt_).bold(bold);
}

report::Item& FormLine::value(const QString& text, double minWidth) {
    const double w = std::max(textWidthMm(text, pt_) + kMargin, minWidth);
    x_ -= w;
    return band_.text({x_, y_, w, height_}, text).font(pt_);
}

// From a pen at 100, a width of 30 draws 70 to 99.5, clear of the previous text.
void FormLine::dots(double width, double stopAt) {
    const double to = width > 0 ? x_ - width : stopAt;
    if (to >= x_) return;
    band_.hline(y_ + height_ - 1, to, x_ - 0.5).dotted().pen(0.3);
    x_ = to;
}

}  // namespace canteen

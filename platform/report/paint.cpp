#include "report/paint.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "core/fonts.h"
#include "core/format.h"
#include "report/fit.h"

namespace report {

namespace {

Qt::Alignment horizontal(Align a) {
    switch (a) {
        case Align::Center:
            return Qt::AlignHCenter;
        case Align::Left:
            return Qt::AlignLeft;
        case Align::Right:
            break;
    }
    return Qt::AlignRight;
}

class Painter {
public:
    Painter(QPainter& p, double pixelsPerMm)
        : p_(p), scale_(pixelsPerMm), dpi_(p.device() ? p.device()->logicalDpiY() : 96.0) {}

    void paint(const Page& page) {
        for (const PageItem& item : page.items) {
            switch (item.kind) {
                case PageItem::Kind::Text:
                    paintText(item);
                    break;
                case PageItem::Kind::Line:
                    p_.setPen(pen(item));
                    p_.drawLine(QLineF(px(item.line.p1()), px(item.line.p2())));
                    break;
                case PageItem::Kind::Rect:
                    if (item.fill.isValid()) p_.fillRect(px(item.rect), item.fill);
                    paintFrame(item);
                    break;
                case PageItem::Kind::Picture:
                    paintPicture(item);
                    break;
                case PageItem::Kind::Chart:
                    if (item.chart) paintChart(item, *item.chart);
                    break;
            }
        }
    }

private:
    QPointF px(const QPointF& mm) const { return mm * scale_; }
    QRectF px(const QRectF& mm) const {
        return QRectF(mm.left() * scale_, mm.top() * scale_, mm.width() * scale_, mm.height() * scale_);
    }

    QPen pen(const PageItem& item) const {
        QPen pen(Qt::black, std::max(item.penWidth * scale_, 1.0), item.penStyle);
        pen.setCapStyle(Qt::FlatCap);
        return pen;
    }

    // Point sizes are physical: a 12-point text is 12 points on paper at any zoom.
    QFont font(const QString& family, double pt, bool bold, bool underline) {
        const QString key = family + QLatin1Char('|') + QString::number(pt) + QLatin1Char(bold ? 'b' : '-') +
                            QLatin1Char(underline ? 'u' : '-');
        auto it = fonts_.find(key);
        if (it != fonts_.end()) return *it;
        return *fonts_.insert(key, documentFont(family, pt * scale_ * 25.4 / dpi_, bold, underline));
    }

    void paintFrame(const PageItem& item) {
        if (!item.frame) return;
        const QRectF r = px(item.rect);
        p_.setPen(pen(item));
        if (item.frame == kAllSides) {
            p_.setBrush(Qt::NoBrush);
            p_.drawRect(r);
            return;
        }
        if (item.frame & Side::Top) p_.drawLine(r.topLeft(), r.topRight());
        if (item.frame & Side::Bottom) p_.drawLine(r.bottomLeft(), r.bottomRight());
        if (item.frame & Side::Left) p_.drawLine(r.topLeft(), r.bottomLeft());
        if (item.frame & Side::Right) p_.drawLine(r.topRight(), r.bottomRight());
    }

    // A text set on lines of a box's width, placed so that its lines sit centred
    // in the box's height. A QTextLayout rather than QPainter::drawText: the latter
    // clips to the box, which cuts the tails of Amiri's letters in tight rows.
    struct SetText {
        std::unique_ptr<QTextLayout> layout;
        QPointF at;
        double width = 0;  // the widest line
    };
    SetText setText(const QRectF& box, const QString& text, const QFont& f, Align align) const {
        QTextOption option;
        option.setTextDirection(Qt::LeftToRight);
        option.setAlignment(horizontal(align) | Qt::AlignAbsolute);
        option.setWrapMode(QTextOption::NoWrap);
        SetText out;
        out.layout = std::make_unique<QTextLayout>(text, f, p_.device());
        out.layout->setTextOption(option);
        out.layout->setCacheEnabled(true);
        double height = 0;
        out.layout->beginLayout();
        for (QTextLine line = out.layout->createLine(); line.isValid(); line = out.layout->createLine()) {
            line.setLineWidth(box.width());
            line.setPosition(QPointF(0, height));
            height += line.height();
            out.width = std::max(out.width, line.naturalTextWidth());
        }
        out.layout->endLayout();
        out.at = QPointF(box.left(), box.top() + (box.height() - height) / 2);
        return out;
    }

    void drawText(const QRectF& box, const QString& text, const QFont& f, Align align) {
        const SetText set = setText(box, text, f, align);
        set.layout->draw(&p_, set.at);
    }

    // The lines the layout fitted, as it fitted them: each on its own line slot of
    // the same pitch, the slots centred in the box, the font's ascent and descent
    // centred in each slot (one line sits where a lone QTextLayout line would).
    // A text that would pass its box (one the layout cut, or a hair wider here than
    // where it was measured) is clipped to it; the rest need no clip, which spares
    // the printer and the PDF a clip for every cell.
    void paintText(const PageItem& item) {
        const QRectF box = px(item.rect);
        if (item.fill.isValid()) p_.fillRect(box, item.fill);
        paintFrame(item);
        if (item.lines.isEmpty()) return;
        const QRectF area = px(textArea(item));
        const QFont f = font(item.family, item.pt, item.bold, item.underline);
        const double em = pointsToMm(item.pt) * scale_;
        const double pitch = kLinePitch * em;
        const qsizetype n = item.lines.size();
        const double top = area.top() + (area.height() - double(n) * pitch) / 2;
        std::vector<SetText> lines;
        lines.reserve(size_t(n));
        bool passes = item.clipped;
        for (qsizetype i = 0; i < n; ++i) {
            const QRectF slot(area.left(), top + double(i) * pitch, area.width(), pitch);
            lines.push_back(setText(slot, item.lines[i], f, item.align));
            const double left = lines.back().at.x() + lines.back().layout->lineAt(0).naturalTextRect().left();
            passes = passes || left < box.left() || left + lines.back().width > box.right();
        }
        if (passes) {
            const double tails = kTailAllowance * em;
            p_.save();
            p_.setClipRect(box.adjusted(0, -tails, 0, tails), Qt::IntersectClip);
        }
        p_.setPen(Qt::black);
        for (const SetText& line : lines) line.layout->draw(&p_, line.at);
        if (passes) p_.restore();
    }

    void paintPicture(const PageItem& item) {
        if (item.image.isNull()) return;
        const QRectF box = px(item.rect);
        QSizeF size = item.image.size();
        size.scale(box.size(), Qt::KeepAspectRatio);
        const QRectF target(box.center() - QPointF(size.width() / 2, size.height() / 2), size);
        p_.drawImage(target, item.image);
        paintFrame(item);
    }

    static double niceStep(double maxValue) {
        const double raw = std::max(maxValue, 1.0) / 5;
        const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
        const double n = raw / magnitude;
        return (n <= 1 ? 1 : n <= 2 ? 2 : n <= 5 ? 5 : 10) * magnitude;
    }

    static double axisStep(const BarChart& chart, double maxValue) {
        const double step = niceStep(maxValue);
        return chart.wholeNumbers ? std::max(1.0, std::round(step)) : step;
    }

    // A bar chart with its value axis on the right, grid lines, and each bar's
    // value above it and caption below it.
    void paintChart(const PageItem& item, const BarChart& chart) {
        const QRectF box = px(item.rect);
        const QFont labelFont = font(item.family, chart.labelPt, false, false);
        const QFontMetricsF fm(labelFont, p_.device());
        const double axisWidth = fm.horizontalAdvance(QStringLiteral("00000"));
        const double labelHeight = fm.height() * 1.3;
        double maxValue = 0;
        for (const auto& bar : chart.bars) maxValue = std::max(maxValue, bar.value);
        const double step = axisStep(chart, maxValue);
        const double top = std::max(step, std::ceil(maxValue / step) * step);

        const int n = std::max<int>(1, int(chart.bars.size()));
        QRectF plot(box.left() + (chart.axisOnRight ? 0 : axisWidth), box.top() + labelHeight * 1.5,
                    box.width() - axisWidth, box.height() - labelHeight * 2.5);
        const double depth = chart.threeD ? std::min(plot.width() / n * 0.6 * 0.35, 2.5 * scale_) : 0;
        plot.setRight(plot.right() - depth);
        const double slot = plot.width() / n;
        const double barWidth = slot * 0.6;

        QPen grid(QColor(200, 200, 200), std::max(0.1 * scale_, 1.0));
        QPen axis(Qt::black, std::max(0.2 * scale_, 1.0));
        for (double v = 0; v <= top + step / 2; v += step) {
            const double y = plot.bottom() - v / top * plot.height();
            p_.setPen(grid);
            p_.drawLine(QPointF(plot.left(), y), QPointF(plot.right() + depth, y));
            const QRectF labelBox =
                chart.axisOnRight ? QRectF(plot.right() + depth + fm.averageCharWidth() / 2,
                                           y - labelHeight / 2, axisWidth, labelHeight)
                                  : QRectF(box.left(), y - labelHeight / 2, axisWidth * 0.9, labelHeight);
            p_.setPen(Qt::black);
            drawText(labelBox, core::formatAverage(v), labelFont,
                     chart.axisOnRight ? Align::Left : Align::Right);
        }
        p_.setPen(axis);
        const double axisX = chart.axisOnRight ? plot.right() + depth : plot.left();
        p_.drawLine(QPointF(axisX, plot.top()), QPointF(axisX, plot.bottom()));
        p_.drawLine(QPointF(plot.left(), plot.bottom()), QPointF(plot.right() + depth, plot.bottom()));

        for (int i = 0; i < chart.bars.size(); ++i) {
            const auto& bar = chart.bars[i];
            const double x = plot.left() + i * slot + (slot - barWidth) / 2;
            const double h = bar.value / top * plot.height();
            const QRectF front(x, plot.bottom() - h, barWidth, h);
            p_.setPen(QPen(bar.color.darker(160), std::max(0.1 * scale_, 1.0)));
            if (depth > 0 && h > 0) {
                QPainterPath side;
                side.moveTo(front.topRight());
                side.lineTo(front.topRight() + QPointF(depth, -depth));
                side.lineTo(front.bottomRight() + QPointF(depth, -depth));
                side.lineTo(front.bottomRight());
                side.closeSubpath();
                p_.setBrush(bar.color.darker(130));
                p_.drawPath(side);
                QPainterPath lid;
                lid.moveTo(front.topLeft());
                lid.lineTo(front.topLeft() + QPointF(depth, -depth));
                lid.lineTo(front.topRight() + QPointF(depth, -depth));
                lid.lineTo(front.topRight());
                lid.closeSubpath();
                p_.setBrush(bar.color.lighter(120));
                p_.drawPath(lid);
            }
            p_.setBrush(bar.color);
            p_.drawRect(front);
            p_.setBrush(Qt::NoBrush);
            p_.setPen(Qt::black);
            const QRectF valueBox(x - slot / 2, front.top() - depth - labelHeight, barWidth + slot,
                                  labelHeight);
            drawText(valueBox, core::formatAverage(bar.value), labelFont, Align::Center);
            const QRectF captionBox(x - (slot - barWidth) / 2, plot.bottom() + labelHeight * 0.1, slot,
                                    labelHeight);
            drawText(captionBox, bar.label, labelFont, Align::Center);
        }
    }

    QPainter& p_;
    double scale_;
    double dpi_;
    QHash<QString, QFont> fonts_;
};

}  // namespace

void paintPage(QPainter& painter, const Document& doc, int index, double pixelsPerMm) {
    if (index < 0 || index >= doc.pageCount()) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    Painter(painter, pixelsPerMm).paint(doc.page(index));
    painter.restore();
}

QImage renderPage(const Document& doc, int index, double dpi) {
    const QSizeF mm = doc.pageSizeMm();
    const double scale = dpi / 25.4;
    QImage image(QSize(int(std::lround(mm.width() * scale)), int(std::lround(mm.height() * scale))),
                 QImage::Format_RGB32);
    image.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(painter, doc, index, scale);
    return image;
}

static QPageLayout pageLayoutOf(const Document& doc) {
    return QPageLayout(
        QPageSize(QPageSize::A4),
        doc.orientation() == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

void preparePrinter(QPrinter& printer, const Document& doc) {
    printer.setFullPage(true);
    printer.setPageLayout(pageLayoutOf(doc));
}

bool print(const Document& doc, QPrinter& printer) {
    printer.setFullPage(true);
    int from = printer.fromPage();
    int to = printer.toPage();
    if (from <= 0 || to <= 0) {
        from = 1;
        to = doc.pageCount();
    }
    from = std::max(from, 1);
    to = std::min(to, doc.pageCount());
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    const double scale = printer.resolution() / 25.4;
    for (int page = from; page <= to; ++page) {
        if (page > from) printer.newPage();
        paintPage(painter, doc, page - 1, scale);
    }
    return painter.end();
}

bool writePdf(const Document& doc, const QString& path) {
    QPdfWriter writer(path);
    writer.setPageLayout(pageLayoutOf(doc));
    writer.setResolution(1200);
    writer.setCreator(QStringLiteral("report"));
    QPainter painter;
    if (!painter.begin(&writer)) return false;
    const double scale = writer.resolution() / 25.4;
    for (int page = 0; page < std::max(doc.pageCount(), 1); ++page) {
        if (page > 0) writer.newPage();
        paintPage(painter, doc, page, scale);
    }
    return painter.end();
}

}  // namespace report

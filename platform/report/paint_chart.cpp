// The bar chart of a page item.
#include <QFontMetricsF>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "core/format.h"
#include "report/paint_painter.h"

namespace report::painting {

namespace {

// Rounds a fifth of the maximum up to 1, 2, 5 or 10 times a power of ten, so about five steps or
// fewer reach the maximum. For 230, raw is 46, magnitude 10 and n 4.6, which gives 50. The floor
// of 1 keeps log10 away from zero and negative input.
double niceStep(double maxValue) {
    const double raw = std::max(maxValue, 1.0) / 5;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double n = raw / magnitude;
    return (n <= 1 ? 1 : n <= 2 ? 2 : n <= 5 ? 5 : 10) * magnitude;
}

// A chart of whole numbers gets no fractional step: a maximum of 1 gives 0.2, which rounds to 0
// and is raised to 1. A zero step would keep the grid loop from ever advancing.
double axisStep(const BarChart& chart, double maxValue) {
    const double step = niceStep(maxValue);
    return chart.wholeNumbers ? std::max(1.0, std::round(step)) : step;
}

}  // namespace

// A bar chart with its value axis on the right, grid lines, and each bar's
// value above it and caption below it.
void Painter::paintChart(const PageItem& item, const BarChart& chart) {
    const QRectF box = px(item.rect);
    const int labelFont = fontId(item.family, chart.labelPt, false, false);
    const QFontMetricsF fm(fonts_[size_t(labelFont)], p_->device());
    const double axisWidth = fm.horizontalAdvance(QStringLiteral("00000"));
    const double labelHeight = fm.height() * 1.3;
    double maxValue = 0;
    for (const auto& bar : chart.bars) maxValue = std::max(maxValue, bar.value);
    const double step = axisStep(chart, maxValue);
    // The axis ends on a whole step, 40 for a maximum of 37 with step 10. It is at least one step
    // high, so a chart of zeros still has a divisor.
    const double top = std::max(step, std::ceil(maxValue / step) * step);

    const int n = std::max<int>(1, int(chart.bars.size()));
    // One and a half label heights are kept above for the bars' values and one below for the
    // captions.
    QRectF plot(box.left() + (chart.axisOnRight ? 0 : axisWidth), box.top() + labelHeight * 1.5,
                box.width() - axisWidth, box.height() - labelHeight * 2.5);
    // Depth is 35% of a bar's width, at most 2.5 mm. It is taken off the plot's right before the
    // slots are measured, so the last bar's side still fits.
    const double depth = chart.threeD ? std::min(plot.width() / n * 0.6 * 0.35, 2.5 * scale_) : 0;
    plot.setRight(plot.right() - depth);
    const double slot = plot.width() / n;
    const double barWidth = slot * 0.6;

    QPen grid(QColor(200, 200, 200), std::max(0.1 * scale_, 1.0));
    QPen axis(Qt::black, std::max(0.2 * scale_, 1.0));
    // The half step of tolerance keeps the top line when repeated adding of a fraction such as 0.2
    // drifts slightly past top.
    for (double v = 0; v <= top + step / 2; v += step) {
        const double y = plot.bottom() - v / top * plot.height();
        p_->setPen(grid);
        p_->drawLine(QPointF(plot.left(), y), QPointF(plot.right() + depth, y));
        const QRectF labelBox = chart.axisOnRight
                                    ? QRectF(plot.right() + depth + fm.averageCharWidth() / 2,
                                             y - labelHeight / 2, axisWidth, labelHeight)
                                    : QRectF(box.left(), y - labelHeight / 2, axisWidth * 0.9, labelHeight);
        p_->setPen(Qt::black);
        drawText(labelBox, core::formatAverage(v), labelFont, chart.axisOnRight ? Align::Left : Align::Right);
    }
    p_->setPen(axis);
    const double axisX = chart.axisOnRight ? plot.right() + depth : plot.left();
    p_->drawLine(QPointF(axisX, plot.top()), QPointF(axisX, plot.bottom()));
    p_->drawLine(QPointF(plot.left(), plot.bottom()), QPointF(plot.right() + depth, plot.bottom()));

    for (int i = 0; i < chart.bars.size(); ++i) {
        const auto& bar = chart.bars[i];
        const double x = plot.left() + i * slot + (slot - barWidth) / 2;
        const double h = bar.value / top * plot.height();
        const QRectF front(x, plot.bottom() - h, barWidth, h);
        p_->setPen(QPen(bar.color.darker(160), std::max(0.1 * scale_, 1.0)));
        // A bar of no height gets neither side nor lid.
        if (depth > 0 && h > 0) {
            QPainterPath side;
            side.moveTo(front.topRight());
            side.lineTo(front.topRight() + QPointF(depth, -depth));
            side.lineTo(front.bottomRight() + QPointF(depth, -depth));
            side.lineTo(front.bottomRight());
            side.closeSubpath();
            p_->setBrush(bar.color.darker(130));
            p_->drawPath(side);
            QPainterPath lid;
            lid.moveTo(front.topLeft());
            lid.lineTo(front.topLeft() + QPointF(depth, -depth));
            lid.lineTo(front.topRight() + QPointF(depth, -depth));
            lid.lineTo(front.topRight());
            lid.closeSubpath();
            p_->setBrush(bar.color.lighter(120));
            p_->drawPath(lid);
        }
        // The front comes after side and lid, so its outline covers the edges they share.
        p_->setBrush(bar.color);
        p_->drawRect(front);
        // Without this reset, shapes outlined later would be filled with the bar's colour.
        p_->setBrush(Qt::NoBrush);
        p_->setPen(Qt::black);
        // Centred on the bar but reaching half a slot past each side, which leaves room for long
        // numbers; raised by depth to clear the lid.
        const QRectF valueBox(x - slot / 2, front.top() - depth - labelHeight, barWidth + slot, labelHeight);
        drawText(valueBox, core::formatAverage(bar.value), labelFont, Align::Center);
        const QRectF captionBox(x - (slot - barWidth) / 2, plot.bottom() + labelHeight * 0.1, slot,
                                labelHeight);
        drawText(captionBox, bar.label, labelFont, Align::Center);
    }
}

}  // namespace report::painting

#pragma once
// Checks shared by the tests of documents: what the page model says is painted,
// measured on its own with QFontMetricsF, stays inside the item's box.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>

#include "report/document.h"
#include "report/fit.h"

namespace fitcheck {

// Width in mm of one painted line at the item's fitted size, shaped by Qt on a
// 1200 dpi device (not through the engine's own measure).
inline double lineWidthMm(const report::PageItem& item, const QString& line) {
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(int(1200 / 0.0254 + 0.5));
        image.setDotsPerMeterY(int(1200 / 0.0254 + 0.5));
        return image;
    }();
    const QFontMetricsF fm(report::documentFont(item.family, item.pt, item.bold, false), &device);
    return fm.horizontalAdvance(line) * 25.4 / 1200;
}

// Every text item of the page: its lines fit the width of its text area, its
// lines together fit its height, a number is never cut, and the text area lies
// inside the box.
inline void expectTextsInsideTheirBoxes(const report::Document& doc, int page) {
    for (const report::PageItem& item : doc.page(page).items) {
        if (item.kind != report::PageItem::Kind::Text || item.lines.isEmpty()) continue;
        SCOPED_TRACE(item.text.toStdString());
        const QRectF area = report::textArea(item);
        EXPECT_TRUE(item.rect.contains(area));
        EXPECT_GE(item.pt, item.nominalPt * report::kShrinkFloor - 1e-9);
        EXPECT_LE(item.pt, item.nominalPt + 1e-9);
        if (item.number && !item.overflow) {
            EXPECT_FALSE(item.clipped);
        }
        if (item.clipped) continue;  // cut at its box by the painter, on purpose
        for (const QString& line : item.lines) {
            EXPECT_LE(lineWidthMm(item, line), area.width() + 0.01) << line.toStdString();
        }
        if (item.lines.size() > 1) {
            EXPECT_LE(double(item.lines.size()) * report::kLinePitch * report::pointsToMm(item.pt),
                      item.rect.height() + 1e-9);
        }
    }
}

}  // namespace fitcheck

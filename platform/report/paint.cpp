// Painting documents (paint.h): the painter's page walk, its pens and fills,
// its texts and pictures; its other concerns are listed in paint_painter.h.
#include "report/paint.h"

#include <QBuffer>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "report/fit.h"
#include "report/paint_painter.h"
#include "report/pdf_text.h"

namespace report {

namespace painting {

void Painter::paint(QPainter& p, const Page& page) {
    p_ = &p;
    const double dpi = p.device() ? p.device()->logicalDpiY() : 96.0;
    if (dpi != dpi_) {
        // Fonts and shapes are sized for the device: another device, another cache.
        dpi_ = dpi;
        fonts_.clear();
        fontIds_.clear();
        shapes_.clear();
        figures_.clear();
        splits_.clear();
    }
    penSet_ = false;
    for (const PageItem& item : page.items) {
        switch (item.kind) {
            case PageItem::Kind::Text:
                paintText(item);
                break;
            case PageItem::Kind::Line:
                usePen(pen(item));
                p_->drawLine(QLineF(px(item.line.p1()), px(item.line.p2())));
                break;
            case PageItem::Kind::Rect:
                if (item.fill.isValid()) fill(px(item.rect), item.fill);
                paintFrame(item);
                break;
            case PageItem::Kind::Picture:
                flushTexts();
                flushRules();
                paintPicture(item);
                break;
            case PageItem::Kind::Chart:
                flushTexts();
                flushRules();
                if (item.chart) paintChart(item, *item.chart);
                penSet_ = false;
                break;
        }
    }
    flushTexts();
    flushRules();
    p_ = nullptr;
}

QPen Painter::pen(const PageItem& item) const {
    QPen pen(Qt::black, penWidth(item), item.penStyle);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

void Painter::usePen(const QPen& pen) {
    if (penSet_ && pen == pen_) return;
    pen_ = pen;
    penSet_ = true;
    p_->setPen(pen);
}

void Painter::useTextPen() {
    if (penSet_ && pen_.style() != Qt::NoPen && pen_.color() == Qt::black &&
        pen_.brush().style() == Qt::SolidPattern)
        return;
    usePen(QPen(Qt::black));
}

void Painter::fill(const QRectF& r, const QColor& c) {
    // A fill covers what was drawn before it: the rules and texts gathered so far go first.
    flushTexts();
    flushRules();
    p_->fillRect(r, c);
}

int Painter::fontId(const QString& family, double pt, bool bold, bool underline) {
    const FontKey key{family, pt, bold, underline};
    auto it = fontIds_.constFind(key);
    if (it != fontIds_.cend()) return *it;
    fonts_.push_back(documentFont(family, pt * scale_ * 25.4 / dpi_, bold, underline));
    return *fontIds_.insert(key, int(fonts_.size() - 1));
}

void Painter::drawText(const QRectF& box, const QString& text, int font, Align align) {
    Shaped& s = shaped(font, text, box.width(), align);
    drawShaped(s, QPointF(box.left(), box.top() + (box.height() - s.height) / 2));
}

void Painter::flushTexts() {
    if (batches_.empty()) return;
    useTextPen();
    for (Batch& b : batches_) {
        if (b.glyphs.isEmpty()) continue;
        if (b.face) b.face->count(b.glyphs);
        QGlyphRun run;
        run.setRawFont(b.font);
        run.setGlyphIndexes(b.glyphs);
        run.setPositions(b.positions);
        p_->drawGlyphRun(QPointF(0, 0), run);
    }
    batches_.clear();
}

void Painter::drawShaped(Shaped& s, const QPointF& at, bool later) {
    for (qsizetype r = 0; r < s.runs.size(); ++r) {
        const QGlyphRun& run = s.runs[r];
        FaceText* face = size_t(r) < s.faces.size() ? s.faces[size_t(r)] : nullptr;
        if (!later) {
            if (face) face->count(run.glyphIndexes());
            p_->drawGlyphRun(at, run);
            continue;
        }
        const QList<QPointF> positions = run.positions();
        if (positions.isEmpty()) continue;
        const QRawFont font = run.rawFont();
        const double baseline = at.y() + positions.front().y();
        auto b = std::find_if(batches_.begin(), batches_.end(),
                              [&](const Batch& x) { return x.baseline == baseline && x.font == font; });
        if (b == batches_.end()) {
            batches_.push_back({font, baseline, face, {}, {}});
            b = batches_.end() - 1;
        }
        b->glyphs.append(run.glyphIndexes());
        for (const QPointF& p : positions) b->positions.append(p + at);
    }
    if (s.underlines.empty()) return;
    // As a text layout underlines: from the text's left to its right at whole
    // pixels, a solid line of the face's thickness.
    for (const Shaped::Underline& u : s.underlines) {
        QPen line(Qt::black, u.thickness, Qt::SolidLine);
        line.setCapStyle(Qt::FlatCap);
        usePen(line);
        const double y = at.y() + u.y;
        p_->drawLine(QLineF(std::floor(at.x() + u.x1), y, std::floor(at.x() + u.x2), y));
    }
}

// The lines the layout fitted, as it fitted them: each on its own line slot of
// the same pitch, the slots centred in the box, the font's ascent and descent
// centred in each slot (one line sits where a lone QTextLayout line would).
// A text that would pass its box (one the layout cut, or a hair wider here than
// where it was measured) is clipped to it; the rest need no clip, which spares
// the printer and the PDF a clip for every cell.
void Painter::paintText(const PageItem& item) {
    const QRectF box = px(item.rect);
    if (item.fill.isValid()) fill(box, item.fill);
    paintFrame(item);
    if (item.lines.isEmpty()) return;
    const QRectF area = px(textArea(item));
    const int f = fontId(item.family, item.pt, item.bold, item.underline);
    const double em = pointsToMm(item.pt) * scale_;
    const double pitch = kLinePitch * em;
    const qsizetype n = item.lines.size();
    const double top = area.top() + (area.height() - double(n) * pitch) / 2;
    std::array<std::pair<Shaped*, QPointF>, 8> few;
    std::vector<std::pair<Shaped*, QPointF>> many;
    auto* lines = few.data();
    if (size_t(n) > few.size()) {
        many.resize(size_t(n));
        lines = many.data();
    }
    bool passes = item.clipped;
    for (qsizetype i = 0; i < n; ++i) {
        Shaped& s = shaped(f, item.lines[i], area.width(), item.align);
        const QPointF at(area.left(), top + double(i) * pitch + (pitch - s.height) / 2);
        lines[i] = {&s, at};
        const double left = at.x() + s.left;
        passes = passes || left < box.left() || left + s.width > box.right();
    }
    if (passes) {
        const double tails = kTailAllowance * em;
        p_->save();
        p_->setClipRect(box.adjusted(0, -tails, 0, tails), Qt::IntersectClip);
        useTextPen();
    }
    for (qsizetype i = 0; i < n; ++i) drawShaped(*lines[i].first, lines[i].second, !passes);
    if (passes) {
        p_->restore();
        penSet_ = false;
    }
}

void Painter::paintPicture(const PageItem& item) {
    if (item.image.isNull()) return;
    const QRectF box = px(item.rect);
    QSizeF size = item.image.size();
    size.scale(box.size(), Qt::KeepAspectRatio);
    const QRectF target(box.center() - QPointF(size.width() / 2, size.height() / 2), size);
    p_->drawImage(target, item.image);
    paintFrame(item);
}

}  // namespace painting

namespace {

using painting::Painter;

void paintPage(QPainter& painter, const Document& doc, int index, Painter& pages) {
    if (index < 0 || index >= doc.pageCount()) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    pages.paint(painter, doc.page(index));
    painter.restore();
}

}  // namespace

void paintPage(QPainter& painter, const Document& doc, int index, double pixelsPerMm) {
    Painter pages(pixelsPerMm);
    paintPage(painter, doc, index, pages);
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
    // One painter for the document: its pages share their faces and shaped texts.
    Painter pages(printer.resolution() / 25.4);
    for (int page = from; page <= to; ++page) {
        if (page > from) printer.newPage();
        paintPage(painter, doc, page - 1, pages);
    }
    return painter.end();
}

// Written in memory first: the character maps of the fonts are mended once the
// writer is done (see pdf_text.h).
bool writePdf(const Document& doc, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageLayout(pageLayoutOf(doc));
        writer.setResolution(1200);
        writer.setCreator(QStringLiteral("report"));
        QPainter painter;
        if (!painter.begin(&writer)) return false;
        Painter pages(writer.resolution() / 25.4);
        pages.keepFontTexts();
        for (int page = 0; page < std::max(doc.pageCount(), 1); ++page) {
            if (page > 0) writer.newPage();
            paintPage(painter, doc, page, pages);
        }
        if (!painter.end()) return false;
        const QByteArray bytes = pdf::withFontTexts(buffer.data(), pages.fontTexts());
        return file.write(bytes) == bytes.size() && file.flush();
    }
}

}  // namespace report

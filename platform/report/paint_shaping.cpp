// Shaping a line of text once for every time it is drawn, and setting the
// figures of long lists from their glyphs rather than shaping each.
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "report/paint_painter.h"

namespace report::painting {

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

// Most texts of a long list are figures, and most of them differ (prices,
// quantities): rather than shaping each, they are set from the glyphs of their
// characters, one after the other. That holds only where the face neither
// kerns nor joins them, which is checked once per face and size against the
// shaping of a text that holds every such character beside figures.
bool isFigure(QChar c) {
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || u == '.' || u == ',' || u == '-' || u == '+' || u == ' ' || u == 0x00A0;
}
bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QChar(0x00A0); }

}  // namespace

// A QTextLayout rather than QPainter::drawText: the latter clips to the box,
// which cuts the tails of Amiri's letters in tight rows.
SetText Painter::setText(const QRectF& box, const QString& text, const QFont& f, Align align) const {
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(horizontal(align) | Qt::AlignAbsolute);
    option.setWrapMode(QTextOption::NoWrap);
    SetText out;
    out.layout = std::make_unique<QTextLayout>(text, f, p_->device());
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

// (Kept in a node-based map: the lines of an item hold on to their shapes while
// the next line is shaped.)
Shaped& Painter::shaped(int font, const QString& text, double width, Align align) {
    ShapeKey key{font, align, fixed(width, 64), text};
    auto it = shapes_.find(key);
    if (it != shapes_.end()) return it->second;
    Shaped out;
    std::unique_ptr<QTextLayout> layout;
    if (!composeFigures(font, text, width, align, out) && !composeNumbered(font, text, width, align, out)) {
        SetText set = setText(QRectF(0, 0, width, 0), text, fonts_[size_t(font)], align);
        out.runs = set.layout->glyphRuns();
        const QTextLine line = set.layout->lineAt(0);
        out.height = line.height();
        out.left = line.naturalTextRect().left();
        out.width = set.width;
        layout = std::move(set.layout);
    }
    for (QGlyphRun& run : out.runs) {
        if (!run.underline()) continue;
        run.setUnderline(false);
        const QList<QPointF> positions = run.positions();
        if (positions.isEmpty()) continue;
        const QRawFont raw = run.rawFont();
        const QList<QPointF> advances = raw.advancesForGlyphIndexes(run.glyphIndexes());
        Shaped::Underline u;
        u.x1 = positions[0].x();
        u.x2 = u.x1;
        for (qsizetype i = 0; i < positions.size(); ++i) {
            u.x1 = std::min(u.x1, positions[i].x());
            u.x2 = std::max(u.x2, positions[i].x() + advances.value(i).x());
        }
        // Placed as a text layout places it: the offset taken up to a whole
        // pixel and half a pixel more, but not below the face's descent.
        const double offset = raw.underlinePosition();
        double adjusted = std::ceil(offset) + 0.5;
        if (offset <= raw.descent()) adjusted = std::min(adjusted, raw.descent() - 0.5);
        u.y = positions[0].y() + adjusted;
        u.thickness = raw.lineThickness();
        out.underlines.push_back(u);
    }
    if (keepTexts_ && layout) learnTexts(*layout, text, out);
    return shapes_.emplace(std::move(key), std::move(out)).first->second;
}

Figures& Painter::figuresOf(int font) {
    if (figures_.size() <= size_t(font)) figures_.resize(size_t(font) + 1);
    std::unique_ptr<Figures>& slot = figures_[size_t(font)];
    if (slot) return *slot;
    slot = std::make_unique<Figures>();
    Figures& f = *slot;
    static const QString probe = QStringLiteral("-10.25,+3 4\u00A056,789.0-1+2 0,3\u00A0-.,+");
    const SetText set = setText(QRectF(0, 0, 1e6, 0), probe, fonts_[size_t(font)], Align::Left);
    const QList<QGlyphRun> runs = set.layout->glyphRuns();
    if (runs.size() != 1 || runs[0].isRightToLeft()) return f;
    const QGlyphRun& run = runs[0];
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    if (glyphs.size() != probe.size()) return f;
    const QRawFont raw = run.rawFont();
    const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs);
    double x = positions[0].x();
    for (qsizetype i = 0; i < probe.size(); ++i) {
        const QChar c = probe[i];
        quint32* g = c.unicode() < 128 ? &f.glyph[c.unicode()] : &f.noBreakGlyph;
        double* a = c.unicode() < 128 ? &f.advance[c.unicode()] : &f.noBreakAdvance;
        // Each character one glyph, always the same, where its forerunners' advances put it.
        if ((*g && *g != glyphs[i]) || std::abs(positions[i].x() - x) > 1.0 / 64 ||
            std::abs(positions[i].y() - positions[0].y()) > 1e-9)
            return f;
        *g = glyphs[i];
        *a = advances[i].x();
        x += *a;
    }
    f.model = run;
    f.baseline = positions[0].y();
    f.height = set.layout->lineAt(0).height();
    f.face = keepTexts_ ? faceOf(raw) : nullptr;
    f.usable = true;
    return f;
}

// A name numbered after a blank ("حليب 12"): its words shaped once, the
// figures and the blank set from their glyphs on the words' left (after
// right-to-left words they stand there). Checked once per face and words
// against the shaping of the whole; an underlined face is always shaped whole.
bool Painter::composeNumbered(int font, const QString& text, double width, Align align, Shaped& out) {
    const qsizetype blank = text.lastIndexOf(QLatin1Char(' '));
    if (blank <= 0 || blank + 1 >= text.size() || fonts_[size_t(font)].underline()) return false;
    const QStringView tail = QStringView(text).mid(blank + 1);
    if (isBlank(tail.back()) || !std::all_of(tail.begin(), tail.end(), isFigure)) return false;
    const Figures& f = figuresOf(font);
    if (!f.usable) return false;
    const QString head = text.left(blank);
    const QString drawn = tail.toString() + text[blank];  // from the left: the figures, the blank
    int& holds = splits_[qMakePair(font, head)];
    if (holds < 0) return false;
    const Shaped& words = shaped(font, head, width, Align::Left);
    if (words.runs.isEmpty()) return false;
    // In 64ths of a pixel, as the text layout counts.
    qint64 x = 0;
    QList<quint32> glyphs(drawn.size());
    QList<qint64> steps(drawn.size());
    for (qsizetype i = 0; i < drawn.size(); ++i) {
        const char16_t u = drawn[i].unicode();
        glyphs[i] = u < 128 ? f.glyph[u] : f.noBreakGlyph;
        steps[i] = x;
        x += std::llround((u < 128 ? f.advance[u] : f.noBreakAdvance) * 64);
    }
    qint64 extent = 0;
    for (const QGlyphRun& run : words.runs) {
        const QList<QPointF> advances = run.rawFont().advancesForGlyphIndexes(run.glyphIndexes());
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < positions.size(); ++i)
            extent = std::max(extent, std::llround((positions[i].x() + advances.value(i).x()) * 64));
    }
    const qint64 total = x + extent;
    const qint64 room = std::llround(width * 64);
    const qint64 left = align == Align::Left ? 0 : align == Align::Center ? (room - total) / 2 : room - total;
    Shaped composed;
    QList<QPointF> positions(drawn.size());
    for (qsizetype i = 0; i < drawn.size(); ++i)
        positions[i] = QPointF(double(left + steps[i]) / 64, f.baseline);
    QGlyphRun figures = f.model;
    figures.setGlyphIndexes(glyphs);
    figures.setPositions(positions);
    figures.setBoundingRect(QRectF());
    composed.runs = {figures};
    const double shift = double(left + x) / 64;
    for (QGlyphRun run : words.runs) {
        QList<QPointF> moved = run.positions();
        for (QPointF& p : moved) p.rx() += shift;
        run.setPositions(moved);
        run.setBoundingRect(QRectF());
        composed.runs << run;
    }
    composed.height = words.height;
    composed.left = double(left) / 64;
    composed.width = double(total) / 64;
    if (f.face && words.faces.size() == size_t(words.runs.size())) {
        composed.faces = {f.face};
        composed.faces.insert(composed.faces.end(), words.faces.begin(), words.faces.end());
        for (qsizetype i = 0; i < drawn.size(); ++i)
            if (!f.face->texts.contains(glyphs[i])) f.face->texts.insert(glyphs[i], QString(drawn[i]));
    } else if (keepTexts_) {
        return false;
    }
    if (holds == 0) holds = sameAsShaped(font, text, width, align, composed) ? 1 : -1;
    if (holds < 0) return false;
    out = std::move(composed);
    return true;
}

bool Painter::sameAsShaped(int font, const QString& text, double width, Align align, const Shaped& composed) {
    const SetText set = setText(QRectF(0, 0, width, 0), text, fonts_[size_t(font)], align);
    const QTextLine line = set.layout->lineAt(0);
    const double tolerance = 1.0 / 64 + 1e-9;
    if (std::abs(line.height() - composed.height) > 1e-9 ||
        std::abs(line.naturalTextRect().left() - composed.left) > tolerance ||
        std::abs(set.width - composed.width) > tolerance)
        return false;
    struct Placed {
        quint32 glyph;
        double x, y;
        bool operator<(const Placed& o) const { return std::tie(x, glyph) < std::tie(o.x, o.glyph); }
    };
    auto placed = [](const QList<QGlyphRun>& runs) {
        std::vector<Placed> out;
        for (const QGlyphRun& run : runs) {
            const QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (qsizetype i = 0; i < glyphs.size(); ++i)
                out.push_back({glyphs[i], positions.value(i).x(), positions.value(i).y()});
        }
        std::sort(out.begin(), out.end());
        return out;
    };
    const std::vector<Placed> a = placed(set.layout->glyphRuns()), b = placed(composed.runs);
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].glyph != b[i].glyph || std::abs(a[i].x - b[i].x) > tolerance ||
            std::abs(a[i].y - b[i].y) > 1e-9)
            return false;
    return true;
}

bool Painter::composeFigures(int font, const QString& text, double width, Align align, Shaped& out) {
    if (text.isEmpty() || isBlank(text.front()) || isBlank(text.back())) return false;
    for (QChar c : text)
        if (!isFigure(c)) return false;
    const Figures& f = figuresOf(font);
    if (!f.usable) return false;
    // Counted as the text layout counts, in 64ths of a pixel, so that a figure
    // lands on the same pixel as when shaped.
    QList<quint32> glyphs(text.size());
    QList<qint64> steps(text.size());
    qint64 x = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        glyphs[i] = u < 128 ? f.glyph[u] : f.noBreakGlyph;
        steps[i] = x;
        x += std::llround((u < 128 ? f.advance[u] : f.noBreakAdvance) * 64);
    }
    const qint64 room = std::llround(width * 64);
    const qint64 left = align == Align::Left ? 0 : align == Align::Center ? (room - x) / 2 : room - x;
    QList<QPointF> positions(text.size());
    for (qsizetype i = 0; i < text.size(); ++i)
        positions[i] = QPointF(double(left + steps[i]) / 64, f.baseline);
    QGlyphRun run = f.model;
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    run.setBoundingRect(QRectF());
    out.runs = {run};
    out.height = f.height;
    out.left = double(left) / 64;
    out.width = double(x) / 64;
    if (f.face) {
        out.faces = {f.face};
        for (qsizetype i = 0; i < text.size(); ++i)
            if (!f.face->texts.contains(glyphs[i])) f.face->texts.insert(glyphs[i], QString(text[i]));
    }
    return true;
}

}  // namespace report::painting

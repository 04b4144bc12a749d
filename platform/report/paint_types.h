#pragma once
// The values the painter (paint_painter.h) keeps: keys of its caches, shaped
// lines, the texts of a face's glyphs, gathered texts and rules.
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QString>
#include <QTextLayout>
#include <array>
#include <cmath>
#include <memory>
#include <tuple>
#include <vector>

#include "report/document.h"

namespace report::painting {

inline qint64 fixed(double v, double unit) { return qint64(std::llround(v * unit)); }

// A face at one size, as the painter asks for it. A small value rather than a
// string built per item: the key is looked up for every text of every page.
struct FontKey {
    QString family;
    double pt = 0;
    bool bold = false;
    bool underline = false;
    bool operator==(const FontKey& o) const {
        return pt == o.pt && bold == o.bold && underline == o.underline && family == o.family;
    }
};

inline size_t qHash(const FontKey& k, size_t seed = 0) {
    return qHashMulti(seed, k.family, k.pt, k.bold, k.underline);
}

// One line of text as shaped for a slot: which face, how it is aligned, how wide
// the slot is (in 1/64 device pixels, as the layout counts) and the text.
struct ShapeKey {
    int font = 0;
    Align align = Align::Right;
    qint64 width = 0;
    QString text;
    bool operator==(const ShapeKey& o) const {
        return font == o.font && align == o.align && width == o.width && text == o.text;
    }
};

inline size_t qHash(const ShapeKey& k, size_t seed = 0) {
    return qHashMulti(seed, k.font, int(k.align), k.width, k.text);
}

struct ShapeKeyHash {
    size_t operator()(const ShapeKey& k) const { return qHash(k); }
};

struct FaceText;

// A line shaped once and drawn as often as it recurs (most cells of a long list
// repeat a unit, a price or a quantity): its glyphs placed relative to the top-left
// corner of its slot, the line's height, and where its ink starts and how wide it is.
struct Shaped {
    QList<QGlyphRun> runs;
    double height = 0;
    double left = 0;
    double width = 0;
    // When the painter keeps the text of its glyphs: the face of each run.
    std::vector<FaceText*> faces;
    // Underlines, drawn by the painter itself: a glyph run of right-to-left text
    // draws its own underline beside the text instead of under it.
    struct Underline {
        double x1 = 0, x2 = 0, y = 0, thickness = 0;
    };
    std::vector<Underline> underlines;
};

// A text set on lines of a box's width, placed so that its lines sit centred in
// the box's height.
struct SetText {
    std::unique_ptr<QTextLayout> layout;
    QPointF at;
    double width = 0;  // the widest line
};

// A face's figures set from their glyphs, one after the other, when the face
// neither kerns nor joins them (see paint_shaping.cpp).
struct Figures {
    bool usable = false;
    QGlyphRun model;  // a run of the face: its font and look
    double baseline = 0;
    double height = 0;
    FaceText* face = nullptr;
    std::array<quint32, 128> glyph{};
    std::array<double, 128> advance{};
    quint32 noBreakGlyph = 0;
    double noBreakAdvance = 0;
};

// What the glyphs of one face stand for, for a PDF's character map: the
// characters each glyph was shaped from, and the glyphs in the order first drawn
// (the PDF writer numbers them in that order).
struct FaceText {
    QByteArray postscriptName;
    QRawFont font;
    QHash<quint32, QString> texts;  // glyph -> characters; empty: none
    std::vector<int> ids;           // glyph -> identifier from 1; 0: not drawn yet
    QHash<quint32, double> room;    // glyph -> room the face leaves after it in a word (1/1000 em)
    std::vector<quint32> order;     // identifier - 1 -> glyph

    // The glyphs as they are handed to the writer, which numbers them in this order.
    void count(const QList<quint32>& glyphs) {
        for (quint32 g : glyphs) {
            if (g >= ids.size()) ids.resize(size_t(g) + 1, 0);
            if (ids[g]) continue;
            order.push_back(g);
            ids[g] = int(order.size());
        }
    }
};

// The glyphs of a page gathered by face, size and baseline, and drawn as one
// run each: a printer's or a PDF's text block per row of a table rather than
// one per cell. (Per row: a PDF places each glyph from the one before, and a
// whole page of such steps adds up to a hair, enough to move a line to the
// next pixel row on a coarse rendering.)
struct Batch {
    QRawFont font;
    double baseline = 0;
    FaceText* face = nullptr;
    QList<quint32> glyphs;
    QList<QPointF> positions;
};

// A frame rule waiting to be drawn: frames of neighbouring cells share their edges,
// so the rules of a table are gathered, joined end to end and drawn once each.
struct Rule {
    double at = 0;  // y of a horizontal rule, x of a vertical one (device pixels)
    double from = 0;
    double to = 0;
};

struct RuleKey {
    bool vertical = false;
    qint64 at = 0;     // position in 1/1024 pixel, so that equal edges meet
    qint64 width = 0;  // pen width, likewise
    // Ordered, so that the same document always gives the same file.
    bool operator<(const RuleKey& o) const {
        return std::tie(vertical, at, width) < std::tie(o.vertical, o.at, o.width);
    }
};

}  // namespace report::painting

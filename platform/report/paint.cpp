#include "report/paint.h"

#include <QBuffer>
#include <QFile>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPrinter>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <numeric>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "core/fonts.h"
#include "core/format.h"
#include "report/fit.h"
#include "report/pdf_text.h"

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

size_t qHash(const FontKey& k, size_t seed = 0) {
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

size_t qHash(const ShapeKey& k, size_t seed = 0) {
    return qHashMulti(seed, k.font, int(k.align), k.width, k.text);
}

// A line shaped once and drawn as often as it recurs (most cells of a long list
// repeat a unit, a price or a quantity): its glyphs placed relative to the top-left
// corner of its slot, the line's height, and where its ink starts and how wide it is.
struct FaceText;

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

struct ShapeKeyHash {
    size_t operator()(const ShapeKey& k) const { return qHash(k); }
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

// The PostScript name of a face (name 6 of its name table), which is how the PDF
// writer names the font.
QByteArray postscriptNameOf(const QRawFont& font) {
    const QByteArray table = font.fontTable("name");
    auto u16 = [&](qsizetype at) {
        return at + 2 <= table.size() ? uint(uchar(table[at])) << 8 | uchar(table[at + 1]) : 0u;
    };
    const uint count = u16(2);
    const uint strings = u16(4);
    QByteArray fallback;
    for (uint i = 0; i < count; ++i) {
        const qsizetype record = 6 + qsizetype(i) * 12;
        const uint platform = u16(record), nameId = u16(record + 6);
        const uint length = u16(record + 8), offset = u16(record + 10);
        if (nameId != 6 || qsizetype(strings + offset + length) > table.size()) continue;
        const QByteArray raw = table.mid(qsizetype(strings + offset), qsizetype(length));
        if (platform == 3 || platform == 0) {
            QByteArray name;
            for (qsizetype k = 0; k + 1 < raw.size(); k += 2) name += raw[k + 1];
            return name;
        }
        if (platform == 1) fallback = raw;
    }
    return fallback;
}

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

qint64 fixed(double v, double unit) { return qint64(std::llround(v * unit)); }

class Painter {
public:
    explicit Painter(double pixelsPerMm) : scale_(pixelsPerMm) {}

    double scale() const { return scale_; }

    // Keeps the text behind every glyph drawn from now on (for a PDF's character map).
    void keepFontTexts() { keepTexts_ = true; }

    QList<pdf::FontText> fontTexts() const {
        QList<pdf::FontText> out;
        for (const auto& face : faces_) {
            if (face->order.empty() || face->postscriptName.isEmpty()) continue;
            pdf::FontText font;
            font.postscriptName = face->postscriptName;
            font.postscriptName.replace(' ', '_');
            font.texts.resize(face->order.size() + 1);
            font.widths.resize(face->order.size() + 1);
            font.reach.resize(face->order.size() + 1);
            const QList<quint32> glyphs(face->order.begin(), face->order.end());
            const QList<QPointF> advances = face->font.advancesForGlyphIndexes(glyphs);
            const double em = face->font.pixelSize();
            for (size_t i = 0; i < face->order.size(); ++i) {
                font.texts[i + 1] = face->texts.value(face->order[i]);
                font.widths[i + 1] = em > 0 ? advances.value(qsizetype(i)).x() * 1000 / em : 0;
                font.reach[i + 1] = font.widths[i + 1] + face->room.value(face->order[i]);
            }
            out << font;
        }
        return out;
    }

    void paint(QPainter& p, const Page& page) {
        p_ = &p;
        const double dpi = p.device() ? p.device()->logicalDpiY() : 96.0;
        if (dpi != dpi_) {
            // Fonts and shapes are sized for the device: another device, another cache.
            dpi_ = dpi;
            fonts_.clear();
            fontIds_.clear();
            shapes_.clear();
            figures_.clear();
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

private:
    QPointF px(const QPointF& mm) const { return mm * scale_; }
    QRectF px(const QRectF& mm) const {
        return QRectF(mm.left() * scale_, mm.top() * scale_, mm.width() * scale_, mm.height() * scale_);
    }

    double penWidth(const PageItem& item) const { return std::max(item.penWidth * scale_, 1.0); }

    QPen pen(const PageItem& item) const {
        QPen pen(Qt::black, penWidth(item), item.penStyle);
        pen.setCapStyle(Qt::FlatCap);
        return pen;
    }

    // The painter's pen changes only when it must: every change is a state change
    // in the printer's and the PDF's stream.
    void usePen(const QPen& pen) {
        if (penSet_ && pen == pen_) return;
        pen_ = pen;
        penSet_ = true;
        p_->setPen(pen);
    }

    // Texts are black and take the pen's colour: any black pen draws them, so the
    // text of a framed cell is drawn with the frame's pen.
    void useTextPen() {
        if (penSet_ && pen_.style() != Qt::NoPen && pen_.color() == Qt::black &&
            pen_.brush().style() == Qt::SolidPattern)
            return;
        usePen(QPen(Qt::black));
    }

    void fill(const QRectF& r, const QColor& c) {
        // A fill covers what was drawn before it: the rules and texts gathered so far go first.
        flushTexts();
        flushRules();
        p_->fillRect(r, c);
    }

    // Point sizes are physical: a 12-point text is 12 points on paper at any zoom.
    int fontId(const QString& family, double pt, bool bold, bool underline) {
        const FontKey key{family, pt, bold, underline};
        auto it = fontIds_.constFind(key);
        if (it != fontIds_.cend()) return *it;
        fonts_.push_back(documentFont(family, pt * scale_ * 25.4 / dpi_, bold, underline));
        return *fontIds_.insert(key, int(fonts_.size() - 1));
    }

    void addRule(bool vertical, double at, double from, double to, double width) {
        auto& rules = rules_[RuleKey{vertical, fixed(at, 1024), fixed(width, 1024)}];
        rules.push_back({at, std::min(from, to), std::max(from, to)});
    }

    // Each edge of a table is drawn once, end to end: the rules of neighbouring
    // cells that meet or overlap become one line.
    void flushRules() {
        if (rules_.empty()) return;
        for (auto it = rules_.begin(); it != rules_.end(); ++it) {
            std::vector<Rule>& rules = it->second;
            std::sort(rules.begin(), rules.end(),
                      [](const Rule& a, const Rule& b) { return a.from < b.from; });
            QPen rulePen(Qt::black, double(it->first.width) / 1024, Qt::SolidLine);
            rulePen.setCapStyle(Qt::FlatCap);
            usePen(rulePen);
            const double gap = 1e-3;
            for (size_t i = 0; i < rules.size();) {
                Rule joined = rules[i];
                size_t j = i + 1;
                while (j < rules.size() && rules[j].from <= joined.to + gap) {
                    joined.to = std::max(joined.to, rules[j].to);
                    ++j;
                }
                if (it->first.vertical)
                    p_->drawLine(QPointF(joined.at, joined.from), QPointF(joined.at, joined.to));
                else
                    p_->drawLine(QPointF(joined.from, joined.at), QPointF(joined.to, joined.at));
                i = j;
            }
        }
        rules_.clear();
    }

    void paintFrame(const PageItem& item) {
        if (!item.frame) return;
        const QRectF r = px(item.rect);
        if (item.penStyle != Qt::SolidLine) {
            // A dotted or dashed frame keeps its own pattern: joined rules would
            // shift the dots of the next cell.
            usePen(pen(item));
            if (item.frame == kAllSides) {
                p_->setBrush(Qt::NoBrush);
                p_->drawRect(r);
                return;
            }
            if (item.frame & Side::Top) p_->drawLine(r.topLeft(), r.topRight());
            if (item.frame & Side::Bottom) p_->drawLine(r.bottomLeft(), r.bottomRight());
            if (item.frame & Side::Left) p_->drawLine(r.topLeft(), r.bottomLeft());
            if (item.frame & Side::Right) p_->drawLine(r.topRight(), r.bottomRight());
            return;
        }
        const double w = penWidth(item);
        // A whole frame closes its corners, as a rectangle's outline does; a side
        // alone stops at the corner, as a line does.
        const double reach = item.frame == kAllSides ? w / 2 : 0;
        if (item.frame & Side::Top) addRule(false, r.top(), r.left() - reach, r.right() + reach, w);
        if (item.frame & Side::Bottom) addRule(false, r.bottom(), r.left() - reach, r.right() + reach, w);
        if (item.frame & Side::Left) addRule(true, r.left(), r.top() - reach, r.bottom() + reach, w);
        if (item.frame & Side::Right) addRule(true, r.right(), r.top() - reach, r.bottom() + reach, w);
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

    // A lone line in a box, centred in its height.
    void drawText(const QRectF& box, const QString& text, int font, Align align) {
        Shaped& s = shaped(font, text, box.width(), align);
        drawShaped(s, QPointF(box.left(), box.top() + (box.height() - s.height) / 2));
    }

    // One line of a text item, shaped for a slot of this width, from the cache.
    // (Kept in a node-based map: the lines of an item hold on to their shapes while
    // the next line is shaped.)
    Shaped& shaped(int font, const QString& text, double width, Align align) {
        ShapeKey key{font, align, fixed(width, 64), text};
        auto it = shapes_.find(key);
        if (it != shapes_.end()) return it->second;
        Shaped out;
        std::unique_ptr<QTextLayout> layout;
        if (!composeFigures(font, text, width, align, out)) {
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

    // Most texts of a long list are figures, and most of them differ (prices,
    // quantities): rather than shaping each, they are set from the glyphs of their
    // characters, one after the other. That holds only where the face neither
    // kerns nor joins them, which is checked once per face and size against the
    // shaping of a text that holds every such character beside figures.
    static bool isFigure(QChar c) {
        const char16_t u = c.unicode();
        return (u >= '0' && u <= '9') || u == '.' || u == ',' || u == '-' || u == '+' || u == ' ' ||
               u == 0x00A0;
    }
    static bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QChar(0x00A0); }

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

    Figures& figuresOf(int font) {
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
            quint32& g = c.unicode() < 128 ? f.glyph[c.unicode()] : f.noBreakGlyph;
            double& a = c.unicode() < 128 ? f.advance[c.unicode()] : f.noBreakAdvance;
            // Each character one glyph, always the same, where its forerunners' advances put it.
            if ((g && g != glyphs[i]) || std::abs(positions[i].x() - x) > 1.0 / 64 ||
                std::abs(positions[i].y() - positions[0].y()) > 1e-9)
                return f;
            g = glyphs[i];
            a = advances[i].x();
            x += a;
        }
        f.model = run;
        f.baseline = positions[0].y();
        f.height = set.layout->lineAt(0).height();
        f.face = keepTexts_ ? faceOf(raw) : nullptr;
        f.usable = true;
        return f;
    }

    bool composeFigures(int font, const QString& text, double width, Align align, Shaped& out) {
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

    FaceText* faceOf(const QRawFont& font) {
        const QString key = font.familyName() + QLatin1Char('|') + font.styleName() + QLatin1Char('|') +
                            QString::number(font.weight());
        auto it = faceByKey_.constFind(key);
        if (it != faceByKey_.cend()) return *it;
        // Faces that the writer takes for one font (a bold made from the regular
        // face) share their numbering.
        const QByteArray name = postscriptNameOf(font);
        for (const auto& face : faces_) {
            if (!name.isEmpty() && face->postscriptName == name) return *faceByKey_.insert(key, face.get());
        }
        faces_.push_back(std::make_unique<FaceText>());
        faces_.back()->postscriptName = name;
        faces_.back()->font = font;
        return *faceByKey_.insert(key, faces_.back().get());
    }

    // Which characters each glyph of a newly shaped line stands for. The layout
    // gives the glyphs of a stretch of characters; characters that give the same
    // glyphs make one cluster (a ligature takes two letters, Amiri draws a run of
    // elongations as pieces of its own). A glyph keeps the first text found for it.
    void learnTexts(const QTextLayout& layout, const QString& text, Shaped& shaped) {
        bool known = true;
        for (const QGlyphRun& run : shaped.runs) {
            FaceText* face = faceOf(run.rawFont());
            shaped.faces.push_back(face);
            for (quint32 g : run.glyphIndexes()) known = known && face->texts.contains(g);
        }
        if (known) {
            learnRoom(shaped);
            return;
        }
        struct Cluster {
            FaceText* face = nullptr;
            QList<quint32> glyphs;
            QList<QPointF> positions;
            QString text;
            bool rightToLeft = false;
        };
        std::vector<Cluster> clusters;
        for (int i = 0; i < text.size();) {
            const int n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            const QList<QGlyphRun> runs = layout.glyphRuns(i, n);
            for (const QGlyphRun& run : runs) {
                const QList<quint32> glyphs = run.glyphIndexes();
                if (glyphs.isEmpty()) continue;
                FaceText* face = faceOf(run.rawFont());
                const QList<QPointF> positions = run.positions();
                // The same glyphs at the same places: one cluster (the same glyph
                // again further on is the next letter, as in "mm").
                if (!clusters.empty() && clusters.back().face == face && clusters.back().glyphs == glyphs &&
                    clusters.back().positions == positions)
                    clusters.back().text += text.mid(i, n);
                else
                    clusters.push_back({face, glyphs, positions, text.mid(i, n), run.isRightToLeft()});
                break;  // a character belongs to one run
            }
            i += n;
        }
        // Clusters of one glyph per character first: a glyph keeps the first text
        // found for it, and those are the surest.
        std::stable_sort(clusters.begin(), clusters.end(), [](const Cluster& x, const Cluster& y) {
            return (x.glyphs.size() == x.text.size()) > (y.glyphs.size() == y.text.size());
        });
        for (Cluster& c : clusters) {
            const bool surrogates =
                std::any_of(c.text.begin(), c.text.end(), [](QChar ch) { return ch.isSurrogate(); });
            auto give = [&](quint32 g, const QString& t) {
                if (!c.face->texts.contains(g)) c.face->texts.insert(g, t);
            };
            if (c.glyphs.size() == c.text.size() && !surrogates) {
                // One character each, in the order they stand on the line.
                QList<qsizetype> byPlace(c.glyphs.size());
                std::iota(byPlace.begin(), byPlace.end(), 0);
                std::stable_sort(byPlace.begin(), byPlace.end(), [&](qsizetype x, qsizetype y) {
                    return c.rightToLeft ? c.positions.value(x).x() > c.positions.value(y).x()
                                         : c.positions.value(x).x() < c.positions.value(y).x();
                });
                for (qsizetype k = 0; k < byPlace.size(); ++k) give(c.glyphs[byPlace[k]], QString(c.text[k]));
                continue;
            }
            if (std::all_of(c.text.begin(), c.text.end(), [](QChar ch) { return ch == QChar(0x0640); })) {
                // A run of elongations, which Amiri draws in pieces of its own
                // choosing: each piece reads as one.
                for (quint32 g : c.glyphs) give(g, QString(QChar(0x0640)));
                continue;
            }
            // Readers spread the characters of one glyph over its width from left
            // to right and then read a right-to-left line from the right: the
            // letters of a right-to-left glyph (a ligature) are given as they stand
            // on paper, so that they come back in the order they were typed. The
            // cluster's text goes to its widest glyph (its letter, not its marks).
            if (c.rightToLeft && c.text.size() > 1 && !surrogates) std::reverse(c.text.begin(), c.text.end());
            const QList<QPointF> advances = c.face->font.advancesForGlyphIndexes(c.glyphs);
            qsizetype widest = 0;
            for (qsizetype k = 1; k < advances.size(); ++k)
                if (advances[k].x() > advances[widest].x()) widest = k;
            for (qsizetype k = 0; k < c.glyphs.size(); ++k)
                give(c.glyphs[k], k == widest ? c.text : QString());
        }
        // Glyphs that no character claimed (none should be) stand for nothing.
        for (qsizetype r = 0; r < shaped.runs.size(); ++r)
            for (quint32 g : shaped.runs[r].glyphIndexes())
                if (!shaped.faces[size_t(r)]->texts.contains(g))
                    shaped.faces[size_t(r)]->texts.insert(g, QString());
        learnRoom(shaped);
    }

    // The room the face leaves between two letters of a word (see pdf::FontText::reach).
    void learnRoom(const Shaped& shaped) {
        for (qsizetype r = 0; r < shaped.runs.size(); ++r) {
            const QGlyphRun& run = shaped.runs[r];
            FaceText& face = *shaped.faces[size_t(r)];
            const QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            const double em = run.rawFont().pixelSize();
            if (glyphs.size() < 2 || positions.size() != glyphs.size() || em <= 0) continue;
            const QList<QPointF> advances = run.rawFont().advancesForGlyphIndexes(glyphs);
            QList<qsizetype> byPlace(glyphs.size());
            std::iota(byPlace.begin(), byPlace.end(), 0);
            std::stable_sort(byPlace.begin(), byPlace.end(),
                             [&](qsizetype x, qsizetype y) { return positions[x].x() < positions[y].x(); });
            auto inWord = [&](quint32 g) {
                const QString t = face.texts.value(g);
                return !t.isEmpty() && !t.front().isSpace();
            };
            for (qsizetype k = 0; k + 1 < byPlace.size(); ++k) {
                const qsizetype left = byPlace[k], right = byPlace[k + 1];
                const double gap = positions[right].x() - positions[left].x() - advances.value(left).x();
                if (gap <= 0 || gap > em / 2 || !inWord(glyphs[left]) || !inWord(glyphs[right])) continue;
                double& room = face.room[glyphs[left]];
                room = std::max(room, gap * 1000 / em);
            }
        }
    }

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

    void flushTexts() {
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

    // Draws a shaped line at `at`: at once, or (`later`) with the page's other
    // texts of its face once something must cover them or the page ends.
    void drawShaped(Shaped& s, const QPointF& at, bool later = false) {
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
    void paintText(const PageItem& item) {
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
        }
        if (passes) useTextPen();
        for (qsizetype i = 0; i < n; ++i) drawShaped(*lines[i].first, lines[i].second, !passes);
        if (passes) {
            p_->restore();
            penSet_ = false;
        }
    }

    void paintPicture(const PageItem& item) {
        if (item.image.isNull()) return;
        const QRectF box = px(item.rect);
        QSizeF size = item.image.size();
        size.scale(box.size(), Qt::KeepAspectRatio);
        const QRectF target(box.center() - QPointF(size.width() / 2, size.height() / 2), size);
        p_->drawImage(target, item.image);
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
        const int labelFont = fontId(item.family, chart.labelPt, false, false);
        const QFontMetricsF fm(fonts_[size_t(labelFont)], p_->device());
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
            p_->setPen(grid);
            p_->drawLine(QPointF(plot.left(), y), QPointF(plot.right() + depth, y));
            const QRectF labelBox =
                chart.axisOnRight ? QRectF(plot.right() + depth + fm.averageCharWidth() / 2,
                                           y - labelHeight / 2, axisWidth, labelHeight)
                                  : QRectF(box.left(), y - labelHeight / 2, axisWidth * 0.9, labelHeight);
            p_->setPen(Qt::black);
            drawText(labelBox, core::formatAverage(v), labelFont,
                     chart.axisOnRight ? Align::Left : Align::Right);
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
            p_->setBrush(bar.color);
            p_->drawRect(front);
            p_->setBrush(Qt::NoBrush);
            p_->setPen(Qt::black);
            const QRectF valueBox(x - slot / 2, front.top() - depth - labelHeight, barWidth + slot,
                                  labelHeight);
            drawText(valueBox, core::formatAverage(bar.value), labelFont, Align::Center);
            const QRectF captionBox(x - (slot - barWidth) / 2, plot.bottom() + labelHeight * 0.1, slot,
                                    labelHeight);
            drawText(captionBox, bar.label, labelFont, Align::Center);
        }
    }

    QPainter* p_ = nullptr;
    double scale_;
    double dpi_ = 0;
    std::vector<QFont> fonts_;
    QHash<FontKey, int> fontIds_;
    std::unordered_map<ShapeKey, Shaped, ShapeKeyHash> shapes_;
    std::vector<std::unique_ptr<Figures>> figures_;  // by font
    std::vector<Batch> batches_;
    bool keepTexts_ = false;
    std::vector<std::unique_ptr<FaceText>> faces_;
    QHash<QString, FaceText*> faceByKey_;
    std::map<RuleKey, std::vector<Rule>> rules_;
    QPen pen_;
    bool penSet_ = false;
};

}  // namespace

namespace {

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

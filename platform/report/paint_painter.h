#pragma once
// The painter behind paint.h: walks a page's items and draws them, keeping across
// the pages of one document what is costly to make again (faces, shaped lines).
// Its work is split by concern:
//   paint.cpp             the page walk, pens and fills, drawing texts and pictures
//   paint_shaping.cpp     shaping a line, and composing figures from their glyphs
//   paint_glyph_text.cpp  the text behind each glyph, for a PDF's character map
//   paint_chart.cpp       the bar chart
//   paint_rules.cpp       frames, their rules joined end to end
#include <QFont>
#include <QHash>
#include <QPainter>
#include <QPen>
#include <QString>
#include <algorithm>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "report/document.h"
#include "report/paint_types.h"
#include "report/pdf_text.h"

class QTextLayout;

namespace report::painting {

class Painter {
public:
    explicit Painter(double pixelsPerMm) : scale_(pixelsPerMm) {}

    double scale() const { return scale_; }

    // Draws the page's items in their order onto `p`.
    void paint(QPainter& p, const Page& page);

    // Keeps the text behind every glyph drawn from now on (for a PDF's character map).
    void keepFontTexts() { keepTexts_ = true; }
    // What the glyphs drawn so far stand for, face by face.
    QList<pdf::FontText> fontTexts() const;

private:
    // --- The page walk (paint.cpp) ---
    QPointF px(const QPointF& mm) const { return mm * scale_; }
    QRectF px(const QRectF& mm) const {
        return QRectF(mm.left() * scale_, mm.top() * scale_, mm.width() * scale_, mm.height() * scale_);
    }
    double penWidth(const PageItem& item) const { return std::max(item.penWidth * scale_, 1.0); }
    QPen pen(const PageItem& item) const;
    // The painter's pen changes only when it must: every change is a state change
    // in the printer's and the PDF's stream.
    void usePen(const QPen& pen);
    // Texts are black and take the pen's colour: any black pen draws them, so the
    // text of a framed cell is drawn with the frame's pen.
    void useTextPen();
    // A fill covers what was drawn before it: the rules and texts gathered so far go first.
    void fill(const QRectF& r, const QColor& c);
    // Point sizes are physical: a 12-point text is 12 points on paper at any zoom.
    int fontId(const QString& family, double pt, bool bold, bool underline);
    void paintText(const PageItem& item);
    void paintPicture(const PageItem& item);
    // A lone line in a box, centred in its height.
    void drawText(const QRectF& box, const QString& text, int font, Align align);
    // Draws a shaped line at `at`: at once, or (`later`) with the page's other
    // texts of its face once something must cover them or the page ends.
    void drawShaped(Shaped& s, const QPointF& at, bool later = false);
    void flushTexts();

    // --- Shaping and figure composition (paint_shaping.cpp) ---
    SetText setText(const QRectF& box, const QString& text, const QFont& f, Align align) const;
    // One line of a text item, shaped for a slot of this width, from the cache.
    Shaped& shaped(int font, const QString& text, double width, Align align);
    Figures& figuresOf(int font);
    bool composeFigures(int font, const QString& text, double width, Align align, Shaped& out);
    bool composeNumbered(int font, const QString& text, double width, Align align, Shaped& out);
    // Whether a composed line puts the same glyphs at the same places as shaping
    // the text whole.
    bool sameAsShaped(int font, const QString& text, double width, Align align, const Shaped& composed);

    // --- The text behind each glyph (paint_glyph_text.cpp) ---
    FaceText* faceOf(const QRawFont& font);
    void learnTexts(const QTextLayout& layout, const QString& text, Shaped& shaped);
    // The room the face leaves between two letters of a word (see pdf::FontText::reach).
    void learnRoom(const Shaped& shaped);

    // --- The chart (paint_chart.cpp) ---
    void paintChart(const PageItem& item, const BarChart& chart);

    // --- Frames and their joined rules (paint_rules.cpp) ---
    void paintFrame(const PageItem& item);
    void addRule(bool vertical, double at, double from, double to, double width);
    void flushRules();

    QPainter* p_ = nullptr;
    double scale_;
    double dpi_ = 0;
    std::vector<QFont> fonts_;
    QHash<FontKey, int> fontIds_;
    std::unordered_map<ShapeKey, Shaped, ShapeKeyHash> shapes_;
    std::vector<std::unique_ptr<Figures>> figures_;  // by font
    QHash<QPair<int, QString>, int> splits_;         // by font and words: 1 when composing holds, -1 not
    std::vector<Batch> batches_;
    bool keepTexts_ = false;
    std::vector<std::unique_ptr<FaceText>> faces_;
    QHash<QString, FaceText*> faceByKey_;
    std::map<RuleKey, std::vector<Rule>> rules_;
    QPen pen_;
    bool penSet_ = false;
};

}  // namespace report::painting

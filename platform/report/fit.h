#pragma once
// Fitting a text into its box, by the one rule written above report::Item in
// template.h. The layout fits every text item once, and the page model then
// holds what is painted; the painter and the tests use the same measures.
#include <QFont>
#include <QHash>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <memory>

#include "report/document.h"
#include "report/template.h"

namespace report {

inline constexpr double kShrinkFloor = 0.7;     // smallest size, as a part of the item's own
inline constexpr double kLinePitch = 1.15;      // height of a broken text's line, in letter sizes
inline constexpr double kCellPaddingMm = 1.0;   // between a framed text and its rules
inline constexpr double kTailAllowance = 0.5;   // tall letters and tails past the top and bottom
inline constexpr char kOverflowMark[] = "###";  // a number too wide for its cell
// Ends a text cut at its box, so that a cut never passes for the whole value.
inline constexpr char16_t kCutMark = u'\u2026';
// A text's ink may pass the top and bottom of its box by this much (tails); the
// page's edges a printer cannot reach, in mm.
inline constexpr double kUnprintableMarginMm = 4.0;

// A letter size in millimetres.
inline double pointsToMm(double pt) { return pt * 25.4 / 72.0; }

// The face of a text item at `pt` points on paper (empty family: the document face).
QFont documentFont(const QString& family, double pt, bool bold, bool underline);

// The part of an item's box its text may use: the box less the padding of a frame.
QRectF textArea(const QRectF& box, bool framed);
QRectF textArea(const PageItem& item);

// Widths of texts on one line, in millimetres on paper. Widths grow in proportion
// to the size (the faces are used without hinting), so each text is shaped once
// per face and its width kept.
class TextMeasure {
public:
    TextMeasure();
    ~TextMeasure();
    TextMeasure(const TextMeasure&) = delete;
    TextMeasure& operator=(const TextMeasure&) = delete;

    double width(const QString& text, const QString& family, bool bold, double pt);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

struct TextToFit {
    QString text;
    QString family;
    bool bold = false;
    double pt = 12;
    Align align = Align::Right;
    bool number = false;     // a figure: never cut, "###" when too wide
    bool paragraph = false;  // an item marked wrap()
    QRectF box;              // mm
    bool framed = false;
};

struct FittedText {
    double pt = 12;
    QStringList lines;  // top line first; empty for an empty text
    Align align = Align::Right;
    bool shrunk = false;    // painted below the size asked for
    bool wrapped = false;   // broken into more lines than it holds
    bool clipped = false;   // cut, the cut marked by an ellipsis (or lines left out)
    bool overflow = false;  // a number shown as "###"
    double inkWidth = 0;    // mm: the widest painted line
};

FittedText fitText(TextMeasure& measure, const TextToFit& text);

}  // namespace report

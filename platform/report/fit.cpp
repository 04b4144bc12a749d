#include "report/fit.h"

#include <QFontMetricsF>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <optional>

#include "core/fonts.h"

namespace report {

namespace {

// Texts are measured at a large size on a fine device, where advances carry no
// rounding worth speaking of, and scaled to the size asked for.
constexpr double kReferencePt = 100;
constexpr double kReferenceDpi = 1200;
// A hair of room so that a text fitted exactly is not judged too wide by the
// rounding of a later measure.
constexpr double kSlack = 0.999;
// Shrunk sizes go down in quarter points: a handful of sizes per document rather
// than one per item, which keeps the painter's and the PDF's fonts few.
constexpr double kSizeStep = 0.25;

bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QChar(0x00A0) || c == QLatin1Char('\t'); }

// The side a cut text keeps: its beginning.
Align startSide(const QString& text) { return text.isRightToLeft() ? Align::Right : Align::Left; }

struct Break {
    QString first;
    QString second;
};

// Every place where a blank run separates two non-blank parts.
QList<Break> breaksOf(const QString& text) {
    QList<Break> out;
    qsizetype begin = 0;
    while (begin < text.size() && isBlank(text[begin])) ++begin;
    qsizetype end = text.size();
    while (end > begin && isBlank(text[end - 1])) --end;
    for (qsizetype i = begin; i < end; ++i) {
        if (!isBlank(text[i])) continue;
        qsizetype j = i;
        while (j < end && isBlank(text[j])) ++j;
        out.append({text.left(i), text.mid(j)});
        i = j;
    }
    return out;
}

QStringList wordsOf(const QString& text) {
    QStringList words;
    QString word;
    for (QChar c : text) {
        if (isBlank(c)) {
            if (!word.isEmpty()) words << word;
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.isEmpty()) words << word;
    return words;
}

}  // namespace

QFont documentFont(const QString& family, double pt, bool bold, bool underline) {
    QFont f(family.isEmpty() ? core::loadFonts().document : family);
    f.setPointSizeF(pt);
    f.setBold(bold);
    f.setUnderline(underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QRectF textArea(const QRectF& box, bool framed) {
    if (!framed) return box;
    const double inset = std::min(kCellPaddingMm, box.width() / 4);
    return box.adjusted(inset, 0, -inset, 0);
}

QRectF textArea(const PageItem& item) { return textArea(item.rect, bool(item.frame)); }

// Figures and their signs: characters that neither join nor kern in the document
// faces, so that a text of them is as wide as its characters together (not the
// slash: Amiri kerns it against figures).
// Most items of a long list are figures; this spares shaping each of them.
bool isFigureText(QStringView text) {
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (!((u >= '0' && u <= '9') || u == '.' || u == ',' || u == '-' || u == '+' || u == ' ' ||
              u == 0x00A0))
            return false;
    }
    return true;
}

struct TextMeasure::Impl {
    QImage device;
    struct Face {
        std::unique_ptr<QFontMetricsF> metrics;
        double figure[128] = {};  // widths of the figure characters, 0 until measured
        double noBreakSpace = -1;
    };
    QHash<QString, std::shared_ptr<Face>> faces;  // by face and weight
    QHash<QString, double> widths;                // by face, weight and text: mm at kReferencePt
    QHash<QString, int> splits;  // by face, weight and words: 1 when words and figures add up

    // Millimetres at the reference size, shaped once per key.
    double shapedWidth(const QString& key, Face& face, const QString& text) {
        auto it = widths.constFind(key);
        if (it == widths.cend())
            it = widths.insert(key, face.metrics->horizontalAdvance(text) * 25.4 / kReferenceDpi);
        return *it;
    }

    double charWidth(Face& face, QChar c) {
        double& w = c.unicode() < 128 ? face.figure[c.unicode()] : face.noBreakSpace;
        if (w <= 0) w = face.metrics->horizontalAdvance(c) * 25.4 / kReferenceDpi;
        return w;
    }
};

TextMeasure::TextMeasure() : d(std::make_unique<Impl>()) {
    d->device = QImage(1, 1, QImage::Format_RGB32);
    const int dotsPerMetre = int(kReferenceDpi / 0.0254 + 0.5);
    d->device.setDotsPerMeterX(dotsPerMetre);
    d->device.setDotsPerMeterY(dotsPerMetre);
}

TextMeasure::~TextMeasure() = default;

double TextMeasure::width(const QString& text, const QString& family, bool bold, double pt) {
    if (text.isEmpty()) return 0;
    const QString faceKey = family + QLatin1Char(bold ? '|' : '-');
    auto& face = d->faces[faceKey];
    if (!face) {
        face = std::make_shared<Impl::Face>();
        face->metrics =
            std::make_unique<QFontMetricsF>(documentFont(family, kReferencePt, bold, false), &d->device);
    }
    if (isFigureText(text)) {
        double sum = 0;
        for (QChar c : text) sum += d->charWidth(*face, c);
        return sum * pt / kReferencePt;
    }
    // A name numbered after a blank ("حليب 12"), as long lists have by the
    // thousand: the figures are set apart from the words (they run the other way),
    // so the whole is as wide as its words and its figures, once that has been
    // seen to hold for those words.
    const qsizetype blank = text.lastIndexOf(QLatin1Char(' '));
    if (blank > 0 && blank + 1 < text.size() && isFigureText(QStringView(text).mid(blank + 1))) {
        const QString head = text.left(blank + 1);
        const double words = d->shapedWidth(faceKey + head, *face, head);
        double figures = 0;
        for (QChar c : QStringView(text).mid(blank + 1)) figures += d->charWidth(*face, c);
        int& holds = d->splits[faceKey + head];
        if (holds == 0) {
            const double whole = d->shapedWidth(faceKey + text, *face, text);
            holds = std::abs(whole - (words + figures)) <= whole * 1e-9 ? 1 : -1;
        }
        if (holds > 0) return (words + figures) * pt / kReferencePt;
    }
    return d->shapedWidth(faceKey + text, *face, text) * pt / kReferencePt;
}

namespace {

class Fitter {
public:
    Fitter(TextMeasure& m, const TextToFit& t)
        : m_(m), t_(t), area_(textArea(t.box, t.framed)), floor_(t.pt * kShrinkFloor) {}

    FittedText run() {
        FittedText out = fitted();
        out.shrunk = out.pt < t_.pt - 1e-9;
        out.wrapped = out.lines.size() > t_.text.count(QLatin1Char('\n')) + 1;
        for (const QString& line : out.lines) out.inkWidth = std::max(out.inkWidth, width(line, out.pt));
        return out;
    }

private:
    FittedText fitted() {
        FittedText out;
        out.pt = t_.pt;
        out.align = t_.align;
        if (t_.text.isEmpty()) return out;
        if (t_.paragraph && !t_.number) return paragraph(out);
        const double full = width(t_.text, t_.pt);
        if (full <= room()) {
            out.lines = {t_.text};
            return out;
        }
        // Shrinking: widths are in proportion to the size.
        const double shrunk = t_.pt * room() / full * kSlack;
        if (shrunk >= floor_) {
            out.pt = stepped(shrunk);
            out.lines = {t_.text};
            return out;
        }
        if (t_.number) return overflow(out);
        if (const auto two = twoLines()) {
            out.pt = two->first;
            out.lines = two->second;
            return out;
        }
        // More lines, where the box is tall enough for them.
        if (linesHeld(floor_) > 2) {
            QStringList lines;
            for (double pt = t_.pt;; pt = stepped(pt - 2 * kSizeStep)) {
                if (breakLines(pt, lines) && lines.size() <= linesHeld(pt)) {
                    out.pt = pt;
                    out.lines = lines;
                    return out;
                }
                if (pt <= floor_) break;
            }
        }
        out.pt = floor_;
        out.lines = {cut(t_.text, floor_)};
        out.clipped = true;
        out.align = startSide(t_.text);
        return out;
    }

    double room() const { return std::max(area_.width(), 0.0); }
    // A size that fits (at or above the floor), taken down to the size steps.
    double stepped(double pt) const { return std::max(floor_, std::floor(pt / kSizeStep) * kSizeStep); }
    double width(const QString& s, double pt) { return m_.width(s, t_.family, t_.bold, pt); }
    // Lines a box of the item's height holds at a size (at least one).
    int linesHeld(double pt) const {
        return std::max(1, int(t_.box.height() / (kLinePitch * pointsToMm(pt)) + 1e-9));
    }

    // The longest beginning of `text` that fits the area at `pt` with the cut mark
    // after it. A right-to-left mark after the ellipsis keeps it at the cut end of
    // an Arabic text, which is painted with a left-to-right base direction.
    QString cut(const QString& text, double pt) {
        const QString mark =
            text.isRightToLeft() ? QString(QChar(kCutMark)) + QChar(0x200F) : QString(QChar(kCutMark));
        qsizetype lo = 0, hi = text.size();
        while (lo < hi) {
            const qsizetype mid = (lo + hi + 1) / 2;
            if (width(text.left(mid) + mark, pt) <= room()) {
                lo = mid;
            } else {
                hi = mid - 1;
            }
        }
        while (lo > 0 && isBlank(text[lo - 1])) --lo;
        if (lo > 0 && text[lo - 1].isHighSurrogate()) --lo;
        return text.left(lo) + mark;
    }

    FittedText overflow(FittedText out) {
        const QString mark = QString::fromLatin1(kOverflowMark);
        out.overflow = true;
        out.lines = {mark};
        const double w = width(mark, t_.pt);
        const double pt = w <= room() ? t_.pt : t_.pt * room() / w * kSlack;
        out.pt = stepped(pt);
        out.clipped = pt < floor_;
        return out;
    }

    // The text broken at the blank that gives the most even lines, at the largest
    // size (not below the floor) at which both lines fit the area's width and two
    // lines fit the box's height.
    std::optional<std::pair<double, QStringList>> twoLines() {
        QList<Break> breaks = breaksOf(t_.text);
        // A code of figures and Latin letters with no blank (a registration
        // number) may break between any two of its characters.
        if (breaks.isEmpty() && !t_.text.isRightToLeft()) {
            for (qsizetype i = 1; i < t_.text.size(); ++i) breaks.append({t_.text.left(i), t_.text.mid(i)});
        }
        const Break* best = nullptr;
        double bestWidest = 0;
        for (const Break& b : breaks) {
            const double widest = std::max(width(b.first, t_.pt), width(b.second, t_.pt));
            if (!best || widest < bestWidest) {
                best = &b;
                bestWidest = widest;
            }
        }
        if (!best) return std::nullopt;
        const double byHeight = t_.box.height() / (2 * kLinePitch * pointsToMm(1));
        const double pt = std::min({t_.pt, t_.pt * room() / bestWidest * kSlack, byHeight});
        if (pt < floor_) return std::nullopt;
        return std::make_pair(stepped(pt), QStringList{best->first, best->second});
    }

    // Breaks at blanks (and at line feeds) so that each line fits the width at `pt`,
    // a word too long for a line standing alone on its own. False when some line is
    // still too wide.
    bool breakLines(double pt, QStringList& lines) {
        lines.clear();
        bool fits = true;
        for (const QString& para : t_.text.split(QLatin1Char('\n'))) {
            QString line;
            for (const QString& word : wordsOf(para)) {
                const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
                if (line.isEmpty() || width(longer, pt) <= room()) {
                    line = longer;
                } else {
                    lines << line;
                    line = word;
                }
                if (width(line, pt) > room()) fits = false;
            }
            lines << line;
        }
        return fits;
    }

    FittedText paragraph(FittedText out) {
        QStringList lines;
        for (double pt = t_.pt;; pt = stepped(pt - 2 * kSizeStep)) {
            const bool fits = breakLines(pt, lines);
            if (fits && lines.size() <= linesHeld(pt)) {
                out.pt = pt;
                out.lines = lines;
                return out;
            }
            if (pt <= floor_) break;
        }
        out.pt = floor_;
        out.clipped = true;
        out.lines = lines.mid(0, linesHeld(floor_));
        if (!out.lines.isEmpty()) out.lines.last() = cut(out.lines.last() + QLatin1Char(' '), floor_);
        return out;
    }

    TextMeasure& m_;
    const TextToFit& t_;
    QRectF area_;
    double floor_;
};

}  // namespace

FittedText fitText(TextMeasure& measure, const TextToFit& text) { return Fitter(measure, text).run(); }

}  // namespace report

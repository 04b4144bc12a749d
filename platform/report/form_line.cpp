#include "report/form_line.h"

#include <algorithm>

#include "report/fit.h"
#include "report/template.h"

namespace report {

namespace {
constexpr double kPieceGap = 1.5;  // mm between two pieces of a line
// Amiri's letters reach a little past their advance: a piece is given this much
// more than its measured width so that nothing touches its neighbour.
constexpr double kPieceSlack = 1.0;

// The widths the pieces get between `right` and `left`.
QList<double> widthsOf(const QList<Piece>& pieces, double room) {
    QList<double> widths;
    double total = kPieceGap * double(std::max<qsizetype>(0, pieces.size() - 1));
    double values = 0;
    for (const Piece& p : pieces) {
        const double w = std::max(textWidthMm(p.text, p.pt, p.bold) + kPieceSlack, p.minMm);
        widths << w;
        total += w;
        if (p.minMm > 0) values += w;
    }
    const double excess = total - room;
    if (excess > 0 && values > 0) {
        const double keep = std::max(0.0, 1 - excess / values);
        for (qsizetype i = 0; i < pieces.size(); ++i)
            if (pieces[i].minMm > 0) widths[i] *= keep;
    } else if (excess > 0) {
        // A line of captions alone, too long for its room: each piece gives up
        // its share, and the engine fits its text in what is left.
        const double keep = std::max(0.0, 1 - excess / (total - kPieceGap * double(pieces.size() - 1)));
        for (double& w : widths) w *= keep;
    }
    return widths;
}
}  // namespace

double textWidthMm(const QString& text, double pt, bool bold) {
    // One measure for every form line, so that each text is shaped once.
    static TextMeasure measure;
    return measure.width(text, {}, bold, pt);
}

double addRun(Band& band, double right, double y, double height, const QList<Piece>& pieces, int copy,
              double left) {
    const QList<double> widths = widthsOf(pieces, right - left);
    double x = right;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const Piece& p = pieces[i];
        const double w = widths[i];
        Item& item = band.text({x - w, y, w, height}, p.text).font(p.pt).bold(p.bold);
        if (copy >= 0) item.copy(copy);
        x -= w + kPieceGap;
    }
    return x + kPieceGap;
}

void addCentredRun(Band& band, double centre, double y, double height, const QList<Piece>& pieces, int copy,
                   double left) {
    const double room = 2 * (centre - left);
    const QList<double> widths = widthsOf(pieces, room);
    double total = kPieceGap * double(std::max<qsizetype>(0, pieces.size() - 1));
    for (double w : widths) total += w;
    addRun(band, centre + std::min(total, room) / 2, y, height, pieces, copy, left);
}

namespace {
constexpr double kDotsBelowBottom = 0.8;  // mm above the line's bottom: the dotted rule
}  // namespace

FormLine::FormLine(Band& band, double y, double right, double height, double pt, double left)
    : band_(band), y_(y), x_(right), left_(left), height_(height), pt_(pt) {}

double FormLine::room() const { return std::max(x_ - left_, 0.0); }

Item& FormLine::caption(const QString& text, bool bold) {
    const double w = textWidthMm(text, pt_, bold) + kPieceSlack;
    x_ -= w;
    return band_.text({x_, y_, w, height_}, text).font(pt_).bold(bold);
}

Item& FormLine::value(const QString& text, double minWidth, double maxWidth) {
    double w = std::max(textWidthMm(text, pt_, false) + kPieceSlack, minWidth);
    if (maxWidth > 0) w = std::min(w, maxWidth);
    // What passes the line's end is the engine's to fit in the room left.
    w = std::min(w, room());
    x_ -= w;
    return band_.text({x_, y_, w, height_}, text).font(pt_);
}

Item& FormLine::dottedValue(const QString& text, double width) {
    const double r = room();
    double w = width > 0 ? std::min(width, r) : r;
    // A value longer than its dotted space takes what it needs of the rest of the line.
    const double need = textWidthMm(text, pt_, false) + 2 * kPieceSlack;
    if (need > w) w = std::min(need, r);
    x_ -= w;
    band_.hline(y_ + height_ - kDotsBelowBottom, x_, x_ + w - 0.5).dotted().pen(0.3);
    return band_.text({x_, y_, w, height_}, text).font(pt_).center();
}

void FormLine::dots(double width) {
    const double to = width > 0 ? x_ - width : left_;
    if (to >= x_) return;
    band_.hline(y_ + height_ - kDotsBelowBottom, to, x_ - 0.5).dotted().pen(0.3);
    x_ = to;
}

QColor headerShade() { return {230, 230, 230}; }

void columnTitles(Band& band, const Columns& columns, const QStringList& titles, double height, double y) {
    const QColor shade = headerShade();
    for (int i = 0; i < columns.count() && i < int(titles.size()); ++i)
        band.text(columns.cell(i, y, height), titles[i]).frame().center().bold().fill(shade);
}

}  // namespace report

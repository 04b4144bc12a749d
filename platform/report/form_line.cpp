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

}  // namespace report

#pragma once
// Lines of a form laid from the right: captions at their own width, values
// beside them, each on its own item, measured with the engine's own measure.
// A line longer than its room takes the excess from its values, and the
// engine's fitting rule (template.h) then fits each value in what it was given:
// nothing of a line ever passes its left bound.
#include <QList>
#include <QString>

namespace report {

class Band;

// Width in mm of a text on one line in the documents' face, as the layout
// measures it.
double textWidthMm(const QString& text, double pt, bool bold);

// A piece of a line: its text, size and weight. A value is a piece with room
// kept for it (`minMm` > 0: the room for a value that may be short or empty);
// only values give up width when the line is too long.
struct Piece {
    QString text;
    double pt = 14;
    bool bold = false;
    double minMm = 0;
};

// Lays the pieces right to left from `right` (1.5 mm apart) down to `left` at
// most, and returns the left edge of the last. `copy` marks the items for one
// copy of a side-by-side page (-1: every copy).
double addRun(Band& band, double right, double y, double height, const QList<Piece>& pieces, int copy = -1,
              double left = 0);
// The same run centred on `centre`, kept between `left` and the mirror of it.
void addCentredRun(Band& band, double centre, double y, double height, const QList<Piece>& pieces,
                   int copy = -1, double left = 0);

}  // namespace report

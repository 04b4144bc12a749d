#pragma once
// The documents' paper kit: lines of a form laid from the right (captions at
// their own width, values beside them, each on its own item, measured with the
// engine's own measure) and the shaded titles of a list's columns. A line
// longer than its room takes the excess from its values (a line of captions
// alone, from every piece), and the engine's fitting rule (template.h) then
// fits each text in what it was given: nothing of a line passes its left bound.
#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <type_traits>

namespace report {

class Band;
class Columns;
struct Item;

// Width in mm of a text on one line in the documents' face, as the layout
// measures it.
double textWidthMm(const QString& text, double pt, bool bold = false);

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

// One line of a form filled from `right` leftwards, never past `left`: captions
// as wide as they read, values in boxes the engine fits them into (template.h),
// dotted lines for what is written by hand.
class FormLine {
public:
    FormLine(Band& band, double y, double right, double height, double pt, double left = 0);

    // A caption as wide as it reads, bold unless told.
    Item& caption(const QString& text, bool bold = true);
    // A value as wide as it reads and at least `minWidth` mm, in what is left of
    // the line (`maxWidth` > 0: never wider than that).
    Item& value(const QString& text, double minWidth = 0, double maxWidth = 0);
    // A value centred on a dotted line `width` mm wide (0: down to the line's
    // left end), widened to its text while the line has room.
    Item& dottedValue(const QString& text, double width = 0);
    // A dotted line for handwriting, `width` mm (0: down to the line's left end).
    void dots(double width = 0);
    void skip(double mm) { x_ -= mm; }
    // Moves the pen to `x` (the right edge of what comes next).
    void moveTo(double x) { x_ = x; }
    double x() const { return x_; }

private:
    double room() const;
    Band& band_;
    double y_;
    double x_;
    double left_;
    double height_;
    double pt_;
};

// The shading of the column titles of a list.
QColor headerShade();

// The shaded, framed, centred, bold titles of a list's columns, one a column
// from the right, `height` mm high at `y`.
void columnTitles(Band& band, const Columns& columns, const QStringList& titles, double height, double y = 0);
template <typename Text, std::size_t N>
void columnTitles(Band& band, const Columns& columns, const Text (&titles)[N], double height, double y = 0) {
    QStringList list;
    for (const Text& t : titles) {
        if constexpr (std::is_same_v<std::decay_t<Text>, const char*>)
            list << QString::fromUtf8(t);
        else
            list << QString(t);
    }
    columnTitles(band, columns, list, height, y);
}

}  // namespace report

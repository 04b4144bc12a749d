#pragma once
// Lines of the fixed forms of the statements: captions and values set one after
// the other from the right, each as wide as its text, with dotted lines left
// for what is completed by hand.
#include <QString>

namespace report {
class Band;
struct Item;
}  // namespace report

namespace canteen {

// Width in millimetres of a text in the documents' face.
double textWidthMm(const QString& text, double pt, bool bold = false);

class FormLine {
public:
    // A line of `height` mm at `y` in `band`, filled from `right` leftwards.
    FormLine(report::Band& band, double y, double right, double height, double pt);

    // A text as wide as it reads (plus a small margin), bold unless told.
    report::Item& caption(const QString& text, bool bold = true);
    // A value in a cell of at least `minWidth` mm, normal weight, set against its caption.
    report::Item& value(const QString& text, double minWidth = 0);
    // A dotted line of `width` mm for handwriting (to `stopAt` when width is 0).
    void dots(double width, double stopAt = 0);
    void skip(double mm) { x_ -= mm; }
    // Moves the pen to `x` (the right edge of what comes next).
    void moveTo(double x) { x_ = x; }
    double x() const { return x_; }

private:
    report::Band& band_;
    double y_;
    double x_;
    double height_;
    double pt_;
};

}  // namespace canteen

/*
 * Builds the description of a report that layout later reads: bands holding items, plus page
 * geometry, column and copy settings, and named values and charts. The band methods each fill in
 * an item and return the stored one, so that callers can chain further settings onto it. Items
 * refer to slots and charts by name, while the values sit in the template, which hands them out on
 * request. All measures are in millimetres, and table columns are counted from the right edge
 * leftwards.
 */
#include "report/template.h"

#include <stdexcept>

namespace report {

// Returns the stored item, not the argument, so what a caller chains onto it takes effect in the
// band.
Item& Band::add(Item item) {
    items_.push_back(std::move(item));
    return items_.back();
}

Item& Band::text(const QRectF& r, const QString& text) {
    Item i;
    i.kind = ItemKind::Text;
    i.rect = r;
    i.text = text;
    return add(std::move(i));
}

Item& Band::field(const QRectF& r, const QString& field, const QString& mask) {
    Item i;
    i.kind = ItemKind::Field;
    i.rect = r;
    i.name = field;
    i.mask = mask;
    return add(std::move(i));
}

// Carries only the name; the value is set on the template under the same name and can change
// without touching the band.
Item& Band::slot(const QRectF& r, const QString& name, const QString& mask) {
    Item i;
    i.kind = ItemKind::Slot;
    i.rect = r;
    i.name = name;
    i.mask = mask;
    return add(std::move(i));
}

Item& Band::expr(const QRectF& r, const Expr& e, const QString& mask) {
    Item i;
    i.kind = ItemKind::Expression;
    i.rect = r;
    i.expr = e;
    i.mask = mask;
    return add(std::move(i));
}

Item& Band::sum(const QRectF& r, const QString& field, const QString& mask) {
    // Qualified because the parameter, and the method of the same name, would otherwise hide the
    // function that makes an expression from a field.
    return sum(r, report::field(field), mask);
}

Item& Band::sum(const QRectF& r, const Expr& e, const QString& mask) {
    Item& i = expr(r, e, mask);
    // A total is stored like a plain expression and differs only in its kind, changed here on the
    // item already in the band.
    i.kind = ItemKind::Sum;
    return i;
}

Item& Band::average(const QRectF& r, const QString& field, const QString& mask) {
    return average(r, report::field(field), mask);
}

Item& Band::average(const QRectF& r, const Expr& e, const QString& mask) {
    Item& i = expr(r, e, mask);
    i.kind = ItemKind::Average;
    return i;
}

Item& Band::count(const QRectF& r, const QString& mask) {
    Item i;
    i.kind = ItemKind::Count;
    i.rect = r;
    i.mask = mask;
    return add(std::move(i));
}

Item& Band::system(const QRectF& r, SystemData data, const QString& mask) {
    Item i;
    i.kind = ItemKind::System;
    i.rect = r;
    i.system = data;
    i.mask = mask;
    // A pattern for the page number and the page count, as in "1 / 3".
    if (data == SystemData::PageOfPages) i.text = QStringLiteral("%1 / %2");
    return add(std::move(i));
}

Item& Band::line(const QPointF& from, const QPointF& to) {
    Item i;
    i.kind = ItemKind::Line;
    i.line = QLineF(from, to);
    // Normalized because a line may run leftwards or upwards: from (80, 5) to (10, 5) the box
    // starts at x 10 with width 70. The line itself keeps its direction.
    i.rect = QRectF(from, to).normalized();
    return add(std::move(i));
}

Item& Band::rect(const QRectF& r) {
    Item i;
    i.kind = ItemKind::Rect;
    i.rect = r;
    i.frameSides = kAllSides;
    return add(std::move(i));
}

Item& Band::picture(const QRectF& r, const QImage& image) {
    Item i;
    i.kind = ItemKind::Picture;
    i.rect = r;
    i.image = image;
    return add(std::move(i));
}

Item& Band::chart(const QRectF& r, const QString& name) {
    Item i;
    i.kind = ItemKind::Chart;
    i.rect = r;
    i.name = name;
    return add(std::move(i));
}

Columns::Columns(double rightEdge, std::initializer_list<double> widths)
    : right_(rightEdge), widths_(widths) {}

// The left edge of a column, found by taking the widths up to and including it off the right edge.
// With 190 and widths 50, 20, 25, 25, column 0 starts at 140 and column 3 at 70. An index past the
// last gives the table's left edge, a negative one its right edge.
double Columns::x(int column) const {
    double x = right_;
    for (int i = 0; i <= column && i < widths_.size(); ++i) x -= widths_[i];
    return x;
}

double Columns::width(int column) const {
    // An unknown column has no width, so its cell is empty instead of an error.
    return column >= 0 && column < widths_.size() ? widths_[column] : 0;
}

QRectF Columns::cell(int column, double y, double height) const {
    return QRectF(x(column), y, width(column), height);
}

double Columns::left() const { return x(count() - 1); }

Template::Template(PageSize, Orientation orientation, const Margins& margins)
    : orientation_(orientation), margins_(margins) {}

Band& Template::band(BandKind kind, double heightMm) {
    auto& slot = bands_[size_t(kind)];
    if (slot) {
        // A template holds one band of each kind. Asking again returns the same band with its new
        // height rather than starting an empty one.
        slot->setHeight(heightMm);
    } else {
        slot.emplace(kind, heightMm);
    }
    return *slot;
}

const Band* Template::find(BandKind kind) const {
    const auto& slot = bands_[size_t(kind)];
    // Null when the template has no band of this kind, so callers must check.
    return slot ? &*slot : nullptr;
}

void Template::setColumns(int count, double widthMm, double gapMm) {
    // Checked before anything is stored, so a refused call leaves the template as it was. The
    // width must be positive because zero stands for no columns in bandWidth.
    if (count < 1 || widthMm <= 0) throw std::invalid_argument("report columns need a count and a width");
    columns_ = count;
    columnWidth_ = widthMm;
    columnGap_ = gapMm;
}

void Template::setCopies(int count, bool separator) {
    // The band width is divided by this count, so zero must not get in.
    if (count < 1) throw std::invalid_argument("report copies must be at least one");
    copies_ = count;
    separator_ = separator;
}

void Template::setSlot(const QString& name, const QVariant& value) { slots_[name] = value; }

// An unknown name gives an invalid value, not an error; likewise a chart that was not set comes
// back as a default one.
QVariant Template::slot(const QString& name) const { return slots_.value(name); }

void Template::setChart(const QString& name, const BarChart& chart) { charts_[name] = chart; }

BarChart Template::chart(const QString& name) const { return charts_.value(name); }

QSizeF Template::pageSize() const {
    const QSizeF a4(210, 297);
    // Landscape swaps the sides, giving 297 by 210.
    return orientation_ == Orientation::Portrait ? a4 : a4.transposed();
}

QRectF Template::contentRect() const {
    const QSizeF page = pageSize();
    return QRectF(margins_.left, margins_.top, page.width() - margins_.left - margins_.right,
                  page.height() - margins_.top - margins_.bottom);
}

double Template::bandWidth(BandKind kind) const {
    // With columns set, a detail band is one column wide, whatever the number of copies. Other
    // bands share the content width among the copies: landscape with margins of 10 leaves 277, or
    // 138.5 for each of two.
    if (kind == BandKind::Detail && columnWidth_ > 0) return columnWidth_;
    return contentRect().width() / copies_;
}

}  // namespace report

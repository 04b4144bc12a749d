#pragma once
// A report template: the page, its bands and the items of each band, all
// measured in millimetres. Item positions are relative to their band's top-left
// corner; documents read right to left, so the author places the first column at
// the band's right edge (Columns below does the arithmetic).
#include <QColor>
#include <QFlags>
#include <QImage>
#include <QLineF>
#include <QMap>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariant>
#include <array>
#include <deque>
#include <initializer_list>
#include <optional>

#include "report/expr.h"

namespace report {

enum class PageSize { A4 };
enum class Orientation { Portrait, Landscape };

struct Margins {
    double left = 10, top = 10, right = 10, bottom = 10;  // mm
    static Margins all(double mm) { return {mm, mm, mm, mm}; }
};

// In the order they come down a page: page header, title (first page only),
// column header (every page), detail (once per row), summary (after the last
// row), page footer (bottom of every page).
enum class BandKind { Title, PageHeader, ColumnHeader, Detail, Summary, PageFooter };

enum class Align { Right, Center, Left };

enum class Side : unsigned { Left = 1, Right = 2, Top = 4, Bottom = 8 };
Q_DECLARE_FLAGS(Sides, Side)
inline constexpr Sides kAllSides = Sides(0xF);

enum class SystemData {
    PageNumber,   // 1, 2, ...
    PageCount,    // known after the first pass
    PageOfPages,  // "%1 / %2" unless another pattern is given
    RowNumber,    // running number of the detail rows, across pages
    RowCount,     // rows of the source
};

enum class ItemKind {
    Text,
    Field,
    Slot,
    Expression,
    Sum,
    Average,
    Count,
    System,
    Line,
    Rect,
    Picture,
    Chart
};

// One bar chart, as the age pyramid draws it: bars in the order given, from left
// to right, each with its caption underneath and its value above.
struct BarChart {
    struct Bar {
        QString label;
        double value = 0;
        QColor color = QColor(128, 255, 0);
    };
    QList<Bar> bars;
    bool threeD = true;
    bool axisOnRight = true;
    double labelPt = 8;
    // Values are counts: the value axis never steps by less than one.
    bool wholeNumbers = false;
};

// How a text fits its box. One rule holds for every text item of every document
// (fixed texts, fields, slots, expressions, sums, system data), so that nothing is
// ever painted over a neighbouring cell:
//
//  - The text's area is the item's box, less 1 mm on the left and the right when
//    the item is framed (so letters stay off the rules).
//  - A text that fits the area's width on one line is painted as it is.
//  - Otherwise it shrinks, down to a floor of 70 % of its size, until it fits on
//    one line (sizes go down in quarter points, so a document has few sizes).
//  - A text (not a number) that still does not fit breaks at a blank into two
//    lines of balanced width, at the largest size from its own down to the floor
//    at which both lines fit the width and two lines (each 1.15 times the letter
//    size) fit the box's height. Items marked wrap() are paragraphs: they break
//    into as many lines as needed at their own size first, then shrink to the
//    floor until the lines fit the box's height.
//  - A text that fits neither way is painted on one line at the floor size from
//    its beginning (the right for Arabic) and cut at the far edge of its box
//    (paragraphs: the lines that do not fit are left out).
//  - A number (a value of a number field, a sum, a count, ...) is never cut: it
//    shrinks to the floor, and if it still does not fit the cell shows "###", as
//    a spreadsheet does, so that a wrong figure can never be read from the paper.
//
// The painter then paints exactly what the page model holds (PageItem::lines at
// PageItem::pt, "###" included) and clips whatever would pass the item's box:
// nothing passes its left or right edge; the tall letters and tails of the
// document face may pass its top and bottom by up to half the letter size, as
// they do in tight table rows.
//
// A band item. The band's adders return it so that its look can be chained:
//   band.field({0, 0, 40, 6}, "Prix_u", "#0.00").font(11).bold().frame();
struct Item {
    ItemKind kind = ItemKind::Text;
    QRectF rect;               // mm within the band
    QLineF line;               // Line items
    QString text;              // Text: the text; System: pattern with %1 (and %2 for PageOfPages)
    QString name;              // Field: field name; Slot and Chart: their name
    QString mask;              // display mask of the value
    std::optional<Expr> expr;  // Expression, Sum, Average
    SystemData system = SystemData::PageNumber;
    QString family;  // empty: the document face (Amiri)
    double pt = 0;   // 0: the template's size
    bool isBold = false;
    bool isUnderlined = false;
    Align alignment = Align::Right;
    bool wraps = false;  // a paragraph: see the fitting rule above
    Sides frameSides;
    double frameWidth = 0.2;  // mm, frames and lines
    Qt::PenStyle penStyle = Qt::SolidLine;
    QColor fillColor;  // invalid: no fill
    QImage image;
    int onlyCopy = -1;  // with side-by-side copies: only in this copy (0 = right)

    Item& font(double points) {
        pt = points;
        return *this;
    }
    Item& face(const QString& familyName) {
        family = familyName;
        return *this;
    }
    Item& bold(bool on = true) {
        isBold = on;
        return *this;
    }
    Item& underline(bool on = true) {
        isUnderlined = on;
        return *this;
    }
    Item& align(Align a) {
        alignment = a;
        return *this;
    }
    Item& center() {
        alignment = Align::Center;
        return *this;
    }
    Item& left() {
        alignment = Align::Left;
        return *this;
    }
    Item& wrap(bool on = true) {
        wraps = on;
        return *this;
    }
    Item& frame(Sides sides = kAllSides) {
        frameSides = sides;
        return *this;
    }
    Item& pen(double widthMm) {
        frameWidth = widthMm;
        return *this;
    }
    Item& dotted() {
        penStyle = Qt::DotLine;
        return *this;
    }
    Item& dashed() {
        penStyle = Qt::DashLine;
        return *this;
    }
    Item& fill(const QColor& c) {
        fillColor = c;
        return *this;
    }
    Item& pattern(const QString& p) {
        text = p;
        return *this;
    }
    Item& copy(int index) {
        onlyCopy = index;
        return *this;
    }
};

class Band {
public:
    explicit Band(BandKind kind, double height) : kind_(kind), height_(height) {}
    BandKind kind() const { return kind_; }
    double height() const { return height_; }
    void setHeight(double mm) { height_ = mm; }

    Item& text(const QRectF& r, const QString& text);
    Item& field(const QRectF& r, const QString& field, const QString& mask = {});
    Item& slot(const QRectF& r, const QString& name, const QString& mask = {});
    Item& expr(const QRectF& r, const Expr& e, const QString& mask = {});
    // Sums, averages and counts run over the rows printed so far: in the summary
    // they cover the whole report, in a detail row they are running totals.
    // Empty values are left out of a sum and of an average's count.
    Item& sum(const QRectF& r, const QString& field, const QString& mask = {});
    Item& sum(const QRectF& r, const Expr& e, const QString& mask = {});
    Item& average(const QRectF& r, const QString& field, const QString& mask = {});
    Item& average(const QRectF& r, const Expr& e, const QString& mask = {});
    Item& count(const QRectF& r, const QString& mask = {});
    Item& system(const QRectF& r, SystemData data, const QString& mask = {});
    Item& line(const QPointF& from, const QPointF& to);
    Item& hline(double y, double x1, double x2) { return line({x1, y}, {x2, y}); }
    Item& vline(double x, double y1, double y2) { return line({x, y1}, {x, y2}); }
    Item& rect(const QRectF& r);
    Item& picture(const QRectF& r, const QImage& image);
    Item& chart(const QRectF& r, const QString& name);

    // Page header and footer: whether they print on the first page, and (footer)
    // on the last one.
    Band& onFirstPage(bool on) {
        firstPage_ = on;
        return *this;
    }
    Band& onLastPage(bool on) {
        lastPage_ = on;
        return *this;
    }
    bool printsOnFirstPage() const { return firstPage_; }
    bool printsOnLastPage() const { return lastPage_; }

    const std::deque<Item>& items() const { return items_; }

private:
    Item& add(Item item);
    BandKind kind_;
    double height_;
    bool firstPage_ = true;
    bool lastPage_ = true;
    std::deque<Item> items_;  // a deque keeps returned references valid
};

// Cells of a table whose columns run from a right edge leftwards: widths in mm,
// the first column rightmost.
class Columns {
public:
    Columns(double rightEdge, std::initializer_list<double> widths);
    double x(int column) const;  // left edge
    double width(int column) const;
    QRectF cell(int column, double y, double height) const;
    double left() const;
    double right() const { return right_; }
    int count() const { return int(widths_.size()); }

private:
    double right_;
    QList<double> widths_;
};

class Template {
public:
    Template(PageSize size, Orientation orientation, const Margins& margins = {});

    // The band of that kind, created with this height or given this height.
    Band& band(BandKind kind, double heightMm);
    const Band* find(BandKind kind) const;

    // Card sheets: the detail band is laid `count` times across the page (from
    // the right), each `widthMm` wide with `gapMm` between, filling across then down.
    void setColumns(int count, double widthMm, double gapMm = 0);
    // Copies side by side: the page is cut into `count` equal vertical slices and
    // every band is laid out once in a slice and repeated in each (copy 0 on the
    // right). Items marked copy(k) print only in slice k. `separator` draws a
    // line between slices.
    void setCopies(int count, bool separator = true);

    void setFontSize(double pt) { fontPt_ = pt; }
    double fontSize() const { return fontPt_; }

    // Texts and values the handler fills in before previewing.
    void setSlot(const QString& name, const QVariant& value);
    QVariant slot(const QString& name) const;
    void setChart(const QString& name, const BarChart& chart);
    BarChart chart(const QString& name) const;

    Orientation orientation() const { return orientation_; }
    QSizeF pageSize() const;     // mm, as oriented
    QRectF contentRect() const;  // mm: the page less its margins
    // Width in mm that the items of a band of this kind can use: the detail band
    // of a card sheet is one column wide, every band of a copy one slice wide.
    double bandWidth(BandKind kind = BandKind::PageHeader) const;
    int columnCount() const { return columns_; }
    double columnWidth() const { return columnWidth_; }
    double columnGap() const { return columnGap_; }
    int copies() const { return copies_; }
    bool copySeparator() const { return separator_; }

private:
    Orientation orientation_;
    Margins margins_;
    std::array<std::optional<Band>, 6> bands_;
    int columns_ = 1;
    double columnWidth_ = 0;
    double columnGap_ = 0;
    int copies_ = 1;
    bool separator_ = true;
    double fontPt_ = 12;
    QMap<QString, QVariant> slots_;
    QMap<QString, BarChart> charts_;
};

}  // namespace report

Q_DECLARE_OPERATORS_FOR_FLAGS(report::Sides)

/*
 * Lays a template out in two passes. The first walks the rows and puts bands on pages in the
 * coordinates of one slice, resolving field values, expressions and running totals at that moment,
 * since they change with each row. The second starts once the number of pages is known: it repeats
 * each slice for every copy, writes page and row numbers, fits the texts and records where their
 * ink lands. The row counter and the vertical position link the steps of the first pass, so their
 * order matters.
 */
#include "report/layout.h"

#include <map>
#include <unordered_map>
#include <vector>

#include "core/decimal.h"
#include "core/format.h"
#include "report/fit.h"

namespace report {

namespace {

// Tolerance in mm for sums of heights and offsets: without it, rounding could send a band that
// exactly fills the page to the next one.
constexpr double kEpsilon = 1e-6;

// A value shown as a figure: never cut when it does not fit (texts that happen
// to hold digits, such as codes, are texts).
bool isFigure(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
            return true;
        default:
            // The id of a registered type is not a compile-time constant, so Decimal cannot be a
            // case label.
            return v.typeId() == qMetaTypeId<core::Decimal>();
    }
}

// An item placed on a page, in the coordinates of one slice (before the copies
// are laid side by side).
struct Placed {
    // Borrowed from the template, which must stay alive and unchanged until the second pass has
    // read it.
    const Item* item;
    QRectF rect;
    QLineF line;
    QString text;
    bool number = false;
    int rowNumber = 0;  // the running row number when it was placed
};

// Starts from an integer zero so that adding Decimals keeps the sum a Decimal; a double zero would
// turn it into a double.
struct Accumulator {
    QVariant sum = QVariant(qint64(0));
    int values = 0;
};

// Good for one run: pages, counters and totals are not reset.
class Engine {
public:
    Engine(const Template& t, const DataSource& source)
        : t_(t), source_(source), content_(t.contentRect()), sliceWidth_(t.bandWidth()) {
        for (BandKind kind : {BandKind::Title, BandKind::PageHeader, BandKind::ColumnHeader, BandKind::Detail,
                              BandKind::Summary, BandKind::PageFooter}) {
            if (const Band* b = t.find(kind)) {
                for (const Item& item : b->items()) {
                    // The item's address is later the key of its total, so two Sum items with the
                    // same expression still add up separately.
                    if (item.kind == ItemKind::Sum || item.kind == ItemKind::Average)
                        aggregates_.push_back(&item);
                    // One chart is built per name, and the page items showing it on any page or
                    // copy share it.
                    if (item.kind == ItemKind::Chart && !charts_.count(item.name))
                        charts_[item.name] = std::make_shared<const BarChart>(t.chart(item.name));
                }
            }
        }
    }

    Document run() {
        flow();
        return materialize();
    }

private:
    void flow() {
        startPage();
        const Band* detail = t_.find(BandKind::Detail);
        const int rows = source_.rowCount();
        if (detail) {
            // Without a card width a row takes the whole slice, one per line.
            const int across = t_.columnWidth() > 0 ? t_.columnCount() : 1;
            const double h = detail->height();
            int column = 0;
            for (int row = 0; row < rows; ++row) {
                // A page breaks only before the first card of a line, so a line of cards stays
                // together. A row taller than the page body is placed anyway when the page has no
                // rows yet; otherwise it would leave a page without rows behind it.
                if (column == 0 && rowsOnPage_ > 0 && y_ + h > footerTop_ + kEpsilon) {
                    finishPage(false);
                    startPage();
                }
                // Counting and adding come before placing, so a Count or Sum inside the detail
                // band includes its own row: row index 0 shows a count of 1. The page break above
                // must come earlier still, as startPage takes printed_ for the index of the next
                // row.
                ++printed_;
                accumulate(row);
                place(*detail, y_, columnX(column), row);
                ++rowsOnPage_;
                if (++column == across) {
                    column = 0;
                    y_ += h;
                }
            }
            // Closes an unfinished line of cards: 5 cards in 2 columns end with column at 1, and
            // the last line's height has not been added yet.
            if (column != 0) y_ += h;
        }
        if (const Band* summary = t_.find(BandKind::Summary)) {
            // A summary too tall for a page still unused below its headers stays there, since a
            // new page would give it no more room.
            const bool pageUsed = rowsOnPage_ > 0 || y_ > bodyTop_ + kEpsilon;
            if (pageUsed && y_ + summary->height() > footerTop_ + kEpsilon) {
                finishPage(false);
                // No row follows: column titles over nothing would stand empty.
                startPage(false);
            }
            place(*summary, y_, 0, printed_ - 1);
            y_ += summary->height();
        }
        finishPage(true);
    }

    void startPage(bool rowsFollow = true) {
        pages_.emplace_back();
        ++pageNumber_;
        y_ = content_.top();
        const Band* footer = t_.find(BandKind::PageFooter);
        // The footer's height is kept free on every page, including those where finishPage leaves
        // the footer out.
        footerTop_ = content_.bottom() - (footer ? footer->height() : 0);
        // Header fields read the row about to be printed.
        const int next = printed_ < source_.rowCount() ? printed_ : printed_ - 1;
        // Once the rows are all printed, `next` stays on the last one (11 of 12 rows), and it is
        // -1 when there are none. Totals in these bands hold only the rows of earlier pages,
        // because the next row has not been added yet.
        if (const Band* header = t_.find(BandKind::PageHeader)) {
            if (pageNumber_ > 1 || header->printsOnFirstPage()) {
                place(*header, y_, 0, next);
                y_ += header->height();
            }
        }
        if (const Band* title = t_.find(BandKind::Title); title && pageNumber_ == 1) {
            place(*title, y_, 0, next);
            y_ += title->height();
        }
        if (const Band* columns = t_.find(BandKind::ColumnHeader); columns && rowsFollow) {
            place(*columns, y_, 0, next);
            y_ += columns->height();
        }
        bodyTop_ = y_;
        rowsOnPage_ = 0;
    }

    void finishPage(bool last) {
        const Band* footer = t_.find(BandKind::PageFooter);
        if (!footer) return;
        if (pageNumber_ == 1 && !footer->printsOnFirstPage()) return;
        if (last && !footer->printsOnLastPage()) return;
        // Reads the last row printed so far, and its totals run to the end of this page, not of
        // the whole list.
        place(*footer, footerTop_, 0, printed_ - 1);
    }

    // Card columns run from the slice's right edge leftwards.
    double columnX(int column) const {
        // With a slice of 190 mm, cards of 60 and gaps of 5, columns 0, 1 and 2 start at 130, 65
        // and 0.
        if (t_.columnWidth() <= 0) return 0;
        return sliceWidth_ - (column + 1) * t_.columnWidth() - column * t_.columnGap();
    }

    void accumulate(int row) {
        const Row r(&source_, row);
        for (const Item* item : aggregates_) {
            const QVariant v = (*item->expr)(r);
            // Values that are not numbers count neither in the sum nor in the divisor: 4, a word
            // and 8 average to 6, not 4.
            if (!isNumber(v)) continue;
            Accumulator& a = accumulators_[item];
            a.sum = addValues(a.sum, v);
            ++a.values;
        }
    }

    // Adds the band's items to the last page, so startPage must have run. `left` is nonzero only
    // for card columns; the offset of a copy comes in the second pass.
    void place(const Band& band, double top, double left, int row) {
        std::vector<Placed>& page = pages_.back();
        for (const Item& item : band.items()) {
            Placed p{
                &item,   item.rect.translated(left, top), item.line.translated(left, top), QString(), false,
                printed_};
            const auto show = [&](const QVariant& v) {
                p.text = core::formatValue(v, item.mask);
                // Judged on the raw value, since after formatting a figure is a text like any
                // other.
                p.number = isFigure(v);
            };
            switch (item.kind) {
                case ItemKind::Text:
                    p.text = item.text;
                    break;
                case ItemKind::Field:
                    show(source_.value(row, item.name));
                    break;
                case ItemKind::Slot:
                    show(t_.slot(item.name));
                    break;
                case ItemKind::Expression:
                    show((*item.expr)(Row(&source_, row)));
                    break;
                case ItemKind::Sum: {
                    const auto it = accumulators_.find(&item);
                    // With no number added yet, a sum shows zero while an average stays empty.
                    show(it == accumulators_.end() ? QVariant(qint64(0)) : it->second.sum);
                    break;
                }
                case ItemKind::Average: {
                    const auto it = accumulators_.find(&item);
                    if (it != accumulators_.end()) show(averageOf(it->second.sum, it->second.values));
                    break;
                }
                case ItemKind::Count:
                    show(qint64(printed_));
                    break;
                default:
                    // System data waits for the page count; shapes have no text.
                    break;
            }
            page.push_back(std::move(p));
        }
    }

    QString systemText(const Item& item, int pageNumber, int rowNumber, int pageCount) const {
        auto number = [&](qint64 n) { return core::formatValue(n, item.mask); };
        QString text;
        switch (item.system) {
            case SystemData::PageNumber:
                text = number(pageNumber);
                break;
            case SystemData::PageCount:
                text = number(pageCount);
                break;
            case SystemData::PageOfPages:
                // Here the item's text is always the pattern: "%1 / %2" gets the page number
                // first, then the page count.
                return item.text.arg(number(pageNumber), number(pageCount));
            case SystemData::RowNumber:
                // The count kept when the item was placed; printed_ itself has reached its final
                // value by now.
                text = number(rowNumber);
                break;
            case SystemData::RowCount:
                text = number(source_.rowCount());
                break;
        }
        return item.text.isEmpty() ? text : item.text.arg(text);
    }

    Document materialize() {
        Document doc(t_.orientation(), t_.pageSize());
        const int pageCount = int(pages_.size());
        const int copies = t_.copies();
        for (int n = 0; n < pageCount; ++n) {
            Page& page = doc.addPage();
            // Room for each placed item in each copy and for the separators; items limited to one
            // copy leave some of it unused.
            page.items.reserve(qsizetype(pages_[size_t(n)].size()) * copies + copies);
            for (int copy = 0; copy < copies; ++copy) {
                // Copy 0 is the rightmost: with two copies, slices of 140 mm and a content edge at
                // 10, copy 0 starts at 150 and copy 1 at 10.
                const double offset = content_.left() + (copies - 1 - copy) * sliceWidth_;
                for (const Placed& p : pages_[size_t(n)]) {
                    if (p.item->onlyCopy >= 0 && p.item->onlyCopy != copy) continue;
                    page.items.append(toPageItem(p, offset, copy, n + 1, pageCount));
                    // Must follow toPageItem, which sets the ink of a text from its fitted lines.
                    judge(page.items.last(), offset);
                }
            }
            if (copies > 1 && t_.copySeparator()) {
                for (int k = 1; k < copies; ++k) {
                    PageItem line;
                    line.kind = PageItem::Kind::Line;
                    const double x = content_.left() + k * sliceWidth_;
                    line.line = QLineF(x, content_.top(), x, content_.bottom());
                    line.rect = QRectF(line.line.p1(), line.line.p2());
                    // A separator stands between slices and belongs to no single copy.
                    line.copy = -1;
                    page.items.append(line);
                }
            }
        }
        return doc;
    }

    // Where the item's ink lands, and whether it leaves its copy's slice or the
    // part of the paper a printer reaches. Rules are judged with a little slack
    // for their own width.
    void judge(PageItem& item, double sliceLeft) const {
        constexpr double kRuleSlack = 0.3;
        switch (item.kind) {
            case PageItem::Kind::Line:
                // A line may be drawn from either end, so its corners are put in order before
                // edges are compared.
                item.ink = QRectF(item.line.p1(), item.line.p2()).normalized();
                break;
            case PageItem::Kind::Text: {
                const bool boxDrawn = item.fill.isValid() || bool(item.frame);
                if (item.lines.isEmpty() && !boxDrawn) return;  // nothing is painted
                // A drawn box counts as ink even without text, and text reaching past its box
                // widens the ink beyond it.
                item.ink = item.lines.isEmpty() ? item.rect
                           : boxDrawn           ? item.ink.united(item.rect)
                                                : item.ink;
                break;
            }
            default:
                item.ink = item.rect;
                break;
        }
        // A straight rule has no thickness, so this turns its rectangle inside out; the tests
        // below still hold because they compare each edge by itself.
        const QRectF ink = item.ink.adjusted(kRuleSlack, kRuleSlack, -kRuleSlack, -kRuleSlack);
        if (t_.copies() > 1) {
            item.outsideCopy =
                ink.left() < sliceLeft - kEpsilon || ink.right() > sliceLeft + sliceWidth_ + kEpsilon;
        }
        const QSizeF paper = t_.pageSize();
        const QRectF printable = QRectF(QPointF(0, 0), paper)
                                     .adjusted(kUnprintableMarginMm, kUnprintableMarginMm,
                                               -kUnprintableMarginMm, -kUnprintableMarginMm);
        // On paper 210 mm wide the printable part runs from 4 to 206, so with the slack ink may
        // reach 206.3 before it is reported.
        item.outsidePage =
            ink.left() < printable.left() - kEpsilon || ink.right() > printable.right() + kEpsilon ||
            ink.top() < printable.top() - kEpsilon || ink.bottom() > printable.bottom() + kEpsilon;
    }

    // Shapes return early with their geometry and style; everything after the switch is text,
    // which is fitted here because system texts are complete only now.
    PageItem toPageItem(const Placed& p, double offset, int copy, int pageNumber, int pageCount) {
        const Item& item = *p.item;
        PageItem out;
        out.rect = p.rect.translated(offset, 0);
        out.copy = copy;
        out.penWidth = item.frameWidth;
        out.penStyle = item.penStyle;
        out.fill = item.fillColor;
        out.frame = item.frameSides;
        switch (item.kind) {
            case ItemKind::Line:
                out.kind = PageItem::Kind::Line;
                out.line = p.line.translated(offset, 0);
                return out;
            case ItemKind::Rect:
                out.kind = PageItem::Kind::Rect;
                return out;
            case ItemKind::Picture:
                out.kind = PageItem::Kind::Picture;
                out.image = item.image;
                return out;
            case ItemKind::Chart: {
                out.kind = PageItem::Kind::Chart;
                const auto it = charts_.find(item.name);
                if (it != charts_.end()) out.chart = it->second;
                out.family = item.family;
                return out;
            }
            default:
                break;
        }
        out.kind = PageItem::Kind::Text;
        const bool system = item.kind == ItemKind::System;
        out.text = system ? systemText(item, pageNumber, p.rowNumber, pageCount) : p.text;
        // Page and row numbers are figures unless a pattern makes them a phrase.
        out.number = system ? item.text.isEmpty() && item.system != SystemData::PageOfPages : p.number;
        out.family = item.family;
        // A size of zero or less on the item means the template's own size.
        out.nominalPt = item.pt > 0 ? item.pt : t_.fontSize();
        out.bold = item.isBold;
        out.underline = item.isUnderlined;
        out.wrap = item.wraps;
        TextToFit fit;
        fit.text = out.text;
        fit.family = out.family;
        fit.bold = out.bold;
        fit.pt = out.nominalPt;
        fit.align = item.alignment;
        fit.number = out.number;
        fit.paragraph = out.wrap;
        fit.box = out.rect;
        fit.framed = bool(out.frame);
        const FittedText fitted = fitText(measure_, fit);
        out.pt = fitted.pt;
        out.lines = fitted.lines;
        // May differ from the alignment asked for: a text cut at its box is set from the side
        // where it begins, so the ink below must use this one.
        out.align = fitted.align;
        out.shrunk = fitted.shrunk;
        out.wrapped = fitted.wrapped;
        out.clipped = fitted.clipped;
        out.overflow = fitted.overflow;
        if (!out.lines.isEmpty()) {
            // The lines as the painter sets them: aligned in the text area, their
            // slots centred in the box's height.
            const QRectF area = textArea(out);
            // The widest line stands for them all, as the ink is one rectangle around the whole
            // text.
            const double w = fitted.inkWidth;
            const double left = out.align == Align::Left     ? area.left()
                                : out.align == Align::Center ? area.center().x() - w / 2
                                                             : area.right() - w;
            const double h = double(out.lines.size()) * kLinePitch * pointsToMm(out.pt);
            out.ink = QRectF(left, out.rect.center().y() - h / 2, w, h);
            const double tails = kTailAllowance * pointsToMm(out.pt);
            // Two lines at 10 pt take 2 x 1.15 x 3.53 = 8.11 mm; with 1.76 mm allowed at top and
            // bottom, they count as outside only in a box lower than about 4.59 mm.
            out.outsideBox = w > area.width() + 0.05 || h > out.rect.height() + 2 * tails + kEpsilon;
        }
        return out;
    }

    const Template& t_;
    const DataSource& source_;
    QRectF content_;
    double sliceWidth_;
    std::vector<std::vector<Placed>> pages_;
    int pageNumber_ = 0;
    // Top edge of the next band on the current page, in mm.
    double y_ = 0;
    double footerTop_ = 0;
    double bodyTop_ = 0;
    int rowsOnPage_ = 0;
    // Both the number of rows placed and the index of the next one, so it must rise exactly once
    // per row.
    int printed_ = 0;
    std::vector<const Item*> aggregates_;
    // An item has no entry until its first numeric value, which is how place tells an empty total.
    std::unordered_map<const Item*, Accumulator> accumulators_;
    std::map<QString, std::shared_ptr<const BarChart>> charts_;
    // Shared by the whole run, so a text repeated across pages or copies is shaped once.
    TextMeasure measure_;
};

}  // namespace

Document layout(const Template& t, const DataSource& source) { return Engine(t, source).run(); }

Document layout(const Template& t) {
    // Lives until the call below returns, as the engine keeps only a reference to its source.
    const EmptySource none;
    return layout(t, none);
}

}  // namespace report

#pragma once
// The page model: what a laid-out report is, page by page, before anything is
// painted. The preview, the printer and the PDF writer paint it; tests and the
// scenario runner read its texts.
#include <QList>
#include <QStringList>
#include <memory>

#include "exchange/table.h"
#include "report/template.h"

namespace report {

struct PageItem {
    enum class Kind { Text, Line, Rect, Picture, Chart };
    Kind kind = Kind::Text;
    QRectF rect;     // mm on the paper, from its top-left corner
    QLineF line;     // Line
    QString text;    // the value as the document states it (what texts() reads)
    QString family;  // empty: the document face
    // What is painted, as the fitting rule (template.h) decided it: `lines` at
    // `pt` points, top line first, aligned by `align`. `lines` is "###" for a
    // number too wide for its cell; `clipped` says the text is cut at its box
    // (its last line then ends with an ellipsis).
    double pt = 12;
    double nominalPt = 12;  // the size the template asked for
    QStringList lines;
    bool shrunk = false;   // painted below `nominalPt`
    bool wrapped = false;  // broken into more lines than the value has
    bool clipped = false;
    bool overflow = false;
    // Where ink lands, in mm on the paper: a text's lines as aligned in its box
    // (with the box when framed or filled), a line's ends, a frame's rules.
    QRectF ink;
    bool outsideBox = false;   // the text's lines pass its box
    bool outsideCopy = false;  // with side-by-side copies: ink in another copy's slice
    bool outsidePage = false;  // ink where a printer cannot print
    bool number = false;       // a figure: never cut
    bool bold = false;
    bool underline = false;
    Align align = Align::Right;
    bool wrap = false;  // a paragraph
    Sides frame;
    double penWidth = 0.2;  // mm
    Qt::PenStyle penStyle = Qt::SolidLine;
    QColor fill;
    QImage image;
    std::shared_ptr<const BarChart> chart;
    int copy = 0;  // slice of a side-by-side page (0 = right); -1 for what spans them
};

struct Page {
    QList<PageItem> items;
};

class Document {
public:
    Document() = default;
    Document(Orientation orientation, QSizeF pageSizeMm) : orientation_(orientation), size_(pageSizeMm) {}

    Orientation orientation() const { return orientation_; }
    QSizeF pageSizeMm() const { return size_; }

    int pageCount() const { return int(pages_.size()); }
    const Page& page(int index) const { return pages_[index]; }  // 0-based
    Page& page(int index) { return pages_[index]; }
    Page& addPage();

    // Non-empty texts of a page (0-based) in reading order: copy by copy from the
    // right, lines from the top, and within a line from the right.
    QStringList texts(int page) const;
    // Every page's texts, page after page.
    QStringList allTexts() const;
    // Whether some item reads exactly `text` (blanks included); pageOf gives the
    // first page (0-based) where one does, or -1.
    bool hasText(const QString& text) const { return pageOf(text) >= 0; }
    int pageOf(const QString& text) const;
    // Every item cut or drawn outside its box, its copy or the printable page,
    // one line each ("page 2: <text>: cut"); empty when the whole document fits.
    QStringList fitFaults() const;

    // A list document's rows as a sheet, for saving from the preview as XLSX or
    // CSV; null for forms and letters, which have no rows to export.
    const exchange::Table* exportTable() const { return exportTable_.get(); }
    void setExportTable(exchange::Table table) {
        exportTable_ = std::make_shared<const exchange::Table>(std::move(table));
    }

private:
    Orientation orientation_ = Orientation::Portrait;
    QSizeF size_{210, 297};
    QList<Page> pages_;
    std::shared_ptr<const exchange::Table> exportTable_;
};

}  // namespace report

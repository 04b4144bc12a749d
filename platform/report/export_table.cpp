/*
 * Turns a list report's template and rows into a spreadsheet table. The detail band decides the
 * columns, the column header band gives their titles, and each source row is then evaluated once
 * per column, outside the page layout. Titles and cells are written in the same sorted column
 * order, which is what keeps them aligned. The finished table is attached to the laid-out
 * document.
 */
#include "report/export_table.h"

#include <algorithm>

#include "core/format.h"
#include "report/datasource.h"
#include "report/expr.h"
#include "report/layout.h"
#include "report/template.h"

namespace report {

// Punctuation runs are cut from both ends and swapped around the body, keeping one blank where a
// run was set off by one. "الاسم :" has no leading run and a trailing " :", so it becomes ":", a
// blank, then "الاسم".
QString sheetText(const QString& text) {
    QString t = text.trimmed();
    auto neutral = [](QChar c) {
        return c == QLatin1Char('.') || c == QLatin1Char(':') || c == QChar(0x060C) || c == QLatin1Char(' ');
    };
    qsizetype lead = 0;
    while (lead < t.size() && neutral(t.at(lead))) ++lead;
    // Nothing but dots, colons, commas or blanks: without this return both runs would claim the
    // same characters.
    if (lead == t.size()) return t;
    qsizetype trail = 0;
    while (trail < t.size() && neutral(t.at(t.size() - 1 - trail))) ++trail;
    const QString head = t.left(lead).trimmed(), tail = t.right(trail).trimmed();
    const QString body = t.mid(lead, t.size() - lead - trail).trimmed();
    QString out = body;
    if (!tail.isEmpty())
        out = tail + (t.right(trail).startsWith(QLatin1Char(' ')) ? QStringLiteral(" ") : QString()) + out;
    if (!head.isEmpty())
        out += (t.left(lead).endsWith(QLatin1Char(' ')) ? QStringLiteral(" ") : QString()) + head;
    return out;
}

namespace {

// `item` points into the template's band, so a Column must not outlive the template.
struct Column {
    const Item* item;
    QString title;
};

bool twoDecimals(const QString& mask) { return mask.contains(QLatin1String(".00")); }

// The value's own type is settled first and the mask applied only to text, so numbers and dates do
// not turn into strings.
exchange::Cell cellOf(const QVariant& value, const QString& mask) {
    exchange::Cell cell = exchange::Cell::fromValue(value, twoDecimals(mask));
    // A text through a mask reads as the document prints it.
    if (cell.kind() == exchange::Cell::Kind::Text && !mask.isEmpty())
        cell = exchange::Cell::text(core::formatValue(value, mask));
    return cell;
}

}  // namespace

exchange::Table exportTable(const Template& t, const DataSource& rows, const QString& sheetName) {
    exchange::Table table;
    table.sheetName = exchange::sheetNameFrom(sheetName);
    const Band* detail = t.find(BandKind::Detail);
    if (!detail) return table;
    const Band* header = t.find(BandKind::ColumnHeader);

    QList<Column> columns;
    for (const Item& item : detail->items()) {
        const bool value = item.kind == ItemKind::Field || item.kind == ItemKind::Expression ||
                           (item.kind == ItemKind::System && item.system == SystemData::RowNumber);
        if (!value) continue;
        Column c{&item, {}};
        if (header) {
            // A header text covers a column when the middle of the detail item lies between its
            // edges, ends included. For a middle at 10 mm, a title from 0 to 40 gives way to one
            // from 0 to 20; between equal widths the earlier stays. A column with no text above it
            // is kept with an empty title.
            const double middle = item.rect.center().x();
            double narrowest = 0;
            for (const Item& h : header->items()) {
                if (h.kind != ItemKind::Text || h.text.trimmed().isEmpty()) continue;
                if (middle < h.rect.left() || middle > h.rect.right()) continue;
                if (c.title.isEmpty() || h.rect.width() < narrowest) {
                    c.title = sheetText(h.text);
                    narrowest = h.rect.width();
                }
            }
        }
        columns << c;
    }
    // Right to left, as the document reads.
    std::stable_sort(columns.begin(), columns.end(), [](const Column& a, const Column& b) {
        // Items with the same middle keep their order in the band.
        return a.item->rect.center().x() > b.item->rect.center().x();
    });
    for (const Column& c : columns) table.columns << c.title;
    for (int r = 0; r < rows.rowCount(); ++r) {
        exchange::Row row;
        row.reserve(columns.size());
        for (const Column& c : columns) {
            const Item& item = *c.item;
            if (item.kind == ItemKind::System)
                row << exchange::Cell::number(r + 1);
            else if (item.kind == ItemKind::Field)
                row << cellOf(rows.value(r, item.name), item.mask);
            else
                row << cellOf((*item.expr)(Row(&rows, r)), item.mask);
        }
        table.rows << row;
    }
    return table;
}

// The same rows are read for the pages and again for the sheet, so the source must give the same
// values both times.
Document listDocument(const Template& t, const DataSource& rows, const QString& sheetName) {
    Document doc = layout(t, rows);
    doc.setExportTable(exportTable(t, rows, sheetName));
    return doc;
}

}  // namespace report

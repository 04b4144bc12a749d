/*
 * Turns a grid into a typed table and saves it under a name the user picks. gridTable reads the
 * grid's model and the store cursor beneath it side by side, and exportTable then asks for the
 * path, writes and reports. The button made here runs both steps on each click, so an export
 * reflects the grid at that moment.
 */
#include "ui/export.h"

#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QPushButton>

#include "exchange/export_file.h"
#include "report/export_table.h"
#include "report/preview.h"
#include "store/store.h"
#include "ui/grid.h"
#include "ui/services.h"

namespace ui {

QString DialogFileChooser::saveFile(QWidget* parent, const QString& title, const QString& suggested,
                                    const QString& filter, QString* chosenFilter) {
    return QFileDialog::getSaveFileName(parent, title, suggested, filter, chosenFilter);
}

exchange::Table gridTable(Grid& grid, const QString& sheetName) {
    grid.sync(true);  // the rows as the store holds them now, as the grid then shows them
    const GridModel* model = grid.gridModel();
    const QHeaderView* header = grid.horizontalHeader();
    QList<int> shown;
    // Walks the header by visual position, because moved columns keep their logical index. With
    // logical columns 2, 0, 1 on screen and 0 hidden, `shown` becomes 2, 1.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical)) shown << logical;
    }
    exchange::Table table;
    table.sheetName = exchange::sheetNameFrom(sheetName);
    for (int c : shown) table.columns << report::sheetText(model->columns().at(c).title);

    // The grid keeps its cells as text; the cursor under it gives their types.
    store::Cursor& cursor = grid.cursor();
    // The cursor belongs to the grid, so its place is noted before the loop moves it and restored
    // afterwards.
    const int position = cursor.recordNumber();
    int r = 0;
    // `r` and the cursor must advance together, since the text of a cell comes from model row `r`
    // and its type from the cursor's record. The loop ends at the shorter of the two.
    for (cursor.first(); !cursor.eof() && r < model->rowCount(); cursor.next(), ++r) {
        exchange::Row row;
        for (int c : shown) {
            const GridColumn& column = model->columns().at(c);
            const QVariant value = cursor.value(column.field);
            exchange::Cell cell =
                exchange::Cell::fromValue(value, column.mask.contains(QLatin1String(".00")));
            // Texts (and whatever the store keeps as text) as the grid shows them.
            if (cell.kind() == exchange::Cell::Kind::Text) cell = exchange::Cell::text(model->cell(r, c));
            row << cell;
        }
        table.rows << row;
    }
    // A negative position means there was no record to return to, so the cursor goes to the first
    // one instead of staying past the end.
    if (position >= 0)
        cursor.moveTo(position);
    else
        cursor.first();
    return table;
}

void exportTable(QWidget* window, const exchange::Table& table, const Services& services) {
    if (!services.files || !services.messages) return;
    const QString name = report::PreviewDialog::nameFromTitle(window->windowTitle());
    const QString suggested =
        QDir(report::PreviewDialog::startFolder("lastExportFolder")).filePath(name + QStringLiteral(".xlsx"));
    // The dialog reports the chosen filter here, and withExportExtension uses it together with the
    // typed path. An empty path means the user cancelled.
    QString filter;
    QString path = services.files->saveFile(window, QStringLiteral("تصدير"), suggested,
                                            exchange::exportFilter(), &filter);
    if (path.isEmpty()) return;
    path = exchange::withExportExtension(path, filter);
    const exchange::ExportOutcome outcome = exchange::exportTable(table, path);
    // A failed export leaves the remembered folder as it was, while the outcome's message is shown
    // either way.
    if (outcome.ok) report::PreviewDialog::rememberFolder("lastExportFolder", path);
    services.messages->inform(window, outcome.message);
}

void exportGrid(QWidget* window, Grid& grid, const Services& services) {
    exportTable(window, gridTable(grid, report::PreviewDialog::nameFromTitle(window->windowTitle())),
                services);
}

QPushButton* exportButton(QWidget* window, Grid& grid, const Services& services) {
    auto* button = new QPushButton(QStringLiteral("تصدير"), window);
    // `services` is copied into the handler but `grid` is held by reference, so the grid must live
    // as long as the button can be clicked. With `window` as context, the connection ends when the
    // window is destroyed.
    QObject::connect(button, &QPushButton::clicked, window,
                     [window, &grid, services] { exportGrid(window, grid, services); });
    return button;
}

}  // namespace ui

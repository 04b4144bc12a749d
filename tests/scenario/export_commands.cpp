/*
 * Writes the active grid or the document last previewed to a spreadsheet file, and reads such a
 * file back to check its rows and cells. Each command gets its arguments and an ExportContext
 * built afresh from the runner's state, so the commands keep nothing between calls and the file on
 * disk is all that links an export to its checks. A failed check ends the process through the
 * context's fail, so the code after a check relies on it having passed.
 */
#include "export_commands.h"

#include <QDir>
#include <QFileInfo>
#include <QWidget>

#include "exchange/export_file.h"
#include "exchange/table.h"
#include "report/document.h"
#include "report/preview.h"
#include "runner.h"
#include "ui/export.h"
#include "ui/grid.h"

namespace scenario {

namespace {

QString quoted(const QString& s) { return QLatin1Char('"') + s + QLatin1Char('"'); }

// These words are the KIND a scenario may write as the last argument of expect-export-cell, so
// changing one breaks the scripts that use it.
QString kindName(exchange::Cell::Kind kind) {
    switch (kind) {
        case exchange::Cell::Kind::Empty:
            return QStringLiteral("empty");
        case exchange::Cell::Kind::Text:
            return QStringLiteral("text");
        case exchange::Cell::Kind::Number:
            return QStringLiteral("number");
        case exchange::Cell::Kind::Amount:
            return QStringLiteral("amount");
        case exchange::Cell::Kind::Date:
            return QStringLiteral("date");
    }
    return {};
}

void write(const exchange::Table& table, const QString& path, const ExportContext& c) {
    // The scenario's folder starts empty, so a PATH such as out/list.xlsx needs its folder made
    // before the export.
    QDir().mkpath(QFileInfo(path).absolutePath());
    const exchange::ExportOutcome outcome = exchange::exportTable(table, path);
    if (!outcome.ok) c.fail(outcome.message);
}

void exportGrid(const QStringList& a, const ExportContext& c) {
    if (a.size() != 1) c.fail(QStringLiteral("export-grid PATH"));
    if (!c.grid) c.fail(QStringLiteral("no grid in the active window"));
    const QString name = report::PreviewDialog::nameFromTitle(c.window->windowTitle());
    write(ui::gridTable(*c.grid, name), c.inFolder(a[0]), c);
}

void exportReport(const QStringList& a, const ExportContext& c) {
    if (a.size() != 1) c.fail(QStringLiteral("export-report PATH"));
    if (!c.lastDocument) c.fail(QStringLiteral("no document was previewed"));
    // Tested before the dereference below, because a previewed document need not carry a table of
    // rows.
    if (!c.lastDocument->exportTable())
        c.fail(QStringLiteral("the document last previewed has no rows to export"));
    write(*c.lastDocument->exportTable(), c.inFolder(a[0]), c);
}

exchange::ReadResult readBack(const QString& path, const ExportContext& c) {
    exchange::ReadResult r = exchange::readFile(c.inFolder(path));
    if (!r.ok()) c.fail("the file " + path + " is refused: " + r.error + " (" + r.detail + ")");
    return r;
}

void expectRows(const QStringList& a, const ExportContext& c) {
    if (a.size() != 2) c.fail(QStringLiteral("expect-export-rows PATH N"));
    const exchange::ReadResult r = readBack(a[0], c);
    if (r.rows.size() != a[1].toInt())
        c.fail(QStringLiteral("the file holds %1 rows, the title row included").arg(r.rows.size()));
}

// ROW and COLUMN count from 1 in the script and from 0 here: ROW 2 is r.rows[1], the first row
// under the titles.
void expectCell(const QStringList& a, const ExportContext& c) {
    if (a.size() < 4 || a.size() > 5)
        c.fail(QStringLiteral("expect-export-cell PATH ROW COLUMN \"text\" [text|number|amount|date|empty]"));
    const exchange::ReadResult r = readBack(a[0], c);
    bool ok = false;
    const int row = a[1].toInt(&ok) - 1;
    if (!ok || row < 0) c.fail(QStringLiteral("ROW is a number, 1 for the titles"));
    if (row >= r.rows.size()) c.fail(QStringLiteral("the file holds %1 rows").arg(r.rows.size()));
    int column = a[2].toInt(&ok) - 1;
    // A COLUMN that does not parse as a number is looked up among the titles in row 0. A title
    // made of digits alone is therefore taken as a position, and of two equal titles the later one
    // wins.
    if (!ok) {
        column = -1;
        const exchange::Row& titles = r.rows.value(0);
        for (int i = 0; i < titles.size(); ++i)
            if (c.normal(titles[i].display()) == a[2]) column = i;
        if (column < 0) c.fail("no column of the file is titled " + quoted(a[2]));
    }
    if (column < 0) c.fail(QStringLiteral("COLUMN is a title or a number, 1 for the first"));
    // A row shorter than the column asked for gives a default cell here instead of an access out
    // of range.
    const exchange::Cell cell = r.rows[row].value(column);
    const QString shown = c.normal(cell.display());
    if (shown != a[3]) c.fail("the cell reads " + quoted(shown) + ", expected " + quoted(a[3]));
    // The kind is compared only when given, which tells a number from text that reads the same.
    if (a.size() == 5 && kindName(cell.kind()) != a[4])
        c.fail("the cell is " + kindName(cell.kind()) + ", expected " + a[4]);
}

// The context of a call: the document last previewed, the active window and the
// grid the grid commands act on.
ExportContext contextOf(const Call& call) {
    // The lambdas hold a reference to the runner, so a context must not outlive it; run uses one
    // for a single call.
    Runner& r = call.r;
    return {r.preview.last.get(),
            call.win,
            call.win ? r.activeGrid(call.win) : nullptr,
            [&r](const QString& p) { return r.inFolder(p); },
            [&r](const QString& why) { r.fail(why); },
            normal};
}

// The command is a template argument, so each instance is a plain function that fits a row of the
// table.
template <void (*Run)(const QStringList&, const ExportContext&)>
Outcome run(Call& call) {
    Run(call.args, contextOf(call));
    return call.done();
}

// The runner checks these argument counts before the call. Only export-grid needs a window; the
// others work on the last document or on files, without starting the program.
const CommandDef kCommands[] = {
    {"export-grid", 1, 1, kOnWindow, run<exportGrid>},
    {"export-report", 1, 1, kNoFlags, run<exportReport>},
    {"expect-export-rows", 2, 2, kNoFlags, run<expectRows>},
    {"expect-export-cell", 4, 5, kNoFlags, run<expectCell>},
};

}  // namespace

// The runner's index keeps pointers to these rows, so the array must stay static.
CommandTable exportCommands() { return tableOf(kCommands); }

}  // namespace scenario

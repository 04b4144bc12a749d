#pragma once
// A sheet as the programs exchange it with spreadsheet programs: a name, the
// column titles as the window or document shows them, and rows of typed cells.
// The writers (xlsx.h, csv.h) save it; the readers give back rows of the same
// cells, so that what was written can be compared with what was meant.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace exchange {

class Cell {
public:
    enum class Kind { Empty, Text, Number, Amount, Date };

    Cell() = default;
    static Cell text(const QString& value);  // an empty text is an empty cell
    static Cell number(double value);
    static Cell amount(double value);      // shown and saved with two decimals
    static Cell date(const QDate& value);  // an invalid date is an empty cell

    // What the user meant by a value read from the store or a document's row:
    // core::Decimal and floating values as numbers (amounts when `amount`), whole
    // numbers as numbers, dates as dates, the rest as text.
    static Cell fromValue(const QVariant& value, bool amount = false);

    Kind kind() const { return kind_; }
    bool isEmpty() const { return kind_ == Kind::Empty; }
    double toDouble() const { return number_; }
    QDate toDate() const { return date_; }
    // The cell as a spreadsheet shows it and a CSV file holds it: texts as they
    // are, amounts with two decimals, dates as yyyy/mm/dd, empty as "".
    QString display() const;

    bool operator==(const Cell& other) const;
    bool operator!=(const Cell& other) const { return !(*this == other); }

private:
    Kind kind_ = Kind::Empty;
    QString text_;
    double number_ = 0;
    QDate date_;
};

using Row = QList<Cell>;

struct Table {
    QString sheetName;    // at most 31 characters in a workbook; cut and cleaned when written
    QStringList columns;  // the titles, first column first (rightmost on a right-to-left sheet)
    QList<Row> rows;
    bool rightToLeft = true;
};

// What a reader gives back: every row of the sheet, the title row included, or
// a reason in the user's words (`error`) and the technical one (`detail`).
struct ReadResult {
    QList<Row> rows;
    QString error;
    QString detail;
    bool ok() const { return error.isEmpty(); }
};

// Writes `table` by the path's extension, .xlsx or .csv (any case); false with a
// reason in the user's words in `error` (and the technical one in `detail`).
// An existing file is replaced only when the new one is complete.
bool writeFile(const Table& table, const QString& path, QString* error = nullptr, QString* detail = nullptr);
// Reads by the path's extension, .xlsx or .csv.
ReadResult readFile(const QString& path);
// The rows of readFile as the sheet shows them (Cell::display), for readers that
// take each column as text and check it themselves (lists received from other
// programs); empty with `error` set when the file cannot be read.
QList<QStringList> readTexts(const QString& path, QString* error = nullptr, QString* detail = nullptr);

// A sheet name a workbook takes: no []:*?/\ and at most 31 characters.
QString sheetNameFrom(const QString& title);

}  // namespace exchange

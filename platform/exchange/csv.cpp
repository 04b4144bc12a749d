/*
 * Turns a Table into comma-separated text and back. Writing passes each row through appendLine and
 * quotedCell into one string, which csvBytes encodes and writeCsv saves; reading decodes the
 * bytes, guesses the separator and runs one character loop that ends cells and rows. typedCell
 * serves both directions: the reader types unquoted cells with it, and the writer asks it which
 * texts would be mistaken for numbers or dates and so need quotes. A change to its patterns
 * therefore changes what is quoted as well as what is read.
 */
#include "exchange/csv.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <array>

#include "core/cp1256.h"

namespace exchange {

namespace {

const QString kNotWritten = QStringLiteral("تعذر حفظ الملف");
const QString kNotRead = QStringLiteral("تعذرت قراءة الملف");

// `force` quotes a text whose characters alone would not need it. A semicolon is quoted too,
// because separatorOf counts those outside quotes and could otherwise take it for the separator.
// Inner quotes are doubled: a"b becomes "a""b".
QString quotedCell(const QString& text, bool force = false) {
    const bool quote = force || text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) ||
                       text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')) ||
                       text.contains(QLatin1Char(';')) ||
                       (!text.isEmpty() && (text.front().isSpace() || text.back().isSpace()));
    if (!quote) return text;
    QString out = text;
    out.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

Cell typedCell(const QString& raw);

// A text that reads as a number or a date ("0012" does not, "12" does) is
// quoted, so that reading the file back keeps it a text.
void appendLine(QString& out, const QStringList& cells, const Row* typed = nullptr) {
    for (int i = 0; i < cells.size(); ++i) {
        if (i) out += QLatin1Char(',');
        // Without `typed` the cells are titles and count as text, so a title "2024" is quoted and
        // read back as text. With it, the row must have a cell for each entry of `cells`.
        const bool text = !typed || typed->at(i).kind() == Cell::Kind::Text;
        out += quotedCell(
            cells.at(i), text && typedCell(cells.at(i)).kind() != Cell::Kind::Text && !cells.at(i).isEmpty());
    }
    out += QLatin1String("\r\n");
}

// Judges by the first line, leaving out what stands in quotes; a doubled quote flips the flag
// twice and so changes nothing. "a;b;c" gives the semicolon, while "a,b;c" is a tie and stays with
// the comma.
QChar separatorOf(const QString& text) {
    int commas = 0, semicolons = 0, tabs = 0;
    bool inQuotes = false;
    for (QChar c : text) {
        if (c == QLatin1Char('"')) inQuotes = !inQuotes;
        if (inQuotes) continue;
        if (c == QLatin1Char('\n')) break;
        if (c == QLatin1Char(',')) ++commas;
        if (c == QLatin1Char(';')) ++semicolons;
        if (c == QLatin1Char('\t')) ++tabs;
    }
    if (semicolons > commas && semicolons >= tabs) return QLatin1Char(';');
    if (tabs > commas && tabs > semicolons) return QLatin1Char('\t');
    return QLatin1Char(',');
}

// A cell's type as far as its text tells it.
Cell typedCell(const QString& raw) {
    // At most 15 digits, which a double holds exactly; a longer run of digits stays text.
    static const QRegularExpression integer(QStringLiteral("^-?(0|[1-9][0-9]{0,14})$"));
    static const QRegularExpression decimal(QStringLiteral("^-?(0|[1-9][0-9]{0,14})\\.([0-9]{1,15})$"));
    static const QRegularExpression isoDate(QStringLiteral("^([0-9]{4})[/-]([0-9]{1,2})[/-]([0-9]{1,2})$"));
    static const QRegularExpression dayFirst(QStringLiteral("^([0-9]{1,2})/([0-9]{1,2})/([0-9]{4})$"));
    if (raw.isEmpty()) return {};
    if (integer.match(raw).hasMatch()) return Cell::number(raw.toDouble());
    // "12.50" becomes an amount, "12.5" a number.
    if (const auto m = decimal.match(raw); m.hasMatch())
        return m.captured(2).size() == 2 ? Cell::amount(raw.toDouble()) : Cell::number(raw.toDouble());
    // The pattern checks the shape and QDate the calendar: 2024/02/30 matches but is no date, so
    // it falls through to text.
    if (const auto m = isoDate.match(raw); m.hasMatch()) {
        const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        if (d.isValid()) return Cell::date(d);
    }
    if (const auto m = dayFirst.match(raw); m.hasMatch()) {
        const QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
        if (d.isValid()) return Cell::date(d);
    }
    return Cell::text(raw);
}

}  // namespace

// A row without cells becomes a bare line end, which parseCsv skips, so such rows do not come
// back.
QByteArray csvBytes(const Table& table) {
    QString text;
    if (!table.columns.isEmpty()) appendLine(text, table.columns);
    for (const Row& row : table.rows) {
        QStringList cells;
        cells.reserve(row.size());
        for (const Cell& c : row) cells << c.display();
        appendLine(text, cells, &row);
    }
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

bool writeCsv(const Table& table, const QString& path, QString* error, QString* detail) {
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        // The result needs no check here: QSaveFile remembers a failed write and commit() then
        // returns false, leaving the old file in place.
        file.write(csvBytes(table));
        if (file.commit()) return true;
    }
    if (error) *error = kNotWritten;
    if (detail) *detail = file.errorString();
    return false;
}

ReadResult parseCsv(const QByteArray& bytesIn) {
    QByteArray bytes = bytesIn;
    ReadResult result;
    QString text;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        bytes.remove(0, 3);
        auto decode = QStringDecoder(QStringDecoder::Utf8);
        text = decode(bytes);
        if (decode.hasError()) {
            result.error = kNotRead;
            result.detail = QStringLiteral("invalid UTF-8 after a byte-order mark");
            return result;
        }
    } else {
        auto decode = QStringDecoder(QStringDecoder::Utf8);
        text = decode(bytes);
        // Without a mark the encoding is a guess, so bytes that fail as UTF-8 get a second reading
        // instead of an error.
        if (decode.hasError()) text = core::decodeCp1256(bytes);
    }
    if (text.contains(QChar(0))) {
        result.error = kNotRead;
        result.detail = QStringLiteral("a NUL character: not a text file");
        return result;
    }

    const QChar sep = separatorOf(text);
    Row row;
    QString cell;
    // `quotedField` lasts until the cell ends and makes it text; `inQuotes` ends at the closing
    // quote; `any` tells whether the current line has begun.
    bool quotedField = false, inQuotes = false, any = false;
    auto endCell = [&] {
        row << (quotedField ? Cell::text(cell) : typedCell(cell));
        cell.clear();
        quotedField = false;
    };
    // The last cell of a line has no separator after it, so it is closed here. A line of
    // separators alone still counts as a row.
    auto endRow = [&] {
        endCell();
        // A blank line is no row.
        if (!(row.size() == 1 && row.front().isEmpty())) result.rows << row;
        row.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        any = true;
        if (inQuotes) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                    cell += c;
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                cell += c;
            }
        } else if (c == QLatin1Char('"') && cell.isEmpty() && !quotedField) {
            // A quote opens a quoted cell only at the cell's start; in 5"x it is an ordinary
            // character.
            inQuotes = quotedField = true;
        } else if (c == sep) {
            endCell();
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) ++i;
            endRow();
            any = false;
        } else {
            cell += c;
        }
    }
    // The rows read so far are dropped, so a cut file is not taken for a shorter one.
    if (inQuotes) {
        result.rows.clear();
        result.error = kNotRead;
        result.detail = QStringLiteral("a quoted cell is never closed: the file is cut or damaged");
        return result;
    }
    // Takes in a last line that has no line end; after a final line end `any` is false and no
    // extra row appears.
    if (any) endRow();
    // Trailing empty cells are no data.
    for (Row& r : result.rows)
        while (!r.isEmpty() && r.back().isEmpty()) r.removeLast();
    return result;
}

ReadResult readCsv(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ReadResult r;
        r.error = kNotRead;
        r.detail = file.errorString();
        return r;
    }
    return parseCsv(file.readAll());
}

}  // namespace exchange

/*
 * Writes a table as a workbook of one sheet through libxlsxwriter, and reads the first sheet of a
 * workbook back by parsing the XML parts that ZipReader hands over. The library is reached through
 * one table of function pointers, so writeXlsx is the same whether it was loaded at run time or
 * linked. Reading depends on order: the workbook part gives the first sheet's id and the date
 * system, the relations give its part, then shared texts and styles are loaded, and only with
 * these can the cells be decoded. The number formats the writer sets are what lets the reader tell
 * amounts and dates from plain numbers.
 */
#include "exchange/xlsx.h"

#include <xlsxwriter.h>

#include "exchange/zip_reader.h"

#if defined(XLSXWRITER_SONAME)
#include "core/runtime_library.h"
#endif

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <optional>

namespace exchange {

namespace {

// On Linux libxlsxwriter is opened when the first workbook is written rather
// than linked: it and its minizip and libcrypto stay off the programs' start.
struct Writer {
    // Each pointer takes its type from the library's own header, so calls through it are checked
    // like direct ones. The order of the fields matters: the linked build fills them by position.
    decltype(&::workbook_new_opt) workbook_new_opt = nullptr;
    decltype(&::workbook_add_worksheet) workbook_add_worksheet = nullptr;
    decltype(&::workbook_add_format) workbook_add_format = nullptr;
    decltype(&::workbook_close) workbook_close = nullptr;
    decltype(&::worksheet_right_to_left) worksheet_right_to_left = nullptr;
    decltype(&::worksheet_set_column) worksheet_set_column = nullptr;
    decltype(&::worksheet_freeze_panes) worksheet_freeze_panes = nullptr;
    decltype(&::worksheet_write_string) worksheet_write_string = nullptr;
    decltype(&::worksheet_write_number) worksheet_write_number = nullptr;
    decltype(&::worksheet_write_datetime) worksheet_write_datetime = nullptr;
    decltype(&::format_set_bold) format_set_bold = nullptr;
    decltype(&::format_set_align) format_set_align = nullptr;
    decltype(&::format_set_text_wrap) format_set_text_wrap = nullptr;
    decltype(&::format_set_num_format) format_set_num_format = nullptr;
    decltype(&::lxw_strerror) lxw_strerror = nullptr;
    QString problem;  // why the library could not be loaded
};

#if defined(XLSXWRITER_SONAME)
const Writer& writer() {
    // Loaded once for the run and never changed after.
    static const Writer loaded = [] {
        Writer w;
        // `lib` goes out of scope with this lambda, but its type does not close the library, so
        // the pointers remain usable.
        core::RuntimeLibrary lib({XLSXWRITER_SONAME, "libxlsxwriter.so"});
        lib.get(w.workbook_new_opt, "workbook_new_opt");
        lib.get(w.workbook_add_worksheet, "workbook_add_worksheet");
        lib.get(w.workbook_add_format, "workbook_add_format");
        lib.get(w.workbook_close, "workbook_close");
        lib.get(w.worksheet_right_to_left, "worksheet_right_to_left");
        lib.get(w.worksheet_set_column, "worksheet_set_column");
        lib.get(w.worksheet_freeze_panes, "worksheet_freeze_panes");
        lib.get(w.worksheet_write_string, "worksheet_write_string");
        lib.get(w.worksheet_write_number, "worksheet_write_number");
        lib.get(w.worksheet_write_datetime, "worksheet_write_datetime");
        lib.get(w.format_set_bold, "format_set_bold");
        lib.get(w.format_set_align, "format_set_align");
        lib.get(w.format_set_text_wrap, "format_set_text_wrap");
        lib.get(w.format_set_num_format, "format_set_num_format");
        lib.get(w.lxw_strerror, "lxw_strerror");
        // RuntimeLibrary keeps the first problem it meets, so one missing function is enough to
        // make writeXlsx refuse before it calls a null pointer. A failed load is kept for the run
        // as well and is not tried again.
        w.problem = lib.problem();
        return w;
    }();
    return loaded;
}
#else
const Writer& writer() {
    // Filled by position, in the order of the fields. format_set_bold and format_set_text_wrap
    // have the same type, so swapping those two would still compile.
    static const Writer linked{&::workbook_new_opt,
                               &::workbook_add_worksheet,
                               &::workbook_add_format,
                               &::workbook_close,
                               &::worksheet_right_to_left,
                               &::worksheet_set_column,
                               &::worksheet_freeze_panes,
                               &::worksheet_write_string,
                               &::worksheet_write_number,
                               &::worksheet_write_datetime,
                               &::format_set_bold,
                               &::format_set_align,
                               &::format_set_text_wrap,
                               &::format_set_num_format,
                               &::lxw_strerror,
                               {}};
    // cppcheck-suppress returnDanglingLifetime ; a static, alive for the whole run
    return linked;
}
#endif

const QString kNotWritten = QStringLiteral("تعذر حفظ الملف");
const QString kNotWorkbook = QStringLiteral("الملف ليس مصنف XLSX سليما");
const QString kNotRead = QStringLiteral("تعذرت قراءة الملف");

// Width in characters of what a column holds, within bounds that keep a sheet
// readable on a screen.
double columnWidth(const Table& table, int column) {
    // Rows may be longer than the title row, so a column without a title starts from 0.
    qsizetype widest = column < table.columns.size() ? table.columns.at(column).size() : 0;
    for (const Row& row : table.rows)
        if (column < row.size()) widest = std::max(widest, row.at(column).display().size());
    // Two characters of margin are added before the bounds apply: a widest text of 10 gives 12, an
    // empty column 8, a text of 100 gives 60.
    return std::clamp(double(widest) + 2, 8.0, 60.0);
}

}  // namespace

// Checks the library, builds the book under a temporary name, closes it and moves it into place.
// From the creation of the book on, each way out must first go through workbook_close, which
// writes the file and frees the book with its sheet and formats.
bool writeXlsx(const Table& table, const QString& path, QString* error, QString* detail) {
    auto fail = [&](const QString& why) {
        if (error) *error = kNotWritten;
        if (detail) *detail = why;
        return false;
    };
    const Writer& x = writer();
    if (!x.problem.isEmpty()) return fail(QStringLiteral("libxlsxwriter: ") + x.problem);
    // The workbook is written beside its place and put there once complete, so a
    // failed export never leaves half a file in place of a good one.
    const QFileInfo target(path);
    // For "a.xlsx" this is ".a.xlsx.part" in the same folder, so the final rename stays on one
    // file system and needs no copy.
    const QString partial = target.absoluteDir().filePath(QStringLiteral(".%1.part").arg(target.fileName()));
    const QByteArray partialName = QFile::encodeName(partial);
    lxw_workbook_options options{};
    // The library keeps the whole sheet in memory until the close, instead of writing it out row
    // by row.
    options.constant_memory = LXW_FALSE;
    lxw_workbook* book = x.workbook_new_opt(partialName.constData(), &options);
    if (!book) return fail(QStringLiteral("workbook_new failed"));
    const QByteArray sheetName = sheetNameFrom(table.sheetName).toUtf8();
    lxw_worksheet* sheet = x.workbook_add_worksheet(book, sheetName.constData());
    if (!sheet) {
        // A refused sheet still leaves a book to free. Closing it can create the file, so the
        // removal comes after.
        x.workbook_close(book);
        QFile::remove(partial);
        return fail(QStringLiteral("workbook_add_worksheet refused ") + QString::fromUtf8(sheetName));
    }
    if (table.rightToLeft) x.worksheet_right_to_left(sheet);

    lxw_format* title = x.workbook_add_format(book);
    x.format_set_bold(title);
    x.format_set_align(title, LXW_ALIGN_CENTER);
    x.format_set_text_wrap(title);
    // shownBy recognizes this mask and the date mask below when the file is read back. Without
    // them, amounts and dates would return as plain numbers.
    lxw_format* amount = x.workbook_add_format(book);
    x.format_set_num_format(amount, "0.00");
    lxw_format* date = x.workbook_add_format(book);
    x.format_set_num_format(date, "yyyy/mm/dd");

    // The widest row counts, not just the titles, so that untitled columns get a width too.
    int columns = int(table.columns.size());
    for (const Row& row : table.rows) columns = std::max(columns, int(row.size()));
    for (int c = 0; c < columns; ++c)
        x.worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), columnWidth(table, c), nullptr);

    lxw_error status = LXW_NO_ERROR;
    // Keeps the first error and lets the writing go on; the later calls cannot hide the cause,
    // which is reported after the close.
    auto keep = [&status](lxw_error e) {
        if (status == LXW_NO_ERROR) status = e;
    };
    lxw_row_t r = 0;
    if (!table.columns.isEmpty()) {
        for (int c = 0; c < table.columns.size(); ++c)
            keep(x.worksheet_write_string(sheet, r, lxw_col_t(c), table.columns.at(c).toUtf8().constData(),
                                          title));
        // Freezes one row and no column, so the titles stay in view. Without titles nothing is
        // frozen and the data starts in row 0.
        x.worksheet_freeze_panes(sheet, 1, 0);
        ++r;
    }
    for (const Row& row : table.rows) {
        for (int c = 0; c < row.size(); ++c) {
            const Cell& cell = row.at(c);
            const auto col = lxw_col_t(c);
            switch (cell.kind()) {
                // Nothing is written; the reader sees the gap in the cell references and fills it
                // with empty cells.
                case Cell::Kind::Empty:
                    break;
                case Cell::Kind::Text:
                    // Written as a string whatever it looks like, so "0012" keeps its zeros.
                    keep(x.worksheet_write_string(sheet, r, col, cell.display().toUtf8().constData(),
                                                  nullptr));
                    break;
                case Cell::Kind::Number:
                    keep(x.worksheet_write_number(sheet, r, col, cell.toDouble(), nullptr));
                    break;
                case Cell::Kind::Amount:
                    // The stored value is rounded to what the mask shows, so sums in the sheet
                    // agree with the visible figures: 12.3456 becomes 1234.56, then 1235, then
                    // 12.35.
                    keep(x.worksheet_write_number(sheet, r, col, std::round(cell.toDouble() * 100) / 100,
                                                  amount));
                    break;
                case Cell::Kind::Date: {
                    const QDate d = cell.toDate();
                    // With the time at zero the cell holds a whole day number.
                    lxw_datetime when{d.year(), d.month(), d.day(), 0, 0, 0};
                    keep(x.worksheet_write_datetime(sheet, r, col, &when, date));
                    break;
                }
            }
        }
        ++r;
    }
    // Called even after a failed cell, because it frees the book. Its own error counts only when
    // no earlier one was kept.
    const lxw_error closed = x.workbook_close(book);
    if (status == LXW_NO_ERROR) status = closed;
    if (status != LXW_NO_ERROR) {
        QFile::remove(partial);
        return fail(QString::fromUtf8(x.lxw_strerror(status)));
    }
    // QFile::rename does not overwrite, so the old file has to go first. By now the new one is
    // complete beside it; if the old one cannot be removed it stays and the new one is dropped.
    if (QFile::exists(path) && !QFile::remove(path)) {
        QFile::remove(partial);
        return fail(QStringLiteral("cannot replace ") + path);
    }
    if (!QFile::rename(partial, path)) {
        QFile::remove(partial);
        return fail(QStringLiteral("cannot move the workbook to ") + path);
    }
    return true;
}

namespace {

struct Failure {
    QString error;
    QString detail;
};

// Has three outcomes: the data; no data with `failure` filled, for a part that could not be read;
// and no data with `failure` untouched, which callers treat as an absent part. The relations,
// shared texts and styles may be absent, so callers test `failure` separately from the result.
std::optional<QByteArray> readPart(ZipReader& zip, const QString& name, Failure& failure) {
    QString problem;
    auto data = zip.part(name, &problem);
    if (!problem.isEmpty()) failure = {kNotWorkbook, problem};
    return data;
}

// Has to follow each parsing loop: atEnd() is also true after an XML error, so the end of the loop
// alone does not show that the part was read whole.
bool xmlFailed(const QXmlStreamReader& xml, const QString& part, Failure& failure) {
    if (!xml.hasError()) return false;
    failure = {kNotWorkbook,
               QStringLiteral("%1: %2 at line %3").arg(part, xml.errorString()).arg(xml.lineNumber())};
    return true;
}

// Text of an element holding <t> runs (a shared string, an inline string),
// phonetic runs left out.
QString runsText(QXmlStreamReader& xml) {
    // The reader must stand on the start tag of the element and is left on its end tag. Two runs
    // holding "ab" and "cd" give "abcd".
    QString text;
    // Copied, because the view that name() returns changes with the next token.
    const QString end = xml.name().toString();
    int phonetic = 0;
    // Broken XML ends the loop with Invalid; the text so far is returned, and the caller finds the
    // error with xmlFailed.
    while (xml.readNext() != QXmlStreamReader::Invalid) {
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("rPh"))
                ++phonetic;
            else if (xml.name() == QLatin1String("t") && !phonetic)
                text += xml.readElementText();
        } else if (xml.isEndElement()) {
            if (xml.name() == QLatin1String("rPh"))
                --phonetic;
            else if (xml.name() == end)
                break;
        }
    }
    return text;
}

enum class Shown { Number, Amount, Date };

// How a number format shows a value: as a date, with two decimals, or otherwise.
Shown shownBy(int id, const QString& code) {
    // Built-in formats are told by id alone, since the styles part need not spell out their codes:
    // 14 is a date, 2 is "0.00".
    if ((id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 36) || (id >= 50 && id <= 58))
        return Shown::Date;
    if (id == 2 || id == 4 || id == 39 || id == 40) return Shown::Amount;
    // An id outside the lists above and without a code shows a plain number.
    if (code.isEmpty()) return Shown::Number;
    QString bare;
    bool quoted = false, bracket = false;
    // The first section, the one for positive values, decides: "0.00;-0.00" is judged as "0.00".
    const QString first = code.section(QLatin1Char(';'), 0, 0);
    // Copies into `bare` just the characters that act as format codes. Quoted, bracketed and
    // escaped ones are left out, since their letters would pass for date codes: the "d" in
    // "[Red]0.00" would make it a date, while the bare "0.00" is an amount.
    for (qsizetype i = 0; i < first.size(); ++i) {
        const QChar c = first.at(i);
        if (quoted) {
            quoted = c != QLatin1Char('"');
        } else if (bracket) {
            bracket = c != QLatin1Char(']');
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char('[')) {
            bracket = true;
        } else if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*')) {
            ++i;  // the next character is shown as it is
        } else {
            bare += c.toLower();
        }
    }
    // "y" or "d" is enough for a date, but "m" may mean months or minutes: "mmm" is a date,
    // whereas "h:mm" holds an "h" and ends as a number.
    if (bare.contains(QLatin1Char('y')) || bare.contains(QLatin1Char('d')) ||
        (bare.contains(QLatin1Char('m')) && !bare.contains(QLatin1Char('h')) &&
         !bare.contains(QLatin1Char('s'))))
        return Shown::Date;
    // Exactly two decimals: "#,##0.00" matches, "0.000" does not.
    static const QRegularExpression twoDecimals(QStringLiteral("0\\.00(?![0#?])"));
    // A percent format shows the value times a hundred, so its two decimals do not make it an
    // amount.
    if (!bare.contains(QLatin1Char('%')) && twoDecimals.match(bare).hasMatch()) return Shown::Amount;
    return Shown::Number;
}

// Column index of a reference such as "AB12" (0-based), or -1.
int columnOf(QStringView ref) {
    // Letters are digits in base 26 counting from 1. For "AB12", A gives 1, B gives 1 * 26 + 2 =
    // 28, the "1" ends the loop and the result is 27. A reference without leading capitals gives
    // -1, and so does a fourth letter, which also keeps the sum from overflowing.
    int column = 0, letters = 0;
    for (QChar c : ref) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) {
            column = column * 26 + (c.unicode() - 'A' + 1);
            if (++letters > 3) return -1;
        } else {
            break;
        }
    }
    return letters ? column - 1 : -1;
}

QDate dateFromSerial(double serial, bool from1904) {
    // The fraction is the time of day and is dropped: 45000.75 is read as day 45000, the 15th of
    // March 2023.
    const auto days = qint64(std::floor(serial));
    // In this system day 0 is the 1st of January 1904, and there is no false leap day to allow
    // for.
    if (from1904) return QDate(1904, 1, 1).addDays(days);
    // Serial 60 is the 29th of February 1900 that never was; the days before it
    // count from the last day of 1899.
    if (days < 61) return QDate(1899, 12, 31).addDays(days);
    // The base moves back one day to make up for the false one: 59 gives the 28th of February 1900
    // above, 61 the 1st of March here.
    return QDate(1899, 12, 30).addDays(days);
}

}  // namespace

ReadResult readXlsx(const QString& path) {
    ReadResult result;
    // Failures leave through here, which clears the rows so that a caller does not get part of a
    // sheet along with an error.
    auto refuse = [&result](const Failure& f) {
        result.rows.clear();
        result.error = f.error;
        result.detail = f.detail;
        return result;
    };
    if (!QFileInfo::exists(path)) return refuse({kNotRead, QStringLiteral("no file ") + path});
    ZipReader zip(path);
    if (!zip.ok()) return refuse({kNotWorkbook, zip.problem()});
    Failure failure;

    // The workbook names its sheets; the first one's part comes from the relations.
    const auto workbook = readPart(zip, QStringLiteral("xl/workbook.xml"), failure);
    // This part is required, so its absence is an error too; readPart leaves `failure` empty in
    // that case and the reason is supplied here.
    if (!workbook)
        return refuse(failure.error.isEmpty() ? Failure{kNotWorkbook, QStringLiteral("no xl/workbook.xml")}
                                              : failure);
    const QString relNs =
        QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
    QString firstId;
    bool from1904 = false;
    {
        QXmlStreamReader xml(*workbook);
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement) continue;
            if (xml.name() == QLatin1String("workbookPr")) {
                const auto v = xml.attributes().value(QLatin1String("date1904"));
                // Both spellings of an XML true are accepted.
                from1904 = v == QLatin1String("1") || v == QLatin1String("true");
            } else if (xml.name() == QLatin1String("sheet") && firstId.isEmpty()) {
                // The id attribute belongs to the relationships namespace, so it is looked up with
                // that namespace and not by a prefix, which may differ between files. Once it is
                // set, later sheets are passed over.
                firstId = xml.attributes().value(relNs, QLatin1String("id")).toString();
            }
        }
        if (xmlFailed(xml, QStringLiteral("xl/workbook.xml"), failure)) return refuse(failure);
    }
    // Used when the relations are absent or do not hold the id.
    QString sheetPart = QStringLiteral("xl/worksheets/sheet1.xml");
    if (const auto rels = readPart(zip, QStringLiteral("xl/_rels/workbook.xml.rels"), failure);
        rels && !firstId.isEmpty()) {
        QXmlStreamReader xml(*rels);
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement &&
                xml.name() == QLatin1String("Relationship") &&
                xml.attributes().value(QLatin1String("Id")) == firstId) {
                QString target = xml.attributes().value(QLatin1String("Target")).toString();
                // Targets are relative to xl/ unless they begin with a slash:
                // "worksheets/sheet1.xml" and "/xl/worksheets/sheet1.xml" both give
                // "xl/worksheets/sheet1.xml".
                sheetPart =
                    target.startsWith(QLatin1Char('/')) ? target.mid(1) : QStringLiteral("xl/") + target;
                // Resolves ".." steps, so the name is in its plain form when the part is asked
                // for.
                sheetPart = QDir::cleanPath(sheetPart);
            }
        }
        if (xmlFailed(xml, QStringLiteral("xl/_rels/workbook.xml.rels"), failure)) return refuse(failure);
    }
    // An unreadable part skips the block above just as an absent one does, so the difference is
    // tested here.
    if (!failure.error.isEmpty()) return refuse(failure);

    // Cells refer to these texts by position, so an empty entry has to be added as well; leaving
    // one out would shift those after it.
    QStringList shared;
    if (const auto strings = readPart(zip, QStringLiteral("xl/sharedStrings.xml"), failure)) {
        QXmlStreamReader xml(*strings);
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("si"))
                shared << runsText(xml);
        if (xmlFailed(xml, QStringLiteral("xl/sharedStrings.xml"), failure)) return refuse(failure);
    }
    if (!failure.error.isEmpty()) return refuse(failure);

    // What each cell style shows its number as.
    QList<Shown> styles;
    if (const auto stylesXml = readPart(zip, QStringLiteral("xl/styles.xml"), failure)) {
        QHash<int, QString> codes;
        QXmlStreamReader xml(*stylesXml);
        // The styles part holds xf elements in other lists too. A cell's style number counts those
        // inside cellXfs, so the others must not be added.
        bool inCellXfs = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement()) {
                const auto a = xml.attributes();
                if (xml.name() == QLatin1String("numFmt"))
                    codes.insert(a.value(QLatin1String("numFmtId")).toInt(),
                                 a.value(QLatin1String("formatCode")).toString());
                else if (xml.name() == QLatin1String("cellXfs"))
                    inCellXfs = true;
                else if (xml.name() == QLatin1String("xf") && inCellXfs) {
                    const int id = a.value(QLatin1String("numFmtId")).toInt();
                    // The custom codes are already known, as numFmts stands before cellXfs in the
                    // part. A built-in id has no entry and gives an empty code.
                    styles << shownBy(id, codes.value(id));
                }
            } else if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs")) {
                inCellXfs = false;
            }
        }
        if (xmlFailed(xml, QStringLiteral("xl/styles.xml"), failure)) return refuse(failure);
    }
    if (!failure.error.isEmpty()) return refuse(failure);

    const auto sheet = readPart(zip, sheetPart, failure);
    if (!sheet)
        return refuse(failure.error.isEmpty()
                          ? Failure{kNotWorkbook, QStringLiteral("no sheet part ") + sheetPart}
                          : failure);
    QXmlStreamReader xml(*sheet);
    int rowNumber = 0;  // 1-based, as the sheet counts
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == QLatin1String("row")) {
            const int r = xml.attributes().value(QLatin1String("r")).toInt();
            // The row number is optional, and rows only move forward: after row 3, r="7" gives 7,
            // while a missing, repeated or smaller number gives 4.
            rowNumber = r > rowNumber ? r : rowNumber + 1;
            // The limit is the largest row a workbook has. It is checked before the gap is filled
            // with empty rows, so a wild number does not use up memory.
            if (rowNumber > 1048576) return refuse({kNotWorkbook, QStringLiteral("row number out of range")});
            while (result.rows.size() < rowNumber) result.rows << Row{};
            continue;
        }
        if (xml.name() != QLatin1String("c") || rowNumber == 0) continue;
        // The reference stays valid through the cell, because the outer list grows only at a row
        // element, which is handled in another turn of the loop.
        Row& row = result.rows[rowNumber - 1];
        const auto a = xml.attributes();
        const QString type = a.value(QLatin1String("t")).toString();
        const int style = a.value(QLatin1String("s")).toInt();
        // A cell without a reference follows the last one in its row.
        int column =
            a.hasAttribute(QLatin1String("r")) ? columnOf(a.value(QLatin1String("r"))) : int(row.size());
        // 16383 is column XFD counted from 0, the last one of a sheet.
        if (column < 0 || column > 16383) return refuse({kNotWorkbook, QStringLiteral("bad cell reference")});
        QString value;
        QString inlineText;
        // A cell may carry a style and no value; it then stays empty and is not read as 0.
        bool hasValue = false;
        // Reads on to the cell's end tag. A formula is passed over and its saved result, in "v",
        // is taken.
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement()) {
                if (xml.name() == QLatin1String("v")) {
                    value = xml.readElementText();
                    hasValue = true;
                } else if (xml.name() == QLatin1String("is")) {
                    inlineText = runsText(xml);
                    hasValue = true;
                }
            } else if (xml.isEndElement() && xml.name() == QLatin1String("c")) {
                break;
            }
        }
        // Leaves a half-read cell undecoded; the check after the loop reports the error.
        if (xml.hasError()) break;
        Cell cell;
        if (hasValue) {
            bool ok = true;
            if (type == QLatin1String("s")) {
                const int index = value.toInt(&ok);
                // A wrong index refuses the whole file, since an empty cell in its place would
                // hide lost text.
                if (!ok || index < 0 || index >= shared.size())
                    return refuse({kNotWorkbook, QStringLiteral("shared string %1 out of range").arg(value)});
                cell = Cell::text(shared.at(index));
            } else if (type == QLatin1String("inlineStr")) {
                cell = Cell::text(inlineText);
            } else if (type == QLatin1String("str") || type == QLatin1String("e")) {
                // A formula's text result, or an error such as "#N/A", which is kept as the text
                // shown.
                cell = Cell::text(value);
            } else if (type == QLatin1String("d")) {
                // The first ten characters are the date: "2024-03-05T00:00:00" gives the 5th of
                // March 2024. If they are no date, the cell is empty.
                cell = Cell::date(QDate::fromString(value.left(10), Qt::ISODate));
            } else {
                const double number = value.toDouble(&ok);
                if (!ok) return refuse({kNotWorkbook, QStringLiteral("a number cell reads ") + value});
                // A true or false cell becomes 1 or 0 whatever its style. A missing style
                // attribute means style 0, and a number beyond the list shows a plain number.
                const Shown shown =
                    type == QLatin1String("b") ? Shown::Number : styles.value(style, Shown::Number);
                cell = shown == Shown::Date     ? Cell::date(dateFromSerial(number, from1904))
                       : shown == Shown::Amount ? Cell::amount(number)
                                                : Cell::number(number);
            }
        }
        while (row.size() <= column) row << Cell{};
        // The row has just been filled with empty cells up to this column, so skipped columns keep
        // their place. A repeated reference replaces the earlier cell.
        row[column] = cell;
    }
    if (xmlFailed(xml, sheetPart, failure)) return refuse(failure);
    // Cells that hold formatting alone would otherwise widen or lengthen the result. Empty rows
    // between filled ones stay, so that index + 1 is still the sheet's row number.
    for (Row& r : result.rows)
        while (!r.isEmpty() && r.back().isEmpty()) r.removeLast();
    while (!result.rows.isEmpty() && result.rows.back().isEmpty()) result.rows.removeLast();
    return result;
}

}  // namespace exchange

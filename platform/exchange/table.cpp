/*
 * Builds typed cells, defines their text and equality, and sends a path to the workbook or the CSV
 * code by its suffix. An empty text or an invalid date becomes a cell of kind Empty, so code that
 * skips or trims blanks need test only the kind. Cell::display is the shared text form: CSV
 * writing, workbook column widths, the comparison of amounts and readTexts depend on it, so a
 * change there reaches them together.
 */
#include "exchange/table.h"

#include <QFileInfo>
#include <cmath>

#include "core/decimal.h"
#include "exchange/csv.h"
#include "exchange/xlsx.h"

namespace exchange {

Cell Cell::text(const QString& value) {
    Cell c;
    if (value.isEmpty()) return c;
    c.kind_ = Kind::Text;
    c.text_ = value;
    return c;
}

Cell Cell::number(double value) {
    Cell c;
    c.kind_ = Kind::Number;
    c.number_ = value;
    return c;
}

Cell Cell::amount(double value) {
    Cell c;
    c.kind_ = Kind::Amount;
    c.number_ = value;
    return c;
}

Cell Cell::date(const QDate& value) {
    Cell c;
    if (!value.isValid()) return c;
    c.kind_ = Kind::Date;
    c.date_ = value;
    return c;
}

Cell Cell::fromValue(const QVariant& value, bool isAmount) {
    if (!value.isValid() || value.isNull()) return {};
    // Decimal is compared by its meta type before the switch, since a custom type has no constant
    // id to use as a case label.
    if (value.metaType() == QMetaType::fromType<core::Decimal>()) {
        const double v = value.value<core::Decimal>().toDouble();
        return isAmount ? amount(v) : number(v);
    }
    switch (value.metaType().id()) {
        case QMetaType::QDate:
            return date(value.toDate());
        // The time of day is dropped.
        case QMetaType::QDateTime:
            return date(value.toDateTime().date());
        case QMetaType::Double:
        case QMetaType::Float:
            return isAmount ? amount(value.toDouble()) : number(value.toDouble());
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::ULong:
            return isAmount ? amount(value.toDouble()) : number(value.toDouble());
        // Stays text even when `isAmount` is set.
        case QMetaType::Bool:
            return text(value.toBool() ? QStringLiteral("1") : QStringLiteral("0"));
        // A type that QVariant cannot turn into text gives an empty string here and so an empty
        // cell.
        default:
            return text(value.toString());
    }
}

QString Cell::display() const {
    switch (kind_) {
        case Kind::Empty:
            return {};
        case Kind::Text:
            return text_;
        case Kind::Number:
            // The fewest digits that read back as the same double, without an exponent: 0.1 gives
            // "0.1".
            return QString::number(number_, 'f', QLocale::FloatingPointShortest);
        case Kind::Amount:
            return QString::number(number_, 'f', 2);
        case Kind::Date:
            return date_.toString(QStringLiteral("yyyy/MM/dd"));
    }
    return {};
}

bool Cell::operator==(const Cell& other) const {
    // Kinds are compared before values, so number(5) and amount(5) differ.
    if (kind_ != other.kind_) return false;
    switch (kind_) {
        case Kind::Empty:
            return true;
        case Kind::Text:
            return text_ == other.text_;
        // The tolerance grows with the value from 1 upwards and is fixed below it: 1000000 allows
        // a difference of 0.000001, 0.5 allows 1e-12.
        case Kind::Number:
            // A workbook keeps 15 significant digits.
            return std::abs(number_ - other.number_) <= 1e-12 * std::max(1.0, std::abs(number_));
        // Equal when the two-decimal texts are: 1.001 and 1.0 both show "1.00".
        case Kind::Amount:
            return display() == other.display();
        case Kind::Date:
            return date_ == other.date_;
    }
    return false;
}

namespace {

enum class Format { Xlsx, Csv, Other };

// Only the part after the last dot counts, so "list.csv.bak" is Other.
Format formatOf(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("xlsx")) return Format::Xlsx;
    if (suffix == QLatin1String("csv")) return Format::Csv;
    return Format::Other;
}

const QString kUnknownKind = QStringLiteral("نوع الملف غير معروف ، الانواع المقبولة : XLSX و CSV");

}  // namespace

bool writeFile(const Table& table, const QString& path, QString* error, QString* detail) {
    switch (formatOf(path)) {
        case Format::Xlsx:
            return writeXlsx(table, path, error, detail);
        case Format::Csv:
            return writeCsv(table, path, error, detail);
        case Format::Other:
            break;
    }
    // Reached for an unknown suffix before a file is touched.
    if (error) *error = kUnknownKind;
    if (detail) *detail = QStringLiteral("not .xlsx nor .csv: ") + path;
    return false;
}

ReadResult readFile(const QString& path) {
    switch (formatOf(path)) {
        case Format::Xlsx:
            return readXlsx(path);
        case Format::Csv:
            return readCsv(path);
        case Format::Other:
            break;
    }
    ReadResult r;
    r.error = kUnknownKind;
    r.detail = QStringLiteral("not .xlsx nor .csv: ") + path;
    return r;
}

// Both outputs are overwritten on success too, with empty texts, so `error` tells a failure from a
// file without rows. The readers cut trailing empty cells, so rows differ in length and a caller
// must check the size before taking a column.
QList<QStringList> readTexts(const QString& path, QString* error, QString* detail) {
    const ReadResult read = readFile(path);
    if (error) *error = read.error;
    if (detail) *detail = read.detail;
    QList<QStringList> rows;
    rows.reserve(read.rows.size());
    for (const Row& row : read.rows) {
        QStringList texts;
        texts.reserve(row.size());
        for (const Cell& c : row) texts << c.display();
        rows << texts;
    }
    return rows;
}

QString sheetNameFrom(const QString& title) {
    QString name;
    for (QChar c : title) {
        if (c == QChar(0x0640) || c.category() == QChar::Other_Format) continue;  // elongations, bidi marks
        // Forbidden characters become blanks, which simplified() then merges and trims: "Sales:
        // 2024/" gives "Sales 2024".
        if (QStringLiteral("[]:*?/\\").contains(c) || c.unicode() < 0x20) c = QLatin1Char(' ');
        name += c;
    }
    name = name.simplified();
    // An apostrophe may neither begin nor end a sheet's name.
    while (name.startsWith(QLatin1Char('\''))) name.remove(0, 1);
    while (name.endsWith(QLatin1Char('\''))) name.chop(1);
    // Trimmed again because the cut at 31 may fall just after a blank.
    name = name.left(31).trimmed();
    // A title that is empty, or made up of removed characters, still needs a name.
    return name.isEmpty() ? QStringLiteral("ورقة1") : name;
}

}  // namespace exchange

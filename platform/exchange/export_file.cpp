/*
 * Supplies the save dialog's filters, completes the chosen path and saves the sheet through
 * writeFile, turning the result into one Arabic line.
 */
#include "exchange/export_file.h"

#include <QDir>
#include <QFileInfo>

namespace exchange {

namespace {

const QString kXlsxFilter = QStringLiteral("مصنف XLSX (*.xlsx)");
const QString kCsvFilter = QStringLiteral("CSV (*.csv)");
const QString kExported = QStringLiteral("تم تصدير الجدول الى الملف : ");
const QString kNotExported = QStringLiteral("تعذر تصدير الجدول الى الملف : %1 . %2");

// A path inside an Arabic line keeps its own direction (as ui::isolate does;
// this library sits below the controls kit).
QString isolated(const QString& value) { return QChar(0x2068) + value + QChar(0x2069); }

}  // namespace

QString exportFilter() { return kXlsxFilter + QStringLiteral(";;") + kCsvFilter; }

// Case does not matter: "a.CSV" is kept as it is. "report.2024" has another suffix and becomes
// "report.2024.xlsx"; a filter other than the CSV one, the empty default included, gives .xlsx.
QString withExportExtension(const QString& path, const QString& chosenFilter) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("xlsx") || suffix == QLatin1String("csv")) return path;
    return path + (chosenFilter == kCsvFilter ? QStringLiteral(".csv") : QStringLiteral(".xlsx"));
}

ExportOutcome exportTable(const Table& table, const QString& path) {
    QString error, detail;
    const QString shown = isolated(QDir::toNativeSeparators(path));
    if (writeFile(table, path, &error, &detail)) return {true, kExported + shown};
    qWarning("export to %s failed: %s", qUtf8Printable(path), qUtf8Printable(detail));
    // Both values go into one arg() call, so a "%2" inside the path is not taken for a
    // placeholder.
    return {false, kNotExported.arg(shown, error)};
}

}  // namespace exchange

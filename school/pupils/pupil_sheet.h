#pragma once
// Pupil lists as head teachers receive them: a spreadsheet (XLSX) or its CSV
// export, read as rows of texts. The import dialog asks only for rows; where
// they come from is this file's business.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

namespace school {

using SheetRows = QList<QStringList>;

// The file cannot be read; `what` is said in Arabic.
class SheetError : public std::runtime_error {
public:
    explicit SheetError(const QString& what) : std::runtime_error(what.toStdString()), what_(what) {}
    QString message() const { return what_; }

private:
    QString what_;
};

// Reads the rows of a file; throws SheetError.
using SheetReader = std::function<SheetRows(const QString& path)>;

// By the file's suffix: ".xlsx" (its first sheet) or ".csv" (UTF-8 or the
// Arabic Windows code page, ',' ';' or tab between fields), each cell as the
// sheet shows it (dates yyyy/mm/dd); throws SheetError.
SheetRows readPupilSheet(const QString& path);

}  // namespace school

/*
 * Reads a sheet through the exchange layer; a failure's technical detail goes to the log and its
 * message into the exception.
 */
#include "pupils/pupil_sheet.h"

#include <QtGlobal>

#include "exchange/table.h"

namespace school {

SheetRows readPupilSheet(const QString& path) {
    QString error, detail;
    SheetRows rows = exchange::readTexts(path, &error, &detail);
    if (!error.isEmpty()) {
        qWarning("pupil list %s not read: %s", qUtf8Printable(path), qUtf8Printable(detail));
        throw SheetError(error);
    }
    return rows;
}

}  // namespace school

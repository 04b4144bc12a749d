#pragma once
// Saving a sheet where the user chose, with what the user is told: shared by
// the registers' "تصدير" button and the preview's.
#include <QString>

#include "exchange/table.h"

namespace exchange {

// The choices of the save dialog; the first is the default.
QString exportFilter();
// `path` with the extension of the chosen filter when it has neither .xlsx nor .csv.
QString withExportExtension(const QString& path, const QString& chosenFilter = {});

struct ExportOutcome {
    bool ok = false;
    QString message;  // for the box: the path isolated in the Arabic line
};

// Writes `table` to `path` (XLSX or CSV by its extension). A failure's detail
// goes to the log; the message says what happened, in Arabic.
ExportOutcome exportTable(const Table& table, const QString& path);

}  // namespace exchange

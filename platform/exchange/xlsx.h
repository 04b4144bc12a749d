#pragma once
// XLSX workbooks: written with libxlsxwriter, read with our own ZIP reader
// (zip_reader.h) and Qt's stream reader (the sheet's XML). The reader is small
// on purpose: the first sheet's values, with numbers, amounts and dates told apart by their
// cells' number formats; formulas give their last computed value.
#include "exchange/table.h"

namespace exchange {

// One sheet, right to left when the table says so, the titles in bold on the
// first row, amounts as numbers in the format "0.00", dates as real date cells
// shown "yyyy/mm/dd".
bool writeXlsx(const Table& table, const QString& path, QString* error = nullptr, QString* detail = nullptr);
// The first sheet's rows, the title row included. A file that is not a
// workbook, or whose parts are damaged, is refused with a reason.
ReadResult readXlsx(const QString& path);

}  // namespace exchange

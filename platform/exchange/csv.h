#pragma once
// CSV files as spreadsheet programs read and write them: written in UTF-8 with
// a byte-order mark (without it a spreadsheet program takes Arabic for Latin
// letters), comma-separated, CRLF line ends, a cell quoted when it holds a
// comma, a quote, a line break or blanks at its ends.
#include <QByteArray>

#include "exchange/table.h"

namespace exchange {

bool writeCsv(const Table& table, const QString& path, QString* error = nullptr, QString* detail = nullptr);
// The text of the file writeCsv writes, byte-order mark included.
QByteArray csvBytes(const Table& table);

// Reads UTF-8 (with or without a byte-order mark) or, when the bytes are not
// UTF-8, Windows Arabic (cp1256), as older spreadsheet programs save. The
// separator is the comma, or the semicolon or tab when the first line holds
// more of those. Cells come back typed as far as their text says: yyyy/mm/dd
// (or dd/mm/yyyy) a date, a plain number a number (two decimals an amount); a
// number with leading zeros, as a registration number, stays text.
ReadResult readCsv(const QString& path);
ReadResult parseCsv(const QByteArray& bytes);

}  // namespace exchange

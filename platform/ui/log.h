#pragma once
// The program's log: a desktop program has no console, so warnings and errors
// (a store refusing a write, a failure the last handler caught, a start that was
// refused) are written with their technical detail and the time to a file a user
// can send, data/logs/<program>.log, besides stderr.
#include <QString>

namespace ui {

// Installs the log for the whole process. Messages of warning level and above
// are appended to `folder`/`program`.log; when the file would grow past
// `maxBytes` it becomes `program`.log.1 (the one before it is dropped) and a new
// file starts, so the log stays small. Every message still reaches the handler
// that was there before (stderr). A folder that cannot be made leaves stderr
// alone. Installing again replaces the file.
void installLog(const QString& folder, const QString& program, qint64 maxBytes = 1024 * 1024);
// The file the log writes to; empty when none is installed.
QString logFile();
// Puts back the handler that was there before installLog.
void removeLog();

}  // namespace ui

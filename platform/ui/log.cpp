/*
 * Hooks into Qt's message handling, appends warnings and worse to a file, and hands each message
 * on to the earlier handler or to stderr. The file path and size limit live in one shared state,
 * and its mutex is held while a line is written, so lines from several threads do not mix. An
 * empty path means that no file is written.
 */
#include "ui/log.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <mutex>

namespace ui {

namespace {

// The log is process-wide by nature: Qt's message handler is one function.
struct LogState {
    std::mutex lock;
    QString file;
    qint64 maxBytes = 0;
    QtMessageHandler previous = nullptr;
    bool installed = false;
};

LogState& state() {
    static LogState s;
    return s;
}

const char* levelName(QtMsgType type) {
    switch (type) {
        case QtWarningMsg:
            return "warning";
        case QtCriticalMsg:
            return "error";
        case QtFatalMsg:
            return "fatal";
        case QtInfoMsg:
            return "info";
        case QtDebugMsg:
            break;
    }
    return "debug";
}

// The caller holds the lock. With a limit of 1000 bytes, a file of 950 and a line of 60 make 1010,
// so the file is moved aside first; a line of 50 just fits.
void writeLine(LogState& s, const QByteArray& line) {
    QFile file(s.file);
    if (file.size() + line.size() > s.maxBytes && file.exists()) {
        const QString older = s.file + QStringLiteral(".1");
        // QFile::rename does not overwrite an existing file, so the older one has to go first.
        QFile::remove(older);
        QFile::rename(s.file, older);
    }
    // Opened for each line: warnings are rare, and what is written is on disk
    // even if the program is killed right after.
    QFile out(s.file);
    if (out.open(QIODevice::WriteOnly | QIODevice::Append)) out.write(line);
}

void handler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    LogState& s = state();
    if (type != QtDebugMsg && type != QtInfoMsg) {
        std::lock_guard<std::mutex> guard(s.lock);
        if (!s.file.isEmpty()) {
            QString line = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) +
                           QLatin1Char(' ') + QLatin1String(levelName(type)) + QStringLiteral(": ") + message;
            if (context.file)
                line += QStringLiteral(" (%1:%2)").arg(QLatin1String(context.file)).arg(context.line);
            writeLine(s, line.toUtf8() + '\n');
        }
    }
    // Runs after the lock is released, so slow output here does not hold up another thread's file
    // line.
    if (s.previous) {
        s.previous(type, context, message);
    } else {
        const QByteArray text = qFormatLogMessage(type, context, message).toLocal8Bit();
        std::fprintf(stderr, "%s\n", text.constData());
        std::fflush(stderr);
    }
}

}  // namespace

void installLog(const QString& folder, const QString& program, qint64 maxBytes) {
    LogState& s = state();
    {
        std::lock_guard<std::mutex> guard(s.lock);
        s.file = QDir().mkpath(folder) ? QDir(folder).filePath(program + QStringLiteral(".log")) : QString();
        s.maxBytes = maxBytes;
    }
    // Registering a second time would return this very handler as the previous one, and it would
    // then call itself without end.
    if (!s.installed) {
        s.previous = qInstallMessageHandler(handler);
        s.installed = true;
    }
}

QString logFile() {
    LogState& s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.installed ? s.file : QString();
}

void removeLog() {
    LogState& s = state();
    if (!s.installed) return;
    // The hook is taken out first, so new messages go elsewhere before the state is cleared.
    qInstallMessageHandler(s.previous);
    std::lock_guard<std::mutex> guard(s.lock);
    s.installed = false;
    s.previous = nullptr;
    s.file.clear();
}

}  // namespace ui

#include "store/backup.h"

#include <sqlite3.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <tuple>

#include "store/store_p.h"

namespace store {

namespace {

// An SQLite handle closed on every path.
struct Connection {
    sqlite3* db = nullptr;
    int rc = SQLITE_OK;
    Connection(const QString& path, int flags) {
        rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
    }
    ~Connection() { sqlite3_close_v2(db); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    QString error() const { return QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)); }
};

BackupOutcome failed(int rc, const QString& detail) {
    switch (rc & 0xff) {
        case SQLITE_FULL:
            return {BackupOutcome::Failure::DiskFull, detail};
        case SQLITE_CANTOPEN:
        case SQLITE_READONLY:
        case SQLITE_PERM:
            return {BackupOutcome::Failure::NotWritable, detail};
        default:
            return {BackupOutcome::Failure::Other, detail};
    }
}

// Copies every page of `from` into `to`, a hundred pages at a time. Returns
// SQLite's result code of the whole copy.
int copyPages(sqlite3* to, sqlite3* from, const BackupProgress& progress) {
    sqlite3_backup* b = sqlite3_backup_init(to, "main", from, "main");
    if (!b) return sqlite3_extended_errcode(to);
    int rc = SQLITE_OK;
    do {
        rc = sqlite3_backup_step(b, 100);
        if (progress) {
            const int total = sqlite3_backup_pagecount(b);
            progress(total - sqlite3_backup_remaining(b), total);
        }
        // Our own connection is the only writer (the lock keeps others out), so
        // a busy store can only be a passing state: try again.
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) sqlite3_sleep(10);
    } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
    const int finish = sqlite3_backup_finish(b);
    if (rc == SQLITE_DONE) rc = finish;
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool sameFile(const QString& a, const QString& b) {
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

// One prepared statement, finalized on every path.
struct Statement {
    sqlite3_stmt* st = nullptr;
    Statement(sqlite3* db, const QString& sql) {
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &st, nullptr) != SQLITE_OK) {
            sqlite3_finalize(st);
            st = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(st); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
};

// Feeds every row of `st` into `hash`, each value with its type and length, so
// that no two different rows feed the same bytes. False when the rows cannot be read.
bool feedRows(sqlite3_stmt* st, QCryptographicHash& hash) {
    if (!st) return false;
    const int columns = sqlite3_column_count(st);
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        hash.addData(QByteArrayView("\n", 1));
        for (int i = 0; i < columns; ++i) {
            const int type = sqlite3_column_type(st, i);
            const char tag = char('0' + type);
            hash.addData(QByteArrayView(&tag, 1));
            switch (type) {
                case SQLITE_INTEGER: {
                    const qint64 v = sqlite3_column_int64(st, i);
                    hash.addData(QByteArrayView(reinterpret_cast<const char*>(&v), sizeof v));
                    break;
                }
                case SQLITE_FLOAT: {
                    const double v = sqlite3_column_double(st, i);
                    hash.addData(QByteArrayView(reinterpret_cast<const char*>(&v), sizeof v));
                    break;
                }
                case SQLITE_TEXT:
                case SQLITE_BLOB: {
                    const void* data = sqlite3_column_blob(st, i);
                    const qint32 size = sqlite3_column_bytes(st, i);
                    hash.addData(QByteArrayView(reinterpret_cast<const char*>(&size), sizeof size));
                    hash.addData(QByteArrayView(static_cast<const char*>(data), size));
                    break;
                }
                default:  // no value
                    break;
            }
        }
    }
    return rc == SQLITE_DONE;
}

// A digest of the books a database holds: the definition of every table and
// index, then every row of every table in its stored order. The same books give
// the same digest whatever the pages look like (a copy, a store after a write
// that changed nothing). Empty when the database cannot be read.
QByteArray booksDigest(sqlite3* db) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    {
        Statement definitions(db, QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master "
                                                 "ORDER BY type, name"));
        if (!feedRows(definitions.st, hash)) return {};
    }
    QStringList tables;
    {
        Statement names(db,
                        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
        if (!names.st) return {};
        int rc = SQLITE_OK;
        while ((rc = sqlite3_step(names.st)) == SQLITE_ROW)
            tables << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(names.st, 0)));
        if (rc != SQLITE_DONE) return {};
    }
    for (const QString& table : std::as_const(tables)) {
        Statement rows(db, QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(detail::quoteId(table)));
        if (!feedRows(rows.st, hash)) return {};
    }
    return hash.result();
}

// A copy kept at exit, by what its name says.
struct ExitCopy {
    QString name;
    qint64 number = 0;  // 0: named by the time alone, from before the numbering
    QString stamp;      // the time in the name, which orders only the unnumbered ones
    int clash = 0;      // "-2", "-3" of unnumbered copies made in the same second
};

// The copies of `program` kept at exit, oldest first.
std::vector<ExitCopy> exitCopies(const QDir& dir, const QString& program) {
    static const QRegularExpression numbered(
        QStringLiteral("^(\\d{6,})-(\\d{4}-\\d\\d-\\d\\d-\\d{6})\\.sqlite$"));
    static const QRegularExpression timed(
        QStringLiteral("^(\\d{4}-\\d\\d-\\d\\d-\\d{6})(?:-(\\d+))?\\.sqlite$"));
    const QString prefix = program + QLatin1Char('-');
    std::vector<ExitCopy> copies;
    for (const QString& name : dir.entryList({prefix + QStringLiteral("*.sqlite")}, QDir::Files)) {
        const QString rest = name.mid(prefix.size());
        if (const auto m = numbered.match(rest); m.hasMatch()) {
            bool ok = false;
            const qint64 number = m.captured(1).toLongLong(&ok);
            if (ok && number > 0) copies.push_back({name, number, m.captured(2), 0});
        } else if (const auto t = timed.match(rest); t.hasMatch()) {
            copies.push_back({name, 0, t.captured(1), t.captured(2).isEmpty() ? 1 : t.captured(2).toInt()});
        }
    }
    std::sort(copies.begin(), copies.end(), [](const ExitCopy& a, const ExitCopy& b) {
        return std::tie(a.number, a.stamp, a.clash, a.name) < std::tie(b.number, b.stamp, b.clash, b.name);
    });
    return copies;
}

}  // namespace

BackupOutcome backupTo(Store& store, const QString& target, const BackupProgress& progress) {
    const QFileInfo info(target);
    const QString folder = info.absolutePath();
    if (info.exists()) return {BackupOutcome::Failure::Other, QStringLiteral("%1 exists").arg(target)};
    if (!QFileInfo(folder).isDir() || !QFileInfo(folder).isWritable())
        return {BackupOutcome::Failure::NotWritable, folder};

    const QString partial = info.absoluteFilePath() + QStringLiteral(".partial");
    QFile::remove(partial);
    int rc = SQLITE_OK;
    QString detail;
    {
        Connection out(partial, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        if (out.rc != SQLITE_OK) {
            rc = out.rc;
            detail = out.error();
        } else {
            rc = copyPages(out.db, detail::sqliteHandle(store.db()), progress);
            if (rc != SQLITE_OK) detail = QString::fromUtf8(sqlite3_errstr(rc));
        }
    }
    if (rc == SQLITE_OK && !QFile::rename(partial, info.absoluteFilePath())) {
        rc = SQLITE_CANTOPEN;
        detail = target;
    }
    if (rc != SQLITE_OK) {
        QFile::remove(partial);
        QFile::remove(partial + QStringLiteral("-journal"));
        return failed(rc, detail);
    }
    return {};
}

BackupCheck checkBackup(const QString& path, const Store& store) {
    const QFileInfo info(path);
    if (!info.isFile()) return BackupCheck::Missing;
    if (sameFile(path, store.filePath())) return BackupCheck::SameFile;
    {
        QFile f(path);
        static const QByteArray kHeader("SQLite format 3\0", 16);
        if (!f.open(QIODevice::ReadOnly) || f.read(16) != kHeader) return BackupCheck::NotDatabase;
    }
    Connection in(path, SQLITE_OPEN_READONLY);
    if (in.rc != SQLITE_OK) return BackupCheck::NotDatabase;

    auto firstColumns = [&in](const char* sql, QStringList& out) {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(in.db, sql, -1, &st, nullptr);
        if (rc == SQLITE_OK) {
            while ((rc = sqlite3_step(st)) == SQLITE_ROW)
                out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            if (rc == SQLITE_DONE) rc = SQLITE_OK;
        }
        sqlite3_finalize(st);
        return rc;
    };
    QStringList verdict;
    const int rc = firstColumns("PRAGMA integrity_check", verdict);
    if ((rc & 0xff) == SQLITE_NOTADB) return BackupCheck::NotDatabase;
    if (rc != SQLITE_OK || verdict != QStringList{QStringLiteral("ok")}) return BackupCheck::Damaged;

    switch (detail::ownership(in.db, store.schema())) {
        case detail::Ownership::Ours:
            break;
        case detail::Ownership::Other:
            return BackupCheck::OtherProgram;
        case detail::Ownership::Unreadable:
            return BackupCheck::Damaged;
    }
    return BackupCheck::Ok;
}

void restoreFrom(Store& store, const QString& path) {
    if (store.inTransaction())
        throw StoreError(StoreError::Kind::Usage, QStringLiteral("restore inside a transaction"));
    Connection in(path, SQLITE_OPEN_READONLY);
    if (in.rc != SQLITE_OK) throw StoreError(StoreError::Kind::Io, in.error());
    // The destination is written in one transaction of its own: a failure part
    // way leaves the store as it was.
    const int rc = copyPages(detail::sqliteHandle(store.db()), in.db, {});
    store.touch();
    if (rc != SQLITE_OK) throw StoreError(StoreError::Kind::Io, QString::fromUtf8(sqlite3_errstr(rc)));
}

bool holdsSameBooks(Store& store, const QString& path) {
    if (!QFileInfo(path).isFile()) return false;
    Connection copy(path, SQLITE_OPEN_READONLY);
    if (copy.rc != SQLITE_OK) return false;
    const QByteArray ofCopy = booksDigest(copy.db);
    return !ofCopy.isEmpty() && ofCopy == booksDigest(detail::sqliteHandle(store.db()));
}

QString nextExitCopy(const QString& folder, const QString& program, const QDateTime& now) {
    const QDir dir(folder);
    const std::vector<ExitCopy> copies = exitCopies(dir, program);
    qint64 number = copies.empty() ? 1 : copies.back().number + 1;
    const QString stamp = now.toString(QStringLiteral("yyyy-MM-dd-hhmmss"));
    auto name = [&] {
        return QStringLiteral("%1-%2-%3.sqlite").arg(program).arg(number, 6, 10, QLatin1Char('0')).arg(stamp);
    };
    while (dir.exists(name())) ++number;
    return dir.filePath(name());
}

QString newestExitCopy(const QString& folder, const QString& program) {
    const QDir dir(folder);
    const std::vector<ExitCopy> copies = exitCopies(dir, program);
    return copies.empty() ? QString() : dir.filePath(copies.back().name);
}

QStringList pruneBackups(const QString& folder, const QString& program, int keep) {
    QDir dir(folder);
    QStringList removed;
    // What a copy cut short by a kill left: never a backup, and never finished later.
    const QString prefix = program + QLatin1Char('-');
    for (const QString& name : dir.entryList({prefix + QStringLiteral("*.sqlite.partial"),
                                              prefix + QStringLiteral("*.sqlite.partial-journal")},
                                             QDir::Files | QDir::Hidden | QDir::System))
        if (dir.remove(name)) removed << name;

    const std::vector<ExitCopy> copies = exitCopies(dir, program);
    const size_t kept = size_t(std::max(keep, 0));
    for (size_t i = 0; i + kept < copies.size(); ++i)
        if (dir.remove(copies[i].name)) removed << copies[i].name;
    return removed;
}

}  // namespace store

#include "store/backup.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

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

    QStringList tables;
    if (firstColumns(
            "SELECT lower(name) FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' "
            "ESCAPE '\\'",
            tables) != SQLITE_OK)
        return BackupCheck::Damaged;
    QSet<QString> known;
    for (const TableDef& t : store.schema()) known.insert(Store::sqlName(t.name));
    if (store.schema().isEmpty() || !tables.contains(Store::sqlName(store.schema().first().name)))
        return BackupCheck::OtherProgram;
    for (const QString& t : tables)
        if (!known.contains(t)) return BackupCheck::OtherProgram;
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

QStringList pruneBackups(const QString& folder, const QString& program, int keep) {
    QDir dir(folder);
    // The names sort by their time: newest last.
    QStringList names = dir.entryList({program + QStringLiteral("-*.sqlite")}, QDir::Files, QDir::Name);
    QStringList removed;
    while (names.size() > keep) {
        const QString oldest = names.takeFirst();
        if (dir.remove(oldest)) removed << oldest;
    }
    return removed;
}

}  // namespace store

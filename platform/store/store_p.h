#pragma once
// Internals shared by the store and its cursors; not for windows.
#include <sqlite3.h>

#include <QHash>
#include <memory>
#include <vector>

#include "store/process_lock.h"
#include "store/store.h"

namespace store::detail {

struct FieldInfo {
    QString name;    // as the schema spells it, for messages
    QString column;  // SQL column name: lower case
    FieldType type = FieldType::Text;
    int width = 255;
};

struct TableInfo {
    int schemaIndex = 0;
    QString sql;  // SQL table name
    std::vector<FieldInfo> fields;
    QHash<QString, int> fieldByName;      // lower-case name -> position in fields
    QHash<QString, int> fieldBySpelling;  // the schema's own spelling, looked up first
    std::vector<int> primaryKey;
    QHash<QString, std::vector<int>> indexes;  // lower-case index name -> fields
    QString selectList;                        // rowid and every column, in field order

    int field(const QString& name) const;         // -1 when unknown
    int requireField(const QString& name) const;  // throws Usage when unknown
};

// Values are held in a cursor as the column stores them: Text QString, Integer
// qint64, Decimal qint64 raw units, Float double, Date QDate; no value is an
// invalid QVariant. Everything below converts between that and the outside.

// Converts a value given by a window to the stored form of the field; throws
// Conversion naming the field when it does not fit. Empty text gives no value.
QVariant toStored(const FieldInfo& f, const QVariant& v);
// Stored form -> what Cursor::value() hands out.
QVariant toPublic(const FieldInfo& f, const QVariant& stored);
// Stored form -> bound SQL parameter, and a column read by SQL -> stored form.
QVariant toSql(const FieldInfo& f, const QVariant& stored);
QVariant fromSql(const FieldInfo& f, const QVariant& sql);
// Order of stored values of one field: no value first, texts by code unit.
int compareStored(const FieldInfo& f, const QVariant& a, const QVariant& b);
// A bound value for Store::select: dates as stored text, decimals as raw units.
QVariant bindForSql(const QVariant& v);

QString quoteId(const QString& name);

// The SQL function of a folded prefix term: folded_prefix(stored, folded value)
// is 1 when the stored text, folded, begins with the value (store/fold.h).
inline constexpr const char* kFoldedPrefixFunction = "folded_prefix";
// Makes it known to a connection (throws Io when SQLite refuses).
void addSearchFunctions(sqlite3* db);

// The connection's own SQLite handle, shared with Qt's driver (throws Usage when
// the connection is not SQLite's or is closed).
sqlite3* sqliteHandle(const QSqlDatabase& db);

// Whose books a sound database holds. Ours: the schema's first table (the
// settings table) and no table the schema does not know; tables the schema
// gained since are created when the store is opened. The same rule serves the
// store at start and a file offered for restoring.
enum class Ownership { Ours, Other, Unreadable };
Ownership ownership(sqlite3* db, const Schema& schema);

}  // namespace store::detail

namespace store {

struct Store::Impl {
    QString connection;
    QSqlDatabase db;
    QString path;
    detail::ProcessLock lock;  // held from open to close
    Schema schema;
    std::vector<detail::TableInfo> tables;
    QHash<QString, int> tableBySqlName;

    // Writes through a cursor bump the store's generation and are logged with
    // their table and row, so that cursors of other tables need not re-read and
    // cursors of the same table re-read only the rows written. A generation move
    // not accounted for by a table (touch(), rollback) makes every cursor re-read.
    struct WriteLog {
        quint64 last = 0;                                 // generation of the table's last write
        quint64 completeAfter = 0;                        // `entries` hold every write after this generation
        std::vector<std::pair<quint64, qint64>> entries;  // generation, rowid
    };
    std::vector<WriteLog> writeLogs;
    quint64 loggedTouches = 0;
    quint64 epoch(quint64 generation) const { return generation - loggedTouches; }
    void logWrite(size_t table, quint64 generation, qint64 rowid);

    const detail::TableInfo& info(const QString& tableName) const;  // throws Usage

    // Cursors read through SQLite's own interface on the connection Qt opened,
    // with their statements prepared once: a keystroke in a search box re-reads
    // a table, and Qt's result layer would prepare again and copy every value
    // through UTF-16. Writes stay on QSqlQuery. A statement is reset as soon as
    // its rows are read, so no read stays open; all are finalized before the
    // connection closes.
    QHash<QString, sqlite3_stmt*> statements;
    sqlite3_stmt* statement(const QString& sql);  // throws Io
    void finalizeStatements();
};

}  // namespace store

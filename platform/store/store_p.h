#pragma once
// Internals shared by the store and its cursors; not for windows.
#include <QHash>
#include <QLockFile>
#include <memory>
#include <vector>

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
    QHash<QString, int> fieldByName;  // lower-case name -> position in fields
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

}  // namespace store::detail

namespace store {

struct Store::Impl {
    QString connection;
    QSqlDatabase db;
    QString path;
    std::unique_ptr<QLockFile> lock;
    Schema schema;
    std::vector<detail::TableInfo> tables;
    QHash<QString, int> tableBySqlName;

    // Writes through a cursor bump both the store's generation and their table's
    // own count, so that cursors of other tables need not re-read. A generation
    // move not accounted for by a table (touch(), rollback) changes epoch().
    std::vector<quint64> tableWrites;
    quint64 targetedTouches = 0;

    const detail::TableInfo& info(const QString& tableName) const;  // throws Usage
};

}  // namespace store

#pragma once
// Where a report's rows come from. The engine reads a source by row index and
// field name only, so a list built by a handler, a cursor on a table (or on the
// detail side of a master-detail link) and a query result all print alike.
// Field names are matched without regard to case, as the tables match them.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <vector>

namespace store {
class Cursor;
}

namespace report {

class DataSource {
public:
    virtual ~DataSource();
    virtual int rowCount() const = 0;
    // An unknown field or a row out of range gives an invalid QVariant.
    virtual QVariant value(int row, const QString& field) const = 0;
};

// No rows: documents made only of headers, forms and slots.
class EmptySource final : public DataSource {
public:
    int rowCount() const override { return 0; }
    QVariant value(int, const QString&) const override { return {}; }
};

// Rows a handler builds itself, one map of field -> value per row.
class RowListSource final : public DataSource {
public:
    RowListSource() = default;
    explicit RowListSource(QList<QVariantMap> rows);
    void append(QVariantMap row);
    int rowCount() const override;
    QVariant value(int row, const QString& field) const override;

private:
    QList<QVariantMap> rows_;
};

// A table of named columns: the shape of a query result and of a cursor snapshot.
class TableSource : public DataSource {
public:
    TableSource() = default;
    TableSource(QStringList columns, std::vector<QVariantList> rows);
    int rowCount() const override;
    QVariant value(int row, const QString& field) const override;
    const QStringList& columns() const { return columns_; }

protected:
    void reset(QStringList columns, std::vector<QVariantList> rows);

private:
    int columnIndex(const QString& field) const;
    QStringList columns_;
    std::vector<QVariantList> rows_;
};

// Snapshot of a cursor's rows in its order, filter and master link, taken when
// constructed: from first() until eof(). The cursor is left on the row it was on
// (or on its first row when it had none). Money fields stay core::Decimal.
class CursorSource final : public TableSource {
public:
    explicit CursorSource(store::Cursor& cursor);
};

}  // namespace report

/*
 * Answers a row index and a field name from rows held in memory, either one map per row or a
 * single list of column names over rows of plain values; a row or field that is not there gives an
 * invalid QVariant.
 */
#include "report/datasource.h"

namespace report {

DataSource::~DataSource() = default;

RowListSource::RowListSource(QList<QVariantMap> rows) : rows_(std::move(rows)) {}

void RowListSource::append(QVariantMap row) { rows_.append(std::move(row)); }

int RowListSource::rowCount() const { return int(rows_.size()); }

QVariant RowListSource::value(int row, const QString& field) const {
    if (row < 0 || row >= rows_.size()) return {};
    const QVariantMap& map = rows_[row];
    // The exact spelling is looked up first, so it wins when a map holds two keys differing only
    // in case; otherwise the first match in key order is taken.
    const auto exact = map.constFind(field);
    if (exact != map.constEnd()) return *exact;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        if (it.key().compare(field, Qt::CaseInsensitive) == 0) return it.value();
    }
    return {};
}

TableSource::TableSource(QStringList columns, std::vector<QVariantList> rows)
    : columns_(std::move(columns)), rows_(std::move(rows)) {}

void TableSource::reset(QStringList columns, std::vector<QVariantList> rows) {
    columns_ = std::move(columns);
    rows_ = std::move(rows);
}

int TableSource::rowCount() const { return int(rows_.size()); }

int TableSource::columnIndex(const QString& field) const {
    for (int i = 0; i < columns_.size(); ++i) {
        if (columns_[i].compare(field, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

QVariant TableSource::value(int row, const QString& field) const {
    if (row < 0 || row >= int(rows_.size())) return {};
    const int column = columnIndex(field);
    const QVariantList& values = rows_[size_t(row)];
    // A row may hold fewer values than there are columns: the missing ones at its end read as
    // invalid.
    if (column < 0 || column >= values.size()) return {};
    return values[column];
}

}  // namespace report

#pragma once
// The read-only grid of the register windows: a column list (field, width,
// title, mask) over a cursor, alternating rows, whole-row selection. The grid
// shows a snapshot of the cursor's rows; selecting a row moves the cursor.
#include <QAbstractTableModel>
#include <QHash>
#include <QTableView>
#include <vector>

namespace store {
class Cursor;
}

namespace ui {

struct GridColumn {
    GridColumn(QString f, QString t, int w, QString m = {})
        : field(std::move(f)), title(std::move(t)), width(w), mask(std::move(m)) {}
    QString field;
    QString title;
    int width = 100;
    QString mask;  // display mask of core::formatValue ("#0.00", "yyyy/mm/dd"), empty: plain
};

class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    GridModel(store::Cursor& cursor, QList<GridColumn> columns, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // Re-reads the cursor's rows when the store changed (or always with force).
    bool reload(bool force = false);
    const QList<GridColumn>& columns() const { return columns_; }
    QString cell(int row, int column) const;
    bool stale() const;

private:
    store::Cursor& cursor_;
    QList<GridColumn> columns_;
    std::vector<QStringList> rows_;
    quint64 seenGeneration_ = 0;
    // The cells of every row shown since the store last changed, by row identity:
    // a new filter (a keystroke in a search box) formats only rows not yet shown.
    QHash<qint64, QStringList> formatted_;
    quint64 formattedGeneration_ = 0;
};

class Grid : public QTableView {
    Q_OBJECT
public:
    Grid(store::Cursor& cursor, const QList<GridColumn>& columns, QWidget* parent = nullptr);
    // Reloads when the store changed (always with force, e.g. after the master of a
    // detail cursor moved) and selects the cursor's current row.
    void sync(bool force = false);
    store::Cursor& cursor() { return cursor_; }
    GridModel* gridModel() const { return model_; }
    // Selects a row (0-based) as a user would, moving the cursor.
    void selectRow(int row);

signals:
    void rowActivated();  // double-click
    void currentRowChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    store::Cursor& cursor_;
    GridModel* model_;
    bool syncing_ = false;
};

}  // namespace ui

/*
 * Shows a cursor's rows as a table by copying them, already formatted, into a model. Each store
 * generation number stands for one state of the data: when it differs from the one last seen,
 * painting queues a sync, which reloads the copy and selects the cursor's row again. In the other
 * direction, a selection made by the user moves the cursor. Grid and model share that one cursor,
 * so a reload has to put it back where it was, and a flag keeps the two directions from feeding
 * each other.
 */
#include "ui/grid.h"

#include <QHeaderView>
#include <algorithm>

#include "core/format.h"
#include "store/store.h"

namespace ui {

GridModel::GridModel(store::Cursor& cursor, QList<GridColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), cursor_(cursor), columns_(std::move(columns)) {}

// A valid parent means a child of a cell; a flat table has none, so the answer is 0.
int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

QString GridModel::cell(int row, int column) const {
    if (row < 0 || row >= int(rows_.size()) || column < 0 || column >= columns_.size()) return {};
    return rows_[size_t(row)].at(column);
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (role == Qt::DisplayRole) return cell(index.row(), index.column());
    // AlignAbsolute pins the text to the physical right; without it Qt mirrors AlignRight to the
    // left in a right-to-left view.
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignRight | Qt::AlignVCenter | Qt::AlignAbsolute);
    return {};
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < columns_.size())
        return columns_.at(section).title;
    return {};
}

// Returns true only when the model was reset. Without force, an unchanged generation ends here at
// once, and rows that turn out equal leave the view alone.
bool GridModel::reload(bool force) {
    const quint64 generation = cursor_.store().generation();
    if (!force && generation == seenGeneration_) return false;
    // The walk below moves the shared cursor, so its place is kept here and restored afterwards.
    const int position = cursor_.recordNumber();
    // Formatted cells hold for one generation only. A forced reload within the same generation,
    // for example after a filter change, still reuses them.
    if (formattedGeneration_ != generation) {
        formatted_.clear();
        formattedGeneration_ = generation;
    }
    std::vector<QStringList> rows;
    rows.reserve(size_t(cursor_.recordCount()));
    for (cursor_.first(); !cursor_.eof(); cursor_.next()) {
        auto known = formatted_.find(cursor_.rowId());
        if (known == formatted_.end()) {
            QStringList cells;
            cells.reserve(columns_.size());
            for (const auto& c : columns_) cells << core::formatValue(cursor_.value(c.field), c.mask);
            known = formatted_.insert(cursor_.rowId(), cells);
        }
        rows.push_back(*known);
    }
    if (position >= 0)
        cursor_.moveTo(position);
    else
        cursor_.first();
    if (!force && rows == rows_) {
        // Recorded although nothing was reset; otherwise stale() would stay true and each paint
        // would queue another sync().
        seenGeneration_ = generation;
        return false;
    }
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
    seenGeneration_ = generation;
    return true;
}

Grid::Grid(store::Cursor& cursor, const QList<GridColumn>& columns, QWidget* parent)
    : QTableView(parent), cursor_(cursor), model_(new GridModel(cursor, columns, this)) {
    setModel(model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAlternatingRowColors(true);
    setLayoutDirection(Qt::RightToLeft);
    verticalHeader()->setDefaultSectionSize(24);
    verticalHeader()->setVisible(false);
    horizontalHeader()->setHighlightSections(false);
    // A column is never narrower than its title: the widths of the column lists
    // were chosen for another platform's font, and a title cut short with "…"
    // leaves the user guessing what the column holds.
    for (int i = 0; i < columns.size(); ++i)
        setColumnWidth(i, std::max(columns.at(i).width, horizontalHeader()->sectionSizeHint(i)));
    horizontalHeader()->setStretchLastSection(true);
    // Row numbers of the model and record numbers of the cursor both count from 0, so they are
    // passed on unconverted.
    connect(this, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (!index.isValid()) return;
        cursor_.moveTo(index.row());
        emit rowActivated();
    });
    // Has to follow setModel(), which gives the view a new selection model.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // Selection changes caused by sync() come from the cursor itself and must not move
                // it or be announced as the user's.
                if (syncing_ || !current.isValid()) return;
                cursor_.moveTo(current.row());
                emit currentRowChanged();
            });
}

void Grid::sync(bool force) {
    if (syncing_) return;
    syncing_ = true;
    model_->reload(force);
    const int row = cursor_.recordNumber();
    if (row >= 0 && row < model_->rowCount())
        setCurrentIndex(model_->index(row, 0));
    else
        clearSelection();
    syncing_ = false;
}

// The forced sync makes the row count current before the range check; a row outside it leaves the
// cursor alone.
void Grid::selectRow(int row) {
    sync(true);
    if (row < 0 || row >= model_->rowCount()) return;
    setCurrentIndex(model_->index(row, 0));
    // Needed when the row was already the current one, because currentRowChanged does not fire
    // then.
    cursor_.moveTo(row);
}

// Forced, since the cursor's rows may have changed while the grid was hidden without any write to
// the store.
void Grid::showEvent(QShowEvent* event) {
    sync(true);
    QTableView::showEvent(event);
}

// The sync is queued rather than run here, because resetting the model in the middle of painting
// would pull the rows from under the view.
void Grid::paintEvent(QPaintEvent* event) {
    // Keeps every window's grid in step with writes made through other cursors.
    if (!syncing_ && model_->stale())
        QMetaObject::invokeMethod(
            this, [this] { sync(); }, Qt::QueuedConnection);
    QTableView::paintEvent(event);
}

}  // namespace ui

namespace ui {
bool GridModel::stale() const { return cursor_.store().generation() != seenGeneration_; }
}  // namespace ui

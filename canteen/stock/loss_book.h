#pragma once
// The book-keeping of losses, free of widgets: a quantity of an item lost,
// spoilt or stolen, with everything it moves (the item's lost quantity and
// stock, the goods-out row of the stock card). Each write is one transaction.
#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>

#include "core/decimal.h"

namespace store {
class Cursor;
class Store;
}  // namespace store

namespace canteen {

// The reasons of a loss, in list order: loss, spoilage, theft.
const QStringList& lossReasons();

struct LossInput {
    QDate date;
    QString item;
    core::Decimal quantity;
    QString reason;
    QString year;     // the register's year
    QString quarter;  // the register's quarter name
    int quarterCode = 0;
};

// Key texts of a loss. Its goods-out row carries the reason after the goods-out
// digit, so a loss keeps its own movement beside the day's consumption of the
// item and beside a loss of it for another reason.
QString lossCode(const QDate& day, const QString& item, const QString& reason);
QString lossGoodsOutCode(const QDate& day, const QString& item, const QString& reason);

class LossBook {
public:
    enum class SaveResult {
        Saved,
        AlreadyRecorded,  // the same item, day and reason has a loss already (nothing written)
    };

    explicit LossBook(store::Store& store);
    ~LossBook();
    LossBook(const LossBook&) = delete;
    LossBook& operator=(const LossBook&) = delete;

    // The register's cursor: the losses of its year and quarter.
    store::Cursor& losses() { return *losses_; }
    store::Cursor& items() { return *items_; }
    store::Cursor& movements() { return *movements_; }

    // Records one loss with all it moves. The item's quantities move only when
    // the item exists. A store error, or a quantity beyond range
    // (AmountOverflow naming it), rolls the whole save back and is thrown on.
    SaveResult save(const LossInput& loss);

    // Deletes the current loss of losses() and undoes all it moved; false when
    // there is none. Only the loss's own goods-out row goes.
    bool removeCurrent();

private:
    void restoreAfterFailure();

    store::Store& store_;
    std::unique_ptr<store::Cursor> losses_;
    std::unique_ptr<store::Cursor> items_;
    std::unique_ptr<store::Cursor> movements_;
};

}  // namespace canteen

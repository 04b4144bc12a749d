/*
 * Keeps three tables in step when a loss is recorded or withdrawn: the loss itself, the item's
 * lost quantity and stock, and the goods-out row of the stock card. save() and removeCurrent()
 * mirror each other, each in a single transaction, and find their rows by key texts built from
 * day, item and reason. On an exception both cancel the cursors' unfinished rows and throw it on,
 * so the caller has to handle it. Removal works on the row where losses() stands, so the caller
 * positions that cursor first.
 */
#include "stock/loss_book.h"

#include "core/amounts.h"
#include "core/format.h"
#include "stock/consumption_book.h"
#include "store/store.h"

namespace canteen {

using core::Decimal;

namespace {
// Wraps the Decimal itself in the variant, so the amount is not turned into a floating-point
// number on the way to the cursor.
QVariant money(Decimal d) { return QVariant::fromValue(d); }

// The item's lost quantity, as the boxes name it when it would go beyond range.
QString lostField() { return QStringLiteral("الكمية الضائعة للمادة"); }
}  // namespace

const QStringList& lossReasons() {
    static const QStringList list{"ضياع", "اتلاف", "سرقة"};
    return list;
}

// The reason is part of the key, so one item can have a loss of each kind on the same day, but not
// two of the same kind.
QString lossCode(const QDate& day, const QString& item, const QString& reason) {
    return core::shortDate(day) + item + reason;
}

QString lossGoodsOutCode(const QDate& day, const QString& item, const QString& reason) {
    return goodsOutCode(day, item) + reason;
}

LossBook::LossBook(store::Store& store)
    : store_(store),
      losses_(std::make_unique<store::Cursor>(store, QStringLiteral("perte.db"))),
      items_(std::make_unique<store::Cursor>(store, QStringLiteral("matiere.db"))),
      movements_(std::make_unique<store::Cursor>(store, QStringLiteral("fiche_stock.db"))) {}

LossBook::~LossBook() = default;

LossBook::SaveResult LossBook::save(const LossInput& in) {
    const QString code = lossCode(in.date, in.item, in.reason);
    // A separate, temporary cursor does the lookup. It carries no filter, so it also finds a loss
    // outside the register's period, and it leaves losses_ where the register had it.
    if (store::Cursor(store_, QStringLiteral("perte.db")).findKey({code})) return SaveResult::AlreadyRecorded;

    store::Transaction t(store_);
    try {
        losses_->insert();
        losses_->setValue(QStringLiteral("code"), code);
        losses_->setValue(QStringLiteral("matiere"), in.item);
        losses_->setValue(QStringLiteral("motif"), in.reason);
        losses_->setValue(QStringLiteral("qt"), money(in.quantity));
        losses_->setValue(QStringLiteral("date_operation"), in.date);
        losses_->setValue(QStringLiteral("annee"), in.year);
        losses_->setValue(QStringLiteral("trim"), in.quarter);
        losses_->setValue(QStringLiteral("code_trim"), in.quarterCode);
        losses_->post();

        // When the item is unknown this step is skipped, but the loss and its movement are still
        // written.
        if (items_->findKey({in.item})) {
            // Both results are worked out and checked before edit(), so an amount beyond range
            // throws while the item row is still untouched. With 2 lost, 10 in stock and a loss of
            // 3, the item ends at 5 lost and 7 in stock.
            const Decimal lost =
                within(items_->decimal(QStringLiteral("Vole")).plus(in.quantity), lostField());
            const Decimal stock =
                within(items_->decimal(QStringLiteral("Stock")).minus(in.quantity), stockField());
            items_->edit();
            items_->setValue(QStringLiteral("Vole"), money(lost));
            items_->setValue(QStringLiteral("Stock"), money(stock));
            items_->post();
        }

        movements_->insert();
        movements_->setValue(QStringLiteral("code"), lossGoodsOutCode(in.date, in.item, in.reason));
        movements_->setValue(QStringLiteral("code_mouv"), 2);
        movements_->setValue(QStringLiteral("annee"), in.year);
        movements_->setValue(QStringLiteral("date_operation"), in.date);
        movements_->setValue(QStringLiteral("matiere"), in.item);
        movements_->setValue(QStringLiteral("sortie"), money(in.quantity));
        // The reason is stored as the movement's text; removeCurrent relies on it to recognise a
        // loss filed under the shorter key.
        movements_->setValue(QStringLiteral("mouvement"), in.reason);
        movements_->post();
        t.commit();
    } catch (...) {
        restoreAfterFailure();
        throw;
    }
    return SaveResult::Saved;
}

void LossBook::restoreAfterFailure() {
    // Rolled back rows are gone from the tables; the cursors must not keep
    // half-made rows either, or the next move would post them.
    losses_->cancel();
    items_->cancel();
    movements_->cancel();
}

bool LossBook::removeCurrent() {
    if (losses_->isEmpty() || losses_->eof()) return false;
    // The values are copied out first, because the keys and the amounts to undo come from this row
    // and it is deleted further down.
    const QString item = losses_->text(QStringLiteral("matiere"));
    const QString reason = losses_->text(QStringLiteral("motif"));
    const QDate date = losses_->date(QStringLiteral("date_operation"));
    const Decimal quantity = losses_->decimal(QStringLiteral("qt"));

    store::Transaction t(store_);
    try {
        // The key with the reason is tried first. The shorter key may belong to the day's
        // consumption, so that row goes only if its movement text equals the reason.
        if (movements_->findKey({lossGoodsOutCode(date, item, reason)})) {
            movements_->remove();
        } else if (movements_->findKey({goodsOutCode(date, item)}) &&
                   movements_->text(QStringLiteral("mouvement")) == reason) {
            // A loss recorded when its movement still shared the consumption's key.
            movements_->remove();
        }
        if (items_->findKey({item})) {
            // The reverse of save(): taking back a loss of 3 brings an item at 5 lost and 7 in
            // stock back to 2 and 10. The range checks apply here too, and a failure leaves the
            // loss recorded.
            const Decimal lost = within(items_->decimal(QStringLiteral("Vole")).minus(quantity), lostField());
            const Decimal stock =
                within(items_->decimal(QStringLiteral("Stock")).plus(quantity), stockField());
            items_->edit();
            items_->setValue(QStringLiteral("Vole"), money(lost));
            items_->setValue(QStringLiteral("Stock"), money(stock));
            items_->post();
        }
        losses_->remove();
        t.commit();
    } catch (...) {
        restoreAfterFailure();
        throw;
    }
    return true;
}

}  // namespace canteen

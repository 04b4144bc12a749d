/*
 * Keeps the books for goods received: one delivery header at a time, its lines, and what a line
 * moves, namely the item's received quantity and stock, the expenses in the settings row, the
 * goods-in row and the note's total. startNew() or open() sets the current header, saveLine() and
 * removeLine() then work on it inside one transaction, and close() clears away a header that ended
 * up empty. A new header is held unposted until its first line is saved, and pending() tells that
 * state from a stored one.
 */
#include "stock/delivery_book.h"

#include "core/amounts.h"
#include "core/format.h"
#include "store/store.h"

namespace canteen {

using core::Decimal;

namespace {
QVariant money(Decimal d) { return QVariant::fromValue(d); }

// A header whose amount is below two centimes counts as having none.
constexpr Decimal kNoAmount = Decimal::fromRaw(200);

// The figures a line moves, as the boxes name them when one would go beyond range.
QString receivedField() { return QStringLiteral("الكمية الواردة للمادة"); }
QString expensesField() { return QStringLiteral("مصاريف المطعم"); }
QString noteTotalField() { return QStringLiteral("مجموع السند"); }
}  // namespace

// The parts are joined without separators: supplier "S", quarter "Q", 2024 and note "15" give
// "SQ202415". The same four parts give the same key, which is how saveLine() recognises a note
// entered twice.
QString deliveryHeaderCode(const QString& supplier, const QString& quarter, int calendarYear,
                           const QString& noteNumber) {
    return supplier + quarter + QString::number(calendarYear) + noteNumber;
}

// The header code without the note number, so a supplier's lines from one quarter and calendar
// year carry the same value whatever their note.
QString deliveryInvoiceKey(const QString& supplier, const QString& quarter, int calendarYear) {
    return supplier + quarter + QString::number(calendarYear);
}

QString deliveryLineCode(const QDateTime& now) { return now.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")); }

// The final 1 marks goods in, as code_mouv 1 does, while the goods-out codes for meals end in 2,
// so an item can have a row of each kind on the same day.
QString goodsInCode(const QDate& date, const QString& item) {
    return core::shortDate(date) + item + QStringLiteral("1");
}

DeliveryBook::DeliveryBook(store::Store& store, store::Cursor& base)
    : store_(store),
      base_(base),
      headers_(std::make_unique<store::Cursor>(store, QStringLiteral("livraison.db"))),
      lines_(std::make_unique<store::Cursor>(store, QStringLiteral("bon_livraison.db"))),
      items_(std::make_unique<store::Cursor>(store, QStringLiteral("matiere.db"))),
      movements_(std::make_unique<store::Cursor>(store, QStringLiteral("fiche_stock.db"))) {
    // Tied to the current header, so lines_ holds that header's lines and its isEmpty() answers
    // for that note alone; removeLine() and close() rely on this.
    lines_->setIndex(QStringLiteral("codelivr"));
    lines_->setMasterLink(headers_.get(), QStringLiteral("Code"), QStringLiteral("codelivr"));
}

DeliveryBook::~DeliveryBook() = default;

void DeliveryBook::startNew() {
    // Cancelling first discards a header still being entered, so that moving on cannot post it.
    headers_->cancel();
    headers_->insert();
}

bool DeliveryBook::open(const QString& code) {
    headers_->cancel();
    return headers_->findKey({code});
}

bool DeliveryBook::pending() const { return headers_->state() == store::Cursor::State::Insert; }

Decimal DeliveryBook::amount() const {
    if (pending() || headers_->eof()) return {};
    return headers_->decimal(QStringLiteral("montant"));
}

DeliveryBook::SaveResult DeliveryBook::saveLine(const DeliveryLineInput& in, const QString& year,
                                                const QDateTime& now) {
    // One goods-in row per item and day, whichever note brought it.
    const QString moveCode = goodsInCode(in.date, in.item);
    // Refused before the transaction opens, so nothing is written and a header being entered stays
    // pending for another try.
    if (movements_->findKey({moveCode})) return SaveResult::AlreadyReceived;

    base_.first();
    const QString quarter = base_.text(QStringLiteral("trim"));
    // This year comes from the time of saving and goes into the keys, while the year argument is
    // what annee stores; the two must not be swapped.
    const int calendarYear = now.date().year();
    const bool headerWasPending = pending();

    store::Transaction t(store_);
    try {
        if (headerWasPending) {
            headers_->setValue(QStringLiteral("code"),
                               deliveryHeaderCode(in.supplier, quarter, calendarYear, in.noteNumber));
            headers_->setValue(QStringLiteral("annee"), year);
            headers_->setValue(QStringLiteral("trim"), quarter);
            headers_->setValue(QStringLiteral("fournisseur"), in.supplier);
            headers_->setValue(QStringLiteral("date_livr"), in.date);
            headers_->setValue(QStringLiteral("n_bon"), in.noteNumber);
            headers_->setValue(QStringLiteral("montant"), money(Decimal()));
            try {
                // The header is posted before the line because the line stores its code. It is
                // also the first write, so leaving on a duplicate note without a commit loses
                // nothing.
                headers_->post();
            } catch (const store::StoreError& e) {
                if (e.kind() != store::StoreError::Kind::KeyViolation) throw;
                // The same note of the same supplier in this quarter: start afresh.
                headers_->cancel();
                headers_->insert();
                return SaveResult::DuplicateNote;
            }
        }
        const QString headerCode = headers_->text(QStringLiteral("code"));
        const Decimal headerAmount = headers_->decimal(QStringLiteral("montant"));

        if (!items_->findKey({in.item}))
            throw store::StoreError(store::StoreError::Kind::Usage,
                                    QStringLiteral("matiere.db: no item %1").arg(in.item));
        const Decimal price = items_->decimal(QStringLiteral("Prix_u"));
        const Decimal amount = lineAmount(price, in.quantity);
        // The new figures are worked out before the rows that hold them are edited, and within()
        // throws if one is beyond range. A quantity of 3 at 12.50 makes 37.50: received goes from
        // 10 to 13, stock from 4 to 7, a note of 100.00 to 137.50, and expenses rise by the same
        // 37.50.
        const Decimal received =
            within(items_->decimal(QStringLiteral("Qt")).plus(in.quantity), receivedField());
        const Decimal stock =
            within(items_->decimal(QStringLiteral("Stock")).plus(in.quantity), stockField());
        const Decimal noteTotal = within(headerAmount.plus(amount), noteTotalField());
        base_.first();
        const Decimal expenses =
            within(base_.decimal(QStringLiteral("depense")).plus(amount), expensesField());

        lines_->insert();
        lines_->setValue(QStringLiteral("code"), deliveryLineCode(now));
        lines_->setValue(QStringLiteral("code_livr"), headerCode);
        lines_->setValue(QStringLiteral("date_livr"), in.date);
        lines_->setValue(QStringLiteral("n_bon"), in.noteNumber);
        lines_->setValue(QStringLiteral("fournisseur"), in.supplier);
        lines_->setValue(QStringLiteral("matiere"), in.item);
        lines_->setValue(QStringLiteral("qt"), money(in.quantity));
        lines_->setValue(QStringLiteral("ut"), in.unit);
        lines_->setValue(QStringLiteral("prix_u"), money(price));
        lines_->setValue(QStringLiteral("tt"), money(amount));
        lines_->setValue(QStringLiteral("facture"), deliveryInvoiceKey(in.supplier, quarter, calendarYear));
        lines_->post();

        items_->edit();
        items_->setValue(QStringLiteral("Qt"), money(received));
        items_->setValue(QStringLiteral("Stock"), money(stock));
        items_->post();

        base_.first();
        base_.edit();
        base_.setValue(QStringLiteral("depense"), money(expenses));
        base_.post();

        movements_->insert();
        movements_->setValue(QStringLiteral("code"), moveCode);
        movements_->setValue(QStringLiteral("code_mouv"), 1);
        movements_->setValue(QStringLiteral("annee"), year);
        movements_->setValue(QStringLiteral("date_operation"), in.date);
        movements_->setValue(QStringLiteral("matiere"), in.item);
        movements_->setValue(QStringLiteral("entree"), money(in.quantity));
        movements_->setValue(QStringLiteral("n_bon"), in.noteNumber);
        movements_->setValue(QStringLiteral("mouvement"), in.supplier);
        movements_->post();

        headers_->edit();
        headers_->setValue(QStringLiteral("montant"), money(noteTotal));
        headers_->post();

        t.commit();
    } catch (...) {
        // The transaction is declared outside the try, so the cursors are reset here while it
        // still stands; the uncommitted work is dropped when it goes out of scope.
        restoreAfterFailure(headerWasPending);
        throw;
    }
    return SaveResult::Saved;
}

void DeliveryBook::restoreAfterFailure(bool headerWasPending) {
    // Rolled back rows are gone from the tables; the cursors must not keep
    // half-made rows either, or the next move would post them.
    lines_->cancel();
    items_->cancel();
    base_.cancel();
    movements_->cancel();
    headers_->cancel();
    // A header that was being entered goes back to that state, so the next save can fill and post
    // it again from its input.
    if (headerWasPending) headers_->insert();
}

bool DeliveryBook::removeLine() {
    if (pending() || lines_->isEmpty() || lines_->eof()) return false;
    const QString item = lines_->text(QStringLiteral("matiere"));
    const Decimal quantity = lines_->decimal(QStringLiteral("qt"));
    // The line's stored amount is used, not the item's present price times the quantity. A line
    // saved at 37.50 takes 37.50 back off even if the price has changed since.
    const Decimal amount = lines_->decimal(QStringLiteral("tt"));
    const QString moveCode = goodsInCode(lines_->date(QStringLiteral("date_livr")), item);

    store::Transaction t(store_);
    try {
        // saveLine() allows one goods-in row per item and day, so the row under this code is the
        // one this line made.
        if (movements_->findKey({moveCode})) movements_->remove();
        if (items_->findKey({item})) {
            const Decimal received =
                within(items_->decimal(QStringLiteral("Qt")).minus(quantity), receivedField());
            const Decimal stock =
                within(items_->decimal(QStringLiteral("Stock")).minus(quantity), stockField());
            const Decimal noteTotal =
                within(headers_->decimal(QStringLiteral("montant")).minus(amount), noteTotalField());
            base_.first();
            const Decimal expenses =
                within(base_.decimal(QStringLiteral("depense")).minus(amount), expensesField());

            items_->edit();
            items_->setValue(QStringLiteral("Qt"), money(received));
            items_->setValue(QStringLiteral("Stock"), money(stock));
            items_->post();

            headers_->edit();
            headers_->setValue(QStringLiteral("montant"), money(noteTotal));
            headers_->post();

            base_.first();
            base_.edit();
            base_.setValue(QStringLiteral("depense"), money(expenses));
            base_.post();

            lines_->remove();
        }
        t.commit();
    } catch (...) {
        restoreAfterFailure(false);
        throw;
    }
    return true;
}

// Removing a note's last line brings its amount back to zero, and closing then clears the header
// away. A header still being entered is in no table yet, so cancelling it needs no transaction.
void DeliveryBook::close() {
    if (pending()) {
        headers_->cancel();
        return;
    }
    if (headers_->isEmpty() || headers_->eof()) return;
    // The amount alone would also remove a header whose lines are all priced at
    // nothing, orphaning them; it goes only when no line is left under it.
    if (headers_->decimal(QStringLiteral("montant")) >= kNoAmount || !lines_->isEmpty()) return;
    store::Transaction t(store_);
    headers_->remove();
    t.commit();
}

}  // namespace canteen

/*
 * Walks one item's movements in card order and stores the running balance in each row, so a row's
 * value depends on all those before it.
 */
#include "stock/stock_card.h"

#include "core/amounts.h"
#include "store/store.h"

namespace canteen {

int writeStockBalances(store::Store& store, const QString& year, const QString& item) {
    store::Cursor moves(store, QStringLiteral("fiche_stock.db"));
    moves.setOrderFields(stockCardOrder());
    moves.setFilter({store::FilterTerm::prefix(QStringLiteral("annee"), year),
                     store::FilterTerm::equals(QStringLiteral("matiere"), item)});
    store::Transaction t(store);
    core::Decimal balance;
    int count = 0;
    for (moves.first(); !moves.eof(); moves.next()) {
        const QString balanceField = QStringLiteral("رصيد المخزون");
        // Code 1 adds `entree`; any other code subtracts `sortie`. Movements of 10 in, 4 out and 7
        // out store 10, 6 and -1.
        if (moves.integer(QStringLiteral("code_mouv")) == 1)
            balance = within(balance.plus(moves.decimal(QStringLiteral("entree"))), balanceField);
        else
            balance = within(balance.minus(moves.decimal(QStringLiteral("sortie"))), balanceField);
        moves.edit();
        moves.setValue(QStringLiteral("stock"), QVariant::fromValue(balance));
        moves.post();
        ++count;
    }
    t.commit();
    return count;
}

}  // namespace canteen

#pragma once
// The stock card of one item for one financial year: its movements in date
// order (goods in before goods out on the same day) with the running balance
// after each, which printing writes into every movement's `stock`.
#include <QString>
#include <QStringList>

namespace store {
class Store;
}

namespace canteen {

// Recomputes and stores the running balance of `item`'s movements of `year`, in
// one transaction, and returns how many there are. The balance starts at 0 with
// the year's first movement (the stock carried over is not part of it), so a
// year that opens with goods out starts below zero. Only the item named exactly
// is counted, not the items whose names begin with it. A balance beyond range
// throws AmountOverflow and writes nothing, as a store error does.
int writeStockBalances(store::Store& store, const QString& year, const QString& item);

// Field order of the card: by date, then goods in (1) before goods out (2).
inline const QStringList& stockCardOrder() {
    static const QStringList order{QStringLiteral("Date_operation;Code_mouv")};
    return order;
}

}  // namespace canteen

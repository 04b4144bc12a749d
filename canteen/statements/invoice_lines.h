#pragma once
// Gathering one supplier invoice: the delivery lines of a supplier in one
// quarter of one year, found by the invoice key every line carries, copied into
// the work table temp.DB (emptied first) and totalled there.
#include <QString>
#include <optional>

#include "core/decimal.h"

namespace store {
class Cursor;
class Store;
}  // namespace store

namespace canteen {

// Supplier name + quarter name + year, joined without separators, as the
// delivery lines store it.
QString invoiceKey(const QString& supplier, const QString& quarter, const QString& year);

// Filters `lines` (a cursor on bon_livraison.db) to the lines whose invoice key
// begins with `key`, empties temp.DB and appends them to it, in one
// transaction. Returns the sum of their amounts, or nothing when there is no
// line. A sum beyond range throws AmountOverflow, a store failure StoreError;
// either leaves temp.DB as it was.
std::optional<core::Decimal> gatherInvoiceLines(store::Store& store, store::Cursor& lines,
                                                const QString& key);

}  // namespace canteen

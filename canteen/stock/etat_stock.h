#pragma once
// The stock card as printed: the item's movements of the year with their running
// balance, a column for remarks left blank for handwriting.
#include "report/document.h"

namespace store {
class Store;
}

namespace canteen {

// Reads the movements of `item` in `year` in the card's order, with the balances
// writeStockBalances() stored.
report::Document stockCardDocument(store::Store& store, const QString& year, const QString& item,
                                   const QString& unit);

}  // namespace canteen

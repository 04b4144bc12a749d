#pragma once
// The item list of the quarter, one line per item in name order.
#include "report/document.h"

namespace store {
class Cursor;
}

namespace canteen {

report::Document itemList(store::Cursor& items, const QString& quarter, const QString& year);

}  // namespace canteen

#pragma once
// The day sheet: the items issued on one consumption day, by food-group row,
// with the day's cost and its cost per meal beside the funded meal price.
#include "report/document.h"

namespace store {
class Cursor;
}

namespace canteen {

// `day` stands on the consumption day, `lines` on its lines (from the first);
// `base` on the settings row (beneficiaries and the funded meal price).
report::Document daySheet(const store::Cursor& day, store::Cursor& lines, const store::Cursor& base);

}  // namespace canteen

#pragma once
// The delivery note: two identical copies side by side on a landscape page, the
// order form on the left and the delivery note on the right.
#include "report/document.h"

namespace store {
class Cursor;
}

namespace canteen {

// `header` stands on the delivery header, `lines` on its lines (from the first).
report::Document deliveryNote(const store::Cursor& header, store::Cursor& lines, const QString& school);

}  // namespace canteen

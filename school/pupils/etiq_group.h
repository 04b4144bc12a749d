#pragma once
// The class cards: one card per class, three across an A4 page, each with the
// class name in a box over an empty frame.
#include "report/document.h"
#include "report/template.h"

namespace store {
class Cursor;
}

namespace school {

// The card sheet's template (no rows bound yet).
report::Template classCardTemplate();
// The sheet for every row of `classes`, in its order.
report::Document classCards(store::Cursor& classes);

}  // namespace school

#pragma once
// Page two of the quarterly report: the staple food items, bread and milk, and
// the income by funding source.
#include "report/document.h"
#include "statements/quarterly.h"

namespace canteen {

report::Document quarterlyPageTwo(const PageTwo& figures);

}  // namespace canteen

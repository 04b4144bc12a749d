#pragma once
// Page one of the quarterly report: general information on the canteen, its
// days and meals, and the table of contributions left for handwriting.
#include "report/document.h"
#include "statements/quarterly.h"

namespace canteen {

report::Document quarterlyPageOne(const PageOne& figures);

}  // namespace canteen

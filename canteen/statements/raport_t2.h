#pragma once
// Page three of the quarterly report: expenses and remainders by source, the
// balance, the remarks left for handwriting and the signatures.
#include "report/document.h"
#include "statements/quarterly.h"

namespace canteen {

report::Document quarterlyPageThree(const PageThree& figures);

}  // namespace canteen

#pragma once
#include "report/datasource.h"
#include "report/document.h"
#include "report/template.h"

namespace report {

// Lays the template out over the source's rows into pages. A first pass places
// every band and learns the number of pages; the page numbers, the page count and
// "page N of M" are then written into the items that show them.
Document layout(const Template& t, const DataSource& source);
// A document without rows: headers, forms, slots.
Document layout(const Template& t);

}  // namespace report

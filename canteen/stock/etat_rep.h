#pragma once
// The meals table: every consumption day between two dates, whatever its
// quarter, with the number of days, the sum of their costs and the average cost
// per meal.
#include <QDate>

#include "report/document.h"

namespace store {
class Store;
}

namespace canteen {

struct MealsTableHeader {
    QString wilaya;
    QString school;
    QString year;
    QString quarter;
    QDate from;
    QDate to;
};

// Reads the days from `from` to `to` (both included) in date order; the dates
// travel as bound values.
report::Document mealsTable(store::Store& store, const MealsTableHeader& header);

}  // namespace canteen

#pragma once
// The current school year, read off the calendar: a year runs from September to
// August and is written later year first ("2012/2011").
#include <QDate>
#include <QList>
#include <QString>

namespace school {

struct SchoolYear {
    QString text;   // "2012/2011"
    int year = 0;   // Y, the calendar year it was computed on
    int month = 0;  // M, 1..12
};

SchoolYear schoolYearOn(const QDate& today);

// The eleven birth-year columns of the pupil statistics: with Y0 the calendar
// year the school year started in (Y from September on, Y - 1 before), column k
// (0..10) is Y0 - 5 - k.
QList<int> birthYearColumns(int year, int month);

}  // namespace school

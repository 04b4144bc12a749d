#pragma once
// The figures of the quarterly report, computed from the settings row, the
// consumption days and the items register; the three pages print them.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "core/decimal.h"

namespace store {
class Cursor;
}

namespace canteen {

// Share of beneficiaries among the pupils enrolled: "% " and the whole number
// when it divides exactly, otherwise with two decimals ("% 50", "% 33.33").
// With no pupil enrolled there is no share: "/".
QString beneficiaryShare(qint64 beneficiaries, qint64 enrolled);

struct MealDays {
    int days = 0;  // the actual working days
    int hotDays = 0;
    int coldDays = 0;
    QDate opening;  // the first and last day; invalid when there is none
    QDate lastDay;
};
// The consumption days of that year and quarter, through `days` (a cursor on
// consomation.db in key order, that is by date; its filter is replaced).
MealDays countMealDays(store::Cursor& days, const QString& year, const QString& quarter);

// The four month labels of page one for a quarter's code (1 to 4).
QStringList monthLabels(qint64 codeTrim);

// A staple item's row on page two: the item, its unit, and the quantities
// previous stock, bought, received from the service, total in, consumed,
// losses, total out, end-of-quarter stock ("/" where unknown).
struct StapleRow {
    QString item;
    QString unit;
    QStringList cells;
};
// The fourteen staple items looked up in `items` (a cursor on matiere.db). A
// total out beyond range throws AmountOverflow naming the item.
QList<StapleRow> stapleRows(store::Cursor& items);

// An amount per meal over the quarter: per meal x days x beneficiaries, exact.
// Beyond range it throws AmountOverflow naming `field`, the line it prints on.
core::Decimal quarterIncome(core::Decimal perMeal, qint64 days, qint64 beneficiaries, const QString& field);

// Amounts of the report, "### ### ### ##0.00".
QString reportAmount(core::Decimal amount);

struct PageOne {
    QString wilaya, ecole, departement, commune, daira, directeur, annee, trim;
    QStringList months;
    QString opening, lastDay, theoreticalDays, workingDays;
    QString hotMeals, coldMeals, totalMeals;
    QString enrolled, beneficiaries, share;
};
// `base` stands on the settings row.
PageOne pageOneFigures(const store::Cursor& base, store::Cursor& days, const QString& year,
                       const QString& quarter);

struct PageTwo {
    QList<StapleRow> staples;
    QString bread;  // the bread quantity, "/" when the register has no bread
    QString stateGrant, wilayaGrant, communeGrant, totalIncome;
};
PageTwo pageTwoFigures(const store::Cursor& base, store::Cursor& items);

struct PageThree {
    QString expenses, wilayaExpenses, otherExpenses, remainder;  // by source
    QString income, balanceExpenses, balanceRemainder;           // the balance
    QString dateLine;
};
PageThree pageThreeFigures(const store::Cursor& base, const QDate& today);

}  // namespace canteen

#pragma once
// The book-keeping of goods out for meals, free of widgets: one consumption day
// at a time, its journal lines, and everything a line moves with it (the item's
// issued quantity and stock, the goods-out row of the stock card, the day's
// total and cost per meal). Each write is one transaction: a line and all it
// moves are written together or not at all.
#include <QDate>
#include <QString>
#include <memory>

#include "core/decimal.h"

namespace store {
class Cursor;
class Store;
}  // namespace store

namespace canteen {

// The day as the journal window shows it when a line is saved.
struct ConsumptionDay {
    QDate date;
    QString kind;  // repas: "بارد" or "ساخن"
    QString menu;
    QString year;     // the register's financial year
    QString quarter;  // the register's quarter name
    int quarterCode = 0;
};

// One line of a food-group row.
struct JournalLineInput {
    int group = 0;  // row 1..6
    QString item;
    core::Decimal quantity;
};

// What the goods-out row of a consumption line says it is.
inline constexpr const char* kConsumptionMovement = "استهلاك";

// Key texts of goods out for meals.
QString journalLineCode(int group, const QString& item, const QDate& day);
QString goodsOutCode(const QDate& day, const QString& item);

// Cost per meal: the day's total divided by the beneficiaries, to the centime
// (half away from zero), as the journal shows it and the day keeps it. Nobody to
// feed gives 0.
core::Decimal costPerMeal(core::Decimal total, qint64 beneficiaries);

class ConsumptionBook {
public:
    enum class SaveResult {
        Saved,
        DayTaken,   // the journal's date has a day already (nothing written)
        ItemTaken,  // the item is issued on that day already (nothing written)
    };

    // `base` is the settings cursor (its first row is the settings row).
    ConsumptionBook(store::Store& store, store::Cursor& base);
    ~ConsumptionBook();
    ConsumptionBook(const ConsumptionBook&) = delete;
    ConsumptionBook& operator=(const ConsumptionBook&) = delete;

    store::Cursor& days() { return *days_; }
    store::Cursor& lines() { return *lines_; }  // the current day's lines
    store::Cursor& items() { return *items_; }
    store::Cursor& movements() { return *movements_; }  // unfiltered, for the goods-out keys

    // Starts a day being entered (inserted, not posted).
    void startNew();
    // Makes the saved day of that date current; false when there is none.
    bool open(const QDate& day);
    // The day is being entered: nothing of it is stored yet.
    bool pending() const;
    // The current day's total and cost per meal (0 while being entered).
    core::Decimal total() const;
    core::Decimal mealCost() const;

    // Saves one line with all its book-keeping. A day being entered is posted
    // with it. A saved day takes the kind, menu and date shown; when its date
    // changed, its lines and their goods-out rows move to the new date with it,
    // unless that date has a day already (DayTaken). A day being entered whose
    // date is taken is dropped and a fresh one started, as the register does
    // with a day it cannot post. The line's amount is its price times its
    // quantity to the centime. Other store errors, and a figure beyond range
    // (AmountOverflow naming it), roll the whole save back and are thrown on.
    SaveResult saveLine(const ConsumptionDay& day, const JournalLineInput& line);

    // Deletes the current line of lines() and undoes all it moved; false when the
    // day has no line. The item's quantities move back only when the item still
    // exists; the line, its goods-out row and its share of the total go anyway.
    bool removeLine();

    // Closing the journal: a day being entered is dropped, and a saved day left
    // without lines and cost is removed. A day with lines stays.
    void close();

private:
    void restoreAfterFailure(bool dayWasPending);
    void moveDay(const QDate& from, const QDate& to);
    qint64 beneficiaries();

    store::Store& store_;
    store::Cursor& base_;
    std::unique_ptr<store::Cursor> days_;
    std::unique_ptr<store::Cursor> lines_;
    std::unique_ptr<store::Cursor> items_;
    std::unique_ptr<store::Cursor> movements_;
};

}  // namespace canteen

#pragma once
// The book-keeping of goods in, free of widgets: one delivery header at a time,
// its lines, and everything a line moves with it (the item's received quantity
// and stock, the canteen's expenses, the goods-in row of the stock card, the
// header's amount). Each write is one transaction: a line and all it moves are
// written together or not at all.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <memory>

#include "core/decimal.h"

namespace store {
class Cursor;
class Store;
}  // namespace store

namespace canteen {

// What the delivery window reads from its inputs for one line.
struct DeliveryLineInput {
    QString supplier;
    QDate date;
    QString noteNumber;
    QString item;
    core::Decimal quantity;
    QString unit;  // the unit shown beside the quantity
};

// Key texts of goods in.
QString deliveryHeaderCode(const QString& supplier, const QString& quarter, int calendarYear,
                           const QString& noteNumber);
QString deliveryInvoiceKey(const QString& supplier, const QString& quarter, int calendarYear);
QString deliveryLineCode(const QDateTime& now);
QString goodsInCode(const QDate& date, const QString& item);

class DeliveryBook {
public:
    enum class SaveResult {
        Saved,
        AlreadyReceived,  // the item has a goods-in row on that day already
        DuplicateNote,    // the header's key exists: a fresh header is being entered instead
    };

    // `base` is the settings cursor (its first row is the settings row).
    DeliveryBook(store::Store& store, store::Cursor& base);
    ~DeliveryBook();
    DeliveryBook(const DeliveryBook&) = delete;
    DeliveryBook& operator=(const DeliveryBook&) = delete;

    store::Cursor& headers() { return *headers_; }
    store::Cursor& lines() { return *lines_; }  // the current header's lines
    store::Cursor& items() { return *items_; }
    store::Cursor& movements() { return *movements_; }  // unfiltered, for the goods-in keys

    // Starts a header being entered (inserted, not posted).
    void startNew();
    // Makes a saved header current; false when no header has that code.
    bool open(const QString& code);
    // The header is being entered: nothing of it is stored yet.
    bool pending() const;
    // The current header's amount (0 while being entered).
    core::Decimal amount() const;

    // Saves one line with all its book-keeping. `year` is the register's year;
    // `now` gives the line's key and the calendar year of the header and invoice
    // keys. The line's amount is its price times its quantity to the centime. A
    // store error (two lines in the same second share a key), or a figure beyond
    // range (AmountOverflow naming it), rolls the whole save back, leaves the
    // header as it was, and is thrown on.
    SaveResult saveLine(const DeliveryLineInput& line, const QString& year, const QDateTime& now);

    // Deletes the current line of lines() and undoes all it moved, all or
    // nothing as saveLine; false when the header has no line. When the line's
    // item no longer exists only its goods-in row goes: the line, the header
    // amount and the expenses stay.
    bool removeLine();

    // Closing the window: a header being entered is dropped, and a saved header
    // left without lines and amount is removed. A header with lines stays.
    void close();

private:
    void restoreAfterFailure(bool headerWasPending);

    store::Store& store_;
    store::Cursor& base_;
    std::unique_ptr<store::Cursor> headers_;
    std::unique_ptr<store::Cursor> lines_;
    std::unique_ptr<store::Cursor> items_;
    std::unique_ptr<store::Cursor> movements_;
};

}  // namespace canteen

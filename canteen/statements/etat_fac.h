#pragma once
// The supplier invoice (A4 portrait): the supplier's identity, the invoice's
// number, date and school, the delivery lines in date order, the total and the
// total in words, and the page count in the footer.
#include <QDate>
#include <QString>

#include "report/document.h"

namespace store {
class Cursor;
}

namespace canteen {

struct InvoiceHeading {
    // The chosen supplier's row of client.db.
    QString client, activite, commune, nRegistre, nImpot, nBank, bank;
    QString number;  // the invoice number as typed
    QDate date;
    QString school;  // ecole of the settings row
};

// `lines` are the invoice's lines in the order they print; `total` is the sum
// as shown ("#0.00", empty when there is no line) and `amountLine` its words.
report::Document supplierInvoice(const InvoiceHeading& heading, store::Cursor& lines, const QString& total,
                                 const QString& amountLine);

}  // namespace canteen

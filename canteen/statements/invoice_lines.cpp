#include "statements/invoice_lines.h"

#include "core/amounts.h"
#include "store/store.h"

namespace canteen {

QString invoiceKey(const QString& supplier, const QString& quarter, const QString& year) {
    return supplier + quarter + year;
}

std::optional<core::Decimal> gatherInvoiceLines(store::Store& store, store::Cursor& lines,
                                                const QString& key) {
    lines.clearFilter();
    lines.setFilter({store::FilterTerm::prefix(QStringLiteral("facture"), key)});
    const store::TableDef& def = store.table(QStringLiteral("temp.DB"));
    // Totalled here, exactly, as the lines are copied: a total beyond range
    // refuses the invoice with its name and leaves the work table as it was.
    std::optional<core::Decimal> total;
    store::Transaction t(store);
    store::Cursor temp(store, QStringLiteral("temp.DB"));
    try {
        for (temp.first(); !temp.eof();) temp.remove();
        // The work table has the fields of the delivery lines: copy them by name.
        for (lines.first(); !lines.eof(); lines.next()) {
            const core::Decimal amount = lines.decimal(QStringLiteral("tt"));
            total = within(total ? total->plus(amount) : amount, QStringLiteral("مجموع الفاتورة"));
            temp.insert();
            for (const store::FieldDef& f : def.fields)
                if (!lines.isNull(f.name)) temp.setValue(f.name, lines.value(f.name));
            temp.post();
        }
        t.commit();
    } catch (...) {
        temp.cancel();
        throw;
    }
    return total;
}

}  // namespace canteen

#include "statements/invoice_lines.h"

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
    {
        store::Transaction t(store);
        store::Cursor temp(store, QStringLiteral("temp.DB"));
        for (temp.first(); !temp.eof();) temp.remove();
        // The work table has the fields of the delivery lines: copy them by name.
        for (lines.first(); !lines.eof(); lines.next()) {
            temp.insert();
            for (const store::FieldDef& f : def.fields)
                if (!lines.isNull(f.name)) temp.setValue(f.name, lines.value(f.name));
            temp.post();
        }
        t.commit();
    }
    const store::Store::Rows sum = store.select(
        QStringLiteral("SELECT sum(tt) FROM \"%1\"").arg(store::Store::sqlName(QStringLiteral("temp.DB"))));
    const QVariant raw = sum.rows.empty() ? QVariant() : sum.rows.front().value(0);
    if (!raw.isValid() || raw.isNull()) return std::nullopt;
    return core::Decimal::fromRaw(raw.toLongLong());
}

}  // namespace canteen

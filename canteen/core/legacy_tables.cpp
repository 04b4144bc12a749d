#include "core/legacy_tables.h"

#include "core/format.h"

namespace canteen {

namespace {
using Field = std::function<QVariant(const QString&)>;

// The key as it was when one of its parts is missing: nothing to rebuild it from.
QString keyOf(const Field& f, const QStringList& parts) {
    QString out;
    for (const QString& p : parts) {
        const QVariant v = f(p);
        if (!v.isValid()) return f(QStringLiteral("code")).toString();
        out += v.typeId() == QMetaType::QDate ? core::shortDate(v.toDate()) : v.toString();
    }
    return out;
}
}  // namespace

legacy::Mapping legacyTables() {
    return {
        {"base.DB", "base.DB", {}, {}},
        {"client.db", "client.db", {}, {}},
        {"matiere.db", "matiere.db", {}, {}},
        {"livraison.db", "livraison.db", {}, {}},
        {"bon_livraison.db", "bon_livraison.db", {}, {}},
        {"consomation.db", "consomation.db", {}, {}},
        // group row, item, day
        {"journal.db",
         "journal.db",
         {},
         [](const Field& f) {
             return keyOf(f, {"groupe", "matiere", "date_operation"});
         }},
        // day, item, movement code
        {"fiche_stock.db",
         "fiche_stock.db",
         {},
         [](const Field& f) {
             return keyOf(f, {"date_operation", "matiere", "code_mouv"});
         }},
        // day, item, reason
        {"perte.db",
         "perte.db",
         {},
         [](const Field& f) {
             return keyOf(f, {"date_operation", "matiere", "motif"});
         }},
    };
}

}  // namespace canteen

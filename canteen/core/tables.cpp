/*
 * Describes the program's tables as data, and supplies the fixed lists of quarters, years, food
 * groups and month names. Table and column names are plain strings repeated elsewhere: the main
 * window binds labels to base.DB columns by name, and legacy_tables.cpp rebuilds keys from column
 * names. A rename here must be carried through to those places, as the compiler cannot catch a
 * mismatch.
 */
#include "core/tables.h"

namespace canteen {

using store::FieldType;

namespace {
// The width is given for text fields only; the other field types pass 0.
store::FieldDef text(const QString& name, int width = 100) { return {name, FieldType::Text, width}; }
store::FieldDef integer(const QString& name) { return {name, FieldType::Integer, 0}; }
store::FieldDef decimal(const QString& name) { return {name, FieldType::Decimal, 0}; }
store::FieldDef date(const QString& name) { return {name, FieldType::Date, 0}; }
}  // namespace

// Each entry gives the table name, its fields, the key fields and then any named secondary index
// with its fields.
store::Schema schema() {
    store::Schema s;
    // No key is declared, since the table holds a single row and is read by position rather than
    // looked up.
    s.append({"base.DB",
              {text("wilaya"),        text("daira"),        text("commune"),      text("ecole"),
               text("cem"),           text("adresse"),      text("directeur"),    text("gestionnaire"),
               text("departement"),   text("tel", 30),      integer("jours"),     text("trim", 10),
               integer("code_trim"),  text("annee", 4),     integer("gar_can"),   integer("fil_can"),
               integer("eleve"),      integer("gar_e"),     integer("fil_e"),     integer("eleve_e"),
               decimal("prix_m"),     decimal("prix_w"),    decimal("prix_a"),    decimal("prix_c"),
               decimal("prix_repas"), decimal("entrees"),   decimal("depense"),   decimal("depense_m"),
               decimal("depense_w"),  decimal("depense_a"), decimal("depense_c"), decimal("reste")},
              {},
              {}});
    s.append({"PASSE.DB", {text("passe", 255)}, {}, {}});
    s.append({"client.db",
              {text("code_client"), text("client"), text("activite"), text("commune"), text("n_registre", 50),
               text("n_impot", 50), text("n_bank", 50), text("bank"), text("tel", 30), text("adresse")},
              {"code_client"},
              {}});
    s.append({"matiere.db",
              {text("Matiere", 30), text("Unite", 6), decimal("Prix_u"), decimal("Stock_pre"),
               decimal("Qt_sortie"), decimal("Qt"), decimal("Vole"), decimal("Stock"), text("Code", 30),
               text("Groupe", 15)},
              {"Code"},
              {}});
    s.append({"livraison.db",
              {text("code", 200), text("annee", 4), text("trim", 10), text("fournisseur"), date("date_livr"),
               text("n_bon", 30), decimal("montant")},
              {"code"},
              {}});
    // The codelivr index covers code_livr, the column that also exists as the key of livraison.db,
    // with the same width of 200, so the lines of one delivery can be found together.
    s.append({"bon_livraison.db",
              {text("code", 19), text("code_livr", 200), date("date_livr"), text("n_bon", 30),
               text("fournisseur"), text("matiere", 30), decimal("qt"), text("ut", 6), decimal("prix_u"),
               decimal("tt"), text("facture", 200)},
              {"code"},
              {{"codelivr", {"code_livr"}}}});
    // The key is itself a date, unlike the text codes of the other keyed tables.
    s.append({"consomation.db",
              {date("code"), date("date_operation"), text("annee", 4), text("trim", 10), integer("code_trim"),
               text("repas", 10), text("menu", 200), decimal("tt"), decimal("prix_repas")},
              {"code"},
              {}});
    // The key text joins groupe, matiere and date_operation, in the order legacy_tables.cpp uses.
    // Changing a part or the order means changing both places.
    s.append({"journal.db",
              {text("code", 60), date("date_operation"), text("annee", 4), integer("groupe"),
               text("trim", 10), integer("code_trim"), text("matiere", 30), decimal("qt"), text("ut", 6),
               decimal("prix_u"), decimal("tt")},
              {"code"},
              {{"date_op", {"date_operation"}}}});
    s.append({"fiche_stock.db",
              {text("code", 60), integer("code_mouv"), text("annee", 4), date("date_operation"),
               text("matiere", 30), decimal("entree"), decimal("sortie"), text("n_bon", 30),
               text("mouvement"), decimal("stock")},
              {"code"},
              {}});
    s.append({"perte.db",
              {text("code", 60), text("matiere", 30), text("motif", 10), decimal("qt"),
               date("date_operation"), text("annee", 4), text("trim", 10), integer("code_trim")},
              {"code"},
              {}});
    // Has the same columns as bon_livraison.db but no key or index. A column added to one is
    // probably wanted in the other.
    s.append({"temp.DB",
              {text("code", 19), text("code_livr", 200), date("date_livr"), text("n_bon", 30),
               text("fournisseur"), text("matiere", 30), decimal("qt"), text("ut", 6), decimal("prix_u"),
               decimal("tt"), text("facture", 200)},
              {},
              {}});
    return s;
}

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. Reordering it would change what the code_trim values already stored mean.
const QStringList& quarters() {
    static const QStringList list{"الأول", "الثاني", "الثالث", "الرابع"};
    return list;
}

// The list never stops before 2025: for 2023 it runs from "2014" to "2025", for 2030 from "2014"
// to "2031".
QStringList financialYears(int currentYear) {
    QStringList years;
    for (int y = 2014; y <= std::max(currentYear + 1, 2025); ++y) years << QString::number(y);
    return years;
}

const QStringList& foodGroups() {
    static const QStringList list{"الأولى", "الثانية", "الثالثة", "الرابعة", "الخامسة", "خارج المجموعة"};
    return list;
}

// Month 1 gives the first name and 12 the last; 0 or 13 gives an empty string, which keeps at()
// inside the list.
QString monthName(int month) {
    static const QStringList names{"جانفي",  "فيفري", "مارس",   "أفريل",  "ماي",    "جوان",
                                   "جويلية", "أوت",   "سبتمبر", "أكتوبر", "نوفمبر", "ديسمبر"};
    return month >= 1 && month <= 12 ? names.at(month - 1) : QString();
}

}  // namespace canteen

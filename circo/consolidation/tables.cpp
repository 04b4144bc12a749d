#include "consolidation/tables.h"

#include "statistics/statistics_export.h"

namespace circo {

using store::FieldType;

namespace {
store::FieldDef text(const QString& name, int width) { return {name, FieldType::Text, width}; }
constexpr int kName = 100;
constexpr int kFlags = 500;

// The pupil and class fields as the school's export declares them, so that
// every value keeps the kind of column it had at the school.
QList<store::FieldDef> exportFields(const QString& table) {
    for (const store::TableDef& t : school::statistics::exportSchema())
        if (t.name.compare(table, Qt::CaseInsensitive) == 0) return t.fields;
    return {};
}
}  // namespace

store::Schema schema() {
    store::Schema s;
    // Its identity, first: the settings table.
    s.append({"INSPECTION.DB",
              {text("Nature", 20), text("Wilaya", kName), text("Nom", kName), text("Lieu", kName),
               text("Departement", kName), text("Responsable", kName)},
              {},
              {}});
    s.append({"PASSE.DB", {text("passe", 255)}, {}, {}});
    // One row per school received, keyed by its normalised code.
    s.append({"ECOLES.DB",
              {text("Code", 30), text("Code_recu", kName), text("Nom", kName), text("Wilaya", kName),
               text("Daira", kName), text("Commune", kName), text("Lieu", kName), text("Departement", kName),
               text("Cem", kName), text("Directeur", kName), text("Annee_scolaire", 10),
               text("Date_donnees", 19), text("Version", 10), text("Source", 20), text("Fichier", 255),
               text("Empreinte", 64), text("Date_import", 19), text("Remarques", kFlags)},
              {"Code"},
              {}});
    QList<store::FieldDef> classes{text("Ecole", 30)};
    classes << exportFields(QStringLiteral("GROUPE.DB"));
    s.append({"CLASSES.DB", classes, {}, {{"ecole", {"Ecole"}}}});
    QList<store::FieldDef> pupils{text("Ecole", 30)};
    pupils << exportFields(QStringLiteral("ELEVE.DB"));
    // By school and level, then every other value the figures group by: the
    // grouped query reads this index alone, already in its order.
    s.append({"ELEVES.DB",
              pupils,
              {},
              {{"ecole_niveau",
                {"Ecole", "Code_niveau", "Sexe", "Code_sexe", "Annee", "Annee_nais", "Code_etat_social",
                 "Code_handicap"}}}});
    // Every file taken, by the fingerprint of its bytes: the same file twice is
    // recognised.
    s.append({"FICHIERS.DB",
              {text("Empreinte", 64), text("Ecole", 30), text("Fichier", 255), text("Date_import", 19)},
              {"Empreinte"},
              {}});
    // The schools expected (typed or read from a list).
    s.append({"ATTENDUES.DB",
              {text("Code", 30), text("Nom", kName), text("Commune", kName), text("Departement", kName)},
              {"Code"},
              {}});
    return s;
}

QString normaliseCode(const QString& code) {
    QString out;
    for (const QChar c : code) {
        if (c.isSpace() || c.category() == QChar::Other_Format) continue;
        const ushort u = c.unicode();
        if (u >= 0x0660 && u <= 0x0669)
            out += QChar(u - 0x0660 + '0');
        else if (u >= 0x06F0 && u <= 0x06F9)
            out += QChar(u - 0x06F0 + '0');
        else
            out += c;
    }
    return out;
}

const QStringList& pupilColumns() {
    static const QStringList columns = [] {
        QStringList c;
        for (const QString& f : school::statistics::exportedPupilFields()) c << f.toLower();
        return c;
    }();
    return columns;
}

}  // namespace circo

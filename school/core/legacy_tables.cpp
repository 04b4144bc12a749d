/*
 * Pairs each listed table with one of the same name, so one spelling serves both sides of the
 * import.
 */
#include "core/legacy_tables.h"

namespace school {

legacy::Mapping legacyTables() {
    legacy::Mapping m;
    for (const char* name : {"ECOLE.DB", "ELEVE.DB", "GROUPE.DB", "ENSEIGNANT.DB", "kaid.db",
                             "kaid_enseignant.db", "note.DB", "trimestre.db", "examen.db"})
        m.append({QString::fromLatin1(name), QString::fromLatin1(name), {}, {}});
    return m;
}

}  // namespace school

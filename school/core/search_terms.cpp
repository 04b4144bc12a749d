/*
 * Turns the typed surname into a folded prefix filter on Nom.
 */
#include "core/search_terms.h"

namespace school {

QList<store::FilterTerm> surnameTerms(const QString& typed) {
    if (typed.isEmpty()) return {};
    return {store::FilterTerm::foldedPrefix(QStringLiteral("Nom"), typed)};
}

}  // namespace school

/*
 * Builds the filter for the class and surname chosen, and counts the rows a cursor shows. Three
 * counts are queried besides the total, and the rest are subtracted.
 */
#include "pupils/register_filter.h"

#include "core/tables.h"

namespace school {

QList<store::FilterTerm> registerTerms(const QString& classChoice, const QString& surname) {
    QList<store::FilterTerm> terms;
    if (!classChoice.isEmpty() && classChoice != kEveryClass)
        terms << store::FilterTerm::equals(QStringLiteral("Niveau"), classChoice);
    return terms << surnameTerms(surname);
}

PupilCounts countShown(store::Cursor& shown) {
    const auto boy = store::FilterTerm::equals(QStringLiteral("Sexe"), pupil::kBoy);
    const auto repeats = store::FilterTerm::equals(QStringLiteral("Annee"), pupil::kRepeats);
    PupilCounts c;
    c.all = shown.recordCount();
    c.boys = shown.countWhere({boy});
    // Whoever is not marked as a boy lands here, a blank sex included.
    c.girls = c.all - c.boys;
    c.repeaters = shown.countWhere({repeats});
    c.repeatingBoys = shown.countWhere({boy, repeats});
    c.repeatingGirls = c.repeaters - c.repeatingBoys;
    return c;
}

}  // namespace school

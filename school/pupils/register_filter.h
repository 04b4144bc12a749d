#pragma once
// What the pupil register shows and counts: the pupils of one class (or of every
// class) whose surname begins with the searched text. The grid and the six counts
// are all taken under the same terms, so their figures always agree.
#include <QList>
#include <QString>

#include "core/pupil_counts.h"
#include "core/search_terms.h"
#include "store/store.h"

namespace school {

// The class choice that means every class.
inline const QString kEveryClass = QStringLiteral("كل الاقسام");

// Filter terms for a class choice and a surname search: the class name exactly
// (none for "كل الاقسام" or no choice) and surnameTerms. Values travel as bound
// values, never as filter text.
QList<store::FilterTerm> registerTerms(const QString& classChoice, const QString& surname);

// The six counts of the rows `shown` stands over (a cursor filtered by
// registerTerms): the total, boys (`Sexe` "ذكر"), girls (everyone else, a blank
// sex included), repeaters (`Annee` "نعم"), repeating boys and repeating girls.
// Each is counted under the cursor's own filter plus one or two more terms, so
// the grid and the six numbers cannot disagree; the cursor does not move.
PupilCounts countShown(store::Cursor& shown);

}  // namespace school

#pragma once
// What a register's search box selects, shared by every register that searches
// by surname (pupils, teachers, the two strips of the enrolment registers).
#include <QList>
#include <QString>

#include "store/store.h"

namespace school {

// The term of a surname typed into a register's search box: the surnames that
// begin with the text as people type it, hamza, tied t, alef maqsura,
// elongation strokes and Latin case aside (store/fold.h); none when the text is
// empty.
QList<store::FilterTerm> surnameTerms(const QString& typed);

}  // namespace school

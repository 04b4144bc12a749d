#pragma once
// The consolidation's own store: its identity (a district office or a wilaya's
// directorate), its password, the schools whose statistics it received, with
// their classes and pupils (only the fields the statistics need), the files it
// took them from, and the roster of the schools it expects.
#include <QString>

#include "store/store.h"

namespace circo {

store::Schema schema();

// The school code as the consolidation keys schools: blanks of any kind taken
// out and Arabic-Indic digits written as ASCII digits.
QString normaliseCode(const QString& code);

// The pupil columns kept per school, as the school's ELEVE.DB names them (lower case).
const QStringList& pupilColumns();

}  // namespace circo

#pragma once
// Which tables of an earlier installation's data folder hold Morendil's books,
// and the tables of ours they fill.
#include "legacy/importer.h"

namespace school {

// Every table but the password row (it stays as this installation set it: the
// earlier hash is not ours) and the admitted list (rebuilt each time it prints).
// Fields and keys carry over as they are: no key of these tables holds a date.
legacy::Mapping legacyTables();

}  // namespace school

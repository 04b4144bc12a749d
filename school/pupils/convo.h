#pragma once
// The convocation of a pupil's parent to the school: the letter head of the
// absence notice and a short body, two copies side by side.
#include "pupils/averti.h"

namespace school {

report::Template convocationTemplate(const SchoolPaper& school, const LetterFill& fill);
report::Document convocation(const SchoolPaper& school, const LetterFill& fill);

}  // namespace school

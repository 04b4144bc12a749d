#pragma once
// The fifth year's grades of one trimester as a sheet, for the grade entry's
// "تصدير": the pupils as its list shows them, then every grade box of every
// subject and the general average, as saved (grades typed and not saved are
// not in the store, so not on the sheet).
#include "exchange/table.h"

namespace ui {
class Grid;
}

namespace school::grades {

class GradeBook;

exchange::Table gradeSheet(ui::Grid& pupils, GradeBook& book, const QString& schoolYear,
                           const QString& trimester, const QString& sheetName);

}  // namespace school::grades

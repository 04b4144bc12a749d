/*
 * Builds the export table by adding grade columns to what the pupil grid already gives, then
 * walking the grid's own cursor to fill one table row per pupil from the grade book. The cursor is
 * shared with the grid, so its position is noted before the walk and put back after it.
 */
#include "grades/grade_sheet.h"

#include "grades/grade_book.h"
#include "grades/subjects.h"
#include "store/store.h"
#include "ui/export.h"
#include "ui/grid.h"

namespace school::grades {

exchange::Table gradeSheet(ui::Grid& pupils, GradeBook& book, const QString& schoolYear,
                           const QString& trimester, const QString& sheetName) {
    exchange::Table table = ui::gridTable(pupils, sheetName);
    for (const Subject& s : subjects())
        for (const GradeBox& b : s.boxes) table.columns << s.name + QLatin1Char(' ') + b.caption;
    table.columns << QStringLiteral("المعدل العام");

    store::Cursor& cursor = pupils.cursor();
    const int position = cursor.recordNumber();
    int r = 0;
    // Record and table row advance together, so the grid's table must list the pupils in cursor
    // order; the walk stops at the shorter of the two.
    for (cursor.first(); !cursor.eof() && r < table.rows.size(); cursor.next(), ++r) {
        const std::optional<StoredTrimester> stored =
            book.load(identityOf(cursor).code, schoolYear, trimester);
        exchange::Row& row = table.rows[r];
        // Same loops as for the captions; a missing grade still adds an empty cell, or the later
        // ones would slide under the wrong column.
        for (const Subject& s : subjects())
            for (const GradeBox& b : s.boxes)
                row << (stored && stored->grades.contains(b.field)
                            ? exchange::Cell::number(stored->grades.value(b.field))
                            : exchange::Cell());
        row << (stored && stored->average ? exchange::Cell::number(*stored->average) : exchange::Cell());
    }
    if (position >= 0)
        cursor.moveTo(position);
    else
        cursor.first();
    return table;
}

}  // namespace school::grades

#pragma once
// The parts the general and subject follow-up summaries share: their header,
// the registered/present/absent lines of a session, and the band tables (five
// bands, each with its count and its percentage).
#include <QString>
#include <QStringList>

#include "exam/results.h"
#include "report/template.h"

namespace school {

struct SchoolPaper;

namespace followup {

// The header at the top of the page; returns the height it takes (mm).
double header(report::Band& band, double width, const SchoolPaper& school);

// A caption with the examination year to its left, then the session's
// registered, present and absent on one line; returns the y below them.
double attendance(report::Band& band, double y, double width, const QString& caption, const QString& year,
                  const results::Attendance& a);

// One row of a band table: its caption (one line, or two one above the other),
// and either the band counts with their percentages of `base`, or the fixed
// marks of a difference row.
struct BandRow {
    QStringList caption;
    results::BandCounts counts{};
    int base = 0;
    enum class Kind { Counts, Difference, Percent } kind = Kind::Counts;
};
// The table at y: the band captions, "العدد" and "%" under each, then the rows;
// a Difference row carries "+", "%" over "-", "%" under each band, a Percent row
// "%" alone. Returns the y below the table.
double bandTable(report::Band& band, double y, double width, const QList<BandRow>& rows);

// One row of a final table: its caption, and per column a count and its ratio.
struct FinalCell {
    QString count, ratio;
};
struct FinalRow {
    QString caption;
    QList<FinalCell> cells;
};
// The final table at y, `tableWidth` wide from the right edge `width`: the corner caption, the column
// captions with "count" and "ratio" captions under each, then the rows. Returns the y below the table.
double finalTable(report::Band& band, double y, double width, double tableWidth, const QString& corner,
                  const QStringList& columns, const QString& countCaption, const QString& ratioCaption,
                  const QList<FinalRow>& rows);

}  // namespace followup
}  // namespace school

#pragma once
// Pupils taken from a spreadsheet: each row checked as the pupil entry form
// checks a new pupil, the rows that pass written with their enrolment-register
// copy in one transaction, each refused row named by its line and reason.
#include <QDate>
#include <QList>
#include <QString>
#include <array>

#include "pupils/pupil_sheet.h"

namespace store {
class Store;
}

namespace school {

// The pupil's fields a sheet can give, in the order the dialog offers them.
enum class PupilColumn { Code, Surname, FirstName, BirthDate, BirthPlace, Sex, Class, Father, Count };
// The dialog's caption of each.
QString pupilColumnCaption(PupilColumn c);

// For each pupil field, the sheet's column (from 0) that holds it, or -1.
using ColumnChoice = std::array<int, size_t(PupilColumn::Count)>;
// The columns whose heading reads like a field's caption (or its usual names).
ColumnChoice guessColumns(const QStringList& headings);

struct SheetRefusal {
    int line = 0;  // the file's line, 1 = the first
    QString reason;
};

struct PupilImport {
    int accepted = 0;
    QList<SheetRefusal> refused;
};

// Checks the rows (the first one skipped when it holds the headings) and writes
// those that pass, all in one transaction. A store error (a full disk) is
// thrown on and nothing is written.
PupilImport importPupils(store::Store& store, const SheetRows& rows, const ColumnChoice& columns,
                         bool headings, const QDate& today);

// A birth date as sheets write it: dd/mm/yyyy, yyyy/mm/dd, yyyy-mm-dd, or a
// spreadsheet's day number. Not valid when it reads as none.
QDate sheetDate(const QString& text);

}  // namespace school

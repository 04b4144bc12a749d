#pragma once
// The statistics export: a small store file holding only what the pupil
// statistics need, for the district office that adds up its schools' figures. It
// carries the school record, the classes (code and name), the pupil fields the
// statistics documents read (names and dates of birth only for the pupils of
// the school-grant and handicapped lists) and one row saying which school year
// it is of, when it was made and by which version. No password, no teacher, no
// parent and no grade leaves the school this way.
#include <QDateTime>
#include <QString>
#include <QStringList>

#include "store/store.h"

class QWidget;

namespace school {

class App;

namespace statistics {

// The export's tables, declared as the school's own are.
store::Schema exportSchema();
// The pupil fields an export carries, as ELEVE.DB names them.
const QStringList& exportedPupilFields();
// The fields that name a pupil, kept only for the two lists.
const QStringList& listOnlyPupilFields();

struct ExportInfo {
    QString schoolYear;  // "2013/2012"
    QDateTime made;
    QString version;
};

// Writes the export of `school` (Morendil's store) to `target`, which is
// replaced only once the new file is complete. Throws store::StoreError.
void writeStatisticsExport(store::Store& school, const QString& target, const ExportInfo& info);

// The statistics menu's entry: asks for a folder, writes
// "statistics-<code>-<yyyy-MM-dd>.sqlite" there and says where it went.
void exportStatistics(App& app, QWidget* parent);

}  // namespace statistics
}  // namespace school

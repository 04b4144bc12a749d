#pragma once
// Importing the books of an earlier installation: a folder of Paradox tables
// read whole, each row checked and turned into a row of one of our tables, and
// every table written in one transaction. Reading and checking (prepare) write
// nothing, so the summary is shown before the user decides.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

#include "store/store.h"

namespace legacy {

// One old table and the table of ours it fills. Every field of ours takes the
// old field of the same name, compared without regard to case, unless
// `renamed` names another (old name, our name).
struct TableMap {
    QString file;   // "ELEVE.DB"; the folder's file is found without regard to case
    QString table;  // ours
    QList<QPair<QString, QString>> renamed;
    // Keys made of a date's short text follow the date order of the computer
    // that wrote them; rebuilt from the row's fields (our names, our values),
    // they read as the ones this program makes. Empty: the key is taken as it is.
    std::function<QString(const std::function<QVariant(const QString&)>& field)> key;
};
using Mapping = QList<TableMap>;

enum class Refusal {
    RepeatedKey,       // the key of an earlier row of the same table
    EmptyKey,          // a keyed table's row without its key
    UnreadableDate,    // no calendar day, or far outside any school's books
    OutOfRange,        // a number our field cannot hold (beyond the range, not whole, not a number)
    UnreadableNumber,  // a text where a number belongs that reads as none
};
// In Arabic, for the summary.
QString refusalText(Refusal why);

struct RefusedRow {
    int row = 0;  // 1 = the table's first row
    Refusal why = Refusal::RepeatedKey;
    QString field;  // the field at fault (our name)
    QString value;  // what it held, as text
};

struct TableSummary {
    QString file;   // as the mapping names it
    QString table;  // ours
    QString fault;  // missing or damaged, in Arabic: the import cannot start
    int read = 0;
    QList<RefusedRow> refused;
    QStringList absentFields;  // fields of ours the old table lacks: left empty
    int taken() const { return read - int(refused.size()); }
};

struct Plan {
    QList<TableSummary> tables;
    // Per table, the rows taken: one value per field of our table, in its order,
    // in the form a cursor accepts (no value, QString, qint64, Decimal, double, QDate).
    std::vector<std::vector<QVariantList>> rows;
    bool canStart() const;
    int rowsToWrite() const;
};

// Called now and then with the work done so far and the whole of it.
using Progress = std::function<void(int done, int total)>;

// Reads and checks every table of the mapping from `folder`. Writes nothing.
Plan prepare(const QString& folder, const Mapping& mapping, const store::Schema& schema,
             const Progress& progress = {});

// Replaces the rows of every table of the plan with the rows taken, in one
// transaction: on failure (a StoreError, thrown on) nothing changed. The plan
// must be able to start.
void write(store::Store& store, const Plan& plan, const Progress& progress = {});

}  // namespace legacy

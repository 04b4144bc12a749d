#pragma once
// Taking in a school's statistics. A received file is never opened as a store
// (that would take its lock, create tables or change it): its bytes are read
// once, fingerprinted and written to a private copy, and only the copy is
// checked (a database, intact, one school record with a code, a pupil table)
// and read, column by column, into the consolidation's own store, one
// transaction per school. The copy is deleted afterwards.
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

#include "store/store.h"

namespace circo {

// Why a file is not taken.
enum class Refusal {
    None,
    Unreadable,      // the file cannot be read
    NotDatabase,     // not a database file at all
    Damaged,         // a database that fails its integrity check
    CanteenFile,     // the canteen program's books
    OtherFile,       // a database, but not a school's statistics
    NoSchool,        // no school record
    SeveralSchools,  // more than one school record
    EmptyCode,       // the school record has no code
    NoPupils,        // no pupil table
};
// The reason as the refusal message says it.
QString refusalReason(Refusal refusal);

// Where a file comes from.
enum class Source {
    Export,         // a school's statistics export
    Backup,         // a school's ordinary backup (only the fields needed are taken)
    Consolidation,  // another consolidation's export (several schools)
};
QString sourceName(Source source);

// One school a file holds.
struct ReceivedSchool {
    QString code;                    // normalised
    QHash<QString, QString> record;  // the school record's fields, lower-case names
    QString schoolYear;              // "2013/2012"; empty when the file does not say
    QString dataDate;                // when the figures were taken, "yyyy-MM-ddTHH:mm:ss"
    QString version;
    QStringList missing;  // pupil fields the file lacks (imported empty)
    QString key;          // the school's key inside the file (consolidations)
};

class ReceivedFile {
public:
    // Reads and checks `path` against the consolidation's `store` (whose
    // connection reads the private copy); `path` itself is only read.
    ReceivedFile(store::Store& store, const QString& path);
    ~ReceivedFile();
    ReceivedFile(const ReceivedFile&) = delete;
    ReceivedFile& operator=(const ReceivedFile&) = delete;

    Refusal refusal() const { return refusal_; }
    QString detail() const { return detail_; }  // SQLite's words, for the log
    QString fingerprint() const { return fingerprint_; }
    Source source() const { return source_; }
    QString fileName() const { return fileName_; }
    const QList<ReceivedSchool>& schools() const { return schools_; }

    // Replaces the school's classes and pupils and its record with the file's,
    // and records the file, in one transaction. `remarks` go on its record.
    // Returns the number of pupils taken.
    int import(const ReceivedSchool& school, const QString& remarks, const QDateTime& now);

private:
    void check();
    void readSchools();
    void attach();
    void detach();
    QStringList tables() const;
    QStringList columnsOf(const QString& table) const;

    store::Store& store_;
    QString path_, fileName_;
    QTemporaryDir work_;
    QString copy_;
    bool attached_ = false;
    Refusal refusal_ = Refusal::None;
    QString detail_;
    QString fingerprint_;
    Source source_ = Source::Export;
    QList<ReceivedSchool> schools_;
    QStringList pupilTableColumns_;
};

// What came of one school of a file.
struct SchoolOutcome {
    enum class Kind { Added, Replaced, KeptOlder };
    Kind kind = Kind::Added;
    QString code, name;
    int pupils = 0;
    QStringList remarks;
};
struct ImportOutcome {
    Refusal refusal = Refusal::None;
    bool alreadyImported = false;
    QString fileName;
    QList<SchoolOutcome> schools;
};

// Takes a file: refused, already taken (same fingerprint), or per school added,
// or replacing that school's rows when the file's figures are newer; for older
// figures `askReplaceOlder(code, name)` decides. A school named differently
// than by the file taken before is taken with a remark.
ImportOutcome importFile(
    store::Store& store, const QString& path, const QDateTime& now,
    const std::function<bool(const ReceivedSchool&, const QString& storedDate)>& askReplaceOlder);

// The consolidation's own export, for the level above (a district office's for its
// directorate): its schools with their classes and pupils, without its
// password, its list of files or its roster. False when it cannot be written
// (nothing is left at `target` then).
bool writeConsolidationExport(store::Store& store, const QString& target);

}  // namespace circo

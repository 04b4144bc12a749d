#pragma once
// Copies of a store that can be trusted. A store file copied as a plain file can
// be half-way through a commit (its rollback journal beside it holds the rest),
// so every copy here goes through SQLite's online backup, which reads the pages
// through the live connection: what it writes is the last committed state.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

#include "store/store.h"

namespace store {

struct BackupOutcome {
    enum class Failure { None, DiskFull, NotWritable, Other };
    Failure failure = Failure::None;
    QString detail;  // SQLite's own words, for what has no Arabic text of its own
    bool ok() const { return failure == Failure::None; }
};

// Called between steps with the pages copied so far and the total.
using BackupProgress = std::function<void(int done, int total)>;

// Writes the whole store to `target` (which must not exist yet). The copy is
// written beside it under a temporary name and renamed only when complete, so a
// failure never leaves a half-written file that looks like a backup.
BackupOutcome backupTo(Store& store, const QString& target, const BackupProgress& progress = {});

// What a file offered for restoring is.
enum class BackupCheck {
    Ok,
    Missing,       // no such file
    NotDatabase,   // not an SQLite database at all
    Damaged,       // a database that fails its integrity check
    OtherProgram,  // a sound database, but not a store of this schema
    SameFile,      // the store in use itself
};

// Opens `path` read-only and checks it: a database, intact, and holding this
// schema's first table (the settings table) and no table the schema does not
// know. Tables the schema gained since the copy was made are created when the
// restored store is next opened.
BackupCheck checkBackup(const QString& path, const Store& store);

// Replaces the store's content with that of `path` (checked first by the
// caller), in one step: on failure the store is left as it was. Every cursor
// re-reads afterwards. Throws StoreError on failure.
void restoreFrom(Store& store, const QString& path);

// Whether the copy at `path` holds exactly the books of `store` as they are now:
// the same tables and the same rows, whatever the two files' page layouts. False
// when the copy cannot be read.
bool holdsSameBooks(Store& store, const QString& path);

// The copies kept at exit in a program's backup folder are numbered in the order
// they were made: "<program>-<number>-<yyyy-MM-dd-hhmmss>.sqlite". The number, not
// the time, says which is newer: a school computer's clock can go back (a flat
// battery), and the time in a name is only for the reader. Copies named by the
// time alone ("<program>-<yyyy-MM-dd-hhmmss>[-n].sqlite") come from before the
// numbering and count as older than every numbered one.

// The path for the next copy kept at exit, numbered after the newest one there.
QString nextExitCopy(const QString& folder, const QString& program, const QDateTime& now);
// The newest copy kept at exit (empty when there is none).
QString newestExitCopy(const QString& folder, const QString& program);
// Keeps the `keep` newest copies kept at exit and removes the older ones, and
// removes what copies cut short by a kill left behind ("*.partial",
// "*.partial-journal"). Copies kept before a restore, copies of other programs
// and every other file are never touched. Returns the removed names.
QStringList pruneBackups(const QString& folder, const QString& program, int keep);

}  // namespace store

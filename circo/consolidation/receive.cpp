/*
 * Imports pupil statistics sent as SQLite files into the consolidation's store, and writes the
 * store out again for the next level up. importFile() drives the import: building a ReceivedFile
 * does the checking, and its import() is then called for each school that is to be taken. Between
 * the two, the private copy stays attached to the store's own connection, so the rows move by
 * INSERT ... SELECT without passing through program memory. A refusal is kept as a value in the
 * object, while SQL errors travel as StoreError.
 */
#include "consolidation/receive.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "consolidation/tables.h"
#include "statistics/pupil_filter.h"
#include "statistics/statistics_export.h"
#include "store/backup.h"

namespace circo {

namespace {

// Schema name of the attached copy. It is fixed, and SQLite accepts a name once per connection, so
// one ReceivedFile must be gone before another is built on the same store.
const QString kAlias = QStringLiteral("recu");
// Keys of ReceivedSchool::record, which are also column names of both the school's own record
// table and the consolidation's ecoles table.
const QStringList kRecordFields{
    QStringLiteral("code"),        QStringLiteral("nom"),     QStringLiteral("wilaya"),
    QStringLiteral("daira"),       QStringLiteral("commune"), QStringLiteral("lieu"),
    QStringLiteral("departement"), QStringLiteral("cem"),     QStringLiteral("directeur")};

// The message joins the statement's text and the driver's error. ReceivedFile's constructor keeps
// it as detail_.
[[noreturn]] void fail(const QSqlQuery& q) {
    throw store::StoreError(store::StoreError::Kind::Io,
                            QStringLiteral("%1: %2").arg(q.lastQuery(), q.lastError().text()));
}

// Runs one statement on the store's connection, which also sees the attached copy. Binds are
// positional, so their order must follow the question marks in the SQL text. The result is
// forward-only: callers walk it once with next().
QSqlQuery prepared(store::Store& s, const QString& sql, const QVariantList& binds = {}) {
    QSqlQuery q(s.db());
    q.setForwardOnly(true);
    if (!q.prepare(sql)) fail(q);
    for (const QVariant& b : binds) q.addBindValue(b);
    if (!q.exec()) fail(q);
    return q;
}

// Fixed-width, largest unit first, so comparing two such texts as strings compares the times:
// "2013-09-30T08:00:00" sorts before "2013-10-01T08:00:00". importFile() relies on this to find
// older figures.
QString nowText(const QDateTime& t) { return t.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")); }

}  // namespace

// There is no default case, so a compiler can warn when a new Refusal has no text. None gives an
// empty string.
QString refusalReason(Refusal r) {
    switch (r) {
        case Refusal::Unreadable:
            return QStringLiteral("تعذرت قراءة الملف");
        case Refusal::NotDatabase:
            return QStringLiteral("ليس ملف بيانات");
        case Refusal::Damaged:
            return QStringLiteral("الملف تالف");
        case Refusal::CanteenFile:
            return QStringLiteral("هذا ملف برنامج المطعم المدرسي وليس ملف إحصاءات مدرسة");
        case Refusal::OtherFile:
            return QStringLiteral("لا يحتوي على إحصاءات مدرسة");
        case Refusal::NoSchool:
            return QStringLiteral("لا يحتوي على معلومات المدرسة");
        case Refusal::SeveralSchools:
            return QStringLiteral("يحتوي على اكثر من سطر لمعلومات المدرسة");
        case Refusal::EmptyCode:
            return QStringLiteral("رمز المؤسسة فارغ");
        case Refusal::NoPupils:
            return QStringLiteral("لا يحتوي على جدول التلاميذ");
        case Refusal::None:
            break;
    }
    return {};
}

// import() also stores this text in ecoles.source, so rewording it leaves rows already stored with
// the former words.
QString sourceName(Source s) {
    switch (s) {
        case Source::Export:
            return QStringLiteral("ملف إحصاءات");
        case Source::Backup:
            return QStringLiteral("نسخة احتياطية");
        case Source::Consolidation:
            return QStringLiteral("ملف تجميع");
    }
    return {};
}

// A StoreError raised by the checks ends here as a refusal, so callers must look at refusal()
// before using schools() or import(). A refused file is detached at once; an accepted one stays
// attached until the destructor, because import() reads from it.
ReceivedFile::ReceivedFile(store::Store& store, const QString& path)
    : store_(store), path_(path), fileName_(QFileInfo(path).fileName()) {
    try {
        check();
    } catch (const store::StoreError& e) {
        // A copy that SQLite cannot read through is a damaged file.
        detail_ = e.message();
        if (refusal_ == Refusal::None) refusal_ = Refusal::Damaged;
    }
    if (refusal_ != Refusal::None) detach();
}

ReceivedFile::~ReceivedFile() { detach(); }

// Goes from the cheapest test to the dearest and stops at the first refusal: readable, SQLite
// header, copy written, integrity, then which tables exist. Nothing is attached until the header
// has matched.
void ReceivedFile::check() {
    QFile in(path_);
    if (!in.open(QIODevice::ReadOnly)) {
        refusal_ = Refusal::Unreadable;
        detail_ = in.errorString();
        return;
    }
    // The fingerprint, the header test and the copy all use these same bytes, so they agree even
    // if the file at path_ changes meanwhile.
    const QByteArray bytes = in.readAll();
    in.close();
    fingerprint_ = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
    // The length is given because the header ends in a zero byte: 15 characters plus that zero
    // make 16. Without it the constructor would stop at the zero and compare only 15.
    static const QByteArray kHeader("SQLite format 3\0", 16);
    if (!bytes.startsWith(kHeader)) {
        refusal_ = Refusal::NotDatabase;
        return;
    }
    if (!work_.isValid()) {
        refusal_ = Refusal::Unreadable;
        detail_ = QStringLiteral("no temporary folder");
        return;
    }
    copy_ = work_.filePath(QStringLiteral("received.sqlite"));
    QFile out(copy_);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.flush()) {
        refusal_ = Refusal::Unreadable;
        detail_ = out.errorString();
        return;
    }
    // Closed before attaching, so that SQLite opens a file which is completely written.
    out.close();

    attach();
    {
        // An intact database answers with a single row, "ok"; otherwise the first row describes a
        // problem and becomes the detail. The block ends the query early, since SQLite will not
        // detach a database that a statement is still reading.
        QSqlQuery q(store_.db());
        if (!q.exec(QStringLiteral("PRAGMA %1.integrity_check").arg(kAlias)) || !q.next() ||
            q.value(0).toString() != QLatin1String("ok")) {
            refusal_ = Refusal::Damaged;
            detail_ = q.lastError().isValid() ? q.lastError().text() : q.value(0).toString();
            return;
        }
    }
    // Names come back in lower case. The order of the tests decides: a file with "ecole" is a
    // school's file even if it also has "base" and "matiere", and the presence of "export" alone
    // separates an export from a backup.
    const QStringList names = tables();
    if (names.contains(QStringLiteral("inspection")) && names.contains(QStringLiteral("ecoles")) &&
        names.contains(QStringLiteral("eleves"))) {
        source_ = Source::Consolidation;
    } else if (names.contains(QStringLiteral("ecole"))) {
        source_ = names.contains(QStringLiteral("export")) ? Source::Export : Source::Backup;
        if (!names.contains(QStringLiteral("eleve"))) {
            refusal_ = Refusal::NoPupils;
            return;
        }
    } else if (names.contains(QStringLiteral("base")) && names.contains(QStringLiteral("matiere"))) {
        refusal_ = Refusal::CanteenFile;
        return;
    } else {
        refusal_ = Refusal::OtherFile;
        return;
    }
    // Must be filled before readSchools(), which works out the missing fields from it; import()
    // uses it again to choose between a column and NULL.
    pupilTableColumns_ =
        columnsOf(source_ == Source::Consolidation ? QStringLiteral("eleves") : QStringLiteral("eleve"));
    readSchools();
}

// Fills schools_ or sets a refusal. Missing columns are a property of the pupil table, so each
// school of a consolidation gets the same list.
void ReceivedFile::readSchools() {
    QStringList missing;
    for (const QString& c : pupilColumns())
        if (!pupilTableColumns_.contains(c)) missing << c;

    if (source_ == Source::Consolidation) {
        QSqlQuery q = prepared(store_, QStringLiteral("SELECT * FROM %1.ecoles ORDER BY code").arg(kAlias));
        while (q.next()) {
            ReceivedSchool s;
            for (const QString& f : kRecordFields) s.record.insert(f, q.value(f).toString());
            // The key stays exactly as the file has it, because import() matches it against the
            // "ecole" column of the file's own rows. Only the code used in our store is
            // normalised.
            s.key = q.value(QStringLiteral("code")).toString();
            s.code = normaliseCode(s.key);
            // Overwrites the "code" just copied by the loop with the code as first received, so
            // that the school's own spelling survives passing through several consolidations.
            s.record.insert(QStringLiteral("code"), q.value(QStringLiteral("code_recu")).toString());
            s.schoolYear = q.value(QStringLiteral("annee_scolaire")).toString();
            s.dataDate = q.value(QStringLiteral("date_donnees")).toString();
            s.version = q.value(QStringLiteral("version")).toString();
            s.missing = missing;
            // One school without a code refuses the whole file, even though earlier schools are
            // already in the list.
            if (s.code.isEmpty()) {
                refusal_ = Refusal::EmptyCode;
                return;
            }
            schools_ << s;
        }
        if (schools_.isEmpty()) refusal_ = Refusal::NoSchool;
        return;
    }

    const QStringList have = columnsOf(QStringLiteral("ecole"));
    QSqlQuery q = prepared(store_, QStringLiteral("SELECT * FROM %1.ecole").arg(kAlias));
    ReceivedSchool s;
    int rows = 0;
    while (q.next()) {
        // A second row is enough to refuse the file, so the rest are not read.
        if (++rows > 1) break;
        for (const QString& f : kRecordFields)
            s.record.insert(f, have.contains(f) ? q.value(f).toString() : QString());
    }
    if (rows == 0) {
        refusal_ = Refusal::NoSchool;
        return;
    }
    if (rows > 1) {
        refusal_ = Refusal::SeveralSchools;
        return;
    }
    s.code = normaliseCode(s.record.value(QStringLiteral("code")));
    if (s.code.isEmpty()) {
        refusal_ = Refusal::EmptyCode;
        return;
    }
    s.key = s.code;
    s.missing = missing;
    if (source_ == Source::Export) {
        QSqlQuery e = prepared(store_, QStringLiteral("SELECT * FROM %1.export LIMIT 1").arg(kAlias));
        if (e.next()) {
            s.schoolYear = e.value(QStringLiteral("annee_scolaire")).toString();
            s.dataDate = e.value(QStringLiteral("date_export")).toString();
            s.version = e.value(QStringLiteral("version")).toString();
        }
    }
    // A backup says nothing of when it was made but by its file's time.
    if (s.dataDate.isEmpty()) s.dataDate = nowText(QFileInfo(path_).lastModified());
    schools_ << s;
}

void ReceivedFile::attach() {
    // SQLite refuses to attach inside a transaction; the import opens its own after.
    QSqlQuery q(store_.db());
    // The path is bound rather than pasted into the SQL, so a quote in a folder's name needs no
    // escaping.
    if (!q.prepare(QStringLiteral("ATTACH DATABASE ? AS %1").arg(kAlias))) fail(q);
    q.addBindValue(copy_);
    if (!q.exec()) fail(q);
    attached_ = true;
}

// Can be called repeatedly: the flag and the cleared path turn a second call into nothing, as
// happens when the destructor follows a refusal. Detaching comes first because some systems will
// not delete a file that is still open.
void ReceivedFile::detach() {
    if (attached_) {
        QSqlQuery q(store_.db());
        if (!q.exec(QStringLiteral("DETACH DATABASE %1").arg(kAlias)))
            qWarning("detach of a received file failed: %s", qUtf8Printable(q.lastError().text()));
        attached_ = false;
    }
    if (!copy_.isEmpty()) {
        QFile::remove(copy_);
        copy_.clear();
    }
}

// Lower-cased so that check() can compare names whatever case the file declares them in.
QStringList ReceivedFile::tables() const {
    QStringList out;
    QSqlQuery q = prepared(
        store_, QStringLiteral("SELECT lower(name) FROM %1.sqlite_master WHERE type = 'table'").arg(kAlias));
    while (q.next()) out << q.value(0).toString();
    return out;
}

QStringList ReceivedFile::columnsOf(const QString& table) const {
    // The table's name is one of ours, never the file's.
    QStringList out;
    // A table that does not exist gives an empty list, not an error. Column 1 of table_info is the
    // column's name.
    QSqlQuery q(store_.db());
    if (!q.exec(QStringLiteral("PRAGMA %1.table_info(%2)").arg(kAlias, table))) fail(q);
    while (q.next()) out << q.value(1).toString().toLower();
    return out;
}

// Builds one INSERT ... SELECT in two layers. The inner SELECT supplies every expected column,
// with NULL for those the file lacks; the outer one can therefore name them all, in its list and
// in the lists' conditions, and blanks the list-only fields of pupils on neither list.
int ReceivedFile::import(const ReceivedSchool& s, const QString& remarks, const QDateTime& now) {
    using school::statistics::grantListFilter;
    using school::statistics::handicapListFilter;
    using school::statistics::sqlCondition;
    const bool many = source_ == Source::Consolidation;
    const QString pupilTable = many ? QStringLiteral("eleves") : QStringLiteral("eleve");
    const QString classTable = many ? QStringLiteral("classes") : QStringLiteral("groupe");
    const QStringList classColumns = columnsOf(classTable);

    // Every column the statistics read; one the file lacks comes empty.
    QStringList inner;
    for (const QString& c : pupilColumns())
        inner << (pupilTableColumns_.contains(c) ? c : QStringLiteral("NULL AS ") + c);
    // Names only for the pupils the two lists show, by the lists' own conditions.
    const auto grant = sqlCondition(grantListFilter()), handicap = sqlCondition(handicapListFilter());
    const QString listed = QStringLiteral("(%1) OR (%2)").arg(grant.where, handicap.where);
    QStringList outer;
    // Binds are gathered in the order the question marks appear in the finished statement: the
    // code for the outer SELECT, then the conditions' values, then the key for the inner WHERE.
    QVariantList binds{s.code};
    for (const QString& c : pupilColumns()) {
        if (school::statistics::listOnlyPupilFields().contains(c, Qt::CaseInsensitive)) {
            outer << QStringLiteral("CASE WHEN %1 THEN %2 END").arg(listed, c);
            // The condition is written out once per list-only column, so its values are bound as
            // often. With two such columns the list runs: code, grant, handicap, grant, handicap,
            // and for a consolidation the key.
            binds << grant.binds << handicap.binds;
        } else {
            outer << c;
        }
    }
    QString from = QStringLiteral("%1.%2").arg(kAlias, pupilTable);
    QString where;
    if (many) {
        where = QStringLiteral(" WHERE ecole = ?");
        // A consolidation holds several schools in one table, so the rows are narrowed to this
        // one. A school's own file has no such column and is taken whole.
        binds << s.key;
    }

    store::Transaction t(store_);
    // Unprefixed names mean the store's own tables: SQLite looks in the main database before
    // attached ones, even when the copy has an "eleves" too. Deleting by code first keeps a second
    // import from doubling the pupils.
    prepared(store_, QStringLiteral("DELETE FROM eleves WHERE ecole = ?"), {s.code});
    prepared(store_, QStringLiteral("DELETE FROM classes WHERE ecole = ?"), {s.code});
    QSqlQuery ins =
        prepared(store_,
                 QStringLiteral("INSERT INTO eleves (ecole, %1) SELECT ?, %2 FROM (SELECT %3 FROM %4%5)")
                     .arg(pupilColumns().join(QLatin1String(", ")), outer.join(QLatin1String(", ")),
                          inner.join(QLatin1String(", ")), from, where),
                 binds);
    // Read before the next INSERT, since SQLite keeps the count of changed rows per connection,
    // not per statement.
    const int pupils = ins.numRowsAffected();
    QStringList classSelect;
    for (const QString& c : {QStringLiteral("code"), QStringLiteral("nom")})
        classSelect << (classColumns.contains(c) ? c : QStringLiteral("NULL"));
    // The same WHERE text is reused for the classes, so the key is added under the same condition.
    QVariantList classBinds{s.code};
    if (many) classBinds << s.key;
    prepared(store_,
             QStringLiteral("INSERT INTO classes (ecole, code, nom) SELECT ?, %1 FROM %2.%3%4")
                 .arg(classSelect.join(QLatin1String(", ")), kAlias, classTable, where),
             classBinds);

    prepared(store_, QStringLiteral("DELETE FROM ecoles WHERE code = ?"), {s.code});
    // A field absent from the record gives an empty string. r("code") is the code as received,
    // which goes to code_recu, while s.code is the key.
    const auto r = [&](const char* f) { return s.record.value(QString::fromLatin1(f)); };
    prepared(store_,
             QStringLiteral(
                 "INSERT INTO ecoles (code, code_recu, nom, wilaya, daira, commune, lieu, departement, cem, "
                 "directeur, annee_scolaire, date_donnees, version, source, fichier, empreinte, "
                 "date_import, remarques) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {s.code, r("code"), r("nom"), r("wilaya"), r("daira"), r("commune"), r("lieu"), r("departement"),
              r("cem"), r("directeur"), s.schoolYear, s.dataDate, s.version, sourceName(source_), fileName_,
              fingerprint_, nowText(now), remarks});
    // A file with several schools writes this row once for each, under the same fingerprint; OR
    // REPLACE keeps the later ones from failing on the key.
    prepared(
        store_,
        QStringLiteral(
            "INSERT OR REPLACE INTO fichiers (empreinte, ecole, fichier, date_import) VALUES (?, ?, ?, ?)"),
        {fingerprint_, s.code, fileName_, nowText(now)});
    t.commit();
    store_.touch();
    return pupils;
}

// Each school is settled on its own, so one file can add some, replace others and keep the stored
// figures of the rest. Only import() records the fingerprint, so a file whose schools were all
// kept can be offered again.
ImportOutcome importFile(store::Store& store, const QString& path, const QDateTime& now,
                         const std::function<bool(const ReceivedSchool&, const QString&)>& askReplaceOlder) {
    ImportOutcome out;
    ReceivedFile file(store, path);
    out.fileName = file.fileName();
    out.refusal = file.refusal();
    if (out.refusal != Refusal::None) {
        qWarning("received file %s refused: %s", qUtf8Printable(path), qUtf8Printable(file.detail()));
        return out;
    }
    if (!store.select(QStringLiteral("SELECT 1 FROM fichiers WHERE empreinte = ?"), {file.fingerprint()})
             .rows.empty()) {
        out.alreadyImported = true;
        return out;
    }
    for (const ReceivedSchool& s : file.schools()) {
        SchoolOutcome o;
        o.code = s.code;
        o.name = s.record.value(QStringLiteral("nom"));
        const store::Store::Rows before = store.select(
            QStringLiteral("SELECT nom, date_donnees, remarques FROM ecoles WHERE code = ?"), {s.code});
        if (!before.rows.empty()) {
            const QString storedName = before.rows.front().value(0).toString();
            const QString storedDate = before.rows.front().value(1).toString();
            if (storedName != o.name)
                o.remarks << QStringLiteral("اسم يختلف عن الملف السابق : ") + storedName;
            // Asks only when the file's date is strictly earlier; equal dates replace without a
            // question. An empty date sorts before any other and so counts as older than a stored
            // one.
            if (s.dataDate < storedDate && !askReplaceOlder(s, storedDate)) {
                o.kind = SchoolOutcome::Kind::KeptOlder;
                out.schools << o;
                continue;
            }
            o.kind = SchoolOutcome::Kind::Replaced;
        }
        if (!s.missing.isEmpty())
            o.remarks << QStringLiteral("حقول ناقصة : ") + s.missing.join(QStringLiteral("، "));
        if (file.source() == Source::Backup) o.remarks << QStringLiteral("من نسخة احتياطية");
        o.pupils = file.import(s, o.remarks.join(QStringLiteral(" ؛ ")), now);
        out.schools << o;
    }
    return out;
}

// Works on a backup of the store, so the deletions do not touch the live data. Each step runs only
// if those before it succeeded.
bool writeConsolidationExport(store::Store& store, const QString& target) {
    QTemporaryDir work;
    const QString made = work.filePath(QStringLiteral("consolidation.sqlite"));
    bool ok = work.isValid() && store::backupTo(store, made).ok();
    if (ok) {
        // Named after the temporary folder, which is unique, so no connection already open is
        // replaced by addDatabase().
        const QString connection = QStringLiteral("consolidation-export-") + QFileInfo(made).absolutePath();
        {
            // The inner block destroys the query and the database handle before removeDatabase(),
            // which Qt requires: a connection must have no users left when it is removed.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            db.setDatabaseName(made);
            ok = db.open();
            QSqlQuery q(db);
            // VACUUM comes last because deleted rows can remain in the file's free pages;
            // rebuilding the file drops them, the password included.
            for (const char* sql :
                 {"DELETE FROM passe", "DELETE FROM fichiers", "DELETE FROM attendues", "VACUUM"})
                ok = ok && q.exec(QString::fromLatin1(sql));
            q.finish();
            db.close();
        }
        QSqlDatabase::removeDatabase(connection);
    }
    // Copied beside the target first, so the final rename stays within one folder and a copy
    // broken off halfway does not appear under the target's name.
    const QString partial = target + QStringLiteral(".partial");
    QFile::remove(partial);
    // QFile's copy() and rename() both refuse to overwrite, hence the removal of an old partial
    // file and of the target. A target that did not exist makes remove() fail, which the exists()
    // test accepts.
    ok = ok && QFile::copy(made, partial) && (QFile::remove(target) || !QFile::exists(target)) &&
         QFile::rename(partial, target);
    if (!ok) QFile::remove(partial);
    return ok;
}

}  // namespace circo

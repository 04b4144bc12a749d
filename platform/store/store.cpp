/*
 * Opens an SQLite-backed store from a schema and runs transactions and queries on it. Opening goes
 * from the least to the most intrusive step: table layouts are worked out in memory, the process
 * lock is taken, the file is created or its header checked, the content is checked by reading
 * alone, and only then are tables brought up to the schema. A failure throws StoreError, and the
 * half-opened Store is undone by its own destructor. Table names pass through sqlName() before
 * lookup, so the layouts, the write logs and the SQL agree on one spelling. Nested transactions
 * share one depth counter, which decides between a real transaction and a savepoint.
 */
#include "store/store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

#include "store/fold.h"
#include "store/store_p.h"

namespace store {

using detail::quoteId;
using detail::TableInfo;

namespace {

// Being noreturn, it can end a switch case without a break and a value-returning function without
// a return.
[[noreturn]] void fail(StoreError::Kind kind, const QString& message) { throw StoreError(kind, message); }

QString sqlTypeOf(FieldType t) {
    switch (t) {
        case FieldType::Integer:
        // The amount 12.5 is kept as the integer 125000, so sums and comparisons in SQL stay
        // exact.
        case FieldType::Decimal:  // raw units of 1/10000
            return QStringLiteral("INTEGER");
        case FieldType::Float:
            return QStringLiteral("REAL");
        case FieldType::Text:
        case FieldType::Date:  // "yyyy-MM-dd", so that text order is date order
            return QStringLiteral("TEXT");
    }
    return QStringLiteral("TEXT");
}

// The statement's own text leads the message, since SQLite's error alone seldom tells which
// statement failed.
void exec(QSqlDatabase& db, const QString& sql, StoreError::Kind kind = StoreError::Kind::Io) {
    QSqlQuery q(db);
    if (!q.exec(sql)) fail(kind, QStringLiteral("%1: %2").arg(sql, q.lastError().text()));
}

QString columnList(const TableInfo& t, const std::vector<int>& fields) {
    QStringList cols;
    for (int f : fields) cols << quoteId(t.fields[size_t(f)].column);
    return cols.join(QLatin1String(", "));
}

// Fields are collected first, because the primary key and the indexes name fields and are turned
// into positions in t.fields. Two fields that differ only in case are refused: both would become
// the same lower-case column.
TableInfo describe(const TableDef& def, int schemaIndex) {
    TableInfo t;
    t.schemaIndex = schemaIndex;
    t.sql = Store::sqlName(def.name);
    // The rowid comes first, so field i of the table is result column i + 1 of a query built on
    // selectList.
    QStringList select{QStringLiteral("rowid")};
    for (const FieldDef& f : def.fields) {
        const QString column = f.name.toLower();
        if (t.fieldByName.contains(column))
            fail(StoreError::Kind::Usage, QStringLiteral("Field %1 twice in table %2").arg(f.name, def.name));
        t.fieldByName.insert(column, int(t.fields.size()));
        t.fieldBySpelling.insert(f.name, int(t.fields.size()));
        t.fields.push_back({f.name, column, f.type, f.width});
        select << quoteId(column);
    }
    t.selectList = select.join(QLatin1String(", "));
    for (const QString& k : def.primaryKey) t.primaryKey.push_back(t.requireField(k));
    for (const IndexDef& ix : def.indexes) {
        std::vector<int> fields;
        for (const QString& f : ix.fields) fields.push_back(t.requireField(f));
        t.indexes.insert(ix.name.toLower(), fields);
    }
    return t;
}

// Works on a missing table and on an existing one alike, and changes nothing when the table
// already fits. Columns are only ever added: one that the schema no longer names, or whose type
// has changed, stays as it is in the file.
void createTable(QSqlDatabase& db, const TableInfo& t) {
    QStringList existing;
    {
        QSqlQuery q(db);
        // A statement that did not prepare fails exec() below, which reports it.
        // cppcheck-suppress ignoredReturnErrorCode
        q.prepare(QStringLiteral("SELECT name FROM pragma_table_info(?)"));
        q.addBindValue(t.sql);
        if (!q.exec()) fail(StoreError::Kind::Io, q.lastError().text());
        while (q.next()) existing << q.value(0).toString().toLower();
    }
    if (existing.isEmpty()) {
        QStringList cols;
        for (const auto& f : t.fields) cols << quoteId(f.column) + QLatin1Char(' ') + sqlTypeOf(f.type);
        exec(db, QStringLiteral("CREATE TABLE %1 (%2)").arg(quoteId(t.sql), cols.join(QLatin1String(", "))));
    } else {
        // A table from an older schema gets the fields it lacks.
        for (const auto& f : t.fields) {
            if (!existing.contains(f.column))
                exec(db, QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                             .arg(quoteId(t.sql), quoteId(f.column), sqlTypeOf(f.type)));
        }
    }
    // On an existing table this fails when two rows share a key; the error then undoes the whole
    // of createTables().
    if (!t.primaryKey.empty())
        exec(db,
             QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                 .arg(quoteId(t.sql + QLatin1String("__key")), quoteId(t.sql), columnList(t, t.primaryKey)));
    // Table "items" with index "byname" gives "items__byname". IF NOT EXISTS goes by that name
    // alone, so an index whose fields change needs a new name to take effect in existing stores.
    for (auto it = t.indexes.cbegin(); it != t.indexes.cend(); ++it)
        exec(db, QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                     .arg(quoteId(t.sql + QLatin1String("__") + it.key()), quoteId(t.sql),
                          columnList(t, it.value())));
}

// The file must start with SQLite's own header; anything else is not ours to open.
// An empty file is refused too: SQLite would take it for a new database.
void checkHeader(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) fail(StoreError::Kind::Io, QStringLiteral("Cannot read %1").arg(path));
    if (f.size() == 0) fail(StoreError::Kind::Empty, QStringLiteral("%1 is empty").arg(path));
    // Fifteen characters and the closing zero byte. The explicit length keeps that zero in the
    // array, and a file shorter than 16 bytes fails the comparison as well.
    static const QByteArray kHeader("SQLite format 3\0", 16);
    if (f.read(16) != kHeader)
        fail(StoreError::Kind::Corrupt, QStringLiteral("%1 is not a database file").arg(path));
}

// All tables change in one transaction, so a failure at the last one leaves the file without the
// changes made for the first. IMMEDIATE takes the write lock at the start rather than at the first
// change.
void createTables(QSqlDatabase& db, const std::vector<TableInfo>& tables) {
    exec(db, QStringLiteral("BEGIN IMMEDIATE"));
    try {
        for (const TableInfo& t : tables) createTable(db, t);
        exec(db, QStringLiteral("COMMIT"));
    } catch (...) {
        // The result is ignored on purpose of the rethrow: the caller must get the first error,
        // not one from the ROLLBACK.
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        throw;
    }
}

// A new store is written whole under a temporary name and only then given its
// own: a kill during the first start leaves no empty or half-made store file,
// which the next start would have to refuse.
void createStore(const QString& path, const std::vector<TableInfo>& tables) {
    const QString fresh = path + QLatin1String(".new");
    const QString journal = QLatin1String("-journal");
    // Left by a kill during an earlier first start: never anyone's books.
    QFile::remove(fresh);
    QFile::remove(fresh + journal);
    const QString connection =
        QStringLiteral("store-new-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        // The block ends the life of db before removeDatabase() runs below; Qt wants no
        // QSqlDatabase object left on a connection that is being removed. The failure path gets
        // the same effect by assigning an empty one.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(fresh);
        bool created = db.open();
        QString error = db.lastError().text();
        if (created) {
            // The error is held back as text so that the connection can be closed and the
            // temporary files removed before it is thrown again, then as Kind::Io.
            try {
                createTables(db, tables);
            } catch (const StoreError& e) {
                created = false;
                error = e.message();
            }
        }
        db.close();
        if (!created) {
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(connection);
            QFile::remove(fresh);
            QFile::remove(fresh + journal);
            fail(StoreError::Kind::Io, QStringLiteral("Cannot create %1: %2").arg(path, error));
        }
    }
    QSqlDatabase::removeDatabase(connection);
    // A journal without its store can only be stale; beside the new store SQLite
    // would take it for the store's own and play it back.
    QFile::remove(path + journal);
    // QFile::rename never overwrites, so a file that has appeared at path meanwhile is kept and
    // the new one is dropped.
    if (!QFile::rename(fresh, path)) {
        QFile::remove(fresh);
        fail(StoreError::Kind::Io, QStringLiteral("Cannot create %1").arg(path));
    }
}

}  // namespace

StoreError::StoreError(Kind kind, const QString& message)
    : std::runtime_error(message.toStdString()), kind_(kind), message_(message) {}

// Accepts the spellings sqlName() accepts, so "Items.DB" and "items" find the same entry.
const TableInfo& Store::Impl::info(const QString& tableName) const {
    const auto it = tableBySqlName.constFind(Store::sqlName(tableName));
    if (it == tableBySqlName.cend())
        fail(StoreError::Kind::Usage, QStringLiteral("Unknown table %1").arg(tableName));
    return tables[size_t(*it)];
}

// Generations must not decrease from one call to the next, since trimming relies on the entries
// being in order.
void Store::Impl::logWrite(size_t table, quint64 generation, qint64 rowid) {
    ++loggedTouches;
    WriteLog& log = writeLogs[table];
    log.last = generation;
    log.entries.emplace_back(generation, rowid);
    // Cursors that fell further behind than the kept half read their table again.
    constexpr size_t kKept = 512;
    if (log.entries.size() > 2 * kKept) {
        const auto cut = log.entries.end() - kKept;
        // The generation of the newest entry dropped: the log is complete only for writes after
        // it. At 1025 entries, cut stands at index 513, so the first 513 go, completeAfter comes
        // from index 512, and 512 entries remain.
        log.completeAfter = (cut - 1)->first;
        log.entries.erase(log.entries.begin(), cut);
    }
}

// " Items.DB " becomes "items". Trimming and lower-casing come first, or a trailing blank or a
// capital would hide the suffix.
QString Store::sqlName(const QString& tableName) {
    QString n = tableName.trimmed().toLower();
    if (n.endsWith(QLatin1String(".db"))) n.chop(3);
    return n;
}

std::unique_ptr<Store> Store::open(const QString& filePath, const Schema& schema) {
    std::unique_ptr<Store> s(new Store());
    s->d = std::make_unique<Impl>();
    Impl& d = *s->d;
    const QFileInfo fi(filePath);
    d.path = fi.absoluteFilePath();
    d.schema = schema;
    for (int i = 0; i < schema.size(); ++i) {
        TableInfo t = describe(schema[i], i);
        if (d.tableBySqlName.contains(t.sql))
            fail(StoreError::Kind::Usage, QStringLiteral("Table %1 twice in the schema").arg(schema[i].name));
        d.tableBySqlName.insert(t.sql, int(d.tables.size()));
        d.tables.push_back(std::move(t));
    }
    // One log per table, at the same position as in d.tables.
    d.writeLogs.resize(d.tables.size());

    // The folder must exist before the lock is taken, because the lock file is created in it.
    if (!QDir().mkpath(fi.absolutePath()))
        fail(StoreError::Kind::Io, QStringLiteral("Cannot create the folder %1").arg(fi.absolutePath()));

    // Only a live program holding the store refuses us: whatever a killed or
    // another computer's program left in the lock file means nothing.
    switch (d.lock.take(d.path + QLatin1String(".lock"))) {
        case detail::ProcessLock::Result::Taken:
            break;
        case detail::ProcessLock::Result::HeldElsewhere:
            fail(StoreError::Kind::Locked, QStringLiteral("%1 is in use by another program").arg(d.path));
        case detail::ProcessLock::Result::Failed:
            fail(StoreError::Kind::Io, QStringLiteral("Cannot lock %1: %2").arg(d.path, d.lock.error()));
    }

    // Only a file that is not there is a new installation; whatever is there
    // (empty, not a database, damaged, another program's) is refused untouched.
    if (QFileInfo::exists(d.path))
        checkHeader(d.path);
    else
        createStore(d.path, d.tables);

    d.connection = QStringLiteral("store-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    d.db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), d.connection);
    d.db.setDatabaseName(d.path);
    if (!d.db.open())
        fail(StoreError::Kind::Corrupt,
             QStringLiteral("Cannot open %1: %2").arg(d.path, d.db.lastError().text()));

    // Reading only: a damaged or foreign file must stay exactly as it was.
    {
        QSqlQuery q(d.db);
        // A sound file gives the single row "ok"; otherwise the first row describes the damage.
        // The message uses the query's error if it failed to run, and that row if it ran.
        if (!q.exec(QStringLiteral("PRAGMA quick_check")) || !q.next() ||
            q.value(0).toString() != QLatin1String("ok"))
            fail(StoreError::Kind::Corrupt,
                 QStringLiteral("%1 is damaged: %2")
                     .arg(d.path, q.lastError().isValid() ? q.lastError().text() : q.value(0).toString()));
    }
    // Must come before createTables(), which would add our tables to a foreign file and so make it
    // look like ours.
    switch (detail::ownership(detail::sqliteHandle(d.db), schema)) {
        case detail::Ownership::Ours:
            break;
        case detail::Ownership::Other:
            fail(StoreError::Kind::OtherProgram,
                 QStringLiteral("%1 holds another program's tables").arg(d.path));
        case detail::Ownership::Unreadable:
            fail(StoreError::Kind::Corrupt, QStringLiteral("%1: its tables cannot be read").arg(d.path));
    }

    // A store just made by createStore() passes through here again and finds nothing to add; an
    // older one gains its missing tables, columns and indexes.
    createTables(d.db, d.tables);
    // SQL functions belong to the connection and are not saved in the file, so each opening
    // registers them anew.
    detail::addSearchFunctions(detail::sqliteHandle(d.db));
    return s;
}

// The order matters: SQLite will not close a connection that still has prepared statements, and
// the lock goes last so that no other program gets in while the file is still being closed. d is
// null when open() failed before creating it.
Store::~Store() {
    if (!d) return;
    d->finalizeStatements();
    if (d->db.isValid()) {
        // A plain ROLLBACK ends the outer transaction together with any savepoints inside it,
        // whatever the depth.
        if (depth_ > 0) QSqlQuery(d->db).exec(QStringLiteral("ROLLBACK"));
        d->db.close();
        d->db = QSqlDatabase();
        QSqlDatabase::removeDatabase(d->connection);
    }
    d->lock.release();
}

const TableDef& Store::table(const QString& name) const { return d->schema[d->info(name).schemaIndex]; }

const Schema& Store::schema() const { return d->schema; }

QString Store::filePath() const { return d->path; }

QSqlDatabase& Store::db() { return d->db; }

// The handle still belongs to the Qt connection: callers must not close it, nor use it after the
// connection closes.
sqlite3* detail::sqliteHandle(const QSqlDatabase& db) {
    const QVariant v = db.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        fail(StoreError::Kind::Usage, QStringLiteral("The store is not an SQLite connection"));
    // The variant holds the pointer itself, so its data is the address of a sqlite3*; the type
    // name checked above is what makes this cast valid.
    sqlite3* h = *static_cast<sqlite3* const*>(v.constData());
    if (!h) fail(StoreError::Kind::Usage, QStringLiteral("The store is closed"));
    return h;
}

namespace {
// Only the stored text is folded here; the caller must pass a prefix that is already folded.
// Stored "alpha" matches "AL" but not "al". A NULL on either side gives 0, so a NULL column does
// not match even an empty prefix.
void foldedPrefix(sqlite3_context* context, int, sqlite3_value** args) {
    if (sqlite3_value_type(args[0]) == SQLITE_NULL) {
        sqlite3_result_int(context, 0);
        return;
    }
    // Text first, then its length: the documented order for a value converted to text.
    const auto* stored = reinterpret_cast<const char*>(sqlite3_value_text(args[0]));
    const int storedBytes = sqlite3_value_bytes(args[0]);
    const auto* prefix = reinterpret_cast<const char*>(sqlite3_value_text(args[1]));
    const int prefixBytes = sqlite3_value_bytes(args[1]);
    sqlite3_result_int(context,
                       stored && prefix && foldedStartsWith(stored, storedBytes, prefix, prefixBytes));
}
}  // namespace

void detail::addSearchFunctions(sqlite3* db) {
    // DETERMINISTIC promises SQLite the same result for the same arguments, and INNOCUOUS that
    // there are no side effects; a change to foldedPrefix() must keep both true.
    const int rc = sqlite3_create_function_v2(db, kFoldedPrefixFunction, 2,
                                              SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                                              &foldedPrefix, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        fail(
            StoreError::Kind::Io,
            QStringLiteral("Cannot add the search functions: %1").arg(QString::fromUtf8(sqlite3_errstr(rc))));
}

// With a schema of a and b, a file holding only a is Ours (an older store), one holding only b is
// Other, and one holding a and c is Other. So the schema's first table must be one that every
// store has, and a table taken out of the schema makes stores that still hold it be refused.
detail::Ownership detail::ownership(sqlite3* db, const Schema& schema) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT lower(name) FROM sqlite_master WHERE type = 'table' "
                           "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
                           -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return Ownership::Unreadable;
    }
    QStringList tables;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        tables << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    // A step that ends in anything but DONE broke off midway, and a partial list could hide a
    // foreign table.
    if (rc != SQLITE_DONE) return Ownership::Unreadable;

    if (schema.isEmpty() || !tables.contains(Store::sqlName(schema.first().name))) return Ownership::Other;
    QSet<QString> known;
    for (const TableDef& t : schema) known.insert(Store::sqlName(t.name));
    for (const QString& t : std::as_const(tables))
        if (!known.contains(t)) return Ownership::Other;
    return Ownership::Ours;
}

// The cache is keyed by the exact SQL text and owns what it returns, so callers must not finalize
// it. A cached statement comes back as its last user left it: nothing here resets it or clears its
// bindings.
sqlite3_stmt* Store::Impl::statement(const QString& sql) {
    if (sqlite3_stmt* cached = statements.value(sql)) return cached;
    sqlite3* h = detail::sqliteHandle(db);
    sqlite3_stmt* st = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v3(h, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &st, nullptr) !=
        SQLITE_OK) {
        const QString error = QString::fromUtf8(sqlite3_errmsg(h));
        sqlite3_finalize(st);
        fail(StoreError::Kind::Io, QStringLiteral("%1: %2").arg(sql, error));
    }
    // Statements are few (one per table and filter shape); a runaway of distinct
    // texts only costs preparing again.
    if (statements.size() > 200) finalizeStatements();
    // Inserted after the clearing above, so the new statement survives it. Pointers handed out
    // earlier do not, and must not be kept across a call that may prepare another text.
    statements.insert(sql, st);
    return st;
}

void Store::Impl::finalizeStatements() {
    for (sqlite3_stmt* st : std::as_const(statements)) sqlite3_finalize(st);
    statements.clear();
}

// The first level is a real transaction; a begin at depth 1 opens savepoint level1, at depth 2
// level2. The depth rises only once the SQL has succeeded.
void Store::begin() {
    if (depth_ == 0)
        exec(d->db, QStringLiteral("BEGIN IMMEDIATE"));
    else
        exec(d->db, QStringLiteral("SAVEPOINT level%1").arg(depth_));
    ++depth_;
}

// At depth 2 this releases level1, the savepoint opened when the depth was 1. If the SQL fails,
// the depth stays, so the caller can still roll back.
void Store::commit() {
    if (depth_ == 0) fail(StoreError::Kind::Usage, QStringLiteral("commit without a transaction"));
    if (depth_ == 1)
        exec(d->db, QStringLiteral("COMMIT"));
    else
        exec(d->db, QStringLiteral("RELEASE level%1").arg(depth_ - 1));
    --depth_;
}

// Never throws: it runs from Transaction's destructor, often while another error
// unwinds. When SQLite has already undone the transaction itself (a full disk, an
// I/O error) the ROLLBACK fails and there is nothing left to undo.
void Store::rollback() {
    if (depth_ == 0) {
        qWarning("store: rollback without a transaction");
        return;
    }
    QSqlQuery q(d->db);
    if (depth_ == 1) {
        if (!q.exec(QStringLiteral("ROLLBACK"))) qWarning("store: %s", qPrintable(q.lastError().text()));
    } else {
        const QString sp = QStringLiteral("level%1").arg(depth_ - 1);
        // ROLLBACK TO undoes the changes but leaves the savepoint open; RELEASE then removes it,
        // so the next begin can use the name again.
        if (!q.exec(QStringLiteral("ROLLBACK TO ") + sp) || !q.exec(QStringLiteral("RELEASE ") + sp))
            qWarning("store: %s", qPrintable(q.lastError().text()));
    }
    // Lowered even when the SQL failed, so that each begin stays paired with one end.
    --depth_;
    touch();
}

// Binds go to the placeholders in order. A statement that does not prepare counts as the caller's
// mistake (Usage), one that fails to run as Io.
Store::Rows Store::select(const QString& sql, const QVariantList& binds) const {
    QSqlQuery q(d->db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        fail(StoreError::Kind::Usage, QStringLiteral("%1: %2").arg(sql, q.lastError().text()));
    for (const QVariant& b : binds) q.addBindValue(detail::bindForSql(b));
    if (!q.exec()) fail(StoreError::Kind::Io, QStringLiteral("%1: %2").arg(sql, q.lastError().text()));
    Rows out;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i) out.columns << rec.fieldName(i).toLower();
    while (q.next()) {
        QVariantList row;
        row.reserve(rec.count());
        // NULL becomes an invalid QVariant; Qt's own value would be a null one that still carries
        // a type.
        for (int i = 0; i < rec.count(); ++i) row << (q.isNull(i) ? QVariant() : q.value(i));
        out.rows.push_back(std::move(row));
    }
    return out;
}

// An unknown column, a row past the end and a stored NULL all give an invalid QVariant, so a
// caller cannot tell them apart. When two columns share a name, the first wins.
QVariant Store::Rows::value(size_t row, const QString& column) const {
    const int c = columns.indexOf(column.toLower());
    if (c < 0 || row >= rows.size()) return {};
    return rows[row].value(c);
}

}  // namespace store

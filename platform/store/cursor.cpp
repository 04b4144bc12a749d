// A cursor holds the whole row set of its table, as restricted by its filter and
// master link, in memory. School tables hold at most a few thousand rows, so one
// SELECT per re-read is cheaper and far simpler than paging, and moving, counting
// and finding by key never touch the database.
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <unordered_map>

#include "store/fold.h"
#include "store/store.h"
#include "store/store_p.h"

namespace store {

using namespace detail;

namespace {

[[noreturn]] void fail(StoreError::Kind kind, const QString& message) { throw StoreError(kind, message); }

using Values = std::vector<QVariant>;  // stored form, in field order

struct Row {
    qint64 rowid = 0;
    // Shared by the rows a cursor shows and the rows it remembers (see `known`):
    // a re-read under another filter copies a pointer per row, not every value.
    std::shared_ptr<const Values> data;
    const Values& values() const { return *data; }
};

struct Clause {
    QString sql;
    QVariantList binds;
};

bool isConstraintError(const QSqlError& e) {
    const QString code = e.nativeErrorCode();
    // SQLITE_CONSTRAINT, and its UNIQUE and PRIMARYKEY extended codes.
    return code == QLatin1String("19") || code == QLatin1String("2067") || code == QLatin1String("1555");
}

QSqlQuery prepared(Store& s, const QString& sql, const QVariantList& binds) {
    QSqlQuery q(s.db());
    q.setForwardOnly(true);
    if (!q.prepare(sql)) fail(StoreError::Kind::Io, QStringLiteral("%1: %2").arg(sql, q.lastError().text()));
    for (const QVariant& b : binds) q.addBindValue(b);
    return q;
}

// A cached statement of the store, bound for one read and reset when the read
// is over (however it ends), so that no read stays open on the connection.
class Read {
public:
    Read(sqlite3_stmt* statement, const QString& sql, const QVariantList& binds) : sql_(sql), st_(statement) {
        for (int i = 0; i < binds.size(); ++i) bind(i + 1, binds[i]);
    }
    ~Read() {
        sqlite3_reset(st_);
        sqlite3_clear_bindings(st_);
    }
    Read(const Read&) = delete;
    Read& operator=(const Read&) = delete;

    bool next() {
        const int rc = sqlite3_step(st_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        fail(StoreError::Kind::Io,
             QStringLiteral("%1: %2").arg(sql_, QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(st_)))));
    }
    qint64 integer(int column) const { return sqlite3_column_int64(st_, column); }
    // A column as Qt's SQLite driver hands it out: no value, a 64-bit integer, a
    // double, a text or bytes.
    QVariant value(int column) const {
        switch (sqlite3_column_type(st_, column)) {
            case SQLITE_NULL:
                return {};
            case SQLITE_INTEGER:
                return QVariant(qint64(sqlite3_column_int64(st_, column)));
            case SQLITE_FLOAT:
                return QVariant(sqlite3_column_double(st_, column));
            case SQLITE_BLOB:
                return QByteArray(static_cast<const char*>(sqlite3_column_blob(st_, column)),
                                  sqlite3_column_bytes(st_, column));
            default:
                return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st_, column)),
                                         sqlite3_column_bytes(st_, column));
        }
    }

private:
    // The same conversions as the driver's own binding.
    void bind(int at, const QVariant& v) {
        int rc = SQLITE_OK;
        if (!v.isValid() || v.isNull()) {
            rc = sqlite3_bind_null(st_, at);
        } else {
            switch (v.metaType().id()) {
                case QMetaType::Bool:
                case QMetaType::Int:
                case QMetaType::UInt:
                case QMetaType::LongLong:
                case QMetaType::ULongLong:
                    rc = sqlite3_bind_int64(st_, at, v.toLongLong());
                    break;
                case QMetaType::Double:
                case QMetaType::Float:
                    rc = sqlite3_bind_double(st_, at, v.toDouble());
                    break;
                case QMetaType::QByteArray: {
                    const QByteArray b = v.toByteArray();
                    rc = sqlite3_bind_blob(st_, at, b.constData(), int(b.size()), SQLITE_TRANSIENT);
                    break;
                }
                default: {
                    const QByteArray text = v.toString().toUtf8();
                    rc = sqlite3_bind_text(st_, at, text.constData(), int(text.size()), SQLITE_TRANSIENT);
                }
            }
        }
        if (rc != SQLITE_OK)
            fail(StoreError::Kind::Io,
                 QStringLiteral("%1: %2").arg(sql_, QString::fromUtf8(sqlite3_errstr(rc))));
    }

    QString sql_;
    sqlite3_stmt* st_;
};

// Shown as it stands where a window does not put its own text in its place.
QString keyViolationMessage() { return QStringLiteral("لا يمكن التسجيل : هذا المفتاح موجود من قبل"); }

}  // namespace

struct Cursor::Impl {
    // Tells the details when the scope it guards moved this cursor to another row.
    struct MoveGuard {
        Impl& d;
        qint64 before;
        explicit MoveGuard(Impl& impl) : d(impl), before(impl.currentRowid()) {}
        ~MoveGuard() { d.movedFrom(before); }
    };

    Cursor* self = nullptr;
    Store* store = nullptr;
    const TableInfo* t = nullptr;

    std::vector<int> order;  // fields of the current order; rowid breaks ties
    std::vector<Clause> filter;
    bool hasFilter = false;

    Cursor* master = nullptr;
    int masterField = -1;  // in the master's table
    int detailField = -1;
    std::vector<Cursor*> details;

    // The rows as last read. `loaded` false: read again and go to the first row.
    bool loaded = false;
    bool masterMoved = false;  // the master went to another row since the last read
    quint64 seenWrites = 0;
    quint64 seenEpoch = 0;
    QVariant seenMasterKey;
    std::vector<Row> rows;
    // Every row this cursor has read, by rowid, as of (knownWrites, knownEpoch):
    // a new filter or master row asks the database only which rows and in what
    // order, and takes the values of the rows it knows already (a keystroke in
    // a search box re-reads the register). Rows written since are forgotten by
    // the table's write log; a move of the epoch (touch(), rollback) forgets all.
    std::unordered_map<qint64, std::shared_ptr<const Values>> known;
    quint64 knownWrites = 0;
    quint64 knownEpoch = 0;
    int pos = -1;
    bool eof = true;
    bool bof = true;

    State state = State::Browse;
    std::vector<QVariant> pending;
    std::vector<bool> changed;
    qint64 editRowid = 0;

    Store::Impl& s() const { return *store->d; }
    size_t tableIndex() const { return size_t(t->schemaIndex); }
    const Store::Impl::WriteLog& log() const { return s().writeLogs[tableIndex()]; }
    quint64 writes() const { return log().last; }
    quint64 epoch() const { return s().epoch(store->generation()); }
    const FieldInfo& field(int i) const { return t->fields[size_t(i)]; }

    // --- ordering ---------------------------------------------------------

    int compareKeys(const std::vector<QVariant>& a, const std::vector<QVariant>& b, size_t n) const {
        for (size_t i = 0; i < n; ++i) {
            const size_t f = size_t(order[i]);
            if (const int c = compareStored(t->fields[f], a[f], b[f])) return c;
        }
        return 0;
    }
    bool rowLess(const Row& a, const Row& b) const {
        if (const int c = compareKeys(a.values(), b.values(), order.size())) return c < 0;
        return a.rowid < b.rowid;
    }
    // Compares a row's first keys.size() order fields with the given stored values.
    int compareWithKey(const Row& r, const std::vector<QVariant>& keys) const {
        for (size_t i = 0; i < keys.size(); ++i) {
            const FieldInfo& f = t->fields[size_t(order[i])];
            if (const int c = compareStored(f, r.values()[size_t(order[i])], keys[i])) return c;
        }
        return 0;
    }
    size_t lowerBound(const std::vector<QVariant>& keys) const {
        return size_t(std::lower_bound(rows.begin(), rows.end(), keys,
                                       [this](const Row& r, const std::vector<QVariant>& k) {
                                           return compareWithKey(r, k) < 0;
                                       }) -
                      rows.begin());
    }

    // --- master link ------------------------------------------------------

    // The master's current value of the link field in the detail field's stored
    // form; no value (no master row, or nothing comparable) empties the detail.
    QVariant masterKey() const {
        const QVariant pub = toPublic(master->d->field(masterField), master->d->currentStored(masterField));
        try {
            return toStored(field(detailField), pub);
        } catch (const StoreError&) {
            return {};
        }
    }
    bool sameMasterKey(const QVariant& a, const QVariant& b) const {
        if (a.isValid() != b.isValid()) return false;
        return compareStored(field(detailField), a, b) == 0;
    }

    // --- reading ------------------------------------------------------------

    void sync() {
        QVariant key;
        if (master) key = masterKey();
        const bool sameKey = !master || (!masterMoved && sameMasterKey(key, seenMasterKey));
        if (loaded && sameKey && seenWrites == writes() && seenEpoch == epoch()) return;
        const bool keep = loaded && sameKey;
        masterMoved = false;
        seenMasterKey = key;
        reload(keep);
    }

    qint64 currentRowid() const { return pos >= 0 ? rows[size_t(pos)].rowid : -1; }

    // Details are read lazily, so a master that moves away and back before its
    // detail is looked at must still tell it: the detail then starts at its first row.
    void movedFrom(qint64 before) {
        if (currentRowid() == before) return;
        for (Cursor* detail : details) detail->d->masterMoved = true;
    }

    void reload(bool keep) {
        const qint64 before = currentRowid();
        reloadRows(keep);
        movedFrom(before);
    }

    void reloadRows(bool keep) {
        std::optional<Row> current;
        if (keep && pos >= 0 && size_t(pos) < rows.size()) current = rows[size_t(pos)];
        const bool wasEof = eof, wasBof = bof;
        if (!(keep && seenEpoch == epoch() && patch())) read();
        if (rows.empty()) {
            pos = -1;
            eof = bof = true;
        } else if (!current) {
            pos = 0;
            eof = bof = false;
        } else {
            placeAt(*current, wasEof, wasBof);
        }
    }

    // Terms as SQL conditions with their bound values (see setFilter).
    std::vector<Clause> clauses(const QList<FilterTerm>& terms) const {
        std::vector<Clause> out;
        for (const FilterTerm& term : terms) {
            const FieldInfo& f = field(t->requireField(term.field));
            const QString col = quoteId(f.column);
            if (term.op == FilterTerm::Op::Equals) {
                const QVariant v = toStored(f, term.value);
                if (v.isValid())
                    out.push_back({col + QLatin1String(" = ?"), {toSql(f, v)}});
                else
                    out.push_back({col + QLatin1String(" IS NULL"), {}});
                continue;
            }
            if (term.op == FilterTerm::Op::Below) {
                // Grades and averages only: a bound on a money or integer field would
                // be rounded to the field's own precision first.
                if (f.type != FieldType::Float)
                    fail(StoreError::Kind::Usage,
                         QStringLiteral("A bound selects on floating numbers only: %1").arg(f.name));
                // NULL < bound is never true: an empty field passes no comparison.
                out.push_back({col + QLatin1String(" < ?"), {term.value.toDouble()}});
                continue;
            }
            if (f.type == FieldType::Decimal)
                fail(StoreError::Kind::Usage,
                     QStringLiteral("A prefix cannot select on the amount %1").arg(f.name));
            if (term.op == FilterTerm::Op::FoldedPrefix) {
                const QString folded = foldForSearch(term.value.toString());
                if (folded.isEmpty()) continue;  // every text begins with nothing
                out.push_back(
                    {QStringLiteral("%1(%2, ?)").arg(QLatin1String(kFoldedPrefixFunction), col), {folded}});
                continue;
            }
            const QString prefix = term.value.toString();
            if (prefix.isEmpty()) continue;  // every text begins with nothing
            // SQLite's upper() folds ASCII letters only: Latin without regard to case,
            // Arabic exactly; and no character of the value is a wildcard.
            out.push_back(
                {QStringLiteral("upper(substr(%1, 1, length(?))) = upper(?)").arg(col), {prefix, prefix}});
        }
        return out;
    }

    // The WHERE part of a read: the master link, the filter and `extra`.
    bool where(const std::vector<Clause>& extra, QString& sql, QVariantList& binds) const {
        QStringList parts;
        if (master) {
            if (!seenMasterKey.isValid()) return false;
            parts << quoteId(field(detailField).column) + QLatin1String(" = ?");
            binds << toSql(field(detailField), seenMasterKey);
        }
        for (const std::vector<Clause>* list : {&filter, &extra}) {
            for (const Clause& c : *list) {
                parts << c.sql;
                binds << c.binds;
            }
        }
        if (!parts.isEmpty()) sql += QLatin1String(" WHERE ") + parts.join(QLatin1String(" AND "));
        return true;
    }

    // Rows of the table that pass the master link, the filter and `extra`.
    // `ordered`: in the cursor's order as the database sees it, which is ours
    // but for rare texts (the database compares UTF-8 bytes, we UTF-16 units).
    std::vector<Row> fetch(const QString& extra, const QVariantList& extraBinds, bool ordered = false) const {
        std::vector<Row> out;
        QString sql = QStringLiteral("SELECT %1 FROM %2").arg(t->selectList, quoteId(t->sql));
        QVariantList binds;
        std::vector<Clause> more;
        if (!extra.isEmpty()) more.push_back({extra, extraBinds});
        if (!where(more, sql, binds)) return out;
        if (ordered) {
            QStringList by;
            for (int f : order) by << quoteId(t->fields[size_t(f)].column);
            by << QStringLiteral("rowid");
            sql += QLatin1String(" ORDER BY ") + by.join(QLatin1String(", "));
        }
        Read q(s().statement(sql), sql, binds);
        const size_t n = t->fields.size();
        while (q.next()) {
            Values values(n);
            for (size_t i = 0; i < n; ++i) {
                const QVariant v = q.value(int(i) + 1);
                if (v.isValid()) values[i] = fromSql(t->fields[i], v);
            }
            out.push_back({q.integer(0), std::make_shared<const Values>(std::move(values))});
        }
        return out;
    }

    // Drops the known rows that were written since they were read.
    void refreshKnown() {
        if (knownEpoch != epoch()) {
            known.clear();
        } else if (knownWrites != writes()) {
            const auto& lg = log();
            if (knownWrites < lg.completeAfter) {
                known.clear();
            } else {
                const auto from = std::upper_bound(lg.entries.begin(), lg.entries.end(), knownWrites,
                                                   [](quint64 g, const auto& e) { return g < e.first; });
                for (auto it = from; it != lg.entries.end(); ++it) known.erase(it->second);
            }
        }
        knownEpoch = epoch();
        knownWrites = writes();
    }

    static constexpr size_t kKnownChunk = 64;

    void remember(const std::vector<Row>& read) {
        for (const Row& r : read) known.insert_or_assign(r.rowid, r.data);
    }

    void read() {
        loaded = true;
        seenWrites = writes();
        seenEpoch = epoch();
        refreshKnown();
        if (known.empty() || !readKnown()) {
            rows = fetch({}, {}, true);
            remember(rows);
        }
        sortRows();
    }

    // The rows as the database orders them, their values from `known` and only
    // the rows not known read whole. False, having read nothing into `rows`, when
    // most rows are unknown: one whole read is cheaper then.
    bool readKnown() {
        QString sql = QStringLiteral("SELECT rowid FROM %1").arg(quoteId(t->sql));
        QVariantList binds;
        std::vector<qint64> ids;
        if (where({}, sql, binds)) {
            QStringList by;
            for (int f : order) by << quoteId(t->fields[size_t(f)].column);
            by << QStringLiteral("rowid");
            sql += QLatin1String(" ORDER BY ") + by.join(QLatin1String(", "));
            Read q(s().statement(sql), sql, binds);
            while (q.next()) ids.push_back(q.integer(0));
        }
        std::vector<qint64> missing;
        for (qint64 id : ids)
            if (!known.count(id)) missing.push_back(id);
        if (missing.size() > kKnownChunk && missing.size() * 2 > ids.size()) return false;
        // In chunks of one size (the last padded with a repeated rowid), so that
        // the store prepares one statement for them all.
        const QString chunkSql =
            QStringLiteral("rowid IN (?%1)").arg(QStringLiteral(",?").repeated(kKnownChunk - 1));
        for (size_t at = 0; at < missing.size(); at += kKnownChunk) {
            QVariantList chunk;
            for (size_t i = 0; i < kKnownChunk; ++i) chunk << missing[std::min(at + i, missing.size() - 1)];
            remember(fetch(chunkSql, chunk));
        }
        rows.clear();
        rows.reserve(ids.size());
        for (qint64 id : ids) {
            const auto it = known.find(id);
            if (it != known.end()) rows.push_back({id, it->second});
        }
        return true;
    }

    // Rows read in order only need checking, which is far cheaper than sorting.
    void sortRows() {
        const auto less = [this](const Row& a, const Row& b) { return rowLess(a, b); };
        if (!std::is_sorted(rows.begin(), rows.end(), less)) std::sort(rows.begin(), rows.end(), less);
    }

    // Brings the rows up to date from the table's write log: the rows written
    // since the last read are dropped and read again. False when the log no
    // longer reaches back that far, or a full read is cheaper.
    bool patch() {
        const auto& lg = log();
        if (seenWrites < lg.completeAfter) return false;
        const auto from = std::upper_bound(lg.entries.begin(), lg.entries.end(), seenWrites,
                                           [](quint64 g, const auto& e) { return g < e.first; });
        if (lg.entries.end() - from > 200) return false;
        std::vector<qint64> written;
        for (auto it = from; it != lg.entries.end(); ++it) written.push_back(it->second);
        std::sort(written.begin(), written.end());
        written.erase(std::unique(written.begin(), written.end()), written.end());
        std::erase_if(
            rows, [&](const Row& r) { return std::binary_search(written.begin(), written.end(), r.rowid); });
        QStringList marks;
        QVariantList binds;
        for (qint64 id : written) {
            marks << QStringLiteral("?");
            binds << id;
        }
        refreshKnown();
        std::vector<Row> fresh =
            fetch(QStringLiteral("rowid IN (%1)").arg(marks.join(QLatin1Char(','))), binds);
        remember(fresh);
        for (Row& r : fresh) {
            const auto at = std::upper_bound(rows.begin(), rows.end(), r,
                                             [this](const Row& a, const Row& b) { return rowLess(a, b); });
            rows.insert(at, std::move(r));
        }
        seenWrites = writes();
        return true;
    }

    // Positions on `row` by identity, or, when it is gone or filtered out, on the
    // row that followed it (past the end: the last row, at eof).
    void placeAt(const Row& row, bool keepEof, bool keepBof) {
        if (rows.empty()) return;
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].rowid == row.rowid) {
                pos = int(i);
                eof = keepEof;
                bof = keepBof;
                return;
            }
        }
        const auto it = std::lower_bound(rows.begin(), rows.end(), row,
                                         [this](const Row& a, const Row& b) { return rowLess(a, b); });
        bof = false;
        if (it == rows.end()) {
            pos = int(rows.size()) - 1;
            eof = true;
        } else {
            pos = int(it - rows.begin());
            eof = false;
        }
    }

    // A new order: the same rows, and the same current row.
    void resort() {
        if (!loaded || rows.empty()) return;
        const Row current = rows[size_t(pos)];
        sortRows();
        placeAt(current, eof, bof);
    }

    QVariant currentStored(int i) {
        if (state != State::Browse) return pending[size_t(i)];
        sync();
        if (pos < 0) return {};
        return rows[size_t(pos)].values()[size_t(i)];
    }

    // --- writing ------------------------------------------------------------

    // Moving, re-ordering or re-linking while inserting or editing first writes
    // the pending row, as the cursors the windows were designed for did.
    void browseMode() {
        if (state != State::Browse) self->post();
    }

    void markWritten(qint64 rowid) {
        store->touch();
        s().logWrite(tableIndex(), store->generation(), rowid);
    }

    // The unique index cannot see two rows with no key value as equal, so look first.
    void checkKey(std::optional<qint64> except) {
        if (t->primaryKey.empty()) return;
        QStringList where;
        QVariantList binds;
        for (int k : t->primaryKey) {
            where << quoteId(field(k).column) + QLatin1String(" IS ?");
            binds << toSql(field(k), pending[size_t(k)]);
        }
        if (except) {
            where << QStringLiteral("rowid <> ?");
            binds << *except;
        }
        const QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1")
                                .arg(quoteId(t->sql), where.join(QLatin1String(" AND ")));
        QSqlQuery q = prepared(*store, sql, binds);
        if (!q.exec()) fail(StoreError::Kind::Io, QStringLiteral("%1: %2").arg(sql, q.lastError().text()));
        if (q.next()) fail(StoreError::Kind::KeyViolation, keyViolationMessage());
    }

    void execWrite(QSqlQuery& q) {
        if (q.exec()) return;
        if (isConstraintError(q.lastError())) fail(StoreError::Kind::KeyViolation, keyViolationMessage());
        fail(StoreError::Kind::Io, q.lastError().text());
    }

    qint64 insertPending() {
        checkKey(std::nullopt);
        QStringList cols, marks;
        QVariantList binds;
        for (size_t i = 0; i < t->fields.size(); ++i) {
            cols << quoteId(t->fields[i].column);
            marks << QStringLiteral("?");
            binds << toSql(t->fields[i], pending[i]);
        }
        const QString sql =
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(quoteId(t->sql), cols.join(QLatin1String(", ")), marks.join(QLatin1String(", ")));
        QSqlQuery q = prepared(*store, sql, binds);
        execWrite(q);
        return q.lastInsertId().toLongLong();
    }

    // Writes only the fields set since edit(), so that changes made meanwhile to
    // other fields of the same row through another cursor survive.
    bool updatePending() {
        QStringList sets;
        QVariantList binds;
        bool keyChanged = false;
        for (size_t i = 0; i < t->fields.size(); ++i) {
            if (!changed[i]) continue;
            sets << quoteId(t->fields[i].column) + QLatin1String(" = ?");
            binds << toSql(t->fields[i], pending[i]);
            keyChanged = keyChanged ||
                         std::find(t->primaryKey.begin(), t->primaryKey.end(), int(i)) != t->primaryKey.end();
        }
        if (sets.isEmpty()) return false;
        if (keyChanged) checkKey(editRowid);
        binds << editRowid;
        const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                                .arg(quoteId(t->sql), sets.join(QLatin1String(", ")));
        QSqlQuery q = prepared(*store, sql, binds);
        execWrite(q);
        if (q.numRowsAffected() == 0)
            fail(StoreError::Kind::Usage,
                 QStringLiteral("The row being edited in %1 no longer exists").arg(t->sql));
        return true;
    }

    void requireState(bool editing, const char* what) const {
        if ((state != State::Browse) != editing)
            fail(StoreError::Kind::Usage, QStringLiteral("%1 on %2: %3")
                                              .arg(QLatin1String(what), t->sql,
                                                   editing ? QStringLiteral("not inserting or editing")
                                                           : QStringLiteral("inserting or editing")));
    }

    void unlinkMaster() {
        if (!master) return;
        auto& ds = master->d->details;
        ds.erase(std::remove(ds.begin(), ds.end(), self), ds.end());
        master = nullptr;
    }
};

Cursor::Cursor(Store& store, const QString& table) : d(std::make_unique<Impl>()) {
    d->self = this;
    d->store = &store;
    d->t = &store.d->info(table);
    d->order = d->t->primaryKey;
}

Cursor::~Cursor() {
    d->unlinkMaster();
    for (Cursor* detail : d->details) {
        detail->d->master = nullptr;
        detail->d->loaded = false;
    }
}

Store& Cursor::store() const { return *d->store; }

const TableDef& Cursor::def() const { return d->s().schema[d->t->schemaIndex]; }

void Cursor::setIndex(const QString& indexName) {
    d->browseMode();
    if (indexName.isEmpty()) {
        d->order = d->t->primaryKey;
    } else {
        const auto it = d->t->indexes.constFind(indexName.toLower());
        if (it == d->t->indexes.cend())
            fail(StoreError::Kind::Usage,
                 QStringLiteral("Unknown index %1 of table %2").arg(indexName, d->t->sql));
        d->order = *it;
    }
    d->resort();
}

void Cursor::setOrderFields(const QStringList& fields) {
    d->browseMode();
    std::vector<int> order;
    // Windows name several fields in one text too: "Date_operation;Code_mouv".
    for (const QString& entry : fields)
        for (const QString& f : entry.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            order.push_back(d->t->requireField(f.trimmed()));
    d->order = order.empty() ? d->t->primaryKey : order;
    d->resort();
}

void Cursor::setFilter(const QList<FilterTerm>& terms) {
    d->browseMode();
    d->filter = d->clauses(terms);
    d->hasFilter = !terms.isEmpty();
    d->loaded = false;
}

void Cursor::clearFilter() { setFilter({}); }

bool Cursor::filtered() const { return d->hasFilter; }

void Cursor::setMasterLink(Cursor* master, const QString& masterField, const QString& detailIndex) {
    d->browseMode();
    if (!master) {
        d->unlinkMaster();
        d->loaded = false;
        return;
    }
    for (Cursor* m = master; m; m = m->d->master)
        if (m == this) fail(StoreError::Kind::Usage, QStringLiteral("A cursor cannot be its own master"));
    const int mf = master->d->t->requireField(masterField);
    int df = -1;
    const auto it = d->t->indexes.constFind(detailIndex.toLower());
    if (it != d->t->indexes.cend() && !it->empty())
        df = it->front();
    else if (detailIndex.isEmpty() && !d->t->primaryKey.empty())
        df = d->t->primaryKey.front();
    else
        df = d->t->field(detailIndex);
    if (df < 0)
        fail(StoreError::Kind::Usage,
             QStringLiteral("Unknown index %1 of table %2").arg(detailIndex, d->t->sql));
    d->unlinkMaster();
    d->master = master;
    d->masterField = mf;
    d->detailField = df;
    master->d->details.push_back(this);
    d->loaded = false;
}

void Cursor::first() {
    Impl::MoveGuard guard(*d);
    d->browseMode();
    d->sync();
    d->pos = d->rows.empty() ? -1 : 0;
    d->eof = d->bof = d->rows.empty();
}

void Cursor::next() {
    Impl::MoveGuard guard(*d);
    d->browseMode();
    d->sync();
    if (d->rows.empty()) return;
    if (size_t(d->pos) + 1 < d->rows.size()) {
        ++d->pos;
        d->eof = d->bof = false;
    } else {
        d->eof = true;
    }
}

void Cursor::prior() {
    Impl::MoveGuard guard(*d);
    d->browseMode();
    d->sync();
    if (d->rows.empty()) return;
    if (d->pos > 0) {
        --d->pos;
        d->eof = d->bof = false;
    } else {
        d->bof = true;
    }
}

void Cursor::last() {
    Impl::MoveGuard guard(*d);
    d->browseMode();
    d->sync();
    d->pos = int(d->rows.size()) - 1;
    d->eof = d->bof = d->rows.empty();
}

bool Cursor::eof() const {
    d->sync();
    return d->eof;
}

bool Cursor::bof() const {
    d->sync();
    return d->bof;
}

bool Cursor::isEmpty() const {
    d->sync();
    return d->rows.empty();
}

int Cursor::recordCount() const {
    d->sync();
    return int(d->rows.size());
}

int Cursor::countWhere(const QList<FilterTerm>& extra) const {
    d->sync();
    if (extra.isEmpty()) return int(d->rows.size());
    // Equalities are counted over the rows the cursor holds (they are the
    // table's rows under its filter, as of now): the same answer as the
    // database's, since a stored value equals a bound one exactly when they
    // compare equal, and no value matches only no value.
    if (std::all_of(extra.begin(), extra.end(),
                    [](const FilterTerm& term) { return term.op == FilterTerm::Op::Equals; })) {
        std::vector<std::pair<size_t, QVariant>> wanted;
        for (const FilterTerm& term : extra) {
            const size_t i = size_t(d->t->requireField(term.field));
            wanted.emplace_back(i, toStored(d->t->fields[i], term.value));
        }
        return int(std::count_if(d->rows.begin(), d->rows.end(), [&](const Row& r) {
            return std::all_of(wanted.begin(), wanted.end(), [&](const auto& w) {
                return compareStored(d->t->fields[w.first], r.values()[w.first], w.second) == 0;
            });
        }));
    }
    QString sql = QStringLiteral("SELECT count(*) FROM %1").arg(quoteId(d->t->sql));
    QVariantList binds;
    if (!d->where(d->clauses(extra), sql, binds)) return 0;
    Read q(d->s().statement(sql), sql, binds);
    if (!q.next()) fail(StoreError::Kind::Io, QStringLiteral("%1: no count").arg(sql));
    return int(q.integer(0));
}

int Cursor::recordNumber() const {
    d->sync();
    return d->pos;
}

qint64 Cursor::rowId() const {
    d->sync();
    return d->currentRowid();
}

void Cursor::moveTo(int recordNumber) {
    Impl::MoveGuard guard(*d);
    d->browseMode();
    d->sync();
    if (d->rows.empty()) return;
    d->pos = std::clamp(recordNumber, 0, int(d->rows.size()) - 1);
    d->eof = d->bof = false;
}

bool Cursor::findKey(const QVariantList& values) {
    Impl::MoveGuard guard(*d);
    d->browseMode();
    if (values.isEmpty() || size_t(values.size()) > d->order.size())
        fail(StoreError::Kind::Usage, QStringLiteral("findKey on %1: %2 values for a key of %3 fields")
                                          .arg(d->t->sql)
                                          .arg(values.size())
                                          .arg(d->order.size()));
    std::vector<QVariant> keys;
    try {
        for (int i = 0; i < values.size(); ++i)
            keys.push_back(toStored(d->field(d->order[size_t(i)]), values[i]));
    } catch (const StoreError&) {
        return false;  // a value the key field cannot hold matches no row
    }
    d->sync();
    const size_t i = d->lowerBound(keys);
    if (i >= d->rows.size() || d->compareWithKey(d->rows[i], keys) != 0) return false;
    d->pos = int(i);
    d->eof = d->bof = false;
    return true;
}

void Cursor::findNearest(const QVariantList& values) {
    Impl::MoveGuard guard(*d);
    d->browseMode();
    if (size_t(values.size()) > d->order.size())
        fail(StoreError::Kind::Usage,
             QStringLiteral("findNearest on %1: more values than key fields").arg(d->t->sql));
    std::vector<QVariant> keys;
    for (int i = 0; i < values.size(); ++i)
        keys.push_back(toStored(d->field(d->order[size_t(i)]), values[i]));
    d->sync();
    if (d->rows.empty()) return;
    d->pos = int(std::min(d->lowerBound(keys), d->rows.size() - 1));
    d->eof = d->bof = false;
}

QVariant Cursor::value(const QString& field) const {
    const int i = d->t->requireField(field);
    return toPublic(d->field(i), d->currentStored(i));
}

QString Cursor::text(const QString& field) const {
    const int i = d->t->requireField(field);
    const QVariant v = d->currentStored(i);
    if (!v.isValid()) return {};
    switch (d->field(i).type) {
        case FieldType::Text:
            return v.toString();
        case FieldType::Integer:
            return QString::number(v.toLongLong());
        case FieldType::Decimal:
            return Decimal::fromRaw(v.toLongLong()).toPlainString();
        case FieldType::Float:
            return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
        case FieldType::Date:
            return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    }
    return {};
}

qint64 Cursor::integer(const QString& field) const {
    const int i = d->t->requireField(field);
    const QVariant v = d->currentStored(i);
    if (!v.isValid()) return 0;
    switch (d->field(i).type) {
        case FieldType::Integer:
            return v.toLongLong();
        case FieldType::Decimal: {
            const qint64 raw = v.toLongLong();
            const qint64 half = Decimal::kScale / 2;
            return raw >= 0 ? (raw + half) / Decimal::kScale : -((-raw + half) / Decimal::kScale);
        }
        case FieldType::Float:
            return std::llround(v.toDouble());
        case FieldType::Text:
            return v.toString().trimmed().toLongLong();
        case FieldType::Date:
            return 0;
    }
    return 0;
}

Decimal Cursor::decimal(const QString& field) const {
    const int i = d->t->requireField(field);
    const QVariant v = d->currentStored(i);
    if (!v.isValid()) return {};
    switch (d->field(i).type) {
        case FieldType::Decimal:
            return Decimal::fromRaw(v.toLongLong());
        case FieldType::Integer:
            return Decimal::fromInt(v.toLongLong());
        case FieldType::Float:
            return Decimal::fromDouble(v.toDouble());
        case FieldType::Text:
            return Decimal::parse(v.toString()).value_or(Decimal());
        case FieldType::Date:
            return {};
    }
    return {};
}

double Cursor::real(const QString& field) const {
    const int i = d->t->requireField(field);
    const QVariant v = d->currentStored(i);
    if (!v.isValid()) return 0;
    switch (d->field(i).type) {
        case FieldType::Float:
            return v.toDouble();
        case FieldType::Decimal:
            return Decimal::fromRaw(v.toLongLong()).toDouble();
        case FieldType::Integer:
            return double(v.toLongLong());
        case FieldType::Text:
            return v.toString().trimmed().toDouble();
        case FieldType::Date:
            return 0;
    }
    return 0;
}

QDate Cursor::date(const QString& field) const {
    const int i = d->t->requireField(field);
    const QVariant v = d->currentStored(i);
    if (!v.isValid()) return {};
    if (d->field(i).type == FieldType::Date) return v.toDate();
    if (d->field(i).type == FieldType::Text) {
        try {
            return toStored({field, field, FieldType::Date, 0}, v).toDate();
        } catch (const StoreError&) {
            return {};
        }
    }
    return {};
}

bool Cursor::isNull(const QString& field) const {
    return !d->currentStored(d->t->requireField(field)).isValid();
}

Cursor::State Cursor::state() const { return d->state; }

void Cursor::insert() {
    d->browseMode();
    d->sync();
    d->pending.assign(d->t->fields.size(), QVariant());
    d->changed.assign(d->t->fields.size(), false);
    // A new detail row belongs to the master's current row, as it did on the old cursors.
    if (d->master && d->seenMasterKey.isValid()) d->pending[size_t(d->detailField)] = d->seenMasterKey;
    d->state = State::Insert;
}

void Cursor::edit() {
    if (d->state != State::Browse) return;
    d->sync();
    if (d->pos < 0)
        fail(StoreError::Kind::Usage, QStringLiteral("edit on %1: no current row").arg(d->t->sql));
    const Row& r = d->rows[size_t(d->pos)];
    d->pending = r.values();
    d->changed.assign(d->t->fields.size(), false);
    d->editRowid = r.rowid;
    d->state = State::Edit;
}

void Cursor::setValue(const QString& field, const QVariant& value) {
    d->requireState(true, "setValue");
    const int i = d->t->requireField(field);
    d->pending[size_t(i)] = toStored(d->field(i), value);
    d->changed[size_t(i)] = true;
}

void Cursor::setNull(const QString& field) {
    d->requireState(true, "setNull");
    const int i = d->t->requireField(field);
    d->pending[size_t(i)] = QVariant();
    d->changed[size_t(i)] = true;
}

void Cursor::post() {
    Impl::MoveGuard guard(*d);
    if (d->state == State::Browse) return;
    Row posted;
    posted.data = std::make_shared<const Values>(d->pending);
    if (d->state == State::Insert) {
        posted.rowid = d->insertPending();
    } else {
        posted.rowid = d->editRowid;
        if (!d->updatePending()) {
            cancel();
            return;
        }
    }
    d->state = State::Browse;
    d->pending.clear();
    d->changed.clear();
    d->markWritten(posted.rowid);
    d->sync();
    d->placeAt(posted, false, false);
}

void Cursor::cancel() {
    d->state = State::Browse;
    d->pending.clear();
    d->changed.clear();
}

void Cursor::remove() {
    if (d->state == State::Insert) {
        cancel();
        return;
    }
    cancel();
    Impl::MoveGuard guard(*d);
    d->sync();
    if (d->pos < 0)
        fail(StoreError::Kind::Usage, QStringLiteral("remove on %1: no current row").arg(d->t->sql));
    const qint64 rowid = d->rows[size_t(d->pos)].rowid;
    QSqlQuery q = prepared(*d->store,
                           QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoteId(d->t->sql)), {rowid});
    d->execWrite(q);
    d->markWritten(rowid);
    d->sync();  // the row is gone: the cursor lands on the one that followed it
}

}  // namespace store

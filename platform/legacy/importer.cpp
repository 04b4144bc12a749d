/*
 * Turns old Paradox tables into rows for the store, in two steps that share only a Plan. prepare
 * goes through the mapping, and prepareTable reads each file through two callbacks: the first
 * matches old fields to ours, the second converts a row and puts it among the rows taken or the
 * refusals. The Plan keeps its summaries and its rows at the same indices, and write relies on
 * that to pair them. write accepts only a plan that canStart approves, then empties and refills
 * table after table in a single transaction.
 */
#include "legacy/importer.h"

#include <sqlite3.h>

#include <QSet>
#include <QSqlDriver>
#include <cmath>
#include <cstdio>

#include "core/decimal.h"
#include "core/format.h"
#include "legacy/paradox.h"

namespace legacy {

namespace {

using core::Decimal;
using store::FieldType;
using Type = ParadoxField::Type;

const QString kMissing = QStringLiteral("غير موجود في المجلد");
const QString kNoKeyField = QStringLiteral("الجدول لا يحتوي على الحقل ");

// Books of a primary school hold no day outside these years; a date beyond
// them is a damaged value, not a day someone typed.
constexpr int kFirstYear = 1900;
constexpr int kLastYear = 2100;
// A double holds every whole number up to 2^53 exactly.
constexpr double kWholeLimit = 9007199254740992.0;

// Thrown for one value and caught for its row in prepareTable, so reading goes on with the next
// row. A ParadoxError, by contrast, ends the whole table.
struct Bad {
    Refusal why;
};

// Serves both the refusals shown and the key comparison. Fifteen significant digits make 12.0 read
// "12" and hide the noise of binary fractions; two doubles that differ only beyond them count as
// the same key.
QString asText(const QVariant& v) {
    if (!v.isValid()) return {};
    if (v.typeId() == QMetaType::QDate) return v.toDate().isValid() ? core::shortDate(v.toDate()) : QString();
    if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

// The day comes before the month wherever the year is last, so "03/04/2005" is 3 April. Each
// format must match the whole text; an invalid date comes back when none does, and convert refuses
// it.
QDate dateFromText(const QString& t) {
    for (const char* f : {"dd/MM/yyyy", "d/M/yyyy", "yyyy-MM-dd", "yyyy/MM/dd", "dd-MM-yyyy", "dd.MM.yyyy"}) {
        const QDate d = QDate::fromString(t, QString::fromLatin1(f));
        if (d.isValid()) return d;
    }
    return {};
}

// An old value turned into the value of our field; throws Bad.
QVariant convert(const QVariant& v, const store::FieldDef& f) {
    if (!v.isValid()) return {};
    const int type = v.typeId();
    // The common case of grades and averages, hundreds of thousands of them: as they are.
    if (type == QMetaType::Double && f.type == FieldType::Float) {
        // NaN and the infinities are stopped here because the Float case further down does not get
        // to see a double.
        if (!std::isfinite(*static_cast<const double*>(v.constData()))) throw Bad{Refusal::OutOfRange};
        return v;
    }
    const bool isText = type == QMetaType::QString;
    // A number or a date kept as text: what it reads without its blanks.
    const QString text = isText && f.type != FieldType::Text ? v.toString().trimmed() : QString();
    // Blanks alone in a number or date field mean no value and do not refuse the row.
    if (isText && text.isEmpty() && f.type != FieldType::Text) return {};
    switch (f.type) {
        case FieldType::Text: {
            // A text that is too long is cut, not refused. Keys are compared after the cut, so two
            // that differ only beyond the width collide and the later row is refused as repeated.
            if (isText) return v.toString().size() <= f.width ? v : QVariant(v.toString().left(f.width));
            const QString s = asText(v);
            if (s.isEmpty()) return {};
            return s.left(f.width);
        }
        case FieldType::Date: {
            // Stays invalid for other types too, such as the plain number the reader gives for a
            // day count that names no day; the test below then refuses it.
            QDate d;
            if (type == QMetaType::QDate)
                d = *static_cast<const QDate*>(v.constData());
            else if (isText)
                d = dateFromText(text);
            if (!d.isValid() || d.year() < kFirstYear || d.year() > kLastYear)
                throw Bad{Refusal::UnreadableDate};
            return d;
        }
        case FieldType::Integer: {
            if (type == QMetaType::LongLong) return v;
            double x = 0;
            if (isText) {
                bool ok = false;
                x = text.toDouble(&ok);
                if (!ok) throw Bad{Refusal::UnreadableNumber};
            } else if (type == QMetaType::Double) {
                x = *static_cast<const double*>(v.constData());
            } else {
                throw Bad{Refusal::UnreadableNumber};
            }
            // "12.0" passes as 12, while 12.5 is refused. The limit itself is excluded because
            // 2^53 + 1 rounds to the same double. The test must precede the cast, which is
            // undefined for a double that qint64 cannot hold.
            if (!std::isfinite(x) || std::abs(x) >= kWholeLimit || x != std::floor(x))
                throw Bad{Refusal::OutOfRange};
            return qint64(x);
        }
        case FieldType::Decimal: {
            if (isText) {
                const auto d = Decimal::parse(text);
                if (!d) throw Bad{Refusal::UnreadableNumber};
                return QVariant::fromValue(*d);
            }
            if (type != QMetaType::Double && type != QMetaType::LongLong)
                throw Bad{Refusal::UnreadableNumber};
            const double x = v.toDouble();
            if (!std::isfinite(x)) throw Bad{Refusal::OutOfRange};
            try {
                return QVariant::fromValue(Decimal::fromDouble(x));
            } catch (const core::DecimalOverflow&) {
                // Made a refusal so that it costs one row; prepareTable's outer handler catches
                // only ParadoxError, and an overflow passing it would end the whole preparation.
                throw Bad{Refusal::OutOfRange};
            }
        }
        case FieldType::Float: {
            double x = 0;
            if (isText) {
                bool ok = false;
                x = text.toDouble(&ok);
                if (!ok) throw Bad{Refusal::UnreadableNumber};
            } else if (type == QMetaType::LongLong) {
                x = double(*static_cast<const qint64*>(v.constData()));
            } else {
                throw Bad{Refusal::UnreadableNumber};
            }
            if (!std::isfinite(x)) throw Bad{Refusal::OutOfRange};
            return x;
        }
    }
    return {};
}

// The result points into `schema`, so it is valid only while that list lives unchanged.
const store::TableDef* findTable(const store::Schema& schema, const QString& name) {
    const QString want = store::Store::sqlName(name);
    for (const store::TableDef& t : schema)
        if (store::Store::sqlName(t.name).compare(want, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

int fieldIndex(const store::TableDef& t, const QString& name) {
    for (int i = 0; i < t.fields.size(); ++i)
        if (t.fields[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// Reads one table and checks its rows; fills the summary and the rows taken.
void prepareTable(const QString& folder, const TableMap& map, const store::TableDef& ours,
                  TableSummary& summary, std::vector<QVariantList>& taken) {
    const QString path = findFileNoCase(folder, map.file);
    if (path.isEmpty()) {
        summary.fault = kMissing;
        return;
    }
    // Where each field of ours comes from in the old table, known once its fields are.
    std::vector<int> source(size_t(ours.fields.size()), -1);
    std::vector<int> key;
    // Holds the keys of rows taken only: a row refused for a bad value does not block a later row
    // with the same key.
    QSet<QString> seen;
    int r = 0;
    // Runs once, before the first row, and fills `source` and `key`, which onRow depends on.
    auto onFields = [&](const QList<ParadoxField>& fields) {
        auto oldField = [&fields](const QString& name) {
            for (int i = 0; i < fields.size(); ++i)
                if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
            return -1;
        };
        for (int i = 0; i < ours.fields.size(); ++i) {
            QString oldName = ours.fields[i].name;
            for (const auto& [from, to] : map.renamed)
                if (to.compare(oldName, Qt::CaseInsensitive) == 0) oldName = from;
            const int from = oldField(oldName);
            // A field of a kind no table of ours was kept in (a memo, a picture)
            // is as good as absent, and said so.
            source[size_t(i)] = from >= 0 && fields[from].type != ParadoxField::Type::Other ? from : -1;
            if (source[size_t(i)] < 0) summary.absentFields << ours.fields[i].name;
        }
        for (const QString& k : ours.primaryKey) {
            const int at = fieldIndex(ours, k);
            key.push_back(at);
            // Without its key field a table cannot be checked for repeats, unless the mapping
            // rebuilds the key. The exception passes through readParadox and becomes this table's
            // fault below.
            if (source[size_t(at)] < 0 && !map.key) throw ParadoxError(kNoKeyField + ours.fields[at].name);
        }
    };
    auto onRow = [&](const QVariantList& in) {
        // Refused rows are counted too, so the number reported is the row's place in the old
        // table.
        ++r;
        ++summary.read;
        QVariantList out(ours.fields.size());
        QVariant* cells = out.data();  // one detach for the row, not one per field
        for (int i = 0; i < ours.fields.size(); ++i) {
            const int from = source[size_t(i)];
            // The cell keeps no value and is written as NULL.
            if (from < 0) continue;
            try {
                cells[i] = convert(in[from], ours.fields[i]);
            } catch (const Bad& bad) {
                summary.refused.append({r, bad.why, ours.fields[i].name, asText(in[from])});
                // Leaving at the first bad value gives a row at most one refusal, which
                // TableSummary::taken needs when it subtracts refusals from rows read.
                return;
            }
        }
        if (key.empty()) {
            taken.push_back(std::move(out));
            return;
        }
        if (map.key) {
            // Comes after the conversion loop because the key is built from our converted values,
            // whatever the order of the fields.
            const QString rebuilt = map.key([&](const QString& name) {
                const int at = fieldIndex(ours, name);
                return at < 0 ? QVariant() : out[at];
            });
            cells[key.front()] = rebuilt.left(ours.fields[key.front()].width);
        }
        QString keyText;
        // The separator keeps the parts apart: "1" and "23" would otherwise join into the same
        // text as "12" and "3".
        for (int k : key) keyText += asText(out[k]) + QChar(0x1F);
        const QString shown = asText(out[key.front()]);
        // One separator per part and nothing else means every part is empty: length 2 for a key of
        // two fields. A first part without a value is refused as well, but a later part may be
        // missing if the first is filled.
        if (keyText.size() == qsizetype(key.size()) || !out[key.front()].isValid()) {
            summary.refused.append({r, Refusal::EmptyKey, ours.fields[key.front()].name, shown});
            return;
        }
        // The first row with a key wins; later ones are refused even if their other fields differ.
        if (seen.contains(keyText)) {
            summary.refused.append({r, Refusal::RepeatedKey, ours.fields[key.front()].name, shown});
            return;
        }
        seen.insert(keyText);
        taken.push_back(std::move(out));
    };
    try {
        readParadox(path, onFields, onRow);
    } catch (const ParadoxError& e) {
        // Nothing of a damaged table is taken.
        summary.fault = e.message();
        // Rows may have been counted before the damage was met. Leaving `read` at 400 while
        // clearing the refusals would show 400 rows as taken.
        summary.read = 0;
        summary.refused.clear();
        summary.absentFields.clear();
        taken.clear();
    }
}

// The store's connection as SQLite's own handle: thousands of rows go in
// through one prepared statement each table, without Qt's binding layer.
sqlite3* handleOf(store::Store& store) {
    // The type name is checked first because the cast below would misread another driver's handle.
    // The connection stays the store's own and is not closed here.
    const QVariant h = store.db().driver()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        throw store::StoreError(store::StoreError::Kind::Usage, QStringLiteral("not an SQLite store"));
    return *static_cast<sqlite3* const*>(h.constData());
}

// Call it straight after the failing call: SQLite's message describes the latest call on the
// connection.
[[noreturn]] void fail(sqlite3* db) {
    throw store::StoreError(store::StoreError::Kind::Io, QString::fromUtf8(sqlite3_errmsg(db)));
}

// Finalizes the statement on every way out, including a throw from fail. Finalizing null does
// nothing, which covers a failed prepare.
struct Statement {
    sqlite3_stmt* s = nullptr;
    ~Statement() { sqlite3_finalize(s); }
};

// Texts are bound as UTF-8, the store's own encoding, without a copy by SQLite
// (SQLITE_STATIC): each lives in `scratch` until the statement has run.
void bind(sqlite3* db, sqlite3_stmt* s, int at, const QVariant& v, FieldType type, QByteArray& scratch) {
    // The casts below do not check the type: they count on convert having given a QString for
    // Text, a QDate for Date and a double for Float, or no value.
    int rc = SQLITE_OK;
    if (!v.isValid()) {
        rc = sqlite3_bind_null(s, at);
    } else if (type == FieldType::Text) {
        scratch = static_cast<const QString*>(v.constData())->toUtf8();  // texts are QStrings here
        rc = sqlite3_bind_text(s, at, scratch.constData(), int(scratch.size()), SQLITE_STATIC);
    } else if (type == FieldType::Date) {
        // "yyyy-MM-dd", as the store keeps dates; the toolkit's formatter costs
        // a printf of its own per date, a tenth of the whole import.
        const QDate d = *static_cast<const QDate*>(v.constData());
        char text[16];
        const int n = std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year(), d.month(), d.day());
        // SQLite must copy this one, since `text` is gone when bind returns, before the statement
        // runs. Years from 1900 to 2100 make it ten characters, within the buffer.
        rc = sqlite3_bind_text(s, at, text, n, SQLITE_TRANSIENT);
    } else if (type == FieldType::Decimal) {
        rc = sqlite3_bind_int64(s, at, v.value<Decimal>().raw());
    } else if (type == FieldType::Integer) {
        rc = sqlite3_bind_int64(s, at, v.toLongLong());
    } else {
        rc = sqlite3_bind_double(s, at,
                                 *static_cast<const double*>(v.constData()));  // floats are doubles here
    }
    if (rc != SQLITE_OK) fail(db);
}

// Prepares `sql` once and runs it `times` times, `each` binding its values first.
void run(sqlite3* db, const QString& sql, const std::function<void(sqlite3_stmt*)>& each, int times) {
    Statement st;
    const QByteArray text = sql.toUtf8();
    // Prepared even when `times` is 0, so a column the database lacks fails for an empty table
    // too.
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &st.s, nullptr) != SQLITE_OK) fail(db);
    for (int i = 0; i < times; ++i) {
        if (each) each(st.s);
        if (sqlite3_step(st.s) != SQLITE_DONE) fail(db);
        // SQLite refuses new bindings on a statement that has run and not been reset. The old
        // values survive a reset, which is why bind sets NULL explicitly for an empty cell.
        sqlite3_reset(st.s);
    }
}

}  // namespace

QString refusalText(Refusal why) {
    switch (why) {
        case Refusal::RepeatedKey:
            return QStringLiteral("مفتاح مكرر");
        case Refusal::EmptyKey:
            return QStringLiteral("مفتاح فارغ");
        case Refusal::UnreadableDate:
            return QStringLiteral("تاريخ غير مقروء");
        case Refusal::OutOfRange:
            return QStringLiteral("رقم خارج المجال");
        case Refusal::UnreadableNumber:
            return QStringLiteral("رقم غير مقروء");
    }
    return {};
}

// One missing or damaged table blocks the whole import; refused rows do not. A plan without tables
// cannot start either.
bool Plan::canStart() const {
    for (const TableSummary& t : tables)
        if (!t.fault.isEmpty()) return false;
    return !tables.isEmpty();
}

int Plan::rowsToWrite() const {
    int n = 0;
    for (const auto& r : rows) n += int(r.size());
    return n;
}

Plan prepare(const QString& folder, const Mapping& mapping, const store::Schema& schema,
             const Progress& progress) {
    Plan plan;
    // Sized at once so that a faulty table still has its place, with no rows, and the later ones
    // keep their index.
    plan.rows.resize(size_t(mapping.size()));
    for (int i = 0; i < mapping.size(); ++i) {
        const TableMap& map = mapping[i];
        TableSummary summary;
        summary.file = map.file;
        summary.table = map.table;
        const store::TableDef* ours = findTable(schema, map.table);
        // A mapping that names an unknown table is a mistake in the program, so it throws instead
        // of becoming a fault in the summary.
        if (!ours)
            throw store::StoreError(store::StoreError::Kind::Usage, QStringLiteral("no table ") + map.table);
        prepareTable(folder, map, *ours, summary, plan.rows[size_t(i)]);
        plan.tables.append(summary);
        // Counted in tables here, but in rows in write.
        if (progress) progress(i + 1, int(mapping.size()));
    }
    return plan;
}

void write(store::Store& store, const Plan& plan, const Progress& progress) {
    if (!plan.canStart())
        throw store::StoreError(store::StoreError::Kind::Usage,
                                QStringLiteral("an import that cannot start"));
    sqlite3* db = handleOf(store);
    const int total = plan.rowsToWrite();
    store::Transaction t(store);
    try {
        int done = 0;
        for (int i = 0; i < plan.tables.size(); ++i) {
            // The values are bound by position, so this definition must list its fields in the
            // same order as the schema given to prepare.
            const store::TableDef& def = store.table(plan.tables[i].table);
            const QString table = QLatin1Char('"') + store::Store::sqlName(def.name) + QLatin1Char('"');
            // Runs even when no row was taken, which leaves the table empty.
            run(db, QStringLiteral("DELETE FROM ") + table, {}, 1);
            QStringList columns, marks;
            for (const store::FieldDef& f : def.fields) {
                columns << QLatin1Char('"') + f.name.toLower() + QLatin1Char('"');
                marks << QStringLiteral("?");
            }
            const std::vector<QVariantList>& rows = plan.rows[size_t(i)];
            size_t next = 0;
            // One buffer per field, because all texts of a row must stay alive together until the
            // step; a shared one would be overwritten by the next text field.
            std::vector<QByteArray> scratch(size_t(def.fields.size()));
            std::vector<FieldType> types;
            for (const store::FieldDef& f : def.fields) types.push_back(f.type);
            run(
                db,
                QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(table, columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                [&](sqlite3_stmt* st) {
                    // run calls this once per row, so `next` stays within `rows`.
                    const QVariantList& row = rows[next++];
                    for (size_t f = 0; f < types.size(); ++f)
                        bind(db, st, int(f) + 1, row[qsizetype(f)], types[f], scratch[f]);
                    // `done` carries on across tables: with 300 rows and then 400, the first
                    // report comes at the second table's 200th row.
                    if (progress && ++done % 500 == 0) progress(done, total);
                },
                int(rows.size()));
        }
        // Inside the try, so a failed commit takes the same way out as a failed insert.
        t.commit();
    } catch (...) {
        store.touch();
        throw;
    }
    store.touch();
    // Reports the end when the total is no multiple of 500. With no rows at all it passes 0 of 0,
    // so a callback must not divide by the total unchecked.
    if (progress) progress(total, total);
}

}  // namespace legacy

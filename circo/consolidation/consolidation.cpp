/*
 * Loads the schools in scope, their pupils as grouped counts and their classes into memory, then
 * answers counting questions from there. The constructor does the loading: the schools come first,
 * because their codes decide which pupil and class rows are kept. Each distinct column value is
 * stored once and the groups refer to it by number, so sum() tests a filter once per value and
 * then does plain lookups. pupils() and classes() hand out counters that point into this object,
 * so it must outlive them and stay where it is. controlList() goes back to the store for the
 * roster.
 */
#include "consolidation/consolidation.h"

#include <sqlite3.h>

#include <QDateTime>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <tuple>

namespace circo {

using school::statistics::PupilFilter;

namespace {

constexpr int kColumns = school::statistics::kGroupColumnCount;

// Gives the SQLite connection behind Qt's database object, or null when the driver has no handle
// or one of another type; the constructor turns null into a StoreError. The connection still
// belongs to Qt and must not be closed through this pointer.
sqlite3* handleOf(const QSqlDatabase& db) {
    const QVariant v = db.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0) return nullptr;
    return *static_cast<sqlite3* const*>(v.constData());
}

// The effective district and commune of a school: the roster's, else its own.
const QString kSchoolsInScope = QStringLiteral(
    "SELECT e.code, e.nom, coalesce(nullif(a.departement, ''), e.departement) AS district, "
    "coalesce(nullif(a.commune, ''), e.commune) AS commune, e.annee_scolaire, e.date_donnees, e.source, "
    "e.remarques, a.code IS NOT NULL AS expected FROM ecoles e LEFT JOIN attendues a ON a.code = e.code");

// Exact text comparison with the effective district or commune, so spelling and spaces count. For
// Kind::All the scope's value is ignored.
bool inScope(const Scope& scope, const QString& district, const QString& commune) {
    switch (scope.kind) {
        case Scope::Kind::All:
            return true;
        case Scope::Kind::District:
            return district == scope.value;
        case Scope::Kind::Commune:
            return commune == scope.value;
    }
    return true;
}

}  // namespace

QString Scope::caption() const {
    switch (kind) {
        case Kind::All:
            return QStringLiteral("كل المدارس");
        case Kind::District:
            return QStringLiteral("المقاطعة : ") + value;
        case Kind::Commune:
            return QStringLiteral("البلدية : ") + value;
    }
    return {};
}

Consolidation::Consolidation(store::Store& store, const Scope& scope) : store_(store), scope_(scope) {
    const store::Store::Rows rows = store.select(kSchoolsInScope);
    QSet<QString> codes;
    for (const QVariantList& r : rows.rows) {
        SchoolEntry e;
        e.code = r.value(0).toString();
        e.name = r.value(1).toString();
        e.district = r.value(2).toString();
        e.commune = r.value(3).toString();
        e.schoolYear = r.value(4).toString();
        e.dataDate = r.value(5).toString();
        e.source = r.value(6).toString();
        e.remarks = r.value(7).toString();
        e.expected = r.value(8).toInt() != 0;
        // The rows come from `ecoles`, so each one is a received school; controlList() adds those
        // known from the roster alone.
        e.received = true;
        if (!inScope(scope, e.district, e.commune)) continue;
        schools_ << e;
        codes.insert(e.code);
    }
    // The subtotals by commune and district rely on this order: they close when the next school's
    // commune or district differs. The code settles the order of schools with equal names.
    std::sort(schools_.begin(), schools_.end(), [](const SchoolEntry& a, const SchoolEntry& b) {
        return std::tie(a.district, a.commune, a.name, a.code) <
               std::tie(b.district, b.commune, b.name, b.code);
    });

    // The one grouped query: every figure of every document comes from its groups.
    // Read through SQLite's own interface: at a wilaya's scale it returns a
    // group for nearly every few pupils.
    sqlite3* db = handleOf(store.db());
    sqlite3_stmt* st = nullptr;
    // Result column 0 is the school, the group columns follow from 1, and the count stands last at
    // kColumns + 1. The reading loop needs the rows of one school next to each other, since it
    // keeps a single range per school.
    const QByteArray sql = QStringLiteral("SELECT ecole, %1, count(*) FROM eleves GROUP BY ecole, %1")
                               .arg(QLatin1String(school::statistics::kGroupColumns))
                               .toUtf8();
    // A null `db` stops the test before prepare is called, and the message below then avoids
    // asking SQLite for an error. `st` is still null in that case, which finalize accepts.
    if (!db || sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        throw store::StoreError(store::StoreError::Kind::Io, QStringLiteral("grouped query: ") +
                                                                 (db ? QString::fromUtf8(sqlite3_errmsg(db))
                                                                     : QStringLiteral("no connection")));
    }
    // Per column, its distinct values (a kind of value and the value, as SQLite
    // tells them apart) numbered as they come.
    struct Known {
        // The reverse of values_: from a value to its number. One map per storage kind keeps the
        // integer 1 and the text "1" apart, as SQLite's grouping does.
        QHash<QByteArray, quint16> texts, blobs;
        QHash<qint64, quint16> integers;
        QHash<double, quint16> reals;
        // -1 until the column's first NULL gets a number.
        int null = -1;
    };
    std::array<Known, kColumns> known;
    auto add = [this](int column, const QVariant& v) {
        std::vector<QVariant>& dict = values_[size_t(column)];
        // Numbers are 16 bits wide. A column takes at most 65535 values, numbered 0 to 65534; the
        // next one throws instead of wrapping round to a number already in use.
        if (dict.size() >= 0xFFFF)
            throw store::StoreError(store::StoreError::Kind::Usage,
                                    QStringLiteral("too many distinct values"));
        dict.push_back(v);
        return quint16(dict.size() - 1);
    };
    // Gives the number of the current row's value in a group column, adding the value to the
    // dictionary when it is new. Needs `st` to stand on a row.
    auto valueId = [&](int column) -> quint16 {
        const int i = column + 1;
        Known& k = known[size_t(column)];
        // The type is asked before the value is read, because reading a value as another type can
        // convert it and make the reported type meaningless.
        switch (sqlite3_column_type(st, i)) {
            case SQLITE_NULL:
                if (k.null < 0) k.null = add(column, QVariant());
                return quint16(k.null);
            case SQLITE_INTEGER: {
                const qint64 n = sqlite3_column_int64(st, i);
                const auto it = k.integers.constFind(n);
                return it != k.integers.cend() ? *it
                                               : *k.integers.insert(n, add(column, QVariant(qlonglong(n))));
            }
            case SQLITE_FLOAT: {
                const double d = sqlite3_column_double(st, i);
                const auto it = k.reals.constFind(d);
                return it != k.reals.cend() ? *it : *k.reals.insert(d, add(column, QVariant(d)));
            }
            case SQLITE_TEXT: {
                const char* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
                // A view of SQLite's buffer, so looking up a known value copies nothing. The text
                // is fetched before its length, so that the length is that of the UTF-8 form.
                const QByteArray bytes = QByteArray::fromRawData(p, sqlite3_column_bytes(st, i));
                const auto it = k.texts.constFind(bytes);
                if (it != k.texts.cend()) return *it;
                // The buffer is good only until the next step, so a key that stays in the map
                // needs its own copy.
                const QByteArray own(p, bytes.size());
                return *k.texts.insert(own, add(column, QVariant(QString::fromUtf8(own))));
            }
            // Blobs are the one storage kind left. They stay bytes and are not decoded as text.
            default: {
                const char* p = static_cast<const char*>(sqlite3_column_blob(st, i));
                const QByteArray bytes = QByteArray::fromRawData(p, sqlite3_column_bytes(st, i));
                const auto it = k.blobs.constFind(bytes);
                if (it != k.blobs.cend()) return *it;
                const QByteArray own(p, bytes.size());
                return *k.blobs.insert(own, add(column, QVariant(own)));
            }
        }
    };
    QByteArray current;
    QString currentSchool;
    bool wanted = false, first = true;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const QByteArray code = QByteArray::fromRawData(
            reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), sqlite3_column_bytes(st, 0));
        // A first row with an empty code would equal the still empty `current`; `first` makes it
        // open a school all the same.
        if (first || code != current) {
            first = false;
            // A real copy, since `code` views a buffer that the next step may overwrite.
            current = QByteArray(code.constData(), code.size());
            const QString name = QString::fromUtf8(code);
            wanted = codes.contains(name);
            // The range starts empty at the end of groups_ and grows with each group kept: with
            // 120 groups before it, a school of three groups goes from {120, 120} to {120, 123}.
            if (wanted) bySchool_.insert(name, {groups_.size(), groups_.size()});
            currentSchool = name;
        }
        // Rows of schools out of scope are dropped before valueId(), so their values take no place
        // in the dictionaries.
        if (!wanted) continue;
        Group g;
        for (int c = 0; c < kColumns; ++c) g.value[size_t(c)] = valueId(c);
        g.count = sqlite3_column_int(st, kColumns + 1);
        groups_.push_back(g);
        bySchool_[currentSchool].end = groups_.size();
    }
    // Figures cut short by a read error must not pass for whole ones.
    const QString error = rc == SQLITE_DONE ? QString() : QString::fromUtf8(sqlite3_errmsg(db));
    // The error text has been copied above, because a later call on the connection can replace it.
    // The statement is released before the throw.
    sqlite3_finalize(st);
    if (!error.isEmpty())
        throw store::StoreError(store::StoreError::Kind::Io, QStringLiteral("grouped query: ") + error);
    QSqlQuery c(store.db());
    c.setForwardOnly(true);
    if (!c.exec(QStringLiteral("SELECT ecole, code, count(*) FROM classes GROUP BY ecole, code")))
        throw store::StoreError(store::StoreError::Kind::Io,
                                QStringLiteral("classes: ") + c.lastError().text());
    while (c.next()) {
        const QString code = c.value(0).toString();
        if (!codes.contains(code)) continue;
        // A NULL code becomes an invalid QVariant, the same form the dictionaries give to a
        // pupil's NULL.
        const ClassGroup g{c.isNull(1) ? QVariant() : c.value(1), c.value(2).toInt()};
        classGroups_[code].push_back(g);
        // The same code can stand here once per school; classes() adds the counts up.
        allClasses_.push_back(g);
    }
}

// Starts from the received schools in scope and adds the roster's schools that have no entry among
// them. The added ones keep `received` false and have no year, date or source.
QList<SchoolEntry> Consolidation::controlList() const {
    QList<SchoolEntry> out = schools_;
    const store::Store::Rows expected = store_.select(QStringLiteral(
        "SELECT code, nom, departement, commune FROM attendues ORDER BY departement, commune, nom, code"));
    QSet<QString> received;
    for (const SchoolEntry& e : schools_) received.insert(e.code);
    for (const QVariantList& r : expected.rows) {
        SchoolEntry e;
        e.code = r.value(0).toString();
        if (received.contains(e.code)) continue;
        e.name = r.value(1).toString();
        e.district = r.value(2).toString();
        e.commune = r.value(3).toString();
        e.expected = true;
        if (inScope(scope_, e.district, e.commune)) out << e;
    }
    // The added schools stand behind the received ones until this sort mixes both into one order.
    std::stable_sort(out.begin(), out.end(), [](const SchoolEntry& a, const SchoolEntry& b) {
        return std::tie(a.district, a.commune, a.name, a.code) <
               std::tie(b.district, b.commune, b.name, b.code);
    });
    return out;
}

// ISO dates sort as text in date order: "2023-09-30" comes before "2023-10-01". Schools without a
// date are passed over, and a date that can't be parsed at the end gives an empty text.
QString Consolidation::oldestDataDate() const {
    QString oldest;
    for (const SchoolEntry& e : schools_)
        if (!e.dataDate.isEmpty() && (oldest.isEmpty() || e.dataDate < oldest)) oldest = e.dataDate;
    if (oldest.isEmpty()) return {};
    return QDateTime::fromString(oldest, Qt::ISODate).date().toString(QStringLiteral("yyyy/MM/dd"));
}

// Works in two passes: the filter is run on each dictionary value of the columns it constrains,
// then each group is checked by looking up its numbers. With 2 sexes and 6 levels that is 8 filter
// tests, however many groups there are.
int Consolidation::sum(const PupilFilter& f, Range range) const {
    // The truth of the filter on each distinct value of each column it tests.
    std::array<std::vector<char>, kColumns> passes;
    std::array<int, kColumns> tested{};
    int n = 0;
    // Columns the filter leaves open are not tested; when it constrains none, every group in the
    // range counts.
    for (int c = 0; c < kColumns; ++c) {
        const auto column = school::statistics::GroupColumn(c);
        if (!school::statistics::constrains(f, column)) continue;
        std::vector<char>& p = passes[size_t(c)];
        for (const QVariant& v : values_[size_t(c)])
            p.push_back(school::statistics::columnPasses(f, column, v));
        tested[size_t(n++)] = c;
    }
    int total = 0;
    // The range excludes its end, so the default {0, 0} gives 0.
    for (size_t i = range.begin; i < range.end; ++i) {
        const Group& g = groups_[i];
        bool in = true;
        for (int k = 0; k < n && in; ++k)
            in = passes[size_t(tested[size_t(k)])][g.value[size_t(tested[size_t(k)])]];
        if (in) total += g.count;
    }
    return total;
}

school::statistics::PupilCounter Consolidation::pupils(const QString& schoolCode) const {
    Range range{0, groups_.size()};
    // A code with no kept groups, whether unknown, out of scope or without pupils, gets the empty
    // range and counts 0.
    if (!schoolCode.isEmpty()) range = bySchool_.value(schoolCode, Range{});
    return [this, range](const PupilFilter& f) { return sum(f, range); };
}

school::statistics::ClassCounter Consolidation::classes(const QString& schoolCode) const {
    const std::vector<ClassGroup>* groups = &allClasses_;
    // Static because the returned counter keeps a pointer to it after this call has ended.
    static const std::vector<ClassGroup> none;
    if (!schoolCode.isEmpty()) {
        const auto it = classGroups_.constFind(schoolCode);
        groups = it == classGroups_.cend() ? &none : &*it;
    }
    return [groups](const QString& level) {
        int n = 0;
        for (const ClassGroup& g : *groups)
            if (school::statistics::classMatches(level, g.code)) n += g.count;
        return n;
    };
}

// Counts the groups kept; rows of schools out of scope are not in it.
size_t Consolidation::groupCount() const { return groups_.size(); }

}  // namespace circo

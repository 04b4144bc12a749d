/*
 * Sums the pupil and class counts of the schools within a scope. The constructor picks the schools
 * of the scope, then reads grouped counts from the store and keeps them twice: per school, and
 * merged over the schools kept. pupils() and classes() hand out counters that filter these groups
 * in memory, without another query. controlList() does go back to the store, to add expected
 * schools that have no received entry. The counters point into this object, so it must outlive
 * them.
 */
#include "consolidation/consolidation.h"

#include <QDateTime>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <tuple>

namespace inspectorate {

using school::statistics::PupilFilter;
using school::statistics::PupilGroup;

namespace {

// The effective district and commune of a school: the roster's, else its own.
const QString kSchoolsInScope = QStringLiteral(
    "SELECT e.code, e.nom, coalesce(nullif(a.departement, ''), e.departement) AS district, "
    "coalesce(nullif(a.commune, ''), e.commune) AS commune, e.annee_scolaire, e.date_donnees, e.source, "
    "e.remarques, a.code IS NOT NULL AS expected FROM ecoles e LEFT JOIN attendues a ON a.code = e.code");

// Two values are one group exactly when SQLite's GROUP BY would put them
// together: same kind of value, same value.
QString groupKey(const PupilGroup& g) {
    // Numbers go through double with 17 significant digits, so an integer 3 and a real 3.0 both
    // give "#3", while the text "3" gives "t3" and a null gives "n".
    QString k;
    for (const QVariant* v : {&g.levelCode, &g.sex, &g.sexCode, &g.annee, &g.anneeNais, &g.socialCode, &g.handicapCode}) {
        const bool number = v->typeId() == QMetaType::LongLong || v->typeId() == QMetaType::Double;
        k += v->isNull() ? QStringLiteral("n") : number ? QStringLiteral("#") + QString::number(v->toDouble(), 'g', 17)
                                                        : QStringLiteral("t") + v->toString();
        // Closes each field, so that the end of one value cannot run into the start of the next.
        k += QChar(0x1F);
    }
    return k;
}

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
    // Both grouped queries below cover every school in the store and drop the rows whose code is
    // not in this set, so it must be complete before they run.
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
        e.received = true;
        // The test uses the effective district: a school recorded under "A" but listed under "B"
        // in the roster counts for B only.
        if (!inScope(scope, e.district, e.commune)) continue;
        schools_ << e;
        codes.insert(e.code);
    }
    std::sort(schools_.begin(), schools_.end(), [](const SchoolEntry& a, const SchoolEntry& b) {
        return std::tie(a.district, a.commune, a.name, a.code) < std::tie(b.district, b.commune, b.name, b.code);
    });

    // The one grouped query: every figure of every document comes from its groups.
    QSqlQuery q(store.db());
    q.setForwardOnly(true);
    q.exec(QStringLiteral("SELECT ecole, %1, count(*) FROM eleves GROUP BY ecole, %1")
               .arg(QLatin1String(school::statistics::kGroupColumns)));
    // Holds positions in merged_ rather than pointers, which push_back could invalidate when the
    // vector grows.
    QHash<QString, size_t> mergedAt;
    while (q.next()) {
        const QString code = q.value(0).toString();
        if (!codes.contains(code)) continue;
        auto value = [&](int i) { return q.isNull(i) ? QVariant() : q.value(i); };
        // kGroupColumns must name seven columns in the order of PupilGroup's fields; the count
        // then falls at index 8.
        PupilGroup g{value(1), value(2), value(3), value(4), value(5), value(6), value(7), q.value(8).toInt()};
        groups_[code].push_back(g);
        const QString key = groupKey(g);
        const auto at = mergedAt.constFind(key);
        if (at == mergedAt.cend()) {
            mergedAt.insert(key, merged_.size());
            merged_.push_back(g);
        } else {
            // Two schools with 12 and 15 pupils in an equal group keep one entry each in groups_,
            // and share one of 27 here.
            merged_[*at].count += g.count;
        }
    }
    QHash<QString, size_t> classAt;
    QSqlQuery c(store.db());
    c.setForwardOnly(true);
    c.exec(QStringLiteral("SELECT ecole, code, count(*) FROM classes GROUP BY ecole, code"));
    while (c.next()) {
        const QString code = c.value(0).toString();
        if (!codes.contains(code)) continue;
        const ClassGroup g{c.isNull(1) ? QVariant() : c.value(1), c.value(2).toInt()};
        classGroups_[code].push_back(g);
        // The "#" keeps a code whose text is "n" apart from a null code.
        const QString key = g.code.isNull() ? QStringLiteral("n") : QStringLiteral("#") + g.code.toString();
        const auto at = classAt.constFind(key);
        if (at == classAt.cend()) {
            classAt.insert(key, mergedClasses_.size());
            mergedClasses_.push_back(g);
        } else {
            mergedClasses_[*at].count += g.count;
        }
    }
}

QList<SchoolEntry> Consolidation::controlList() const {
    QList<SchoolEntry> out = schools_;
    const store::Store::Rows expected =
        store_.select(QStringLiteral("SELECT code, nom, departement, commune FROM attendues ORDER BY departement, commune, nom, code"));
    QSet<QString> received;
    for (const SchoolEntry& e : schools_) received.insert(e.code);
    for (const QVariantList& r : expected.rows) {
        SchoolEntry e;
        e.code = r.value(0).toString();
        // A received school keeps the entry with its dates and remarks; adding the roster row
        // would list it twice.
        if (received.contains(e.code)) continue;
        e.name = r.value(1).toString();
        e.district = r.value(2).toString();
        e.commune = r.value(3).toString();
        e.expected = true;
        if (inScope(scope_, e.district, e.commune)) out << e;
    }
    std::stable_sort(out.begin(), out.end(), [](const SchoolEntry& a, const SchoolEntry& b) {
        return std::tie(a.district, a.commune, a.name, a.code) < std::tie(b.district, b.commune, b.name, b.code);
    });
    return out;
}

QString Consolidation::oldestDataDate() const {
    QString oldest;
    // Compares the dates as text, which for ISO dates of one form is their order in time:
    // "2024-03-09" comes before "2024-11-02". Schools without a date are passed over.
    for (const SchoolEntry& e : schools_)
        if (!e.dataDate.isEmpty() && (oldest.isEmpty() || e.dataDate < oldest)) oldest = e.dataDate;
    if (oldest.isEmpty()) return {};
    return QDateTime::fromString(oldest, Qt::ISODate).date().toString(QStringLiteral("yyyy/MM/dd"));
}

// An empty code selects the merged groups of the whole scope; a code with no groups gets the
// static empty vector, so its counter returns 0. That vector is static because the counter still
// points to it after the return.
school::statistics::PupilCounter Consolidation::pupils(const QString& schoolCode) const {
    const std::vector<PupilGroup>* groups = &merged_;
    static const std::vector<PupilGroup> none;
    if (!schoolCode.isEmpty()) {
        const auto it = groups_.constFind(schoolCode);
        groups = it == groups_.cend() ? &none : &*it;
    }
    return [groups](const PupilFilter& f) {
        int n = 0;
        for (const PupilGroup& g : *groups)
            if (school::statistics::matches(f, g)) n += g.count;
        return n;
    };
}

// Chooses its groups as pupils() does, with classMatches deciding which class codes belong to a
// level.
school::statistics::ClassCounter Consolidation::classes(const QString& schoolCode) const {
    const std::vector<ClassGroup>* groups = &mergedClasses_;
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

// Counts the groups per school, before merging: the same group in two schools counts twice.
size_t Consolidation::groupCount() const {
    size_t n = 0;
    for (const auto& g : groups_) n += g.size();
    return n;
}

}  // namespace inspectorate

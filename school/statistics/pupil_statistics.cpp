/*
 * Counts and lists pupils with selects on one store. A filter becomes a condition with bound
 * values, which ends either in a single count query or in a sorted list of lines. The table
 * functions wrap the store in a counter and pass it to the shared functions of the same name,
 * which decide what fills each cell.
 */
#include "statistics/pupil_statistics.h"

#include <QVariantList>

namespace school::statistics {

namespace {

// A result with no row or no column reads as 0, and so does a value that does not convert to an
// integer.
int firstNumber(const store::Store::Rows& rows) {
    if (rows.rows.empty() || rows.rows.front().isEmpty()) return 0;
    return rows.rows.front().front().toInt();
}

int countWhere(store::Store& store, const QString& table, const SqlCondition& c) {
    QString sql = QStringLiteral("SELECT count(*) FROM ") + table;
    // Without a condition the WHERE is left out, so an empty filter counts the whole table, as
    // noPupils() needs.
    if (!c.where.isEmpty()) sql += QStringLiteral(" WHERE ") + c.where;
    return firstNumber(store.select(sql, c.binds));
}

// The counter holds a reference to the store and must not outlive it; the callers here use it up
// within one call.
PupilCounter counterOn(store::Store& store) {
    return [&store](const PupilFilter& f) { return countPupils(store, f); };
}

// The filter needs at least one term: WHERE is written unconditionally, and an empty condition
// would make the SQL invalid.
QList<PupilLine> listOf(store::Store& store, const PupilFilter& filter, const char* order) {
    const SqlCondition c = sqlCondition(filter);
    return pupilLines(store.select(QStringLiteral("SELECT %1 FROM eleve WHERE %2 ORDER BY %3")
                                       .arg(QLatin1String(kLineColumns), c.where, QLatin1String(order)),
                                   c.binds));
}

}  // namespace

int countPupils(store::Store& store, const PupilFilter& f) {
    return countWhere(store, QStringLiteral("eleve"), sqlCondition(f));
}

int countClasses(store::Store& store, const QString& levelCode) {
    return countWhere(store, QStringLiteral("groupe"), classCondition(levelCode));
}

bool noPupils(store::Store& store) { return countPupils(store, {}) == 0; }

LevelSexTable levelSexDistribution(store::Store& store) {
    // Passing counters selects the overload of pupil_filter.h; passing the store would call this
    // same function again.
    return levelSexDistribution(counterOn(store),
                                [&store](const QString& level) { return countClasses(store, level); });
}

AgeTable levelAgeDistribution(store::Store& store, const QList<int>& birthYears, bool repeatersOnly) {
    return levelAgeDistribution(counterOn(store), birthYears, repeatersOnly);
}

PyramidCounts agePyramid(store::Store& store, const QList<int>& birthYears) {
    return agePyramid(counterOn(store), birthYears);
}

SocialCounts socialCounts(store::Store& store) { return socialCounts(counterOn(store)); }

QList<PupilLine> pupilLines(const store::Store::Rows& rows) {
    QList<PupilLine> out;
    for (size_t r = 0; r < rows.rows.size(); ++r) {
        auto text = [&](const char* column) { return rows.value(r, QString::fromLatin1(column)).toString(); };
        PupilLine l;
        l.nom = text("nom");
        l.prenom = text("prenom");
        // A text that is not an ISO date gives an invalid QDate, and the line is kept.
        l.dateNais = QDate::fromString(text("date_nais"), Qt::ISODate);
        l.niveau = text("niveau");
        l.etatSocial = text("etat_social");
        l.annee = text("annee");
        l.handicap = text("handicap");
        out << l;
    }
    return out;
}

QList<PupilLine> socialList(store::Store& store) { return listOf(store, grantListFilter(), kGrantListOrder); }

QList<PupilLine> handicapList(store::Store& store) {
    return listOf(store, handicapListFilter(), kHandicapListOrder);
}

}  // namespace school::statistics

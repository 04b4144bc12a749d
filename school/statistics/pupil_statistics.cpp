#include "statistics/pupil_statistics.h"

#include <QStringList>
#include <QVariantList>

#include "core/tables.h"
#include "store/store.h"

namespace school::statistics {

namespace {

constexpr int kClassesPerLevel = 5;

// A year of birth is compared as the four-digit text the pupil form stores.
QString yearText(int year) { return QString::number(year).rightJustified(4, QLatin1Char('0')); }

int firstNumber(const store::Store::Rows& rows) {
    if (rows.rows.empty() || rows.rows.front().isEmpty()) return 0;
    return rows.rows.front().front().toInt();
}

QString levelOf(int group) { return group == kAllLevels ? QString() : QString::number(group + 1); }

QList<PupilLine> lines(store::Store& store, const QString& sql, const QVariantList& binds) {
    const store::Store::Rows rows = store.select(sql, binds);
    QList<PupilLine> out;
    for (size_t r = 0; r < rows.rows.size(); ++r) {
        auto text = [&](const char* column) { return rows.value(r, QString::fromLatin1(column)).toString(); };
        PupilLine l;
        l.nom = text("nom");
        l.prenom = text("prenom");
        l.dateNais = QDate::fromString(text("date_nais"), Qt::ISODate);
        l.niveau = text("niveau");
        l.etatSocial = text("etat_social");
        l.annee = text("annee");
        l.handicap = text("handicap");
        out << l;
    }
    return out;
}

const QString kLineColumns =
    QStringLiteral("SELECT nom, prenom, date_nais, niveau, etat_social, annee, handicap FROM eleve");

}  // namespace

int countPupils(store::Store& store, const PupilFilter& f) {
    // The text is made of fixed pieces only; every value is bound.
    QStringList where;
    QVariantList binds;
    if (!f.levelCode.isEmpty()) {
        where << QStringLiteral("code_niveau = ?");
        binds << f.levelCode;
    }
    if (!f.sex.isEmpty()) {
        where << QStringLiteral("sexe = ?");
        binds << f.sex;
    }
    if (!f.sexCode.isEmpty()) {
        where << QStringLiteral("code_sexe = ?");
        binds << f.sexCode;
    }
    if (f.repeatersOnly) {
        where << QStringLiteral("annee = ?");
        binds << pupil::kRepeats;
    }
    if (f.bornIn) {
        where << QStringLiteral("annee_nais = ?");
        binds << yearText(*f.bornIn);
    }
    if (f.bornInOrBefore) {
        // An empty year compares below every year: it must not count as "born
        // long ago", so only a written year is compared.
        where << QStringLiteral("trim(annee_nais) <> '' AND annee_nais <= ?");
        binds << yearText(*f.bornInOrBefore);
    }
    if (f.socialCode) {
        where << QStringLiteral("code_etat_social = ?");
        binds << *f.socialCode;
    }
    QString sql = QStringLiteral("SELECT count(*) FROM eleve");
    if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    return firstNumber(store.select(sql, binds));
}

int countClasses(store::Store& store, const QString& levelCode) {
    if (levelCode.isEmpty()) return firstNumber(store.select(QStringLiteral("SELECT count(*) FROM groupe")));
    // Codes are numbers: compared as text, class 11 would fall between "1" and "5".
    const int level = levelCode.toInt();
    return firstNumber(
        store.select(QStringLiteral("SELECT count(*) FROM groupe WHERE code >= ? AND code <= ?"),
                     {kClassesPerLevel * level - (kClassesPerLevel - 1), kClassesPerLevel * level}));
}

bool noPupils(store::Store& store) { return countPupils(store, {}) == 0; }

std::array<LevelSexCounts, kLevelGroups> levelSexDistribution(store::Store& store) {
    std::array<LevelSexCounts, kLevelGroups> out{};
    for (int g = 0; g < kLevelGroups; ++g) {
        const QString level = levelOf(g);
        LevelSexCounts& c = out[size_t(g)];
        PupilFilter f;
        f.levelCode = level;
        c.total = countPupils(store, f);
        f.sex = pupil::kBoy;
        c.boys = countPupils(store, f);
        f.sex = pupil::kGirl;
        c.girls = countPupils(store, f);
        f.repeatersOnly = true;
        c.repeatingGirls = countPupils(store, f);
        f.sex = pupil::kBoy;
        c.repeatingBoys = countPupils(store, f);
        f.sex.clear();
        c.repeaters = countPupils(store, f);
        c.classes = countClasses(store, level);
    }
    return out;
}

std::array<AgeColumn, kLevelGroups> levelAgeDistribution(store::Store& store, const QList<int>& birthYears,
                                                         bool repeatersOnly) {
    std::array<AgeColumn, kLevelGroups> out{};
    for (int g = 0; g < kLevelGroups; ++g) {
        for (int row = 0; row <= kAgeRows; ++row) {
            PupilFilter f;
            f.levelCode = levelOf(g);
            f.repeatersOnly = repeatersOnly;
            if (row < kAgeRows && row < birthYears.size()) {
                if (row == kAgeRows - 1)
                    f.bornInOrBefore = birthYears[row];
                else
                    f.bornIn = birthYears[row];
            } else if (row < kAgeRows) {
                continue;  // no year for this row: nothing to count
            }
            AgeCell& cell = out[size_t(g)][size_t(row)];
            cell.total = countPupils(store, f);
            f.sex = pupil::kGirl;
            cell.girls = countPupils(store, f);
        }
    }
    return out;
}

std::array<YearCounts, kAgeRows> agePyramid(store::Store& store, const QList<int>& birthYears) {
    std::array<YearCounts, kAgeRows> out{};
    for (int row = 0; row < kAgeRows && row < birthYears.size(); ++row) {
        PupilFilter f;
        // The oldest column reads "and earlier": it takes the years before it too.
        if (row == kAgeRows - 1)
            f.bornInOrBefore = birthYears[row];
        else
            f.bornIn = birthYears[row];
        f.sexCode = QStringLiteral("1");
        out[size_t(row)].boys = countPupils(store, f);
        f.sexCode = QStringLiteral("2");
        out[size_t(row)].girls = countPupils(store, f);
    }
    return out;
}

SocialCounts socialCounts(store::Store& store) {
    SocialCounts out;
    for (int code = 1; code <= int(out.byCategory.size()); ++code) {
        PupilFilter f;
        f.socialCode = code;
        out.byCategory[size_t(code - 1)] = countPupils(store, f);
    }
    out.total = firstNumber(store.select(
        QStringLiteral("SELECT count(*) FROM eleve WHERE code_etat_social >= ? AND code_etat_social <= ?"),
        {1, 4}));
    return out;
}

QList<PupilLine> socialList(store::Store& store) {
    // Within one class and category, by name as the pupil register lists them.
    return lines(
        store,
        kLineColumns + QStringLiteral(" WHERE code_etat_social >= ? AND code_etat_social <= ?"
                                      " ORDER BY code_niveau, niveau, code_etat_social, nom, prenom, code"),
        {1, 4});
}

QList<PupilLine> handicapList(store::Store& store) {
    return lines(
        store,
        kLineColumns +
            QStringLiteral(" WHERE code_handicap = ? ORDER BY code_niveau, niveau, nom, prenom, code"),
        {1});
}

}  // namespace school::statistics

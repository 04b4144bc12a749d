#include "statistics/pupil_filter.h"

#include <QByteArray>
#include <QStringList>

#include "core/tables.h"

namespace school::statistics {

namespace {

constexpr int kClassesPerLevel = 5;

// A year of birth is compared as the four-digit text the pupil form stores.
QString yearText(int year) { return QString::number(year).rightJustified(4, QLatin1Char('0')); }

QString levelOf(int group) { return group == kAllLevels ? QString() : QString::number(group + 1); }

// SQLite's rules for the values a group holds. A text column holds texts (or
// nothing); a number column numbers, or a text that was not a number.
bool isText(const QVariant& v) { return !v.isNull() && v.typeId() == QMetaType::QString; }
bool isNumber(const QVariant& v) {
    if (v.isNull()) return false;
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Double:
            return true;
        default:
            return false;
    }
}
// column = 'text'
bool textEquals(const QVariant& v, const QString& s) { return isText(v) && v.toString() == s; }
// column <= 'text', compared byte for byte as SQLite does (UTF-8, BINARY).
bool textAtMost(const QVariant& v, const QString& s) { return isText(v) && v.toString().toUtf8() <= s.toUtf8(); }
// trim(column) <> '': SQLite's trim takes off blanks only.
bool textNotBlank(const QVariant& v) {
    if (!isText(v)) return false;
    for (QChar c : v.toString())
        if (c != QLatin1Char(' ')) return true;
    return false;
}
// A number column against a number: numbers compare as numbers; a text or
// nothing is never equal to, nor between, numbers.
bool numberEquals(const QVariant& v, double n) { return isNumber(v) && v.toDouble() == n; }
bool numberBetween(const QVariant& v, double low, double high) {
    return isNumber(v) && v.toDouble() >= low && v.toDouble() <= high;
}

}  // namespace

SqlCondition sqlCondition(const PupilFilter& f) {
    // The text is made of fixed pieces only; every value is bound.
    QStringList where;
    SqlCondition c;
    if (!f.levelCode.isEmpty()) {
        where << QStringLiteral("code_niveau = ?");
        c.binds << f.levelCode;
    }
    if (!f.sex.isEmpty()) {
        where << QStringLiteral("sexe = ?");
        c.binds << f.sex;
    }
    if (!f.sexCode.isEmpty()) {
        where << QStringLiteral("code_sexe = ?");
        c.binds << f.sexCode;
    }
    if (f.repeatersOnly) {
        where << QStringLiteral("annee = ?");
        c.binds << pupil::kRepeats;
    }
    if (f.bornIn) {
        where << QStringLiteral("annee_nais = ?");
        c.binds << yearText(*f.bornIn);
    }
    if (f.bornInOrBefore) {
        // An empty year compares below every year: it must not count as "born
        // long ago", so only a written year is compared.
        where << QStringLiteral("trim(annee_nais) <> '' AND annee_nais <= ?");
        c.binds << yearText(*f.bornInOrBefore);
    }
    if (f.socialCode) {
        where << QStringLiteral("code_etat_social = ?");
        c.binds << *f.socialCode;
    }
    if (f.anySocialCategory) {
        where << QStringLiteral("code_etat_social >= ? AND code_etat_social <= ?");
        c.binds << 1 << kSocialCategories;
    }
    if (f.handicapped) {
        where << QStringLiteral("code_handicap = ?");
        c.binds << 1;
    }
    c.where = where.join(QStringLiteral(" AND "));
    return c;
}

bool matches(const PupilFilter& f, const PupilGroup& g) {
    if (!f.levelCode.isEmpty() && !textEquals(g.levelCode, f.levelCode)) return false;
    if (!f.sex.isEmpty() && !textEquals(g.sex, f.sex)) return false;
    if (!f.sexCode.isEmpty() && !textEquals(g.sexCode, f.sexCode)) return false;
    if (f.repeatersOnly && !textEquals(g.annee, pupil::kRepeats)) return false;
    if (f.bornIn && !textEquals(g.anneeNais, yearText(*f.bornIn))) return false;
    if (f.bornInOrBefore && !(textNotBlank(g.anneeNais) && textAtMost(g.anneeNais, yearText(*f.bornInOrBefore))))
        return false;
    if (f.socialCode && !numberEquals(g.socialCode, *f.socialCode)) return false;
    if (f.anySocialCategory && !numberBetween(g.socialCode, 1, kSocialCategories)) return false;
    if (f.handicapped && !numberEquals(g.handicapCode, 1)) return false;
    return true;
}

SqlCondition classCondition(const QString& levelCode) {
    if (levelCode.isEmpty()) return {};
    // Codes are numbers: compared as text, class 11 would fall between "1" and "5".
    const int level = levelCode.toInt();
    return {QStringLiteral("code >= ? AND code <= ?"),
            {kClassesPerLevel * level - (kClassesPerLevel - 1), kClassesPerLevel * level}};
}

bool classMatches(const QString& levelCode, const QVariant& classCode) {
    if (levelCode.isEmpty()) return true;
    const int level = levelCode.toInt();
    return numberBetween(classCode, kClassesPerLevel * level - (kClassesPerLevel - 1), kClassesPerLevel * level);
}

LevelSexTable levelSexDistribution(const PupilCounter& count, const ClassCounter& classes) {
    LevelSexTable out{};
    for (int g = 0; g < kLevelGroups; ++g) {
        const QString level = levelOf(g);
        LevelSexCounts& c = out[size_t(g)];
        PupilFilter f;
        f.levelCode = level;
        c.total = count(f);
        f.sex = pupil::kBoy;
        c.boys = count(f);
        f.sex = pupil::kGirl;
        c.girls = count(f);
        f.repeatersOnly = true;
        c.repeatingGirls = count(f);
        f.sex = pupil::kBoy;
        c.repeatingBoys = count(f);
        f.sex.clear();
        c.repeaters = count(f);
        c.classes = classes(level);
    }
    return out;
}

AgeTable levelAgeDistribution(const PupilCounter& count, const QList<int>& birthYears, bool repeatersOnly) {
    AgeTable out{};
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
            cell.total = count(f);
            f.sex = pupil::kGirl;
            cell.girls = count(f);
        }
    }
    return out;
}

PyramidCounts agePyramid(const PupilCounter& count, const QList<int>& birthYears) {
    PyramidCounts out{};
    for (int row = 0; row < kAgeRows && row < birthYears.size(); ++row) {
        PupilFilter f;
        // The oldest column reads "and earlier": it takes the years before it too.
        if (row == kAgeRows - 1)
            f.bornInOrBefore = birthYears[row];
        else
            f.bornIn = birthYears[row];
        f.sexCode = QStringLiteral("1");
        out[size_t(row)].boys = count(f);
        f.sexCode = QStringLiteral("2");
        out[size_t(row)].girls = count(f);
    }
    return out;
}

SocialCounts socialCounts(const PupilCounter& count) {
    SocialCounts out;
    for (int code = 1; code <= kSocialCategories; ++code) {
        PupilFilter f;
        f.socialCode = code;
        out.byCategory[size_t(code - 1)] = count(f);
    }
    out.total = count(grantListFilter());
    return out;
}

PupilFilter grantListFilter() {
    PupilFilter f;
    f.anySocialCategory = true;
    return f;
}

PupilFilter handicapListFilter() {
    PupilFilter f;
    f.handicapped = true;
    return f;
}

}  // namespace school::statistics

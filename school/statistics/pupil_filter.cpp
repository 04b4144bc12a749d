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
// The text a text value holds, read in place (a filter tests many groups).
const QString* textOf(const QVariant& v) {
    return isText(v) ? static_cast<const QString*>(v.constData()) : nullptr;
}
bool hasSurrogates(const QString& s) {
    for (QChar c : s)
        if (c.isSurrogate()) return true;
    return false;
}
// column = 'text'
bool textEquals(const QVariant& v, const QString& s) {
    const QString* t = textOf(v);
    return t && *t == s;
}
// column <= 'text', compared as SQLite does: byte for byte in UTF-8. UTF-16 code
// units sort the same way except around surrogates, which are compared in UTF-8.
bool textAtMost(const QVariant& v, const QString& s) {
    const QString* t = textOf(v);
    if (!t) return false;
    if (hasSurrogates(*t) || hasSurrogates(s)) return t->toUtf8() <= s.toUtf8();
    return QString::compare(*t, s, Qt::CaseSensitive) <= 0;
}
// trim(column) <> '': SQLite's trim takes off blanks only.
bool textNotBlank(const QVariant& v) {
    const QString* t = textOf(v);
    if (!t) return false;
    for (QChar c : *t)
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

bool constrains(const PupilFilter& f, GroupColumn column) {
    switch (column) {
        case GroupColumn::Level:
            return !f.levelCode.isEmpty();
        case GroupColumn::Sex:
            return !f.sex.isEmpty();
        case GroupColumn::SexCode:
            return !f.sexCode.isEmpty();
        case GroupColumn::Annee:
            return f.repeatersOnly;
        case GroupColumn::AnneeNais:
            return f.bornIn || f.bornInOrBefore;
        case GroupColumn::Social:
            return f.socialCode || f.anySocialCategory;
        case GroupColumn::Handicap:
            return f.handicapped;
    }
    return false;
}

bool columnPasses(const PupilFilter& f, GroupColumn column, const QVariant& v) {
    switch (column) {
        case GroupColumn::Level:
            return f.levelCode.isEmpty() || textEquals(v, f.levelCode);
        case GroupColumn::Sex:
            return f.sex.isEmpty() || textEquals(v, f.sex);
        case GroupColumn::SexCode:
            return f.sexCode.isEmpty() || textEquals(v, f.sexCode);
        case GroupColumn::Annee:
            return !f.repeatersOnly || textEquals(v, pupil::kRepeats);
        case GroupColumn::AnneeNais:
            if (f.bornIn && !textEquals(v, yearText(*f.bornIn))) return false;
            return !f.bornInOrBefore || (textNotBlank(v) && textAtMost(v, yearText(*f.bornInOrBefore)));
        case GroupColumn::Social:
            if (f.socialCode && !numberEquals(v, *f.socialCode)) return false;
            return !f.anySocialCategory || numberBetween(v, 1, kSocialCategories);
        case GroupColumn::Handicap:
            return !f.handicapped || numberEquals(v, 1);
    }
    return false;
}

bool matches(const PupilFilter& f, const PupilGroup& g) {
    return columnPasses(f, GroupColumn::Level, g.levelCode) && columnPasses(f, GroupColumn::Sex, g.sex) &&
           columnPasses(f, GroupColumn::SexCode, g.sexCode) && columnPasses(f, GroupColumn::Annee, g.annee) &&
           columnPasses(f, GroupColumn::AnneeNais, g.anneeNais) &&
           columnPasses(f, GroupColumn::Social, g.socialCode) &&
           columnPasses(f, GroupColumn::Handicap, g.handicapCode);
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
    return numberBetween(classCode, kClassesPerLevel * level - (kClassesPerLevel - 1),
                         kClassesPerLevel * level);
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

#pragma once
// What a pupil statistic counts, defined once. A filter is turned into an SQL
// condition over ELEVE.DB's columns (the school's own statistics count with it)
// and is also tested on a group of pupils that share every value a filter looks
// at (a consolidation of many schools sums such groups). Both forms follow
// SQLite's own comparison rules, so a figure is the same whichever way it is
// taken; the figures themselves (which filter feeds which cell) are composed
// once, over any way of counting.
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <array>
#include <functional>
#include <optional>

namespace school::statistics {

// The eleven birth years of the age rows, youngest first: S - 5 ... S - 15.
inline constexpr int kAgeRows = 11;
// The six levels and, last, all levels together.
inline constexpr int kLevelGroups = 7;
inline constexpr int kAllLevels = 6;  // index of the all-levels group
// The social categories (Code_etat_social 1 to 4).
inline constexpr int kSocialCategories = 4;

// What one count selects; an unset term selects everything.
struct PupilFilter {
    QString levelCode;  // "1".."6"
    QString sex;        // "ذكر" or "انثى" (Sexe)
    QString sexCode;    // "1" or "2" (Code_sexe)
    bool repeatersOnly = false;
    std::optional<int> bornIn;          // Annee_nais equals this year
    std::optional<int> bornInOrBefore;  // Annee_nais is this year or earlier (a known year only)
    std::optional<int> socialCode;      // Code_etat_social
    bool anySocialCategory = false;     // Code_etat_social from 1 to 4
    bool handicapped = false;           // Code_handicap 1
};

// The condition as SQL over ELEVE.DB's lower-case column names (empty: every
// row), with its values to bind in order.
struct SqlCondition {
    QString where;
    QVariantList binds;
};
SqlCondition sqlCondition(const PupilFilter& filter);

// Pupils sharing every value a filter can test, as SQLite returns them (a null
// value stays null: it matches no term, as in SQL).
struct PupilGroup {
    QVariant levelCode, sex, sexCode, annee, anneeNais, socialCode, handicapCode;
    int count = 0;
};
// The columns of ELEVE.DB a group is made of, in PupilGroup's order.
inline constexpr const char* kGroupColumns =
    "code_niveau, sexe, code_sexe, annee, annee_nais, code_etat_social, code_handicap";
// Whether the group's pupils pass the filter: the SQL condition's truth on them.
bool matches(const PupilFilter& filter, const PupilGroup& group);

// Each term of a filter looks at one column, so a filter's truth on a group is
// the conjunction of its columns' truths: counting many groups, the truth of
// each distinct value of a column is decided once.
enum class GroupColumn { Level, Sex, SexCode, Annee, AnneeNais, Social, Handicap };
inline constexpr int kGroupColumnCount = 7;
// Whether the filter has a term on the column (else every value passes).
bool constrains(const PupilFilter& filter, GroupColumn column);
// Whether a value of the column passes the filter's terms on that column.
bool columnPasses(const PupilFilter& filter, GroupColumn column, const QVariant& value);

// Classes are counted by their Code: level L holds codes 5L - 4 to 5L; an empty
// level code takes every class.
SqlCondition classCondition(const QString& levelCode);
bool classMatches(const QString& levelCode, const QVariant& classCode);

// A way of counting pupils, and classes of a level.
using PupilCounter = std::function<int(const PupilFilter&)>;
using ClassCounter = std::function<int(const QString& levelCode)>;

// Distribution by level and sex: per group (levels "1".."6", then all levels).
struct LevelSexCounts {
    int boys = 0, girls = 0, total = 0;
    int repeatingBoys = 0, repeatingGirls = 0, repeaters = 0;
    int classes = 0;
};
using LevelSexTable = std::array<LevelSexCounts, kLevelGroups>;
LevelSexTable levelSexDistribution(const PupilCounter& pupils, const ClassCounter& classes);

// Distribution by level, age and sex: per group, eleven age rows and the grand
// total, each with the pupils and the girls among them. The last age row takes
// everybody born in its year or earlier; the grand total everybody of the group,
// whatever the year of birth (or none).
struct AgeCell {
    int total = 0, girls = 0;
};
using AgeColumn = std::array<AgeCell, kAgeRows + 1>;  // rows, then the grand total
using AgeTable = std::array<AgeColumn, kLevelGroups>;
AgeTable levelAgeDistribution(const PupilCounter& pupils, const QList<int>& birthYears, bool repeatersOnly);

// The age pyramid: per birth year (youngest first) the boys and the girls, the
// oldest year taking everybody born before it too.
struct YearCounts {
    int boys = 0, girls = 0;
};
using PyramidCounts = std::array<YearCounts, kAgeRows>;
PyramidCounts agePyramid(const PupilCounter& pupils, const QList<int>& birthYears);

// The school grant: pupils per social category (codes 1 to 4) and their total.
struct SocialCounts {
    std::array<int, kSocialCategories> byCategory{};
    int total = 0;
};
SocialCounts socialCounts(const PupilCounter& pupils);

// The two lists' conditions.
PupilFilter grantListFilter();
PupilFilter handicapListFilter();

}  // namespace school::statistics

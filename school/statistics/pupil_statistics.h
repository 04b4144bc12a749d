#pragma once
// The counts behind the statistics documents. Each figure is one count query over
// ELEVE.DB (or GROUPE.DB) whose text is fixed and whose values travel bound, so
// nothing a user typed can change what is counted.
#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace store {
class Store;
}

namespace school::statistics {

// The eleven birth years of the age rows, youngest first: S - 5 ... S - 15.
inline constexpr int kAgeRows = 11;
// The six levels and, last, all levels together.
inline constexpr int kLevelGroups = 7;
inline constexpr int kAllLevels = 6;  // index of the all-levels group

// What one count selects; an unset term selects everything.
struct PupilFilter {
    QString levelCode;  // "1".."6"
    QString sex;        // "ذكر" or "انثى" (Sexe)
    QString sexCode;    // "1" or "2" (Code_sexe)
    bool repeatersOnly = false;
    std::optional<int> bornIn;          // Annee_nais equals this year
    std::optional<int> bornInOrBefore;  // Annee_nais is this year or earlier (a known year only)
    std::optional<int> socialCode;      // Code_etat_social
};

// The number of pupils the filter selects.
int countPupils(store::Store& store, const PupilFilter& filter);
// Classes whose Code lies in the level's block of five (level L: 5L - 4 to 5L);
// an empty level code counts every class.
int countClasses(store::Store& store, const QString& levelCode);
// True when ELEVE.DB holds no pupil: the statistics links then do nothing.
bool noPupils(store::Store& store);

// Distribution by level and sex: per group (levels "1".."6", then all levels).
struct LevelSexCounts {
    int boys = 0, girls = 0, total = 0;
    int repeatingBoys = 0, repeatingGirls = 0, repeaters = 0;
    int classes = 0;
};
std::array<LevelSexCounts, kLevelGroups> levelSexDistribution(store::Store& store);

// Distribution by level, age and sex: per group, eleven age rows and the grand
// total, each with the pupils and the girls among them. The last age row takes
// everybody born in its year or earlier; the grand total everybody of the group,
// whatever the year of birth (or none).
struct AgeCell {
    int total = 0, girls = 0;
};
using AgeColumn = std::array<AgeCell, kAgeRows + 1>;  // rows, then the grand total
std::array<AgeColumn, kLevelGroups> levelAgeDistribution(store::Store& store, const QList<int>& birthYears,
                                                         bool repeatersOnly);

// The age pyramid: per birth year (youngest first) the boys and the girls, the
// oldest year taking everybody born before it too.
struct YearCounts {
    int boys = 0, girls = 0;
};
std::array<YearCounts, kAgeRows> agePyramid(store::Store& store, const QList<int>& birthYears);

// The school grant: pupils per social category (codes 1 to 4) and their total.
struct SocialCounts {
    std::array<int, 4> byCategory{};
    int total = 0;
};
SocialCounts socialCounts(store::Store& store);

// One pupil line of the grant and handicap lists.
struct PupilLine {
    QString nom, prenom;
    QDate dateNais;
    QString niveau;
    QString etatSocial;
    QString annee;
    QString handicap;
};
// Pupils with a social category, by level code, class and category.
QList<PupilLine> socialList(store::Store& store);
// Pupils with a recorded handicap, by level code and class.
QList<PupilLine> handicapList(store::Store& store);

}  // namespace school::statistics

#pragma once
// The counts behind the school's statistics documents, taken on its own store:
// each figure is one count query over ELEVE.DB (or GROUPE.DB) under the shared
// filter definitions (pupil_filter.h), whose text is fixed and whose values
// travel bound, so nothing a user typed can change what is counted.
#include <QDate>
#include <QList>
#include <QString>

#include "statistics/pupil_filter.h"
#include "store/store.h"

namespace school::statistics {

// The number of pupils the filter selects.
int countPupils(store::Store& store, const PupilFilter& filter);
// Classes whose Code lies in the level's block of five (level L: 5L - 4 to 5L);
// an empty level code counts every class.
int countClasses(store::Store& store, const QString& levelCode);
// True when ELEVE.DB holds no pupil: the statistics links then do nothing.
bool noPupils(store::Store& store);

// The figures of the documents, counted on this store.
LevelSexTable levelSexDistribution(store::Store& store);
AgeTable levelAgeDistribution(store::Store& store, const QList<int>& birthYears, bool repeatersOnly);
PyramidCounts agePyramid(store::Store& store, const QList<int>& birthYears);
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
// The columns a line is read from, and the order of each list: within one class
// (and category), by name as the pupil register lists them.
inline constexpr const char* kLineColumns = "nom, prenom, date_nais, niveau, etat_social, annee, handicap";
inline constexpr const char* kGrantListOrder = "code_niveau, niveau, code_etat_social, nom, prenom, code";
inline constexpr const char* kHandicapListOrder = "code_niveau, niveau, nom, prenom, code";
// Lines of a select whose columns include kLineColumns.
QList<PupilLine> pupilLines(const store::Store::Rows& rows);

// Pupils with a social category, by level code, class and category.
QList<PupilLine> socialList(store::Store& store);
// Pupils with a recorded handicap, by level code and class.
QList<PupilLine> handicapList(store::Store& store);

}  // namespace school::statistics

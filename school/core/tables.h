#pragma once
// Morendil's school-core tables and the closed value lists every window of the
// program chooses from: the 30 class names with their level codes, the level
// names, the pupil value lists and the clock's month names.
#include <QList>
#include <QString>
#include <QStringList>

#include "store/store.h"

namespace school {

store::Schema schema();

// A class name of the fixed list, its position (GROUPE.DB `Code`) and the level
// code (ELEVE.DB `Code_niveau`) a pupil of that class receives.
struct ClassName {
    int code = 0;
    QString name;
    QString levelCode;
};

// The 30 class names in list order: per level the plain level name, then the
// level name followed by " ف1" to " ف4".
const QList<ClassName>& classNames();
// Just the names, in list order, for the drop-down lists.
QStringList classNameList();
// Level code "1".."6" of a class name, compared character for character; empty
// when the name is not one of the 30.
QString levelCodeOfClass(const QString& className);

// A level: its code "1".."6" and its plain name (the second year keeps the two
// blanks of its plain class name).
struct Level {
    QString code;
    QString name;
};
const QList<Level>& levels();
// Plain level name of a level code; empty for an unknown code.
QString levelName(const QString& levelCode);

// Pupil value lists, as stored in ELEVE.DB.
namespace pupil {
inline const QString kBoy = QStringLiteral("ذكر");
inline const QString kGirl = QStringLiteral("انثى");
inline const QString kRepeats = QStringLiteral("نعم");
inline const QString kDoesNotRepeat = QStringLiteral("لا");
inline const QString kAlgerian = QStringLiteral("جزائرية");
inline const QString kForeign = QStringLiteral("اجنبية");
// `Code_sexe` of a sex value: "1" boy, "2" girl, empty otherwise.
QString sexCode(const QString& sex);
// The six handicaps; any of them stores `Code_handicap` 1.
const QStringList& handicaps();
// The four social situations; `Code_etat_social` is the 1-based position.
const QStringList& socialSituations();
// 1..4 for a social situation, 0 for none or an unknown text.
int socialSituationCode(const QString& situation);
}  // namespace pupil

// Month name of Morendil's clock, 1..12 (empty outside).
QString monthName(int month);

}  // namespace school

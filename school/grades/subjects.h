#pragma once
// The fixed subjects of the fifth year, their field prefixes and grade boxes,
// the trimester words and the keys of the grade and summary rows.
#include <QList>
#include <QString>
#include <QStringList>

namespace school::grades {

// One grade box of a subject: its field in note.DB, its caption in the entry
// window and the message shown when it is left empty.
struct GradeBox {
    QString field;    // "arabe_eval", "arabe_1", "hist_c", ...
    QString caption;  // "تقويم", "اختبار1", ..., "اختبار"
    QString missing;  // the completeness message, exactly as shown
    // The fixed scale of the box: continuous assessment out of 20, a test out of 10.
    int outOf = 10;
    // The box as a message names it: "التقويم المستمر", "الاختبار1", "الاختبار".
    QString name() const;
};

struct Subject {
    QString prefix;   // "arabe", ...
    QString caption;  // the title of its group in the entry window (" لغة عربية ")
    QString name;     // the subject as a message names it ("اللغة العربية")
    bool threeTests = false;
    QList<GradeBox> boxes;  // in the order they are checked
    QString average() const { return prefix + QStringLiteral("_moy"); }
};

// The eleven subjects in the order the entry window checks them.
const QList<Subject>& subjects();
const Subject* subjectOf(const QString& prefix);

// The three trimester words ("الاول", "الثاني", "الثالث").
const QStringList& trimesters();
// 1, 2 or 3 for a trimester word; 0 for anything else.
int trimesterNumber(const QString& word);
inline const QString kThirdTrimester = QStringLiteral("الثالث");

// "hist_geo": history and geography together, the mean of their averages.
inline const QString kHistGeo = QStringLiteral("hist_geo");
// The seven core subjects of the basic average (hist_geo standing for history
// and geography).
const QStringList& coreSubjects();

// The grade row's key: pupil code, school-year text and trimester word, joined
// without separator; the summary row's key lacks the trimester.
QString gradeKey(const QString& pupilCode, const QString& schoolYear, const QString& trimester);
QString summaryKey(const QString& pupilCode, const QString& schoolYear);

// Field of the summary row holding a prefix's value of trimester n (1..3):
// "arabe_t2", "hist_geo_t1"; the prefix "moy" gives the general average's "moy_t3".
QString trimesterField(const QString& prefix, int n);
QString annualField(const QString& prefix);  // "arabe_tmoy"

}  // namespace school::grades

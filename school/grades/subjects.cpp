/*
 * Holds the fixed subject table and builds from it the lists, field names and row keys that the
 * grade code shares. The constant rows are UTF-8 literals, converted once, on the first call of
 * subjects(), into the Subject and GradeBox values that callers read. subjectOf searches that same
 * list, while the trimester words and core prefixes have static lists of their own. The key and
 * field functions only join strings, so nothing here changes after first use.
 */
#include "grades/subjects.h"

namespace school::grades {

namespace {
// Filled by position in the table below, so the three strings must stay in this order: field,
// caption, message.
struct BoxRow {
    const char* field;
    const char* caption;
    const char* missing;
};
// The prefix is also the stem of names made elsewhere: "math" gives "math_moy" in Subject::average
// and "math_t2" in trimesterField. Changing one here therefore changes the stored fields that are
// looked up.
struct SubjectRow {
    const char* prefix;
    const char* caption;
    const char* name;
    bool threeTests;
    QList<BoxRow> boxes;
};

// The messages are the program's own, odd blanks and joined words included.
const SubjectRow kSubjects[] = {
    {"arabe",
     " لغة عربية ",
     "اللغة العربية",
     true,
     {
         {"arabe_eval", "تقويم", " الرجاء ادخال علامة التقويم المستمر للمادة اللغة العربية  "},
         {"arabe_1", "اختبار1", " الرجاء ادخال علامة الاختيار الاول لمادة اللغة العربية  "},
         {"arabe_2", "اختبار2", " الرجاء ادخال علامة الاختيار الثاني لمادة اللغة العربية  "},
         {"arabe_3", "اختبار3", " الرجاء ادخال علامة الاختيار الثالث لمادة اللغة العربية  "},
     }},
    {"math",
     " رياضيات",
     "الرياضيات",
     true,
     {
         {"math_eval", "تقويم", " الرجاء ادخال علامةالتقويم المستمر لمادة الرياضيات   "},
         {"math_1", "اختبار1", " الرجاء ادخال علامةالاختيار الاول لمادة الرياضيات   "},
         {"math_2", "اختبار2", " الرجاء ادخال علامةالاختيار الثاني لمادة الرياضيات   "},
         {"math_3", "اختبار3", " الرجاء ادخال علامةالاختيار الثالث لمادة الرياضيات   "},
     }},
    {"fran",
     " فرنسية",
     "اللغة الفرنسية",
     true,
     {
         {"fran_eval", "تقويم", " الرجاء ادخال علامةالتقويم المستمر لمادة اللغة الفرنسية   "},
         {"fran_1", "اختبار1", " الرجاء ادخال علامةالاختبار الاول لمادة اللغة الفرنسية   "},
         {"fran_2", "اختبار2", " الرجاء ادخال علامةالاختبار الثاني لمادة اللغة الفرنسية   "},
         {"fran_3", "اختبار3", " الرجاء ادخال علامةالاختبار الثالث لمادة اللغة الفرنسية   "},
     }},
    {"e_islamic",
     "تربية اسلامية",
     "التربية الاسلامية",
     false,
     {
         {"e_islamic_eval", "تقويم", " الرجاء ادخال علامةالتقويم المستمر لمادة التربية الاسلامية    "},
         {"e_islamic_c", "اختبار", " الرجاء ادخال علامةالاختبار لمادة التربية الاسلامية    "},
     }},
    {"hist",
     "تاريخ",
     "التاريخ",
     false,
     {
         {"hist_eval", "تقويم", " الرجاء ادخال علامةالتقويم المستمر لمادةالتاريخ"},
         {"hist_c", "اختبار", " الرجاء ادخال علامةالاختبار لمادةالتاريخ"},
     }},
    {"geo",
     "جغرافيا",
     "الجغرافيا",
     false,
     {
         {"geo_eval", "تقويم", " الرجاء ادخال علامةالتقويم المستمر لمادةالجغرافيا"},
         {"geo_c", "اختبار", " الرجاء ادخال علامةالاختبار لمادةالجغرافيا"},
     }},
    {"e_civil",
     "تربية مدنية",
     "التربية المدنية",
     false,
     {
         {"e_civil_eval", "تقويم", " الرجاء ادخال علامةالتقويم المستمر لمادةالتربية المدنية"},
         {"e_civil_c", "اختبار", " الرجاء ادخال علامةالاختبار لمادةالتربية المدنية"},
     }},
    {"e_s_t",
     "تربية علمية",
     "التربية العلمية و التكنولوجية",
     false,
     {
         {"e_s_t_eval", "تقويم", " الرجاء ادخال علامةالتقويم المستمر لمادةالتربية العلمية و التكنولوجية"},
         {"e_s_t_c", "اختبار", " الرجاء ادخال علامةالاختبار لمادةالتربية العلمية و التكنولوجية"},
     }},
    {"e_music",
     "تربية موسيقية",
     "التربية الموسيقية",
     false,
     {
         {"e_music_eval", "تقويم", " الرجاء ادخال علامةالتقويم المستمر لمادةالتربية الموسيقية"},
         {"e_music_c", "اختبار", " الرجاء ادخال علامةالاختبار لمادةالتربية الموسيقية"},
     }},
    {"dessin",
     "تربية تشكيلية",
     "التربية التشكيلية",
     false,
     {
         {"dessin_eval", "تقويم", " الرجاء ادخال علامةالتقويم المستمر لمادةالتربية التشكيلية"},
         {"dessin_c", "اختبار", " الرجاء ادخال علامةالاختبار لمادةالتربية التشكيلية"},
     }},
    {"sport",
     "تربية بدنية",
     "التربية البدنية",
     false,
     {
         {"sport_eval", "تقويم", " الرجاء ادخال علامةالتقويم المستمر لمادةالتربية البدنية"},
         {"sport_c", "اختبار", " الرجاء ادخال علامةالاختبار لمادةالتربية البدنية"},
     }},
};
}  // namespace

// The list is built inside a function-local static, so the conversion runs once and the returned
// reference stays valid until the program ends. The order of kSubjects is kept.
const QList<Subject>& subjects() {
    static const QList<Subject> list = [] {
        QList<Subject> out;
        for (const SubjectRow& r : kSubjects) {
            Subject s{QString::fromUtf8(r.prefix),
                      QString::fromUtf8(r.caption),
                      QString::fromUtf8(r.name),
                      r.threeTests,
                      {}};
            for (const BoxRow& b : r.boxes) {
                // The suffix of the field decides the scale: "arabe_eval" is out of 20, "arabe_1"
                // and "hist_c" are out of 10. A new continuous-assessment field must end in
                // "_eval" to get 20.
                const QString field = QString::fromUtf8(b.field);
                s.boxes.append({field, QString::fromUtf8(b.caption), QString::fromUtf8(b.missing),
                                field.endsWith(QStringLiteral("_eval")) ? 20 : 10});
            }
            out.append(s);
        }
        return out;
    }();
    return list;
}

// A test takes the article in front of its caption, so "اختبار1" becomes "الاختبار1". Continuous
// assessment is tested first because its short caption "تقويم" would lose the second word of the
// full name.
QString GradeBox::name() const {
    if (field.endsWith(QStringLiteral("_eval"))) return QStringLiteral("التقويم المستمر");
    return QStringLiteral("ال") + caption;
}

// Exact match on the prefix. The pointer leads into the static list, so it must not be deleted; an
// unknown prefix gives null, and so does "hist_geo", which has no row in the table.
const Subject* subjectOf(const QString& prefix) {
    for (const Subject& s : subjects())
        if (s.prefix == prefix) return &s;
    return nullptr;
}

// The position in this list is the trimester's number, so the order must not change.
const QStringList& trimesters() {
    static const QStringList list{QStringLiteral("الاول"), QStringLiteral("الثاني"), kThirdTrimester};
    return list;
}

// indexOf gives -1 for a word not in the list, which the added one turns into 0; "الثاني" stands
// at index 1 and gives 2.
int trimesterNumber(const QString& word) { return int(trimesters().indexOf(word)) + 1; }

// These are prefixes for building field names, in an order different from that of subjects().
const QStringList& coreSubjects() {
    static const QStringList list{QStringLiteral("arabe"),
                                  QStringLiteral("math"),
                                  QStringLiteral("fran"),
                                  QStringLiteral("e_islamic"),
                                  QStringLiteral("e_s_t"),
                                  QStringLiteral("e_civil"),
                                  kHistGeo};
    return list;
}

// With code "15" and year text "2023/2024", the first trimester's key is "152023/2024الاول". Rows
// are found by this exact text, so a change of order or an added separator would miss those
// already saved.
QString gradeKey(const QString& pupilCode, const QString& schoolYear, const QString& trimester) {
    return pupilCode + schoolYear + trimester;
}

QString summaryKey(const QString& pupilCode, const QString& schoolYear) { return pupilCode + schoolYear; }

// n is not checked here: the 0 that trimesterNumber gives for an unknown word would produce
// "arabe_t0", so callers rule it out first.
QString trimesterField(const QString& prefix, int n) {
    return prefix + QStringLiteral("_t") + QString::number(n);
}

// The "_tmoy" ending keeps the yearly value apart from the "_moy" of a single trimester's average.
QString annualField(const QString& prefix) { return prefix + QStringLiteral("_tmoy"); }

}  // namespace school::grades

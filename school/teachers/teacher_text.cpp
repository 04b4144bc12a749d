/*
 * Holds the fixed word lists of the teacher forms, checks that an entry is complete and turns
 * stored values into the wording the papers print. Lists and wordings share their sources: ranks
 * and cadreTitle both read kRanks, and languageTitle compares with the entries of languages. Each
 * list is built on its first call and returned by reference from then on.
 */
#include "teachers/teacher_text.h"

#include "core/format.h"
#include "core/paper.h"

namespace school::teacher {

namespace {
QStringList fromUtf8(std::initializer_list<const char*> texts) {
    QStringList out;
    for (const char* t : texts) out << QString::fromUtf8(t);
    return out;
}

// The four ranks with their titles in the four wordings (A, B, C, D). The
// wordings differ in the hamza of "الابتدائية" and in trailing blanks, and are
// printed exactly so.
struct RankTitles {
    // Matched exactly by cadreTitle, so changing a code here leaves rows stored with the old one
    // without a title.
    const char* code;
    // Indexed by the integer value of Title, so the order of the columns must stay that of the
    // enum.
    const char* titles[4];
};
// A row added here appears both in the list from ranks and in the titles, in table order.
constexpr RankTitles kRanks[] = {
    {"معلم م ا",
     {"معلم المدرسة الابتدائية   ", "معلم المدرسة الإبتدائية   ", "معلم المدرسة الابتدائية ",
      "معلم المدرسة الإبتدائية "}},
    {"أستاذ ت ا",
     {"أستاذ التعليم الابتدائي   ", "أستاذ التعليم الإبتدائي   ", "أستاذ التعليم الابتدائي ",
      "أستاذ التعليم الإبتدائي "}},
    {"أستاذ ر ت ا",
     {"أستاذ رئيسي في المدرسة الابتدائية  ", "أستاذ رئيسي للتعليم الإبتدائي   ",
      "أستاذ رئيسي في المدرسة الابتدائية", "أستاذ رئيسي في المدرسة الابتدائية"}},
    {"أستاذ مكون",
     {"أستاذ مكون في المدرسة الابتدائية  ", "أستاذ مكون في المدرسة الابتدائية  ",
      "أستاذ مكون في المدرسة الابتدائية", "أستاذ مكون في المدرسة الابتدائية"}},
};
}  // namespace

const QStringList& sexes() {
    static const QStringList list = fromUtf8({"ذكر", "انثى"});
    return list;
}

const QStringList& nationalities() {
    static const QStringList list = fromUtf8({"جزائرية", "اجنبية"});
    return list;
}

const QStringList& languages() {
    static const QStringList list = fromUtf8({"عربية", "فرنسية"});
    return list;
}

const QStringList& ranks() {
    static const QStringList list = [] {
        QStringList out;
        for (const RankTitles& r : kRanks) out << QString::fromUtf8(r.code);
        return out;
    }();
    return list;
}

const QStringList& statuses() {
    static const QStringList list = fromUtf8({"مرسم", "متربص", "متعاقد", "مستخلف"});
    return list;
}

// The last number is included: twoDigits(3) gives 00, 01, 02, 03. A negative argument gives an
// empty list, and numbers from 100 on take three digits.
QStringList twoDigits(int last) {
    QStringList out;
    for (int i = 0; i <= last; ++i) out << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    return out;
}

// Returns the message for the first empty field, or an empty string when the entry is complete.
// The order of the table is the order in which the user is asked.
QString firstMissing(const Entry& e) {
    const struct {
        // A reference into the caller's entry, which outlives this local table, so no text is
        // copied.
        const QString& text;
        const char* message;
    } checks[] = {
        {e.code, " الرجاء ادخال رمز الموظف "},
        {e.nom, " الرجاء ادخال لقب الموظف"},
        {e.prenom, " الرجاء ادخال اسم الموظف "},
        {e.lieuNais, "الرجاء ادخال مكان الازدياد"},
        {e.pere, "الرجاء ادخال اسم الاب "},
        {e.mere, " الرجاء ادخال لقب و اسم الام"},
        {e.adresse, "الرجاء ادخال عنوان الموظف"},
        {e.etatCivil, " الرجاء ادخال الحالة العائلية"},
        {e.femme, " الرجاء ادخال اسم و لقب الزوجة"},
        {e.ccp, "الرجاء ادخال رقم الحساب الجاري البريدي "},
        {e.femmeTravail, "الرجاء ادخال مهنة الزوجة "},
        {e.cle, "الرجاء ادخال مفتاح الحساب "},
        {e.assurance, "الرجاء ادخال رقم الضمان الاجتماعي "},
        {e.diplome, "الرجاء ادخال المؤهل العلمي "},
        {e.noteIns, "الرجاء ادخال النقطة التربوية الاخيرة "},
        {e.lieuIns, "الرجاء ادخال مكان اعطاء النقطة الاخيرة "},
        {e.noteAdmi, "الرجاء ادخال النقطة الادارية الاخيرة "},
        {e.nDesi, "الرجاء ادخال رقم قرار التعيين "},
        {e.sexe, "الرجاء اختر الجنس "},
        {e.nationalite, "الرجاء اختر الجنسية "},
        {e.langue, "الرجاء اختر اللغة "},
        {e.cadre, "الرجاء اختر الاطار"},
        {e.etat, "الرجاء اختر الصفة "},
        {e.nEnfant, "الرجاء اختر عدد الاولاد "},
        {e.ech, "الرجاء اختر الدرجة "},
    };
    // Only an empty text counts as missing; one made of blanks passes.
    for (const auto& c : checks)
        if (c.text.isEmpty()) return QString::fromUtf8(c.message);
    // The judgement text is required only when the birth is marked as fixed by judgement, so it
    // stands outside the table.
    if (e.byJudgement && e.jujement.isEmpty()) return QStringLiteral("الرجاء ادخال الحكم");
    return {};
}

// Finds the row by its code and picks the column by the wording; an unknown or empty code gives an
// empty string.
QString cadreTitle(const QString& cadre, Title wording) {
    for (const RankTitles& r : kRanks)
        if (cadre == QString::fromUtf8(r.code)) return QString::fromUtf8(r.titles[int(wording)]);
    return {};
}

QString languageTitle(const QString& langue) {
    // Relies on the positions in languages: swapping its two entries would need the same swap
    // here.
    if (langue == languages().at(0)) return QStringLiteral("لغـة عربيـة");
    if (langue == languages().at(1)) return QStringLiteral("لغـة فرنسيـة");
    return {};
}

// A field holding nothing but blanks counts as no judgement.
bool bornByJudgement(const QString& jujement) { return !jujement.trimmed().isEmpty(); }

QString fullName(const QString& nom, const QString& prenom, int blanks) {
    // The blanks are added even when a name is empty, so an empty first name leaves them trailing.
    return nom + QString(blanks, QLatin1Char(' ')) + prenom;
}

QString birthDate(const QDate& date, const QString& jujement) {
    QString out = paperDate(date);
    // With a judgement the result is the date, then " - ", then the text as stored, untrimmed.
    if (bornByJudgement(jujement)) out += QStringLiteral(" - ") + jujement;
    return out;
}

QString paperNumber(int year, int dots) {
    // For example, 2024 with 4 dots gives "2024/....".
    return QString::number(year) + QLatin1Char('/') + QString(dots, QLatin1Char('.'));
}

}  // namespace school::teacher

#pragma once
// What the teacher forms and papers compute without a window: the closed value
// lists of a teacher's card, the order of the entry form's checks, and the
// variable lines of the teacher documents (titles by rank and language, the
// full name, the birth date with its judgement, the number and the dated line).
#include <QDate>
#include <QString>
#include <QStringList>

namespace school::teacher {

// Closed lists of ENSEIGNANT.DB, as stored.
const QStringList& sexes();          // "ذكر", "انثى"
const QStringList& nationalities();  // "جزائرية", "اجنبية"
const QStringList& languages();      // "عربية", "فرنسية"
const QStringList& ranks();          // the four `Cadre` codes
const QStringList& statuses();       // "مرسم", "متربص", "متعاقد", "مستخلف"
// "00", "01", ... up to `last` written with two digits.
QStringList twoDigits(int last);

// The inputs of the entry form that must be filled, as their texts stand.
struct Entry {
    QString code, nom, prenom, lieuNais, pere, mere, adresse, etatCivil, femme, ccp, femmeTravail, cle,
        assurance, diplome, noteIns, lieuIns, noteAdmi, nDesi;
    QString sexe, nationalite, langue, cadre, etat, nEnfant, ech;
    bool byJudgement = false;
    QString jujement;
};

// The message of the first required entry left empty (length zero; a blank
// counts as filled), in the form's order; empty when every entry is there. The
// telephone and the mutual-fund number are optional; the judgement text is
// asked for only when the judgement box is ticked.
QString firstMissing(const Entry& entry);

// Which wording of a rank a document prints.
enum class Title {
    CertificateFromRegister,       // A
    CertificateFromStaffRegister,  // B
    Appointment,                   // C: installation, return to work, work stoppage, leave permit
    AbsenceSettlement,             // D
};
// The long title of a `Cadre` code in that wording, blanks included; empty for
// a code that is none of the four.
QString cadreTitle(const QString& cadre, Title wording);
// "لغـة عربيـة" or "لغـة فرنسيـة" for the teaching language; empty otherwise.
QString languageTitle(const QString& langue);

// A teacher is born by judgement when his judgement text is not blank; the
// form, the registers and every paper use this one test.
bool bornByJudgement(const QString& jujement);

// Surname and first name with `blanks` blanks between them (two on most papers,
// four on the installation record).
QString fullName(const QString& nom, const QString& prenom, int blanks = 2);
// The birth date "yyyy/mm/dd", followed by " - " and the judgement for a teacher
// born by judgement (a judgement text that is not blank).
QString birthDate(const QDate& date, const QString& jujement);
// The year, a slash and the dots left for the number written by hand.
QString paperNumber(int year, int dots = 0);
}  // namespace school::teacher

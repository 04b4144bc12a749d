/*
 * Copies the current table row into a plain value, so a document can be built without holding on
 * to the cursor, and turns level codes into printed names. Both spellings go through levelName,
 * which does the checking; the two public functions differ only in the table they hand it.
 */
#include "pupils/pupil_paper.h"

#include <algorithm>

#include "store/store.h"

namespace school {

PupilPaper pupilPaper(const store::Cursor& c) {
    PupilPaper p;
    // With no current row the paper stays blank: empty texts and invalid dates.
    if (c.isEmpty()) return p;
    p.code = c.text(QStringLiteral("Code"));
    p.nom = c.text(QStringLiteral("Nom"));
    p.prenom = c.text(QStringLiteral("Prenom"));
    p.lieuNais = c.text(QStringLiteral("Lieu_nais"));
    p.pere = c.text(QStringLiteral("Pere"));
    p.mere = c.text(QStringLiteral("Mere"));
    p.niveau = c.text(QStringLiteral("Niveau"));
    p.codeNiveau = c.text(QStringLiteral("Code_niveau"));
    p.sexe = c.text(QStringLiteral("Sexe"));
    p.dateNais = c.date(QStringLiteral("Date_nais"));
    p.dateEntree = c.date(QStringLiteral("Date_entree"));
    // kaid.db keeps no repeater flag.
    const auto& fields = c.def().fields;
    // The whole name must match, in either case, so a field such as Annee_nais does not count.
    if (std::any_of(fields.begin(), fields.end(), [](const store::FieldDef& f) {
            return f.name.compare(QLatin1String("Annee"), Qt::CaseInsensitive) == 0;
        }))
        p.annee = c.text(QStringLiteral("Annee"));
    return p;
}

namespace {
// The array parameter's fixed size makes a table of any other length fail to compile.
QString levelName(const QString& levelCode, const char* const (&names)[6]) {
    bool ok = false;
    const int code = levelCode.toInt(&ok);
    // Only the six codes as stored ("1".."6"): " 3" or "03" is no level code.
    if (!ok || code < 1 || code > 6 || levelCode != QString::number(code)) return {};
    // Codes start at 1 and the table at 0: "3" picks names[2], the second primary year.
    return QString::fromUtf8(names[code - 1]);
}
}  // namespace

QString documentLevelName(const QString& levelCode) {
    static const char* const kNames[] = {"التربية التحضرية",      "السنة الاولى ابتدائي",
                                         "السنة الثانية ابتدائي", "السنة الثالثة ابتدائي",
                                         "السنة الرابعة ابتدائي", "السنة الخامسة ابتدائي"};
    return levelName(levelCode, kNames);
}

QString registerLevelName(const QString& levelCode) {
    static const char* const kNames[] = {"التربية التحضرية",      "السنة الاولى إبتدائي",
                                         "السنة الثانية إبتدائي", "السنة الثالثة إبتدائي",
                                         "السنة الرابعة إبتدائي", "السنة الخامسة إبتدائي"};
    return levelName(levelCode, kNames);
}

}  // namespace school

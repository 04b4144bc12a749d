#include "core/tables.h"

namespace school {

using store::FieldType;

namespace {
store::FieldDef text(const QString& name, int width) { return {name, FieldType::Text, width}; }
store::FieldDef integer(const QString& name) { return {name, FieldType::Integer, 0}; }
store::FieldDef date(const QString& name) { return {name, FieldType::Date, 0}; }
store::FieldDef real(const QString& name) { return {name, FieldType::Float, 0}; }

// School names and places are typed freely; 100 characters holds any of them.
constexpr int kSchoolText = 100;
// "Nom Prenom" of a teacher: two names of 30 and the blank between them.
constexpr int kTeacherName = 61;
// A pupil's cause of leaving is one line of free text.
constexpr int kLeavingCause = 100;

// Per level: its code, its plain name and the stem of its section names. The two
// differ only for the second year, whose plain name has two blanks before its
// last word while its sections have one.
struct LevelRow {
    const char* code;
    const char* plain;
    const char* stem;
};
constexpr LevelRow kLevels[] = {
    {"1", "التربية التحضيرية", "التربية التحضيرية"},
    {"2", "السنة الاولى إبتدائي", "السنة الاولى إبتدائي"},
    {"3", "السنة الثانية  إبتدائي", "السنة الثانية إبتدائي"},
    {"4", "السنة الثالثة إبتدائي", "السنة الثالثة إبتدائي"},
    {"5", "السنة الرابعة إبتدائي", "السنة الرابعة إبتدائي"},
    {"6", "السنة الخامسة إبتدائي", "السنة الخامسة إبتدائي"},
};
constexpr int kSectionsPerLevel = 4;

// The fifth-year grades: one row per pupil, school year and trimester (note.DB)
// and one yearly summary per pupil and school year (trimestre.db). Keys are the
// pupil code followed by the school-year text (and the trimester word).
void appendGradeTables(store::Schema& s) {
    const QList<store::FieldDef> identity{text("code_eleve", 20), text("nom", 30),       text("prenom", 30),
                                          date("date_nais"),      text("lieu_nais", 50), text("sexe", 8)};
    const char* const threeTests[] = {"arabe", "math", "fran"};
    const char* const oneTest[] = {"e_islamic", "hist",    "geo",    "e_civil",
                                   "e_s_t",     "e_music", "dessin", "sport"};

    QList<store::FieldDef> note{text("code", 40)};
    note << identity << text("trim", 10) << text("anne_scolaire", 10);
    for (const char* p : threeTests)
        for (const char* suffix : {"_eval", "_1", "_2", "_3"}) note << real(QString::fromLatin1(p) + suffix);
    for (const char* p : oneTest)
        for (const char* suffix : {"_eval", "_c"}) note << real(QString::fromLatin1(p) + suffix);
    for (const char* p : threeTests) note << real(QString::fromLatin1(p) + "_moy");
    for (const char* p : oneTest) note << real(QString::fromLatin1(p) + "_moy");
    note << real("hist_geo") << real("total_g") << real("moy_g");
    s.append({"note.DB", note, {"code"}, {}});

    QList<store::FieldDef> summary{text("code", 40)};
    summary << identity << text("anne_scolaire", 10);
    QStringList prefixes;
    for (const char* p : threeTests) prefixes << QString::fromLatin1(p);
    for (const char* p : oneTest) prefixes << QString::fromLatin1(p);
    prefixes << QStringLiteral("hist_geo");
    for (const QString& p : prefixes)
        for (const char* suffix : {"_t1", "_t2", "_t3"}) summary << real(p + suffix);
    for (const char* suffix : {"_t1", "_t2", "_t3"}) summary << real(QStringLiteral("moy") + suffix);
    for (const QString& p : prefixes) summary << real(p + "_tmoy");
    summary << real("moy_g") << real("moy_b");
    s.append({"trimestre.db", summary, {"code"}, {}});
}

// The end-of-cycle examination: one row per pupil and examination year
// (examen.db, keyed by the pupil code followed by the year), and the admitted
// list (examen_temp.DB: the same fields in the same order, unkeyed, so that its
// rows keep the order they were appended in).
void appendExamTables(store::Schema& s) {
    QList<store::FieldDef> exam{
        text("code", 30), text("code2", 40),  text("annee", 4),        text("code_eleve", 20),
        text("nom", 30),  text("prenom", 30), date("date_nais"),       text("lieu_nais", 50),
        text("sexe", 8),  text("pere", 30),   text("etat_social", 30), integer("code_etat_social"),
        real("moy_g"),    real("moy_b")};
    for (const char* session : {"m", "j"}) {
        const QString suffix = QStringLiteral("_") + QString::fromLatin1(session);
        exam << text(QStringLiteral("session") + suffix, 10);
        for (const char* field : {"arabe", "math", "fran", "moy", "moy_a"})
            exam << real(QString::fromLatin1(field) + suffix);
    }
    exam << real("moy_a") << text("observation", 10);
    s.append({"examen.db", exam, {"code"}, {}});
    s.append({"examen_temp.DB", exam, {}, {}});
}
}  // namespace

store::Schema schema() {
    store::Schema s;
    s.append({"ECOLE.DB",
              {text("Code", kSchoolText), text("Wilaya", kSchoolText), text("Daira", kSchoolText),
               text("Commune", kSchoolText), text("Lieu", kSchoolText), text("Departement", kSchoolText),
               text("Nom", kSchoolText), text("Cem", kSchoolText), text("Directeur", kSchoolText)},
              {},
              {}});
    s.append({"PASSE.DB", {text("passe", 255)}, {}, {}});
    s.append({"ELEVE.DB",
              {text("Code", 20),      text("Nom", 30),         text("Prenom", 30),
               date("Date_nais"),     text("Lieu_nais", 50),   text("Pere", 30),
               text("Niveau", 30),    text("Sexe", 8),         text("Nationalite", 15),
               text("Fonc_pere", 30), text("Mere", 60),        text("Fonc_mere", 30),
               date("Date_entree"),   text("Adresse", 70),     text("Code_niveau", 3),
               text("Annee", 10),     text("Annee_nais", 5),   text("Code_sexe", 2),
               text("Handicap", 30),  text("Etat_social", 30), integer("Code_etat_social"),
               text("Wilaya", 30),    integer("Code_handicap")},
              {"Code"},
              {{"Code_niveau", {"Code_niveau", "Niveau", "Nom"}}}});
    // Unkeyed: the windows show the classes in the order they were entered.
    s.append({"GROUPE.DB",
              {integer("Code"), text("Nom", 30), text("Arabe", kTeacherName), text("Francais", kTeacherName)},
              {},
              {}});
    // Teachers now at the school, in key order in the teacher register.
    s.append({"ENSEIGNANT.DB",
              {text("Code", 30),     text("Nom", 30),         text("Prenom", 30),
               date("Date_nais"),    text("Lieu_nais", 50),   text("Pere", 30),
               text("Sexe", 5),      text("Nationalite", 20), text("Mere", 60),
               text("Adresse", 70),  text("Tele", 25),        text("Langue", 20),
               text("Cadre", 30),    text("Etat", 20),        text("Etat_civil", 12),
               text("N_enfant", 3),  text("Femme", 60),       text("Femme_travail", 30),
               text("Ccp", 25),      text("Cle", 3),          text("Assurance", 25),
               date("Date_1"),       date("Date_conf"),       date("Date_entree"),
               text("Diplome", 40),  text("Ech", 3),          date("Date_ech"),
               text("Note_ins", 5),  date("Date_ins"),        text("Lieu_ins", 50),
               text("Note_admi", 5), date("Date_admi"),       text("Cooperatif", 25),
               text("N_desi", 20),   date("Date_desi"),       text("Jujement", 20)},
              {"Code"},
              {}});
    // The staff register: a copy of each teacher's identity that outlives his
    // departure; the widths are those of the ENSEIGNANT.DB fields it copies.
    s.append(
        {"kaid_enseignant.db",
         {text("Code", 30), text("Nom", 30), text("Prenom", 30), date("Date_nais"), text("Lieu_nais", 50),
          text("Pere", 30), text("Mere", 60), text("Adresse", 70), text("Cadre", 30), text("Etat", 20),
          date("Date_entree"), date("Date_sortie"), text("Jujement", 20)},
         {"Code"},
         {}});
    // The enrolment register of pupils: the ELEVE.DB identity fields, kept after
    // the pupil leaves, with the leaving date, school year and cause.
    s.append({"kaid.db",
              {text("Code", 20), text("Nom", 30), text("Prenom", 30), date("Date_nais"),
               text("Lieu_nais", 50), text("Pere", 30), text("Fonc_pere", 30), text("Mere", 60),
               text("Fonc_mere", 30), text("Adresse", 70), text("Sexe", 8), text("Nationalite", 15),
               text("Niveau", 30), text("Code_niveau", 3), date("Date_entree"), date("Date_sotie"),
               text("Annee_scolaire", 10), text("Cause_sortie", kLeavingCause)},
              {"Code"},
              {}});
    appendGradeTables(s);
    appendExamTables(s);
    return s;
}

const QList<ClassName>& classNames() {
    static const QList<ClassName> names = [] {
        QList<ClassName> out;
        int code = 0;
        for (const LevelRow& l : kLevels) {
            const QString levelCode = QString::fromUtf8(l.code);
            out.append({++code, QString::fromUtf8(l.plain), levelCode});
            for (int section = 1; section <= kSectionsPerLevel; ++section)
                out.append({++code,
                            QString::fromUtf8(l.stem) + QStringLiteral(" ف") + QString::number(section),
                            levelCode});
        }
        return out;
    }();
    return names;
}

QStringList classNameList() {
    QStringList out;
    for (const ClassName& c : classNames()) out << c.name;
    return out;
}

QString levelCodeOfClass(const QString& className) {
    for (const ClassName& c : classNames())
        if (c.name == className) return c.levelCode;
    return {};
}

const QList<Level>& levels() {
    static const QList<Level> list = [] {
        QList<Level> out;
        for (const LevelRow& l : kLevels) out.append({QString::fromUtf8(l.code), QString::fromUtf8(l.plain)});
        return out;
    }();
    return list;
}

QString levelName(const QString& levelCode) {
    for (const Level& l : levels())
        if (l.code == levelCode) return l.name;
    return {};
}

namespace pupil {

QString sexCode(const QString& sex) {
    if (sex == kBoy) return QStringLiteral("1");
    if (sex == kGirl) return QStringLiteral("2");
    return {};
}

const QStringList& handicaps() {
    static const QStringList list{QStringLiteral("حركية"), QStringLiteral("بصرية"),
                                  QStringLiteral("سمعية"), QStringLiteral("في النطق"),
                                  QStringLiteral("دهنية"), QStringLiteral("امراض مزمنة")};
    return list;
}

const QStringList& socialSituations() {
    static const QStringList list{QStringLiteral("اليتامى"), QStringLiteral("ضحايا الارهاب"),
                                  QStringLiteral("المعوزين"), QStringLiteral("الدخل المحدود")};
    return list;
}

int socialSituationCode(const QString& situation) { return int(socialSituations().indexOf(situation)) + 1; }

}  // namespace pupil

QString monthName(int month) {
    static const char* const names[] = {"جانفي",  "فيفري", "مارس",   "افريل",  "ماي",    "جوان",
                                        "جويلية", "اوت",   "سبتمبر", "اكتوبر", "نوفمبر", "ديسمبر"};
    if (month < 1 || month > 12) return {};
    return QString::fromUtf8(names[month - 1]);
}

}  // namespace school

#pragma once
// Generated schools for the consolidation's tests and benchmark: Morendil
// stores written through the school's own schema and cursors, with varied
// pupils and the edge values the statistics must count alike (no year of
// birth, years outside the age rows, blank sex, cleared codes, classes outside
// the list).
#include <QDate>
#include <QString>
#include <random>

#include "core/tables.h"
#include "store/store.h"

namespace sample {

struct SchoolPlace {
    QString district, commune;
};

inline SchoolPlace placeOf(int index) {
    const int district = index % 4, commune = index % 7;
    return {QStringLiteral("المقاطعة ") + QString::number(district + 1),
            QStringLiteral("البلدية ") + QString::number(commune + 1)};
}

// The code as a school may type it: every fifth one with Arabic-Indic digits
// and a blank inside, which the consolidation must read as the same code.
inline QString typedCode(int index, bool plain = false) {
    const QString code = QStringLiteral("16%1").arg(index, 4, 10, QLatin1Char('0'));
    if (plain || index % 5 != 1) return code;
    QString out = QStringLiteral(" ");
    for (int i = 0; i < code.size(); ++i) {
        out += QChar(0x0660 + (code[i].unicode() - '0'));
        if (i == 2) out += QLatin1Char(' ');
    }
    return out;
}

inline void writeSchoolRecord(store::Store& s, int index, const QString& code) {
    const SchoolPlace p = placeOf(index);
    store::Cursor e(s, QStringLiteral("ECOLE.DB"));
    e.insert();
    e.setValue(QStringLiteral("Code"), code);
    e.setValue(QStringLiteral("Nom"), QStringLiteral("مدرسة رقم ") + QString::number(index));
    e.setValue(QStringLiteral("Wilaya"), QStringLiteral("البليدة"));
    e.setValue(QStringLiteral("Daira"), QStringLiteral("العفرون"));
    e.setValue(QStringLiteral("Commune"), p.commune);
    e.setValue(QStringLiteral("Lieu"), p.commune);
    e.setValue(QStringLiteral("Departement"), p.district);
    e.setValue(QStringLiteral("Cem"), QStringLiteral("متوسطة"));
    e.setValue(QStringLiteral("Directeur"), QStringLiteral("المدير ") + QString::number(index));
    e.post();
}

// One school: its record, some classes and `pupils` pupils. `firstYear` is S,
// the first calendar year of the school year.
inline void writeSchool(store::Store& s, int index, int pupils, int firstYear, std::mt19937& rng) {
    auto pick = [&rng](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng)); };
    store::Transaction t(s);
    writeSchoolRecord(s, index, typedCode(index));
    const QList<school::ClassName>& names = school::classNames();
    store::Cursor g(s, QStringLiteral("GROUPE.DB"));
    const int classes = pick(12) + (index % 9 == 0 ? 0 : 1);
    for (int k = 0; k < classes; ++k) {
        g.insert();
        // Now and then a code off the list (0, 31): counted by no level, but by the total.
        const int code = pick(40) == 0 ? (pick(2) ? 0 : 31) : names[pick(30)].code;
        g.setValue(QStringLiteral("Code"), code);
        g.setValue(QStringLiteral("Nom"), code >= 1 && code <= 30 ? names[code - 1].name : QStringLiteral("قسم"));
        g.post();
    }
    store::Cursor c(s, QStringLiteral("ELEVE.DB"));
    const QStringList& handicaps = school::pupil::handicaps();
    const QStringList& socials = school::pupil::socialSituations();
    for (int i = 0; i < pupils; ++i) {
        c.insert();
        c.setValue(QStringLiteral("Code"), QString::number(i + 1));
        c.setValue(QStringLiteral("Nom"), QStringLiteral("لقب%1").arg(pick(50)));
        c.setValue(QStringLiteral("Prenom"), QStringLiteral("اسم%1").arg(i));
        c.setValue(QStringLiteral("Pere"), QStringLiteral("الاب"));
        c.setValue(QStringLiteral("Mere"), QStringLiteral("الام"));
        const school::ClassName& cls = names[pick(30)];
        c.setValue(QStringLiteral("Niveau"), cls.name);
        const int odd = pick(60);
        c.setValue(QStringLiteral("Code_niveau"), odd == 0 ? QStringLiteral("7") : odd == 1 ? QString() : cls.levelCode);
        const int sex = pick(41);
        const QString sexText = sex == 0 ? QString() : sex % 2 ? school::pupil::kBoy : school::pupil::kGirl;
        c.setValue(QStringLiteral("Sexe"), sexText);
        c.setValue(QStringLiteral("Code_sexe"), school::pupil::sexCode(sexText));
        const int rep = pick(9);
        c.setValue(QStringLiteral("Annee"), rep == 0 ? QString() : rep <= 2 ? school::pupil::kRepeats : school::pupil::kDoesNotRepeat);
        const int born = pick(30);
        if (born == 0) {
            // no year of birth
        } else if (born == 1) {
            c.setValue(QStringLiteral("Annee_nais"), QStringLiteral("  "));
        } else {
            const int year = firstYear - 3 - (born % 16);  // S - 3 ... S - 18
            c.setValue(QStringLiteral("Annee_nais"), QString::number(year));
            c.setValue(QStringLiteral("Date_nais"), QDate(year, 1 + born % 12, 1 + born % 28));
        }
        const int social = pick(12);
        if (social >= 1 && social <= 4) {
            c.setValue(QStringLiteral("Etat_social"), socials[social - 1]);
            c.setValue(QStringLiteral("Code_etat_social"), social);
        } else if (social == 5) {
            c.setValue(QStringLiteral("Code_etat_social"), 0);  // cleared
        }
        const int handi = pick(25);
        if (handi == 0) {
            c.setValue(QStringLiteral("Handicap"), handicaps[pick(handicaps.size())]);
            c.setValue(QStringLiteral("Code_handicap"), 1);
        } else if (handi == 1) {
            c.setValue(QStringLiteral("Code_handicap"), 0);
        }
        c.post();
    }
    t.commit();
}

}  // namespace sample

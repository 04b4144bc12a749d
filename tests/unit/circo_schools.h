#pragma once
// Generated schools for the consolidation's tests and benchmark: Morendil
// stores written through the school's own schema and cursors, with varied
// pupils and the edge values the statistics must count alike (no year of
// birth, years outside the age rows, blank sex, cleared codes, classes outside
// the list).
#include <QDate>
#include <QString>
#include <QVariantMap>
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

// One pupil's fields (those a school fills), as the pupil form would store them.
inline QVariantMap samplePupil(int i, int firstYear, std::mt19937& rng) {
    auto pick = [&rng](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng)); };
    const QList<school::ClassName>& names = school::classNames();
    QVariantMap p;
    p.insert(QStringLiteral("Code"), QString::number(i + 1));
    p.insert(QStringLiteral("Nom"), QStringLiteral("لقب%1").arg(pick(50)));
    p.insert(QStringLiteral("Prenom"), QStringLiteral("اسم%1").arg(i));
    p.insert(QStringLiteral("Pere"), QStringLiteral("الاب"));
    p.insert(QStringLiteral("Mere"), QStringLiteral("الام"));
    const school::ClassName& cls = names[pick(30)];
    p.insert(QStringLiteral("Niveau"), cls.name);
    // Now and then a level code off the list, or none.
    const int odd = pick(60);
    if (odd != 1) p.insert(QStringLiteral("Code_niveau"), odd == 0 ? QStringLiteral("7") : cls.levelCode);
    const int sex = pick(41);
    if (sex != 0) {
        const QString sexText = sex % 2 ? school::pupil::kBoy : school::pupil::kGirl;
        p.insert(QStringLiteral("Sexe"), sexText);
        p.insert(QStringLiteral("Code_sexe"), school::pupil::sexCode(sexText));
    }
    const int rep = pick(9);
    if (rep != 0)
        p.insert(QStringLiteral("Annee"), rep <= 2 ? school::pupil::kRepeats : school::pupil::kDoesNotRepeat);
    const int born = pick(30);
    if (born == 1) {
        p.insert(QStringLiteral("Annee_nais"), QStringLiteral("  "));  // blanks, no year
    } else if (born > 1) {
        const int year = firstYear - 3 - (born % 16);  // S - 3 ... S - 18
        p.insert(QStringLiteral("Annee_nais"), QString::number(year));
        p.insert(QStringLiteral("Date_nais"), QDate(year, 1 + born % 12, 1 + born % 28));
    }
    const int social = pick(12);
    if (social >= 1 && social <= 4) {
        p.insert(QStringLiteral("Etat_social"), school::pupil::socialSituations()[social - 1]);
        p.insert(QStringLiteral("Code_etat_social"), social);
    } else if (social == 5) {
        p.insert(QStringLiteral("Code_etat_social"), 0);  // cleared
    }
    const int handi = pick(25);
    if (handi == 0) {
        p.insert(QStringLiteral("Handicap"), school::pupil::handicaps()[pick(6)]);
        p.insert(QStringLiteral("Code_handicap"), 1);
    } else if (handi == 1) {
        p.insert(QStringLiteral("Code_handicap"), 0);
    }
    return p;
}

// A class code: mostly of the list, now and then off it (0, 31), which no level
// counts but the total does.
inline int sampleClassCode(std::mt19937& rng) {
    auto pick = [&rng](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng)); };
    return pick(40) == 0 ? (pick(2) ? 0 : 31) : 1 + pick(30);
}

inline QString classNameOf(int code) {
    return code >= 1 && code <= 30 ? school::classNames()[code - 1].name : QStringLiteral("قسم");
}

// One school through the school's own cursors: its record, some classes and
// `pupils` pupils. `firstYear` is S, the first calendar year of the school year.
inline void writeSchool(store::Store& s, int index, int pupils, int firstYear, std::mt19937& rng) {
    store::Transaction t(s);
    writeSchoolRecord(s, index, typedCode(index));
    store::Cursor g(s, QStringLiteral("GROUPE.DB"));
    const int classes = int(rng() % 12) + (index % 9 == 0 ? 0 : 1);
    for (int k = 0; k < classes; ++k) {
        const int code = sampleClassCode(rng);
        g.insert();
        g.setValue(QStringLiteral("Code"), code);
        g.setValue(QStringLiteral("Nom"), classNameOf(code));
        g.post();
    }
    store::Cursor c(s, QStringLiteral("ELEVE.DB"));
    for (int i = 0; i < pupils; ++i) {
        const QVariantMap p = samplePupil(i, firstYear, rng);
        c.insert();
        for (auto it = p.cbegin(); it != p.cend(); ++it) c.setValue(it.key(), it.value());
        c.post();
    }
    t.commit();
}

}  // namespace sample

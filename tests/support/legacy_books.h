/*
 * Builds small old installations as data and puts the same rows down twice: as Paradox files in a
 * folder, and as records posted into a store, so that an import of the first can be compared with
 * the second. Each builder returns a list of table descriptions, which the file writer and the
 * hand entry both walk in list order, looking up the field definitions each on its own side. Row
 * keys that begin with '#' are marks for the hand entry and are never written to a file. A refused
 * row goes into the old file but is skipped by hand, so the books entered by hand show what must
 * remain. The text dump at the end turns a store's table into lines for that comparison.
 */
#pragma once
// Old installations written by the tests themselves: Paradox tables in a data
// folder, as the earlier programs left them (text in the Arabic code page,
// names in another case than ours, keys with the old computer's date order),
// with one row of each kind the import refuses. The same rows entered by hand
// into a store of ours give the books the import must arrive at.
#include <QDir>
#include <QMap>
#include <QString>
#include <QVariant>

#include "legacy/paradox.h"
#include "store/store.h"

namespace legacy_books {

using Row = QMap<QString, QVariant>;  // our field names; a Date field may hold a raw day number (qint64)
// In a row: the key this program makes, when the old one is written otherwise.
inline const QString kOurKey = QStringLiteral("#our key");
// In a row: the import refuses it.
inline const QString kRefused = QStringLiteral("#refused");

// One table of the old folder together with the table of ours it belongs to. The two names are
// kept apart because they may differ in case: "BASE.DB" on disk stands for "base.DB" here. The
// file name decides what is written and left out, the table name is what the schema and the cursor
// are asked for.
struct OldTable {
    // The builders fill this by position, so a table that needs old types must also state `upper`,
    // even when it is false. Rows may be left out and added to `rows` later, as the school's pupil
    // loop does.
    OldTable(QString f, QString t, QList<Row> r = {}, bool upper = false,
             QMap<QString, legacy::ParadoxField::Type> types = {})
        : file(std::move(f)),
          table(std::move(t)),
          rows(std::move(r)),
          upperNames(upper),
          oldTypes(std::move(types)) {}
    QString file;   // the file's name in the old folder
    QString table;  // ours
    QList<Row> rows;
    bool upperNames = false;                             // field names written in capitals
    // Looked up by the schema's exact spelling of the field, even when the names are written in
    // capitals; a field not listed here gets the type paradoxType() picks.
    QMap<QString, legacy::ParadoxField::Type> oldTypes;  // where the old field had another type than ours
};

// Picks the old type for a field of ours. Whatever is not text, integer or date, decimals
// included, becomes a Paradox Number, which is why the rows hold amounts as plain doubles such as
// 45.0.
inline legacy::ParadoxField::Type paradoxType(store::FieldType t) {
    switch (t) {
        case store::FieldType::Text:
            return legacy::ParadoxField::Type::Text;
        case store::FieldType::Integer:
            return legacy::ParadoxField::Type::Integer;
        case store::FieldType::Date:
            return legacy::ParadoxField::Type::Date;
        default:
            return legacy::ParadoxField::Type::Number;
    }
}

// Finds a table whatever the case of its name. The result refers into `schema`, so the schema must
// outlive it. An unknown name throws, so a misspelt table stops the test instead of leaving a file
// out.
inline const store::TableDef& tableDef(const store::Schema& schema, const QString& name) {
    for (const store::TableDef& t : schema)
        if (t.name.compare(name, Qt::CaseInsensitive) == 0) return t;
    throw std::runtime_error("no such table");
}

// Writes the tables into `dir` (made when missing), leaving out those named in `leaveOut`.
inline void writeInstallation(const QString& dir, const store::Schema& schema, const QList<OldTable>& tables,
                              const QStringList& leaveOut = {}) {
    QDir().mkpath(dir);
    for (const OldTable& t : tables) {
        // Compared with the file's name in the old folder, not with our table's name, and without
        // regard to case: "matiere.db" leaves out MATIERE.DB.
        if (leaveOut.contains(t.file, Qt::CaseInsensitive)) continue;
        const store::TableDef& def = tableDef(schema, t.table);
        QList<legacy::ParadoxField> fields;
        // The columns follow the schema's order, and the values below are gathered in the same
        // order, so the two lists match position by position. Only text fields carry a width; the
        // others pass 0.
        for (const store::FieldDef& f : def.fields)
            fields.append({t.upperNames ? f.name.toUpper() : f.name,
                           t.oldTypes.value(f.name, paradoxType(f.type)),
                           f.type == store::FieldType::Text ? f.width : 0});
        std::vector<QVariantList> rows;
        for (const Row& r : t.rows) {
            QVariantList values;
            // The schema's fields are asked for, not the row's keys, so the '#' marks drop out by
            // themselves. A field the row lacks gives an invalid QVariant. Keys are
            // case-sensitive: one spelt otherwise than in the schema would be passed over here
            // without a word, though enterByHand() throws on it when the row is not refused.
            for (const store::FieldDef& f : def.fields) values << r.value(f.name);
            rows.push_back(values);
        }
        // Refused rows are among these on purpose: the import has to meet them in the file.
        legacy::writeParadox(QDir(dir).filePath(t.file), fields, rows);
    }
}

// The rows the import takes, entered through cursors as the windows would.
inline void enterByHand(store::Store& s, const QList<OldTable>& tables) {
    // One transaction covers all the tables, and the commit stands after the last row; an
    // exception on the way skips it.
    store::Transaction tx(s);
    for (const OldTable& t : tables) {
        // Tables and rows are entered in the order of the lists. tableText() reads by rowid, so
        // changing that order can change the lines compared.
        store::Cursor c(s, t.table);
        for (const Row& r : t.rows) {
            if (r.contains(kRefused)) continue;
            c.insert();
            // A QMap hands out its keys sorted, so the fields are set in that order and not in the
            // order the row was written. Do not count on one field being set before another.
            for (auto it = r.begin(); it != r.end(); ++it) {
                // Skips the marks, which name no field, and leaves a field without a valid value
                // unset.
                if (it.key().startsWith(QLatin1Char('#')) || !it.value().isValid()) continue;
                // An exact match of the name is required here, so a misspelt key in a row that is
                // entered stops the test.
                const store::FieldDef& f = [&]() -> const store::FieldDef& {
                    for (const store::FieldDef& d : c.def().fields)
                        if (d.name == it.key()) return d;
                    throw std::runtime_error("no such field");
                }();
                QVariant v = it.value();
                // Rows hold decimals as doubles because the old files do; a decimal field of ours
                // takes a core::Decimal. The item priced 1e20 is marked refused and so never comes
                // to this conversion.
                if (f.type == store::FieldType::Decimal)
                    v = QVariant::fromValue(core::Decimal::fromDouble(v.toDouble()));
                c.setValue(f.name, v);
            }
            // Must follow the loop, which has already set the key as the old computer wrote it.
            // For the journal row "1" + rice + "2026-01-12" is replaced by "1" + rice +
            // "12/01/2026". Only the first field of the primary key is replaced.
            if (r.contains(kOurKey)) c.setValue(c.def().primaryKey.first(), r.value(kOurKey));
            c.post();
        }
    }
    tx.commit();
}

inline QDate day(int y, int m, int d) { return QDate(y, m, d); }
// A day number no calendar knows, as a damaged date field holds.
inline const QVariant kBadDay = QVariant(qint64(99999999));

// Talvarin's books of one quarter: settings, two suppliers, two items, one
// delivery, one meal day, one loss, and their movements. Refused: a supplier
// entered twice (repeated key), an item priced beyond any amount (number out of
// range), a delivery whose date is damaged.
inline QList<OldTable> canteenInstallation() {
    const QString q = QStringLiteral("الأول"), y = QStringLiteral("2026"), rice = QStringLiteral("أرز"),
                  milk = QStringLiteral("حليب"), kg = QStringLiteral("كغ"),
                  firm = QStringLiteral("مؤسسة الأمل");
    // The delivery's key: supplier, quarter, year and slip number run together. The delivery line
    // refers to it through `code_livr`, so both must be built from the same string.
    const QString header = firm + q + y + QStringLiteral("1");
    QList<OldTable> t;
    // The figures agree with each other and with the tables below: 40 + 60 = 100 and 50 + 70 = 120
    // for the counts, 45 + 5 = 50 for the meal price, and 300000 - 1000 = 299000 for `reste`. The
    // 1000 spent is the one delivery of 20 at 50. Change one and the others must follow.
    t.append({"BASE.DB",
              "base.DB",
              {{{"wilaya", "بجاية"},
                {"daira", "أقبو"},
                {"commune", "أقبو"},
                {"ecole", "مدرسة النصر"},
                {"cem", "متوسطة الأمير"},
                {"adresse", "حي 20 أوت"},
                {"directeur", "بن علي محمد"},
                {"gestionnaire", "سعيدي أحمد"},
                {"departement", "المقاطعة 3"},
                {"tel", "034000000"},
                {"jours", qint64(60)},
                {"trim", q},
                {"code_trim", qint64(1)},
                {"annee", y},
                {"gar_can", qint64(40)},
                {"fil_can", qint64(60)},
                {"eleve", qint64(100)},
                {"gar_e", qint64(50)},
                {"fil_e", qint64(70)},
                {"eleve_e", qint64(120)},
                {"prix_m", 45.0},
                {"prix_w", 5.0},
                {"prix_a", 0.0},
                {"prix_c", 0.0},
                {"prix_repas", 50.0},
                {"entrees", 300000.0},
                {"depense", 1000.0},
                {"depense_m", 1000.0},
                {"depense_w", 0.0},
                {"depense_a", 0.0},
                {"depense_c", 0.0},
                {"reste", 299000.0}}},
              true});
    // The third row has the first one's `code_client` but another activity, so a comparison shows
    // which of the two was kept: the first. The second supplier lacks `commune` and `n_registre`,
    // which covers fields left blank.
    t.append({"client.db",
              "client.db",
              {{{"code_client", firm},
                {"client", firm},
                {"activite", "مواد غذائية"},
                {"commune", "أقبو"},
                {"n_registre", "06/00-123456"},
                {"tel", "/"},
                {"adresse", "/"}},
               {{"code_client", "محمد بوزيد"},
                {"client", "محمد بوزيد"},
                {"activite", "خضر وفواكه"},
                {"tel", "0550000000"},
                {"adresse", "السوق البلدي"}},
               {{"code_client", firm}, {"client", firm}, {"activite", "لحوم"}, {kRefused, true}}}});
    // Stock is what was there plus what came in, less what went out and what was lost: 2 + 20 - 5
    // - 1 = 16 for the first item. The second has no movement and keeps its 10; its price of 0.75
    // brings in a fraction.
    t.append({"MATIERE.DB",
              "matiere.db",
              {{{"Matiere", rice},
                {"Unite", kg},
                {"Prix_u", 50.0},
                {"Stock_pre", 2.0},
                {"Qt_sortie", 5.0},
                {"Qt", 20.0},
                {"Vole", 1.0},
                {"Stock", 16.0},
                {"Code", rice},
                {"Groupe", "الأولى"}},
               {{"Matiere", milk},
                {"Unite", "ل"},
                {"Prix_u", 0.75},
                {"Stock_pre", 10.0},
                {"Qt_sortie", 0.0},
                {"Qt", 0.0},
                {"Vole", 0.0},
                {"Stock", 10.0},
                {"Code", milk},
                {"Groupe", "الثانية"}},
               {{"Matiere", "زيت"}, {"Unite", "ل"}, {"Prix_u", 1e20}, {"Code", "زيت"}, {kRefused, true}}},
              true});
    // `montant` is the delivery line's total, 20 x 50 = 1000. The refused delivery has a key of
    // its own, ending in "2", so that its date is the only reason to refuse it.
    t.append({"livraison.db",
              "livraison.db",
              {{{"code", header},
                {"annee", y},
                {"trim", q},
                {"fournisseur", firm},
                {"date_livr", day(2026, 1, 10)},
                {"n_bon", "1"},
                {"montant", 1000.0}},
               {{"code", firm + q + y + "2"},
                {"annee", y},
                {"trim", q},
                {"fournisseur", firm},
                {"date_livr", kBadDay},
                {"n_bon", "2"},
                {"montant", 0.0},
                {kRefused, true}}}});
    // The key is a moment written day first, and it has no kOurKey: it must come through the
    // import as it stands. `facture` is the delivery's key without the slip number.
    t.append({"bon_livraison.db",
              "bon_livraison.db",
              {{{"code", "10/01/2026 09:00:00"},
                {"code_livr", header},
                {"date_livr", day(2026, 1, 10)},
                {"n_bon", "1"},
                {"fournisseur", firm},
                {"matiere", rice},
                {"qt", 20.0},
                {"ut", kg},
                {"prix_u", 50.0},
                {"tt", 1000.0},
                {"facture", firm + q + y}}}});
    // Here the key is itself a date, the day of the meal. The total of 250 is the journal's 5 at
    // 50, and 250 over the 100 of `eleve` in the settings gives the 2.5 a meal.
    t.append({"consomation.db",
              "consomation.db",
              {{{"code", day(2026, 1, 12)},
                {"date_operation", day(2026, 1, 12)},
                {"annee", y},
                {"trim", q},
                {"code_trim", qint64(1)},
                {"repas", "ساخن"},
                {"menu", "أرز بالخضر"},
                {"tt", 250.0},
                {"prix_repas", 2.5}}}});
    // The old computer wrote its short dates year first.
    t.append({"journal.db",
              "journal.db",
              {{{"code", "1" + rice + "2026-01-12"},
                {kOurKey, "1" + rice + "12/01/2026"},
                {"date_operation", day(2026, 1, 12)},
                {"annee", y},
                {"groupe", qint64(1)},
                {"trim", q},
                {"code_trim", qint64(1)},
                {"matiere", rice},
                {"qt", 5.0},
                {"ut", kg},
                {"prix_u", 50.0},
                {"tt", 250.0}}}});
    // The three movements account for the first item's stock: 20 in, 5 out for the meal, 1 out for
    // the loss. The key is date, item and `code_mouv`, so the two rows going out differ in their
    // key only by the day. Each has a kOurKey because the date stands at its front.
    t.append({"fiche_stock.db",
              "fiche_stock.db",
              {{{"code", "2026-01-10" + rice + "1"},
                {kOurKey, "10/01/2026" + rice + "1"},
                {"code_mouv", qint64(1)},
                {"annee", y},
                {"date_operation", day(2026, 1, 10)},
                {"matiere", rice},
                {"entree", 20.0},
                {"sortie", 0.0},
                {"n_bon", "1"},
                {"mouvement", firm}},
               {{"code", "2026-01-12" + rice + "2"},
                {kOurKey, "12/01/2026" + rice + "2"},
                {"code_mouv", qint64(2)},
                {"annee", y},
                {"date_operation", day(2026, 1, 12)},
                {"matiere", rice},
                {"entree", 0.0},
                {"sortie", 5.0},
                {"mouvement", "استهلاك"}},
               {{"code", "2026-01-13" + rice + "2"},
                {kOurKey, "13/01/2026" + rice + "2"},
                {"code_mouv", qint64(2)},
                {"annee", y},
                {"date_operation", day(2026, 1, 13)},
                {"matiere", rice},
                {"entree", 0.0},
                {"sortie", 1.0},
                {"mouvement", "ضياع"}}}});
    // The loss of 1 that also appears as the last stock movement and as `Vole` on the item. Its
    // key ends in the reason, with the date in front, so it too is rewritten day first.
    t.append({"perte.db",
              "perte.db",
              {{{"code", "2026-01-13" + rice + "ضياع"},
                {kOurKey, "13/01/2026" + rice + "ضياع"},
                {"matiere", rice},
                {"motif", "ضياع"},
                {"qt", 1.0},
                {"date_operation", day(2026, 1, 13)},
                {"annee", y},
                {"trim", q},
                {"code_trim", qint64(1)}}}});
    return t;
}

// Morendil's books: the school, a fifth-year class and its teacher, `pupils`
// pupils with their register rows, the grades of three trimesters, the yearly
// summaries and the May examination. Refused (with `refusals`): a pupil whose
// registration number repeats, one whose birth date is damaged, and one whose
// social-situation code is not a whole number.
inline QList<OldTable> schoolInstallation(int pupils = 4, bool refusals = true) {
    // Surnames turn with every pupil and first names with every seventh, so 49 pupils pass before
    // a full name repeats. Pupil 8 gets the second of each list.
    static const char* const surnames[] = {"بن علي", "سعيدي", "بوزيد", "زروقي", "حداد", "مرابط", "قاسمي"};
    static const char* const names[] = {"محمد", "فاطمة", "أحمد", "خديجة", "يوسف", "مريم", "عمر"};
    const QString fifth = QStringLiteral("السنة الخامسة إبتدائي"), year = QStringLiteral("2026/2025");
    const QStringList trims{QStringLiteral("الاول"), QStringLiteral("الثاني"), QStringLiteral("الثالث")};
    QList<OldTable> t;
    t.append({"ECOLE.DB",
              "ECOLE.DB",
              {{{"Code", "16001"},
                {"Wilaya", "الجزائر"},
                {"Daira", "باب الوادي"},
                {"Commune", "باب الوادي"},
                {"Lieu", "باب الوادي"},
                {"Departement", "المقاطعة 5"},
                {"Nom", "مدرسة الفتح"},
                {"Cem", "متوسطة ابن باديس"},
                {"Directeur", "قاسمي عبد القادر"}}}});
    // `Code` is written as a Number holding 26.0, a whole value, whatever type the schema gives
    // it.
    t.append({"GROUPE.DB",
              "GROUPE.DB",
              {{{"Code", 26.0}, {"Nom", fifth}, {"Arabe", "حداد سليم"}}},
              false,
              {{"Code", legacy::ParadoxField::Type::Number}}});
    const Row teacher{{"Code", "T001"},
                      {"Nom", "حداد"},
                      {"Prenom", "سليم"},
                      {"Date_nais", day(1980, 5, 2)},
                      {"Lieu_nais", "البليدة"},
                      {"Pere", "علي"},
                      {"Mere", "زهرة قاسمي"},
                      {"Adresse", "حي الأمل"},
                      {"Cadre", "أستاذ ت ا"},
                      {"Etat", "مرسم"},
                      {"Date_entree", day(2010, 9, 1)}};
    // The same teacher stands in two tables; this copy adds the three fields the shorter register
    // row does without. Changes meant for both belong in `teacher`, above this line.
    Row teacherCard = teacher;
    teacherCard.insert("Sexe", "ذكر");
    teacherCard.insert("Langue", "عربية");
    teacherCard.insert("N_enfant", "02");
    t.append({"ENSEIGNANT.DB", "ENSEIGNANT.DB", {teacherCard}, true});
    t.append({"kaid_enseignant.db", "kaid_enseignant.db", {teacher}});

    // Kept out of `t` until the end, since the loop and then the refusals still add rows.
    // `Code_etat_social` must be a Number in the old file for the refused value of 1.5 to be
    // written at all.
    OldTable pupilsTable{
        "ELEVE.DB", "ELEVE.DB", {}, true, {{"Code_etat_social", legacy::ParadoxField::Type::Number}}};
    // The trailing underscore is needed: `register` is a reserved word in C++.
    OldTable register_{"kaid.db", "kaid.db", {}};
    OldTable notes{"note.DB", "note.DB", {}};
    OldTable summaries{"trimestre.db", "trimestre.db", {}};
    OldTable exams{"examen.db", "examen.db", {}};
    for (int i = 0; i < pupils; ++i) {
        // The number is counted from 1 and padded to five digits: the first pupil is "202600001".
        const QString code = QStringLiteral("2026%1").arg(i + 1, 5, 10, QLatin1Char('0'));
        const bool boy = i % 2 == 0;
        // At most 699 days after the start of 2015, so each birth falls in 2015 or 2016;
        // `Annee_nais` is taken from this date and cannot disagree with it.
        const QDate born = day(2015, 1, 1).addDays(i % 700);
        Row p{{"Code", code},
              {"Nom", surnames[i % 7]},
              {"Prenom", names[(i / 7) % 7]},
              {"Date_nais", born},
              {"Lieu_nais", "باب الوادي"},
              {"Pere", "عبد الله"},
              {"Niveau", fifth},
              {"Sexe", boy ? "ذكر" : "انثى"},
              {"Nationalite", "جزائرية"},
              {"Mere", "زهرة"},
              {"Date_entree", day(2020, 9, 6)},
              {"Adresse", "حي الأمل"},
              {"Code_niveau", "6"},
              {"Annee", "لا"},
              {"Annee_nais", QString::number(born.year())},
              {"Code_sexe", boy ? "1" : "2"},
              {"Wilaya", "الجزائر"}};
        // One pupil in three, starting with the second, has a social situation; the others leave
        // both fields blank. The code is the whole number 3.0, the counterpart of the refused 1.5.
        if (i % 3 == 1) {
            p.insert("Etat_social", "المعوزين");
            p.insert("Code_etat_social", 3.0);
        }
        pupilsTable.rows << p;
        Row k;
        // The register row copies these fields from the pupil's, so the two tables agree for each
        // pupil of the loop.
        for (const char* f : {"Code", "Nom", "Prenom", "Date_nais", "Lieu_nais", "Pere", "Mere", "Adresse",
                              "Sexe", "Nationalite", "Niveau", "Code_niveau", "Date_entree"})
            k.insert(f, p.value(f));
        register_.rows << k;
        // The pupil's identity as the grade tables spell it, in lower case. Grades and summary
        // both start from a copy of it.
        const Row who{{"code_eleve", code},          {"nom", p["Nom"]},
                      {"prenom", p["Prenom"]},       {"date_nais", born},
                      {"lieu_nais", p["Lieu_nais"]}, {"sexe", p["Sexe"]}};
        // Gathers one `_t1` to `_t3` column per subject and trimester while the loop below runs,
        // and is added to its table only after it.
        Row s = who;
        s.insert("code", code + year);
        s.insert("anne_scolaire", year);
        for (int tr = 0; tr < 3; ++tr) {
            Row n = who;
            n.insert("code", code + year + trims[tr]);
            n.insert("trim", trims[tr]);
            n.insert("anne_scolaire", year);
            // The remainder is taken in whole numbers and then divided by 10.0, so grades run from
            // 5.0 to 9.9 in tenths. Pupil index 1 in the third trimester: (7 + 6) % 50 = 13, which
            // gives 6.3.
            const double g = 5 + (i * 7 + tr * 3) % 50 / 10.0;
            // Each subject gets the same grade in its three marks, so its average and the general
            // one are that grade too, with no rounding to settle; only `_eval` differs, at twice
            // the grade.
            for (const char* f : {"arabe", "math", "fran"}) {
                n.insert(QString(f) + "_eval", 2 * g);
                for (const char* x : {"_1", "_2", "_3"}) n.insert(QString(f) + x, g);
                n.insert(QString(f) + "_moy", g);
                s.insert(QString(f) + "_t" + QString::number(tr + 1), g);
            }
            n.insert("moy_g", g);
            s.insert("moy_t" + QString::number(tr + 1), g);
            notes.rows << n;
        }
        // The second trimester's grade, which for the first seven pupils is also the mean of the
        // three: index 1 has 5.7, 6.0 and 6.3, and 6.0 here.
        const double annual = 5 + (i * 7 + 3) % 50 / 10.0;
        s.insert("moy_g", annual);
        s.insert("moy_b", annual);
        summaries.rows << s;
        // Three candidates at most, with marks of 4, 5 and 6, to get both results: index 0 has
        // (5.3 + 4) / 2 = 4.65, below 5, and no observation; index 1 has (6.0 + 5) / 2 = 5.5 and
        // passes. `code2` is the key of the pupil's yearly summary.
        if (i < 3) {
            const double m = 4 + i;
            exams.rows << Row{{"code", code + "2026"},
                              {"code2", code + year},
                              {"annee", "2026"},
                              {"code_eleve", code},
                              {"nom", p["Nom"]},
                              {"prenom", p["Prenom"]},
                              {"date_nais", born},
                              {"lieu_nais", p["Lieu_nais"]},
                              {"sexe", p["Sexe"]},
                              {"pere", p["Pere"]},
                              {"moy_g", annual},
                              {"moy_b", annual},
                              {"session_m", "ماي"},
                              {"arabe_m", m},
                              {"math_m", m},
                              {"fran_m", m},
                              {"moy_m", m},
                              {"moy_a_m", (annual + m) / 2},
                              {"observation", (annual + m) / 2 >= 5 ? "ناجح" : ""}};
        }
    }
    // The refused rows are made from the first and last pupil, so there must be at least one.
    if (refusals && pupils > 0) {
        // Keeps the first pupil's `Code` and changes the surname, so that a comparison would show
        // it if this row replaced the first. It has to come after the row it repeats.
        Row again = pupilsTable.rows.first();
        again.insert("Nom", "مكرر");
        again.insert(kRefused, true);
        // A new `Code` keeps this row from being refused as a repeat; the damaged date is its one
        // defect. The next row is built the same way around its code of 1.5.
        Row damaged = pupilsTable.rows.last();
        damaged.insert("Code", "2026D");
        damaged.insert("Date_nais", kBadDay);
        damaged.insert(kRefused, true);
        Row halfCode = pupilsTable.rows.last();
        halfCode.insert("Code", "2026H");
        halfCode.insert("Code_etat_social", 1.5);
        halfCode.insert(kRefused, true);
        // These go into the pupils' table alone: no register, grade or examination row refers to
        // the new codes.
        pupilsTable.rows << again << damaged << halfCode;
    }
    t << pupilsTable << register_ << notes << summaries << exams;
    return t;
}

}  // namespace legacy_books

namespace legacy_books {

// A table's rows as readable lines (a failed comparison shows what differs).
inline std::vector<std::string> tableText(store::Store& s, const QString& table) {
    std::vector<std::string> out;
    // Rows come in rowid order, not sorted by key or content, so two stores give equal lines only
    // if their rows also stand in the same order.
    const auto rows = s.select("SELECT * FROM " + store::Store::sqlName(table) + " ORDER BY rowid");
    for (const QVariantList& r : rows.rows) {
        QStringList cells;
        // A null gets a sign of its own; printed as nothing it would look the same as an empty
        // text, and a comparison would miss the difference.
        for (const QVariant& v : r) cells << (v.isNull() ? QStringLiteral("∅") : v.toString());
        out.push_back(cells.join(QLatin1Char('|')).toStdString());
    }
    return out;
}

}  // namespace legacy_books

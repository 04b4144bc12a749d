/*
 * Copies the school record, the classes and a reduced set of pupil fields into a new SQLite store,
 * then puts that file in the chosen folder. exportStatistics asks for the folder and reports the
 * outcome; writeStatisticsExport does the work and signals failure by throwing StoreError. The
 * schema built here drives both the new tables and the column lists of the SELECT and INSERT
 * statements, so the two sides stay in step.
 */
#include "statistics/statistics_export.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "core/app.h"
#include "core/tables.h"
#include "statistics/pupil_filter.h"
#include "ui/isolate.h"

namespace school::statistics {

namespace {

const QString kChooseFolder = QStringLiteral("اختيار مجلد ملف الإحصاءات");
const QString kWritten = QStringLiteral("تم تصدير إحصاءات المدرسة في الملف : ");
const QString kNotWritten = QStringLiteral("تعذر تصدير الإحصاءات : ");
const QString kNoSchool = QStringLiteral("الرجاء تسجيل معلومات المدرسة اولا");

// The fields of `table` in the school's schema that are in `keep`, in its order.
store::TableDef subset(const QString& table, const QStringList& keep) {
    // The result follows the schema's field order, not that of `keep`, and a name in `keep` that
    // the schema lacks is dropped without an error. An unknown table, by contrast, throws.
    for (const store::TableDef& t : school::schema()) {
        if (t.name.compare(table, Qt::CaseInsensitive) != 0) continue;
        store::TableDef out{t.name, {}, {}, {}};
        for (const store::FieldDef& f : t.fields)
            if (keep.contains(f.name, Qt::CaseInsensitive)) out.fields << f;
        return out;
    }
    throw store::StoreError(store::StoreError::Kind::Usage, QStringLiteral("no table ") + table);
}

// A statement that did not prepare is reported as one that did not run.
void prepare(QSqlQuery& q, const QString& sql) {
    if (!q.prepare(sql))
        throw store::StoreError(store::StoreError::Kind::Io,
                                QStringLiteral("%1: %2").arg(sql, q.lastError().text()));
}

void run(QSqlQuery& q) {
    if (!q.exec())
        throw store::StoreError(store::StoreError::Kind::Io,
                                QStringLiteral("%1: %2").arg(q.lastQuery(), q.lastError().text()));
}

// Copies the rows of `sql` (run on `from`) into `table` of `to`, value for value
// as SQLite holds them, so that the export counts exactly as the school does.
void copyRows(store::Store& from, const QString& sql, store::Store& to, const QString& table,
              const QStringList& columns, const std::function<bool(const QVariantList&)>& namesKept = {},
              const QList<int>& nameColumns = {}) {
    // `sql` must select exactly `columns`, in the same order, because values are bound by position
    // and `nameColumns` holds positions in the row.
    const store::Store::Rows rows = from.select(sql);
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
    QSqlQuery q(to.db());
    prepare(q, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                   .arg(table, columns.join(QLatin1String(", ")), marks.join(QLatin1String(", "))));
    for (const QVariantList& row : rows.rows) {
        // Without a predicate every row keeps all its values.
        const bool keepNames = !namesKept || namesKept(row);
        // A null QVariant is bound as NULL, so a withheld name still takes its place and the later
        // values stay under their own columns.
        for (int i = 0; i < row.size(); ++i)
            q.addBindValue(!keepNames && nameColumns.contains(i) ? QVariant() : row[i]);
        // Executing also restarts positional binding, so the next row begins again at the first
        // placeholder of the same prepared statement.
        run(q);
    }
}

}  // namespace

const QStringList& exportedPupilFields() {
    static const QStringList fields{
        QStringLiteral("Nom"),          QStringLiteral("Prenom"),      QStringLiteral("Date_nais"),
        QStringLiteral("Niveau"),       QStringLiteral("Sexe"),        QStringLiteral("Code_niveau"),
        QStringLiteral("Annee"),        QStringLiteral("Annee_nais"),  QStringLiteral("Code_sexe"),
        QStringLiteral("Handicap"),     QStringLiteral("Etat_social"), QStringLiteral("Code_etat_social"),
        QStringLiteral("Code_handicap")};
    return fields;
}

const QStringList& listOnlyPupilFields() {
    // For a pupil on neither list these columns are written as NULL. The year of birth is a
    // separate field and is kept, so the pupil still counts in the age tables.
    static const QStringList fields{QStringLiteral("Nom"), QStringLiteral("Prenom"),
                                    QStringLiteral("Date_nais")};
    return fields;
}

// The order of the tables matters: writeStatisticsExport takes ecole, groupe and eleve by the
// indexes 0, 1 and 2, so a further table belongs after them.
store::Schema exportSchema() {
    store::Schema s;
    // The school record first: it is the export's settings table.
    s << subset(QStringLiteral("ECOLE.DB"),
                {QStringLiteral("Code"), QStringLiteral("Wilaya"), QStringLiteral("Daira"),
                 QStringLiteral("Commune"), QStringLiteral("Lieu"), QStringLiteral("Departement"),
                 QStringLiteral("Nom"), QStringLiteral("Cem"), QStringLiteral("Directeur")});
    s << subset(QStringLiteral("GROUPE.DB"), {QStringLiteral("Code"), QStringLiteral("Nom")});
    s << subset(QStringLiteral("ELEVE.DB"), exportedPupilFields());
    // This table is declared in full because it is not taken from the school's schema. Date_export
    // needs its 19 characters: "2013-02-05T10:30:00" fills them exactly.
    s.append({QStringLiteral("EXPORT.DB"),
              {{QStringLiteral("Annee_scolaire"), store::FieldType::Text, 10},
               {QStringLiteral("Date_export"), store::FieldType::Text, 19},
               {QStringLiteral("Version"), store::FieldType::Text, 10}},
              {},
              {}});
    return s;
}

void writeStatisticsExport(store::Store& school, const QString& target, const ExportInfo& info) {
    // Written in a folder of its own (the store keeps its lock file beside it),
    // then put in place whole.
    QTemporaryDir work;
    if (!work.isValid())
        throw store::StoreError(store::StoreError::Kind::Io, QStringLiteral("no temporary folder"));
    const QString made = work.filePath(QStringLiteral("export.sqlite"));
    {
        // The inner block ends the transaction and lets go of the new store before its file is
        // copied below.
        const store::Schema schema = exportSchema();
        auto out = store::Store::open(made, schema);
        store::Transaction t(*out);
        // Lower-cased names serve both the SQL text and the indexOf lookups further down, which
        // are case-sensitive.
        auto columns = [&](int table) {
            QStringList c;
            for (const store::FieldDef& f : schema[table].fields) c << f.name.toLower();
            return c;
        };
        const QStringList ecole = columns(0), groupe = columns(1), eleve = columns(2);
        copyRows(school, QStringLiteral("SELECT %1 FROM ecole ORDER BY rowid LIMIT 1").arg(ecole.join(", ")),
                 *out, QStringLiteral("ecole"), ecole);
        copyRows(school, QStringLiteral("SELECT %1 FROM groupe ORDER BY rowid").arg(groupe.join(", ")), *out,
                 QStringLiteral("groupe"), groupe);
        // Names only for the pupils the lists show, decided by the lists' own filters.
        const PupilFilter grant = grantListFilter(), handicap = handicapListFilter();
        // These positions index the selected row, which has the order of `eleve`.
        const int social = int(eleve.indexOf(QStringLiteral("code_etat_social")));
        const int handi = int(eleve.indexOf(QStringLiteral("code_handicap")));
        QList<int> names;
        for (const QString& f : listOnlyPupilFields()) names << int(eleve.indexOf(f.toLower()));
        copyRows(
            school, QStringLiteral("SELECT %1 FROM eleve ORDER BY rowid").arg(eleve.join(", ")), *out,
            QStringLiteral("eleve"), eleve,
            [&](const QVariantList& row) {
                // Only the two codes are filled in, so the list filters must depend on nothing
                // else in a group. Matching either filter is enough to keep the names.
                PupilGroup g;
                g.socialCode = row.value(social);
                g.handicapCode = row.value(handi);
                return matches(grant, g) || matches(handicap, g);
            },
            names);
        QSqlQuery q(out->db());
        prepare(q,
                QStringLiteral("INSERT INTO export (annee_scolaire, date_export, version) VALUES (?, ?, ?)"));
        q.addBindValue(info.schoolYear);
        q.addBindValue(info.made.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
        q.addBindValue(info.version);
        run(q);
        t.commit();
    }
    // The copy is made beside the target so that the last step is a rename within one folder.
    // QFile::copy refuses an existing destination, hence the removal of any leftover first.
    const QString partial = target + QStringLiteral(".partial");
    QFile::remove(partial);
    if (!QFile::copy(made, partial))
        throw store::StoreError(store::StoreError::Kind::Io, QStringLiteral("cannot write ") + partial);
    // QFile::rename does not overwrite either, so an earlier export has to go before the finished
    // copy can take its name.
    QFile::remove(target);
    if (!QFile::rename(partial, target)) {
        QFile::remove(partial);
        throw store::StoreError(store::StoreError::Kind::Io, QStringLiteral("cannot write ") + target);
    }
}

void exportStatistics(App& app, QWidget* parent) {
    // Without a file service there is no way to ask for a folder, and the command ends silently,
    // as it does when the choice is cancelled.
    if (!app.services().files) return;
    if (!app.schoolNamed()) {
        app.inform(parent, kNoSchool);
        return;
    }
    const QString folder = app.services().files->chooseFolder(parent, kChooseFolder, QDir::homePath());
    if (folder.isEmpty()) return;
    // The code becomes part of a file name: spaces go, and whatever is not a letter, digit or
    // hyphen turns into an underscore. " 16 / 045 " gives "16_045", and so
    // "statistics-16_045-2013-02-05.sqlite".
    QString code = app.ecole().text(QStringLiteral("Code")).simplified();
    code.remove(QLatin1Char(' '));
    for (QChar& c : code)
        if (!c.isLetterOrNumber() && c != QLatin1Char('-')) c = QLatin1Char('_');
    // The clock is read once, so the day in the file name and the recorded export time agree. A
    // second export on the same day to the same folder replaces the first.
    const QDateTime now = app.clock().now();
    const QString target = QDir(folder).filePath(
        QStringLiteral("statistics-%1-%2.sqlite").arg(code, now.toString(QStringLiteral("yyyy-MM-dd"))));
    try {
        writeStatisticsExport(app.store(), target,
                              {app.schoolYear().text, now, QString::fromLatin1(App::kVersion)});
    } catch (const store::StoreError& e) {
        // The log gets the technical cause; the user is told only which folder could not be
        // written to.
        qWarning("statistics export to %s failed: %s", qUtf8Printable(target), qUtf8Printable(e.message()));
        app.inform(parent, kNotWritten + ui::isolate(QDir::toNativeSeparators(folder)));
        return;
    }
    app.inform(parent, kWritten + ui::isolate(QDir::toNativeSeparators(target)));
}

}  // namespace school::statistics

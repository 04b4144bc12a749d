/*
 * Stores a pupil's trimester grades in note.DB and carries their averages over to the pupil's
 * yearly row in trimestre.db. Typed texts go first through readGrades, which turns them into
 * numbers or stops at one it refuses; the numbers then go to GradeBook::save, which completes
 * them, computes the averages and writes both rows. load goes the other way and rebuilds the
 * grades from the stored row. Load and save share the note.DB cursor, so each looks up its own row
 * and relies on no earlier position.
 */
#include "grades/grade_book.h"

#include "grades/subjects.h"
#include "store/store.h"

namespace school::grades {

namespace {
const QString kNotes = QStringLiteral("note.DB");
const QString kSummaries = QStringLiteral("trimestre.db");

// An empty value is written as null, so saving again clears an average that was there before
// instead of leaving the old figure.
void setValue(store::Cursor& c, const QString& field, const Value& v) {
    if (v)
        c.setValue(field, *v);
    else
        c.setNull(field);
}

Value valueOf(const store::Cursor& c, const QString& field) {
    if (c.isNull(field)) return std::nullopt;
    return c.real(field);
}

void writeIdentity(store::Cursor& c, const PupilIdentity& p, const QString& schoolYear) {
    c.setValue(QStringLiteral("code_eleve"), p.code);
    c.setValue(QStringLiteral("nom"), p.nom);
    c.setValue(QStringLiteral("date_nais"), p.dateNais);
    c.setValue(QStringLiteral("prenom"), p.prenom);
    c.setValue(QStringLiteral("lieu_nais"), p.lieuNais);
    c.setValue(QStringLiteral("sexe"), p.sexe);
    c.setValue(QStringLiteral("anne_scolaire"), schoolYear);
}
}  // namespace

// The braces fill PupilIdentity by position, so this order must follow the order of its fields:
// two texts swapped here would still compile.
PupilIdentity identityOf(const store::Cursor& eleve) {
    return {eleve.text(QStringLiteral("Code")),      eleve.text(QStringLiteral("Nom")),
            eleve.text(QStringLiteral("Prenom")),    eleve.date(QStringLiteral("Date_nais")),
            eleve.text(QStringLiteral("Lieu_nais")), eleve.text(QStringLiteral("Sexe"))};
}

QString refusalText(const RefusedGrade& refused) {
    if (refused.reason == RefusedGrade::Reason::Malformed)
        return refused.text + QStringLiteral(" : علامة غير صحيحة في مادة ") + refused.subject->name;
    return refused.text + QStringLiteral(" : علامة ") + refused.box->name() + QStringLiteral(" في مادة ") +
           refused.subject->name + QStringLiteral(" أكبر من ") + QString::number(refused.box->outOf);
}

ReadGrades readGrades(const QMap<QString, QString>& typed) {
    ReadGrades out;
    for (const Subject& s : subjects()) {
        for (const GradeBox& b : s.boxes) {
            const QString text = typed.value(b.field);
            const std::optional<double> v = parseGrade(text);
            // A field missing from `typed` reads as an empty text, which parseGrade turns down, so
            // it is refused as malformed. The scale itself is allowed: on a box out of 10, "10"
            // passes and "10.5" is beyond the scale.
            if (!v || *v > b.outOf) {
                out.refused =
                    RefusedGrade{v ? RefusedGrade::Reason::BeyondScale : RefusedGrade::Reason::Malformed, &s,
                                 &b, b.field, text};
                return out;
            }
            out.grades.insert(b.field, *v);
        }
    }
    return out;
}

GradeBook::GradeBook(store::Store& store)
    : store_(store),
      notes_(std::make_unique<store::Cursor>(store, kNotes)),
      summaries_(std::make_unique<store::Cursor>(store, kSummaries)) {}

GradeBook::~GradeBook() = default;

std::optional<StoredTrimester> GradeBook::load(const QString& pupilCode, const QString& schoolYear,
                                               const QString& trimester) {
    if (!notes_->findKey({gradeKey(pupilCode, schoolYear, trimester)})) return std::nullopt;
    StoredTrimester out;
    for (const Subject& s : subjects())
        for (const GradeBox& b : s.boxes)
            if (!notes_->isNull(b.field)) out.grades.insert(b.field, notes_->real(b.field));
    out.average = valueOf(*notes_, QStringLiteral("moy_g"));
    return out;
}

GradeBook::Saved GradeBook::save(const PupilIdentity& pupil, const QString& schoolYear,
                                 const QString& trimester, QMap<QString, double> grades) {
    const int n = trimesterNumber(trimester);
    if (n == 0 || pupil.code.isEmpty())
        throw store::StoreError(store::StoreError::Kind::Usage,
                                QStringLiteral("note.DB: no pupil or trimester to save"));
    // Boxes 1 and 2 are the first two tests and box 3 the third. With 6.5 and 7.25, the half sum
    // is 6.875, stored as 6.88. A test missing from the map reads as 0 here, since QMap::value
    // gives a zero double and not an empty Value.
    if (n == 3) {
        for (const Subject& s : subjects()) {
            if (!s.threeTests) continue;
            const Value third = thirdTest(grades.value(s.boxes[1].field), grades.value(s.boxes[2].field));
            grades.insert(s.boxes[3].field, third.value_or(0));
        }
    }
    // Computed only now, because the averages of the subjects with three tests depend on the third
    // test just filled in.
    Saved saved{grades, trimesterAverages(grades)};

    // Declared outside the try, so it is still alive while the catch block cancels the cursors,
    // and ends when the exception leaves.
    store::Transaction t(store_);
    try {
        const QString key = gradeKey(pupil.code, schoolYear, trimester);
        if (notes_->findKey({key}))
            notes_->edit();
        else
            notes_->insert();
        writeIdentity(*notes_, pupil, schoolYear);
        notes_->setValue(QStringLiteral("trim"), trimester);
        notes_->setValue(QStringLiteral("code"), key);
        for (auto it = grades.cbegin(); it != grades.cend(); ++it) notes_->setValue(it.key(), it.value());
        for (auto it = saved.averages.cbegin(); it != saved.averages.cend(); ++it)
            setValue(*notes_, it.key(), it.value());
        notes_->post();

        const QString summary = summaryKey(pupil.code, schoolYear);
        if (summaries_->findKey({summary}))
            summaries_->edit();
        else
            summaries_->insert();
        summaries_->setValue(QStringLiteral("code"), summary);
        writeIdentity(*summaries_, pupil, schoolYear);
        // This trimester's columns only; the other trimesters keep what they hold.
        QMap<QString, Value> row;
        // `row` gathers three trimesters for the annual averages: this one from the figures just
        // computed, the two others from the summary row. With n = 2, arabe_t2 comes from `saved`
        // while arabe_t1 and arabe_t3 are read back; if arabe_t3 is null, the annual average built
        // on it is empty.
        for (const Subject& s : subjects()) {
            setValue(*summaries_, trimesterField(s.prefix, n), saved.averages.value(s.average()));
            for (int k = 1; k <= 3; ++k)
                row.insert(trimesterField(s.prefix, k),
                           k == n ? saved.averages.value(s.average())
                                  : valueOf(*summaries_, trimesterField(s.prefix, k)));
        }
        setValue(*summaries_, trimesterField(kHistGeo, n), saved.averages.value(kHistGeo));
        for (int k = 1; k <= 3; ++k)
            row.insert(trimesterField(kHistGeo, k), k == n
                                                        ? saved.averages.value(kHistGeo)
                                                        : valueOf(*summaries_, trimesterField(kHistGeo, k)));
        setValue(*summaries_, trimesterField(QStringLiteral("moy"), n),
                 saved.averages.value(QStringLiteral("moy_g")));
        const QMap<QString, Value> annual = annualAverages(row);
        for (auto it = annual.cbegin(); it != annual.cend(); ++it)
            setValue(*summaries_, it.key(), it.value());
        summaries_->post();
        t.commit();
    } catch (...) {
        // Rolled-back rows are gone; the cursors must not keep them half made.
        notes_->cancel();
        summaries_->cancel();
        throw;
    }
    return saved;
}

}  // namespace school::grades

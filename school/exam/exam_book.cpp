#include "exam/exam_book.h"

#include "store/store.h"

namespace school::exam {

namespace {
const QString kSummaries = QStringLiteral("trimestre.db");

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
}  // namespace

PupilCopy pupilCopyOf(const store::Cursor& eleve) {
    return {eleve.text(QStringLiteral("Code")),
            eleve.text(QStringLiteral("Nom")),
            eleve.text(QStringLiteral("Prenom")),
            eleve.date(QStringLiteral("Date_nais")),
            eleve.text(QStringLiteral("Lieu_nais")),
            eleve.text(QStringLiteral("Sexe")),
            eleve.text(QStringLiteral("Pere")),
            eleve.text(QStringLiteral("Etat_social")),
            eleve.value(QStringLiteral("Code_etat_social"))};
}

ExamBook::ExamBook(store::Store& store)
    : store_(store),
      exams_(std::make_unique<store::Cursor>(store, kExamTable)),
      summaries_(std::make_unique<store::Cursor>(store, kSummaries)) {}

ExamBook::~ExamBook() = default;

bool ExamBook::isEmpty() const { return exams_->isEmpty(); }

std::optional<StoredSession> ExamBook::load(Session session, const QString& examinationKey) {
    const SessionFields& f = fieldsOf(session);
    if (!exams_->findKey({examinationKey})) return std::nullopt;
    if (exams_->text(f.marker) != f.word) return std::nullopt;
    return StoredSession{{exams_->real(f.arabic), exams_->real(f.math), exams_->real(f.foreign)},
                         valueOf(*exams_, f.average)};
}

ExamBook::Saved ExamBook::save(Session session, const Candidate& candidate, const QString& examinationYear,
                               const SessionGrades& grades) {
    if (candidate.examinationKey.isEmpty() || (session == Session::May && !candidate.pupil))
        throw store::StoreError(store::StoreError::Kind::Usage,
                                QStringLiteral("examen.db: no candidate to save"));
    const SessionFields& f = fieldsOf(session);
    Saved saved;
    store::Transaction t(store_);
    try {
        if (exams_->findKey({candidate.examinationKey}))
            exams_->edit();
        else if (session == Session::May)
            exams_->insert();
        else
            // A June candidate is an examination row: it cannot be missing.
            throw store::StoreError(store::StoreError::Kind::Usage,
                                    QStringLiteral("examen.db: no row %1").arg(candidate.examinationKey));
        exams_->setValue(QStringLiteral("code"), candidate.examinationKey);
        exams_->setValue(QStringLiteral("code2"), candidate.summaryKey);
        exams_->setValue(QStringLiteral("annee"), examinationYear);
        if (candidate.pupil) {
            const PupilCopy& p = *candidate.pupil;
            exams_->setValue(QStringLiteral("code_eleve"), p.code);
            exams_->setValue(QStringLiteral("nom"), p.nom);
            exams_->setValue(QStringLiteral("date_nais"), p.dateNais);
            exams_->setValue(QStringLiteral("prenom"), p.prenom);
            exams_->setValue(QStringLiteral("lieu_nais"), p.lieuNais);
            exams_->setValue(QStringLiteral("sexe"), p.sexe);
            exams_->setValue(QStringLiteral("pere"), p.pere);
            exams_->setValue(QStringLiteral("etat_social"), p.etatSocial);
            exams_->setValue(QStringLiteral("code_etat_social"), p.codeEtatSocial);
        }
        // The annual averages as the yearly summary holds them now; without a
        // summary row the row keeps what it had.
        if (summaries_->findKey({candidate.summaryKey})) {
            setValue(*exams_, QStringLiteral("moy_g"), valueOf(*summaries_, QStringLiteral("moy_g")));
            setValue(*exams_, QStringLiteral("moy_b"), valueOf(*summaries_, QStringLiteral("moy_b")));
        }
        saved.annual = valueOf(*exams_, QStringLiteral("moy_g"));

        exams_->setValue(f.marker, f.word);
        exams_->setValue(f.arabic, grades.arabic);
        exams_->setValue(f.math, grades.math);
        exams_->setValue(f.foreign, grades.foreign);
        saved.average = sessionAverage(grades.arabic, grades.math, grades.foreign);
        saved.combined = combinedAverage(saved.annual, saved.average);
        setValue(*exams_, f.average, saved.average);
        setValue(*exams_, f.combined, saved.combined);

        saved.decision = decide(session, saved.average, saved.combined);
        if (saved.decision.kind != Decision::Kind::Undecided) {
            setValue(*exams_, QStringLiteral("moy_a"), saved.decision.admission);
            exams_->setValue(QStringLiteral("observation"), saved.decision.observation);
        } else if (exams_->text(fieldsOf(Session::June).marker) != kJuneWord) {
            // Undecided in May. Without a June session saved, a pass still on
            // the row can only come from May grades this save has just replaced:
            // it goes with them, or the pupil would read as passed while sent to June.
            exams_->setNull(QStringLiteral("moy_a"));
            exams_->setNull(QStringLiteral("observation"));
        }
        exams_->post();
        t.commit();
    } catch (...) {
        exams_->cancel();
        throw;
    }
    return saved;
}

std::array<int, 4> buildAdmittedList(store::Store& store, const QString& examinationYear) {
    store::Transaction t(store);
    store::Cursor admitted(store, kAdmittedTable);
    admitted.first();
    while (!admitted.isEmpty()) admitted.remove();

    store::Cursor exams(store, kExamTable);
    exams.setFilter({store::FilterTerm::equals(QStringLiteral("annee"), examinationYear)});
    QList<Standing> standings;
    for (exams.first(); !exams.eof(); exams.next())
        standings.append({valueOf(exams, QStringLiteral("moy_m")), valueOf(exams, QStringLiteral("moy_a_m")),
                          valueOf(exams, QStringLiteral("moy_j")), valueOf(exams, QStringLiteral("moy_a_j")),
                          exams.text(QStringLiteral("nom")), exams.text(QStringLiteral("prenom"))});
    const AdmittedList list = admittedList(standings);
    const QList<store::FieldDef>& fields = exams.def().fields;
    for (int row : list.rows) {
        exams.moveTo(row);
        admitted.insert();
        for (const store::FieldDef& f : fields) {
            const QVariant v = exams.value(f.name);
            if (v.isValid()) admitted.setValue(f.name, v);
        }
        admitted.post();
    }
    t.commit();
    return list.counts;
}

void refreshCombinedAverages(store::Store& store, Session session) {
    const SessionFields& f = fieldsOf(session);
    store::Transaction t(store);
    store::Cursor exams(store, kExamTable);
    store::Cursor summaries(store, kSummaries);
    try {
        for (exams.first(); !exams.eof(); exams.next()) {
            if (!summaries.findKey({exams.text(QStringLiteral("code2"))})) continue;
            const Value annual = valueOf(summaries, QStringLiteral("moy_g"));
            exams.edit();
            setValue(exams, QStringLiteral("moy_g"), annual);
            setValue(exams, f.combined, combinedAverage(annual, valueOf(exams, f.average)));
            exams.post();
        }
        t.commit();
    } catch (...) {
        exams.cancel();
        throw;
    }
}

namespace {
QList<QVariantMap> rowsOf(store::Cursor& c) {
    QList<QVariantMap> out;
    const QList<store::FieldDef>& fields = c.def().fields;
    for (c.first(); !c.eof(); c.next()) {
        QVariantMap row;
        for (const store::FieldDef& f : fields) {
            const QVariant v = c.value(f.name);
            if (v.isValid() && !c.isNull(f.name)) row.insert(f.name, v);
        }
        out.append(row);
    }
    return out;
}
}  // namespace

QList<QVariantMap> examinationRows(store::Store& store, const QString& examinationYear) {
    return rowsWhere(store, kExamTable, QStringLiteral("annee"), examinationYear);
}

QList<QVariantMap> rowsWhere(store::Store& store, const QString& table, const QString& field,
                             const QVariant& value) {
    store::Cursor c(store, table);
    c.setFilter({store::FilterTerm::equals(field, value)});
    return rowsOf(c);
}

QList<QVariantMap> tableRows(store::Store& store, const QString& table) {
    store::Cursor c(store, table);
    return rowsOf(c);
}

}  // namespace school::exam

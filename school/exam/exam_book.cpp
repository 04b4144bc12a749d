/*
 * Saves a session's grades into a pupil's examination row, keeps that row's decision in step with
 * the annual average, rebuilds the admitted table and reads rows out as maps. A save and a refresh
 * both go through settle, which writes the annual average, remakes the combined averages and takes
 * the decision from the row still being edited. ExamBook keeps two cursors open for its lifetime,
 * while the free functions open their own at each call. The admitted list works from the averages
 * stored in the rows, so a changed annual average shows there only after a refresh or a save.
 */
#include "exam/exam_book.h"

#include "store/store.h"

namespace school::exam {

namespace {
const QString kSummaries = QStringLiteral("trimestre.db");

// An empty value is written as null, so a figure left from an earlier save is cleared instead of
// surviving.
void setValue(store::Cursor& c, const QString& field, const Value& v) {
    if (v)
        c.setValue(field, *v);
    else
        c.setNull(field);
}

// Null comes back as an empty value and not as 0, which the rules would take for a real failing
// average.
Value valueOf(const store::Cursor& c, const QString& field) {
    if (c.isNull(field)) return std::nullopt;
    return c.real(field);
}

// The row's sessions as it holds them (pending values included): a session
// counts once its word is there.
RowAverages rowAverages(const store::Cursor& c) {
    // A session whose marker does not hold its word stays empty here, even if its average fields
    // contain numbers.
    RowAverages r;
    const SessionFields& may = fieldsOf(Session::May);
    const SessionFields& june = fieldsOf(Session::June);
    if (c.text(may.marker) == may.word) {
        r.may = valueOf(c, may.average);
        r.mayCombined = valueOf(c, may.combined);
    }
    if (c.text(june.marker) == june.word) {
        r.june = valueOf(c, june.average);
        r.juneCombined = valueOf(c, june.combined);
    }
    return r;
}

// What a row says of its pupil follows from its annual average and its session
// averages, by one rule for a save and a refresh alike: the annual average goes
// in, the combined average of each session sat is made with it, and the
// decision (admission average and pass word; neither while undecided) with
// them. A row whose annual average moved thus never keeps a pass word, an
// admission average or a combined average made of the old one.
Decision settle(store::Cursor& c, const Value& annual) {
    // Example: annual 6 with a May average of 4.2 gives a combined 5.1 and a pass. If the annual
    // average drops to 5, the combined becomes 4.6, and without a June session the pass word and
    // admission average are cleared.
    setValue(c, QStringLiteral("moy_g"), annual);
    for (Session s : {Session::May, Session::June}) {
        const SessionFields& f = fieldsOf(s);
        if (c.text(f.marker) == f.word)
            setValue(c, f.combined, combinedAverage(annual, valueOf(c, f.average)));
    }
    // This reads back the combined averages just written above, so the decision has to come after
    // the loop.
    const Decision d = rowDecision(rowAverages(c));
    if (d.kind == Decision::Kind::Undecided) {
        c.setNull(QStringLiteral("moy_a"));
        c.setNull(QStringLiteral("observation"));
    } else {
        // A failed row has a decision word but no admission average, so moy_a becomes null while
        // observation is filled.
        setValue(c, QStringLiteral("moy_a"), d.admission);
        c.setValue(QStringLiteral("observation"), d.observation);
    }
    return d;
}
}  // namespace

PupilCopy pupilCopyOf(const store::Cursor& eleve) {
    // The values are matched to PupilCopy by position, so their order must follow the order of its
    // fields. The last one is taken as a raw variant to keep a blank code apart from a zero.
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

// Defined here because the header only forward-declares Cursor, and unique_ptr needs the complete
// type to delete it.
ExamBook::~ExamBook() = default;

bool ExamBook::isEmpty() const { return exams_->isEmpty(); }

std::optional<StoredSession> ExamBook::load(Session session, const QString& examinationKey) {
    const SessionFields& f = fieldsOf(session);
    if (!exams_->findKey({examinationKey})) return std::nullopt;
    // The row may exist because of the other session alone, so finding it is not enough: the
    // marker tells whether this session was saved.
    if (exams_->text(f.marker) != f.word) return std::nullopt;
    return StoredSession{{exams_->real(f.arabic), exams_->real(f.math), exams_->real(f.foreign)},
                         valueOf(*exams_, f.average)};
}

ExamBook::Saved ExamBook::save(Session session, const Candidate& candidate, const QString& examinationYear,
                               const SessionGrades& grades) {
    // Checked before the transaction opens, so a refused candidate touches no row. May needs the
    // pupil because its save may have to create the row.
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
        // The keys and the year are written for an edited row as well as for a new one. code2 is
        // the link by which a later refresh finds the yearly summary.
        exams_->setValue(QStringLiteral("code"), candidate.examinationKey);
        exams_->setValue(QStringLiteral("code2"), candidate.summaryKey);
        exams_->setValue(QStringLiteral("annee"), examinationYear);
        // Without a pupil, as in June, the identity copied earlier is left alone.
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
            // Only moy_g enters the decision; moy_b is just carried along.
            setValue(*exams_, QStringLiteral("moy_g"), valueOf(*summaries_, QStringLiteral("moy_g")));
            setValue(*exams_, QStringLiteral("moy_b"), valueOf(*summaries_, QStringLiteral("moy_b")));
        }
        // Read from the row and not from the summary, so that when no summary row is found the
        // decision rests on the annual average the row already had.
        saved.annual = valueOf(*exams_, QStringLiteral("moy_g"));

        // The marker and the average must both be in the row before settle runs: settle skips a
        // session without its word, so the grades just typed would otherwise count for nothing.
        exams_->setValue(f.marker, f.word);
        exams_->setValue(f.arabic, grades.arabic);
        exams_->setValue(f.math, grades.math);
        exams_->setValue(f.foreign, grades.foreign);
        saved.average = sessionAverage(grades.arabic, grades.math, grades.foreign);
        setValue(*exams_, f.average, saved.average);

        // A May pass replaced by May grades below 5 goes with them (unless June
        // decided), or the pupil would read as passed while sent to June.
        saved.decision = settle(*exams_, saved.annual);
        // Filled by settle a moment ago, since this session's marker is set; it is empty if the
        // annual average is.
        saved.combined = valueOf(*exams_, f.combined);
        exams_->post();
        t.commit();
    } catch (...) {
        // The cursor belongs to the book and outlives this call, so its pending edit has to be
        // dropped here or it would still be open at the next save.
        exams_->cancel();
        throw;
    }
    return saved;
}

std::array<int, 4> buildAdmittedList(store::Store& store, const QString& examinationYear) {
    // Emptying and refilling share this transaction, so a failure half way does not leave a
    // partial list.
    store::Transaction t(store);
    store::Cursor admitted(store, kAdmittedTable);
    admitted.first();
    while (!admitted.isEmpty()) admitted.remove();

    store::Cursor exams(store, kExamTable);
    exams.setFilter({store::FilterTerm::equals(QStringLiteral("annee"), examinationYear)});
    QList<Standing> standings;
    // Each standing's index is also the position of its row under the year filter. The filter must
    // therefore stay in place until the copy loop below has used those indexes.
    for (exams.first(); !exams.eof(); exams.next())
        standings.append({valueOf(exams, QStringLiteral("moy_m")), valueOf(exams, QStringLiteral("moy_a_m")),
                          valueOf(exams, QStringLiteral("moy_j")), valueOf(exams, QStringLiteral("moy_a_j")),
                          exams.text(QStringLiteral("nom")), exams.text(QStringLiteral("prenom"))});
    const AdmittedList list = admittedList(standings);
    // The copy is driven by the fields of the examination table, so the admitted table must have
    // each of them under the same name.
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

void refreshResults(store::Store& store) {
    store::Transaction t(store);
    store::Cursor exams(store, kExamTable);
    store::Cursor summaries(store, kSummaries);
    try {
        for (exams.first(); !exams.eof(); exams.next()) {
            // A row without a summary is skipped before any edit begins, and keeps its stored
            // annual average and decision.
            if (!summaries.findKey({exams.text(QStringLiteral("code2"))})) continue;
            exams.edit();
            // An empty annual average in the summary is taken over too. A May average of 4 that
            // had passed with a combined 5.5 then loses its combined average and, with no June
            // session, becomes undecided.
            settle(exams, valueOf(summaries, QStringLiteral("moy_g")));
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
            // Empty fields are left out of the map, so a reader must allow for a missing key.
            if (v.isValid() && !c.isNull(f.name)) row.insert(f.name, v);
        }
        // Appended even when no field has a value, which keeps one map for each table row.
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

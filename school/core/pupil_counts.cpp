#include "core/pupil_counts.h"

#include <QStringList>

#include "core/tables.h"
#include "store/store.h"

namespace school {

namespace {
const QString kEleve = QStringLiteral("ELEVE.DB");
const QString kSexe = QStringLiteral("Sexe");
const QString kAnnee = QStringLiteral("Annee");

int countWhere(store::Cursor& c, const QList<store::FilterTerm>& terms) {
    c.setFilter(terms);
    const int n = c.recordCount();
    c.clearFilter();
    return n;
}

QString isolatedLtr(const QString& text) { return QChar(0x2066) + text + QChar(0x2069); }
}  // namespace

PupilCounts countPupils(store::Store& store) {
    using store::FilterTerm;
    store::Cursor c(store, kEleve);
    PupilCounts n;
    n.all = c.recordCount();
    n.boys = countWhere(c, {FilterTerm::equals(kSexe, pupil::kBoy)});
    n.girls = countWhere(c, {FilterTerm::equals(kSexe, pupil::kGirl)});
    n.repeaters = countWhere(c, {FilterTerm::equals(kAnnee, pupil::kRepeats)});
    n.repeatingBoys =
        countWhere(c, {FilterTerm::equals(kSexe, pupil::kBoy), FilterTerm::equals(kAnnee, pupil::kRepeats)});
    n.repeatingGirls =
        countWhere(c, {FilterTerm::equals(kSexe, pupil::kGirl), FilterTerm::equals(kAnnee, pupil::kRepeats)});
    return n;
}

QString countGroupText(const QString& caption, int total, int boys, int girls) {
    const QStringList parts{isolatedLtr(caption),
                            QString::number(total),
                            QStringLiteral("("),
                            isolatedLtr(QStringLiteral(":الذكور")),
                            QString::number(boys),
                            QStringLiteral("-"),
                            isolatedLtr(QStringLiteral(":الإناث")),
                            QString::number(girls),
                            QStringLiteral(")")};
    // A right-to-left embedding: the line reads from the right whatever the label's own direction.
    return QChar(0x202B) + parts.join(QLatin1Char(' ')) + QChar(0x202C);
}

}  // namespace school

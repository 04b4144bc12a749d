#include "core/pupil_counts.h"

#include <QStringList>

#include "core/tables.h"
#include "store/store.h"

namespace school {

namespace {
const QString kEleve = QStringLiteral("ELEVE.DB");

QString isolatedLtr(const QString& text) { return QChar(0x2066) + text + QChar(0x2069); }
}  // namespace

PupilCounts countPupils(store::Store& store) {
    // Counted by the database in one pass over the table: the main window asks at
    // every start, and a school's pupils need not be read into the program for it.
    const QString sexIs = QStringLiteral("CASE WHEN sexe = ? THEN 1 ELSE 0 END");
    const QString repeats = QStringLiteral("CASE WHEN annee = ? THEN 1 ELSE 0 END");
    const store::Store::Rows r = store.select(
        QStringLiteral("SELECT count(*), coalesce(sum(%1), 0), coalesce(sum(%1), 0), "
                       "coalesce(sum(%2), 0), coalesce(sum(%1 * %2), 0), coalesce(sum(%1 * %2), 0) "
                       "FROM %3")
            .arg(sexIs, repeats, store::Store::sqlName(kEleve)),
        {pupil::kBoy, pupil::kGirl, pupil::kRepeats, pupil::kBoy, pupil::kRepeats, pupil::kGirl,
         pupil::kRepeats});
    PupilCounts n;
    if (r.rows.empty() || r.rows.front().size() < 6) return n;
    const QVariantList& v = r.rows.front();
    n.all = v[0].toInt();
    n.boys = v[1].toInt();
    n.girls = v[2].toInt();
    n.repeaters = v[3].toInt();
    n.repeatingBoys = v[4].toInt();
    n.repeatingGirls = v[5].toInt();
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

/*
 * Turns pupil lines into report rows keyed by field name, in the order given, and writes the
 * school year line centred by measured text widths.
 */
#include "statistics/pupil_list.h"

#include "core/format.h"
#include "statistics/stat_header.h"

namespace school::statistics {

report::RowListSource pupilRows(const QList<PupilLine>& pupils) {
    report::RowListSource rows;
    for (const PupilLine& p : pupils)
        rows.append(
            {{QStringLiteral("Nom"), p.nom},
             {QStringLiteral("Prenom"), p.prenom},
             {QStringLiteral("Date_nais"), core::formatDate(p.dateNais, QStringLiteral("yyyy/mm/dd"))},
             {QStringLiteral("Niveau"), p.niveau},
             {QStringLiteral("Etat_social"), p.etatSocial},
             {QStringLiteral("Annee"), p.annee},
             {QStringLiteral("Handicap"), p.handicap}});
    return rows;
}

void addSeasonLine(report::Band& band, double width, double y, const QString& caption,
                   const QString& schoolYear) {
    const double pt = 13;
    // Both texts are measured bold at the size handed to addPair, or the pair would sit off
    // centre. With width 190 and total 60 the right edge is 125, leaving 65 on either side.
    const double total = textWidthMm(caption, pt, true) + 1.5 + textWidthMm(schoolYear, pt, true) + 1;
    addPair(band, (width + total) / 2, y, 8, caption, schoolYear, pt);
}

}  // namespace school::statistics

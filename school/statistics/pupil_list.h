#pragma once
// The pupil lines of the grant and handicap lists as report rows.
#include <QList>

#include "report/datasource.h"
#include "report/template.h"
#include "statistics/pupil_statistics.h"

namespace school::statistics {

// Fields Nom, Prenom, Date_nais ("yyyy/mm/dd"), Niveau, Etat_social, Annee, Handicap.
report::RowListSource pupilRows(const QList<PupilLine>& pupils);

// The school year line under a list's title: the caption and the year, centred.
void addSeasonLine(report::Band& band, double width, double y, const QString& caption,
                   const QString& schoolYear);

}  // namespace school::statistics

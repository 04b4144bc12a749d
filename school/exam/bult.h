#pragma once
// The evaluation and follow-up card of the fifth year: one page per pupil who
// has both a yearly summary of the school year and an examination row, with the
// trimester and annual averages of every subject, both examination sessions,
// the decision, the admission average and the receiving middle school.
#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

#include "report/document.h"

namespace store {
class Store;
}

namespace school {

struct SchoolPaper;

// The pairs of a summary row of the school year and an examination row whose
// code2 is that summary's key, by surname then first name: the summary's fields,
// and the examination's under their own names (the summary's win where both
// have one, as moy_g).
QList<QVariantMap> evaluationCardRows(store::Store& store, const QString& schoolYear);

report::Document evaluationCards(store::Store& store, const SchoolPaper& school, const QString& schoolYear,
                                 const QDate& today);

}  // namespace school

#pragma once
// The results list of an examination session (May or June): the pupils who sat
// it, best first, with their grades, their session, annual and admission
// averages, and the counts of registered and passed pupils.
#include <QDate>
#include <QString>

#include "exam/exam_rules.h"
#include "report/document.h"

namespace store {
class Store;
}

namespace school {

struct SchoolPaper;

// The fifth-year pupils of ELEVE.DB: the May session's registered.
int fifthYearPupils(store::Store& store);

// The examination rows of `examinationYear` that sat the session. Reads only:
// the fifth-year module refreshes the combined averages first.
report::Document sessionResultsList(store::Store& store, const SchoolPaper& school, exam::Session session,
                                    const QString& examinationYear, const QDate& today);

}  // namespace school

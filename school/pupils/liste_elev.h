#pragma once
// The class list ("القائمة الاسمية "): the pupils the register shows, in its
// order, under the class's teachers, with the register's six counts.
#include <QDate>
#include <QString>

#include "core/pupil_counts.h"
#include "pupils/pupil_paper.h"
#include "report/datasource.h"
#include "report/document.h"
#include "report/template.h"

namespace store {
class Store;
}

namespace school {

struct ClassTeachers {
    QString arabic;
    QString french;  // "/" when the class has none
};
// The teachers of the first class (in GROUPE.DB's order) whose name begins with
// `className`; the French teacher "/" when blank (or no such class).
ClassTeachers classTeachers(store::Store& store, const QString& className);

struct ClassListFill {
    QString schoolYear;
    QString className;
    ClassTeachers teachers;
    PupilCounts counts;
    QString datedLine;
};

// Rows: the register's rows (fields Code, Nom, Prenom, Date_nais, Lieu_nais,
// Pere, Annee).
report::Template classListTemplate(const SchoolPaper& school, const ClassListFill& fill);
report::Document classList(const SchoolPaper& school, const ClassListFill& fill,
                           const report::DataSource& rows);

}  // namespace school

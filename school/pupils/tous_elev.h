#pragma once
// The school list (" قائمة تلاميذ المدرسة"): every pupil of the school, level by
// level, class by class, by surname, as the list of the canteen's beneficiaries,
// with the numbers of boys and girls.
#include <QDate>
#include <QString>

#include "pupils/pupil_paper.h"
#include "report/datasource.h"
#include "report/document.h"
#include "report/template.h"

namespace store {
class Store;
}

namespace school {

struct SchoolListCounts {
    int boys = 0;   // `Code_sexe` beginning with "1"
    int girls = 0;  // `Code_sexe` beginning with "2"
    int all = 0;
};
SchoolListCounts schoolListCounts(store::Store& store);

// Every pupil ordered by level code, class and surname: fields Code, Nom,
// Prenom, Date_nais (a date), Pere, Niveau.
report::RowListSource schoolListRows(store::Store& store);

report::Template schoolListTemplate(const SchoolPaper& school, const SchoolListCounts& counts,
                                    const QString& datedLine);
report::Document schoolList(const SchoolPaper& school, const SchoolListCounts& counts,
                            const QString& datedLine, const report::DataSource& rows);

}  // namespace school

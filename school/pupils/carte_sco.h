#pragma once
// The school identity cards of the fifth-year pupils, two across an A4 page,
// each in a thick frame with a square left for the photograph.
#include <QString>

#include "pupils/pupil_paper.h"
#include "report/datasource.h"
#include "report/document.h"
#include "report/template.h"

namespace store {
class Store;
}

namespace school {

// The fifth-year pupils (level code "6") by surname and first name: fields Nom,
// Prenom, Date_nais (a date), Lieu_nais.
report::RowListSource fifthYearCardRows(store::Store& store);

report::Template schoolCardTemplate(const SchoolPaper& school, const QString& schoolYear,
                                    const QString& datedLine);
report::Document schoolCards(const SchoolPaper& school, const QString& schoolYear, const QString& datedLine,
                             const report::DataSource& rows);

}  // namespace school

#pragma once
// The pupil cards of a class ("طباعة الجذاذات"): one index card per pupil, three
// across an A4 page, in registration-number order.
#include <QString>

#include "report/datasource.h"
#include "report/document.h"
#include "report/template.h"

namespace store {
class Store;
}

namespace school {

// Which pupils of the class get a card.
enum class CardChoice { Boys, Girls, All };

// The pupils of the class `className` (`Niveau` equal to it) that the choice
// keeps, by registration number: fields Code, Nom, Prenom, Date_nais, Lieu_nais,
// Pere, Mere, Date_entree.
report::TableSource pupilCardRows(store::Store& store, const QString& className, CardChoice choice);

report::Template pupilCardTemplate();
report::Document pupilCards(const report::DataSource& rows);

}  // namespace school

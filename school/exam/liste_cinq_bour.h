#pragma once
// The admitted pupils who receive the school grant: those of the admitted list
// with a social situation (orphans, victims of terrorism, needy, limited income),
// by social situation, with the count of each and the total.
#include <QDate>
#include <QString>
#include <array>

#include "report/document.h"

namespace store {
class Store;
}

namespace school {

struct SchoolPaper;

// The rows of examen_temp.DB whose social situation code is 1 to 4 (build the
// admitted list first).
report::Document scholarshipList(store::Store& store, const SchoolPaper& school, const QString& schoolYear,
                                 const QDate& today);

// The social situation codes of the grant, 1 to 4, with their column captions.
struct SocialCategory {
    int code;
    QString caption;
};
const std::array<SocialCategory, 4>& socialCategories();

}  // namespace school

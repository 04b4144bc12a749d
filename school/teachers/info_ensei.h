#pragma once
// The teacher information card ("بـطـــاقـــة معـلـــومــــات"), printed by the
// entry form's "طباعة" for the register's current teacher: everything the
// school keeps about him, with his pledge to report any change.
#include <QDate>
#include <QString>

#include "report/document.h"

class QWidget;
namespace store {
class Cursor;
}

namespace school {

class App;

report::Document informationCard(store::Cursor& ecole, const store::Cursor& teacher,
                                 const QString& schoolYear, const QDate& today);
void printInformationCard(App& app, const store::Cursor& teacher, QWidget* parent);

}  // namespace school

#pragma once
// The teachers' information list ("معلومات خاصة بالمعلمين", A4 landscape): every
// teacher with his step and his last inspection mark, listed by the date of
// that mark, oldest first.
#include <QString>

#include "report/document.h"

class QWidget;
namespace report {
class DataSource;
}
namespace store {
class Cursor;
}

namespace school {

class App;

report::Document teachersInformation(store::Cursor& ecole, const report::DataSource& teachers,
                                     const QString& schoolYear);
void printTeachersInformation(App& app, QWidget* parent);

}  // namespace school

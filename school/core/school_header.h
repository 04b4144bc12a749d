#pragma once
// What the fifth-year documents print of the school: its ECOLE.DB row and the
// place-and-date line above the head teacher's signature.
#include <QDate>
#include <QString>

namespace report {
class Band;
}
namespace store {
class Cursor;
}

namespace school {

struct SchoolInfo {
    QString code, wilaya, daira, commune, lieu, departement, nom, cem, directeur;
};
// The first row of ECOLE.DB; all blank while the school is not entered yet.
SchoolInfo schoolInfo(store::Cursor& ecole);

// Today "yyyy/mm/dd", " : ", the school's place and "  في": read right to left,
// في, the place, a colon and the date.
QString placeDateLine(const QDate& today, const QString& lieu);
// The other form: the school's place, " في : " and today "yyyy/mm/dd" (the
// results lists, the admission papers and the general follow-up summary).
QString placeInDateLine(const QString& lieu, const QDate& today);

// The state's two heading lines, centred across the band from its top:
// the republic, then the ministry; 15 mm high.
void stateHeading(report::Band& band, double width);

}  // namespace school

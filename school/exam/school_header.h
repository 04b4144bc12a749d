#pragma once
// What the fifth-year documents print of the school: its ECOLE.DB row and the
// place-and-date line above the head teacher's signature.
#include <QDate>
#include <QString>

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

}  // namespace school

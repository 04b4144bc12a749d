#pragma once
// The request for a pupil's medical examination, two framed copies side by side
// on one landscape page.
#include <QDate>
#include <QString>

#include "pupils/pupil_paper.h"
#include "report/document.h"
#include "report/template.h"

namespace school {

struct MedicalFill {
    QString reference;  // "yyyy/"
    QString nom, prenom;
    QString level;      // the level name printed for the class
    QString datedLine;  // "yyyy/mm/dd  <place>  في"
};

MedicalFill medicalForPupil(const PupilPaper& pupil, const QDate& today, const QString& lieu);

report::Template medicalRequestTemplate(const SchoolPaper& school, const MedicalFill& fill);
report::Document medicalRequest(const SchoolPaper& school, const MedicalFill& fill);

}  // namespace school

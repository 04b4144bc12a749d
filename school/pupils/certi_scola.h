#pragma once
// The schooling certificate: two identical certificates side by side on one
// landscape page (one for the family, one for the school's file), the left one's
// body in bold. The pupil register prints it for a pupil at the school; the
// enrolment register fills the same page for any registered pupil, the leaving
// row and the past tense included.
#include <QDate>
#include <QString>

#include "pupils/pupil_paper.h"
#include "report/document.h"
#include "report/template.h"

namespace school {

// What the page prints besides the school. Both copies carry the same values;
// only the wording line is written differently in each.
struct CertificateFill {
    QString reference;     // after ": رقـم " and its dots
    QString wordingRight;  // "يتابع (تتابع) دروسه(ها) بالمدرسـة فـي قســم "
    QString wordingLeft;   // "يتابع (تتابع) دروسه(ها) بالمدرسـة في قسـم  "
    QString name;          // Nom, two blanks, Prenom
    QString birthDate;     // "yyyy/mm/dd"
    QString birthPlace;
    QString level;  // the level name printed for the class
    QString schoolYear;
    QString code;
    // The leaving row: caption "تاريخ الخـروج ", colon, date and cause; all empty
    // for a pupil at the school.
    QString leavingCaption, leavingColon, leavingDate, leavingCause;
    QString datedLine;
};

// The present-tense wording of each copy.
QString certificateWordingRight();
QString certificateWordingLeft();

// The certificate of a pupil now at the school, as the pupil register prints it:
// reference and school year the current school year, the level name of his
// level code, no leaving row.
CertificateFill certificateForPupil(const PupilPaper& pupil, const QString& schoolYear, const QDate& today,
                                    const QString& lieu);

// The certificate of a pupil of the enrolment register (a kaid.db row): the
// level names spelt with the hamza; for a pupil who has left (a leaving date),
// the leaving row, the school year of his leaving and the past tense.
struct RegisterLeaving {
    QDate date;
    QString cause;
    QString schoolYear;
};
CertificateFill certificateForRegisterPupil(const PupilPaper& pupil, const RegisterLeaving& leaving,
                                            const QString& schoolYear, const QDate& today,
                                            const QString& lieu);

report::Template certificateTemplate(const SchoolPaper& school, const CertificateFill& fill);
report::Document schoolingCertificate(const SchoolPaper& school, const CertificateFill& fill);

}  // namespace school

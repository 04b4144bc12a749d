#pragma once
// The letters from the head teacher to a pupil's parent, two copies side by side
// on one landscape page (one to send, one to keep): the absence notice here, the
// convocation in convo.h. Both share the letter head of this file.
#include <QDate>
#include <QString>

#include "pupils/pupil_paper.h"
#include "report/document.h"
#include "report/template.h"

namespace school {

struct LetterFill {
    QString reference;    // "yyyy/"
    QString datedLine;    // "yyyy/mm/dd  <place>  في"
    QString addressee;    // " السيد(ة) / " Nom Pere
    QString pupil;        // Nom Prenom
    QString level;        // the level name printed for the class
    QString absenceDate;  // the notice only: "yyyy/mm/dd"
};

// A letter about `pupil`, dated `today` at the school's place.
LetterFill letterForPupil(const PupilPaper& pupil, const QDate& today, const QString& lieu);

// The head of both letters in one copy `width` wide: republic, ministry,
// directorate with the dated line on the left, the school, the reference (with
// the dotted space for a hand-written number when `dots`), and on the left the
// head teacher, "إلى" and the addressee. Returns where the body begins.
double addLetterHead(report::Band& page, double width, const SchoolPaper& school, const LetterFill& fill,
                     bool dots);

report::Template absenceNoticeTemplate(const SchoolPaper& school, const LetterFill& fill);
report::Document absenceNotice(const SchoolPaper& school, const LetterFill& fill);

}  // namespace school

#pragma once
// What the statistics documents share: the school's identity block at the top
// of the page, the dated line and the head teacher's place at the bottom.
#include <QDate>
#include <QString>
#include <QStringList>

#include "core/paper.h"
#include "report/form_line.h"

namespace report {
class Band;
}

namespace store {
class Cursor;
}

namespace school::statistics {

// The school as printed, with the school year and the day the documents name.
struct SchoolInfo : SchoolPaper {
    QString schoolYear;  // "2013/2012"
    QDate today;
    // A consolidation of many schools prints them in the school's place: the
    // caption before `nom` (empty: "مدرســة "), its signer (empty: the head
    // teacher's caption each document gives), and what it covers, in small
    // lines at the top left.
    QString nameCaption;
    QString signer;
    QStringList coverage;
};
SchoolInfo schoolInfo(store::Cursor& ecole, const QString& schoolYear, const QDate& today);

// The documents differ in how they write a few captions of the block.
struct HeaderCaptions {
    QString place;       // before the school's place ("بــ"); empty: the district line instead
    QString commune;     // after the place on the inspection line, or on the district line
    QString daira;       // first on the district line (when `place` is empty)
    QString schoolYear;  // ": السنــة الدراسيــة"
};

using report::textWidthMm;

// A caption and its value, read right to left from `right`: the caption, a small
// gap, then the value, never past `left`. Returns the left edge of the value.
double addPair(report::Band& band, double right, double y, double height, const QString& caption,
               const QString& value, double pt, bool bold = true, double left = 0);

// Republic, ministry, wilaya and school, the inspection (or the district) with
// the place, the department and the school year. Returns the height it took.
double addSchoolHeader(report::Band& band, double width, const SchoolInfo& school,
                       const HeaderCaptions& captions);

// A title in decorative lettering: large, framed and shaded, centred.
void addTitle(report::Band& band, double width, double y, double height, const QString& title, double pt);

// The dated line ("yyyy/mm/dd <place> في") on the left and the head teacher's
// caption under it.
void addSignature(report::Band& band, double y, const SchoolInfo& school, const QString& headCaption);

}  // namespace school::statistics

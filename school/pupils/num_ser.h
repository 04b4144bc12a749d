#pragma once
// The reference numbers of the pupil documents. None is allocated or stored:
// the program prints the year part and leaves the number to be written by hand.
#include <QDate>
#include <QString>

namespace school {

// The schooling certificate: the school year and "/" ("2012/2011/").
QString certificateReference(const QString& schoolYear);
// The letters and the medical request: the calendar year and "/" ("2012/").
QString yearReference(const QDate& today);

// The dotted spaces left for the hand-written number.
inline const QString kCertificateDots = QStringLiteral(".....................");
inline const QString kLetterDots = QStringLiteral("...................");

}  // namespace school

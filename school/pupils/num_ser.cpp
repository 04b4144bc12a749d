/*
 * Joins a year and a slash; the calendar year is padded to four digits.
 */
#include "pupils/num_ser.h"

namespace school {

QString certificateReference(const QString& schoolYear) { return schoolYear + QLatin1Char('/'); }

QString yearReference(const QDate& today) {
    return QString::number(today.year()).rightJustified(4, QLatin1Char('0')) + QLatin1Char('/');
}

}  // namespace school

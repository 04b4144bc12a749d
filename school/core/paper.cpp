/*
 * Turns the settings row and a date into the text blocks the printed documents share. The date
 * lines differ only in order and separators, and all take their date from paperDate, so its format
 * changes in one place.
 */
#include "core/paper.h"

#include "core/format.h"
#include "report/template.h"
#include "store/store.h"

namespace school {

SchoolPaper schoolPaper(store::Cursor& ecole) {
    // Moves the caller's cursor to the first row and leaves it there.
    ecole.first();
    if (ecole.eof()) return {};
    auto t = [&](const char* field) { return ecole.text(QString::fromLatin1(field)); };
    // Filled by position: the order must follow the members of SchoolPaper.
    return {t("Code"),        t("Wilaya"), t("Daira"), t("Commune"),  t("Lieu"),
            t("Departement"), t("Nom"),    t("Cem"),   t("Directeur")};
}

QString paperDate(const QDate& date) { return core::formatDate(date, QStringLiteral("yyyy/mm/dd")); }

QString datedLine(const QDate& today, const QString& lieu) {
    return paperDate(today) + QStringLiteral(" : ") + lieu + QStringLiteral("  في");
}

QString datedLineTwoBlanks(const QDate& today, const QString& lieu) {
    return paperDate(today) + QStringLiteral("  ") + lieu + QStringLiteral("  في");
}

QString datedLineOneBlank(const QDate& today, const QString& lieu) {
    return paperDate(today) + QLatin1Char(' ') + lieu + QStringLiteral(" في");
}

QString placeInDateLine(const QString& lieu, const QDate& today) {
    return lieu + QStringLiteral(" في : ") + paperDate(today);
}

QString republicLine() { return QStringLiteral("الجـمهوريـــة الجزائـريـــة الديمقراطيــة الشعبيــة "); }

QString ministryLine() { return QStringLiteral("وزارة التــربيـــــــة الــــوطنـيــــــة"); }

double stateHeading(report::Band& band, double y, double width, const HeadingSize& size,
                    const QString& republic, const QString& ministry) {
    band.text({0, y, width, size.height}, republic).center().font(size.pt).bold();
    band.text({0, y + size.height, width, size.ministryHeight}, ministry)
        .center()
        .font(size.ministryPt)
        .bold();
    // The caller adds this to y to go on below: with the default sizes, 8 + 7 = 15 mm.
    return size.height + size.ministryHeight;
}

}  // namespace school

/*
 * Reads the school's identity from its table and supplies the text lines that printed documents
 * share: two forms of place and date, and the state heading.
 */
#include "core/school_header.h"

#include "core/format.h"
#include "report/template.h"
#include "store/store.h"

namespace school {

SchoolInfo schoolInfo(store::Cursor& ecole) {
    // Moves the caller's cursor to its first row and leaves it there.
    ecole.first();
    if (ecole.eof()) return {};
    auto t = [&](const char* field) { return ecole.text(QString::fromLatin1(field)); };
    // The braces fill SchoolInfo by position, so this order must stay that of its members: they
    // are all QString, and a swap would still compile.
    return {t("Code"),        t("Wilaya"), t("Daira"), t("Commune"),  t("Lieu"),
            t("Departement"), t("Nom"),    t("Cem"),   t("Directeur")};
}

QString placeDateLine(const QDate& today, const QString& lieu) {
    return core::formatDate(today, QStringLiteral("yyyy/mm/dd")) + QStringLiteral(" : ") + lieu +
           QStringLiteral("  في");
}

QString placeInDateLine(const QString& lieu, const QDate& today) {
    return lieu + QStringLiteral(" في : ") + core::formatDate(today, QStringLiteral("yyyy/mm/dd"));
}

void stateHeading(report::Band& band, double width) {
    band.text({0, 0, width, 8}, QStringLiteral("الجـمهوريـــة الجزائـريـــة الديمقراطيــة الشعبيــة "))
        .center()
        .font(14)
        .bold();
    band.text({0, 8, width, 7}, QStringLiteral("وزارة التــربيـــــــة الــــوطنـيــــــة"))
        .center()
        .font(13)
        .bold();
}

}  // namespace school

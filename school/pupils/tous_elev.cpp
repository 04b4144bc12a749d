/*
 * Builds the printed school list from three separate steps: the counts, the rows and the page
 * template, which schoolList joins into a document. The counts and rows are read from the table
 * eleve by queries of their own, and the caller hands both in. The template draws the counts in
 * its summary and fetches the row values by field name, so the names set in schoolListRows must
 * match those used in schoolListTemplate.
 */
#include "pupils/tous_elev.h"

#include "report/export_table.h"
#include "report/form_line.h"
#include "report/layout.h"
#include "store/store.h"

namespace school {

namespace {
constexpr double kPt = 12;
constexpr double kRow = 7;

// The code is bound twice, once for the length of the beginning and once for the comparison. With
// "1" only the first character is compared, so "12" counts as well; a null or empty code_sexe
// becomes '' and does not count. Only the column is put in capitals, so a code with letters must
// be passed in capitals.
int countBySexCode(store::Store& store, const QString& code) {
    // The code's first character, compared in capitals: "1" and "1 " both count.
    const auto r =
        store.select(QStringLiteral("SELECT count(*) AS n FROM eleve "
                                    "WHERE substr(upper(coalesce(code_sexe, '')), 1, length(?)) = ?"),
                     {code, code});
    return r.rows.empty() ? 0 : r.rows.front().value(0).toInt();
}
}  // namespace

SchoolListCounts schoolListCounts(store::Store& store) {
    SchoolListCounts c;
    c.boys = countBySexCode(store, QStringLiteral("1"));
    c.girls = countBySexCode(store, QStringLiteral("2"));
    // Counts every row whatever its sex code, so the total may exceed boys plus girls: 5 rows with
    // "1", 4 with "2" and one blank give 5, 4 and 10.
    const auto r = store.select(QStringLiteral("SELECT count(*) FROM eleve"));
    c.all = r.rows.empty() ? 0 : r.rows.front().value(0).toInt();
    return c;
}

report::RowListSource schoolListRows(store::Store& store) {
    // The loop below reads the columns by position, so a change of their order here must be made
    // there too. The code comes last in the sort to give pupils of the same class and name a fixed
    // order.
    const auto r =
        store.select(QStringLiteral("SELECT code, nom, prenom, date_nais, pere, niveau FROM eleve "
                                    "ORDER BY code_niveau, niveau, nom, prenom, code"));
    QList<QVariantMap> rows;
    rows.reserve(qsizetype(r.rows.size()));
    // The date is turned from ISO text into a QDate so that the template can format it as a date;
    // text that is not an ISO date gives an invalid QDate.
    for (const QVariantList& v : r.rows)
        rows.append({{QStringLiteral("Code"), v[0]},
                     {QStringLiteral("Nom"), v[1]},
                     {QStringLiteral("Prenom"), v[2]},
                     {QStringLiteral("Date_nais"), QDate::fromString(v[3].toString(), Qt::ISODate)},
                     {QStringLiteral("Pere"), v[4]},
                     {QStringLiteral("Niveau"), v[5]}});
    return report::RowListSource(std::move(rows));
}

report::Template schoolListTemplate(const SchoolPaper& school, const SchoolListCounts& counts,
                                    const QString& datedLine) {
    using namespace report;
    Template t(PageSize::A4, Orientation::Portrait, Margins::all(10));
    t.setFontSize(kPt);
    const double w = t.bandWidth();

    Band& title = t.band(BandKind::Title, 72);
    stateHeading(title, 0, w, {16, 16, 9, 9});
    // The left block of the heading begins at 38% of the band's width, and the right block, which
    // starts at the right edge, may reach no further than 3 units short of it.
    const double left = w * 0.38;
    // Rows of three lines at the smallest size, so that the longest names wrap
    // whole; the right block keeps off the left one.
    constexpr double pt = 14;
    // Three rows of 12 starting at 20 end at 56, just above the list's title, which takes 58 to 70
    // of the band's 72. A taller row needs all of these moved.
    constexpr double headRow = 12;
    const double rightEnd = left + 3;
    addRun(title, w, 20, headRow,
           {{QStringLiteral("مديريـة التربيــة  لولايــة "), pt, true}, {school.wilaya, pt, true, 25}}, -1,
           rightEnd);
    addRun(title, left, 20, headRow, {{QStringLiteral("مطعم مدرسة "), pt, true}, {school.nom, pt, true, 25}});
    addRun(title, w, 20 + headRow, headRow, {{QStringLiteral("مصلحـــة التغذيــة المدرسيــة "), pt, true}},
           -1, rightEnd);
    addRun(title, left, 20 + headRow, headRow,
           {{QStringLiteral("مأمن "), pt, true}, {school.cem, pt, true, 25}});
    addRun(title, w, 20 + 2 * headRow, headRow, {{QStringLiteral(" مقاطعـــة "), pt, true}}, -1, rightEnd);
    addRun(title, left, 20 + 2 * headRow, headRow,
           {{QStringLiteral("بلدية "), pt, true}, {school.commune, pt, true, 25}});
    title.text({0, 58, w, 12}, QStringLiteral("قائمـــة التلاميــذ المستفيديــن من المطعــم المدرســي"))
        .center()
        .font(20)
        .bold();

    // The widths add up to 190, the 210 mm of an A4 page less two margins of 10. Widening one
    // column means narrowing another, and the headings and detail cells below follow the same
    // seven positions.
    const Columns cols(w, {11, 46, 24, 28, 18, 44, 19});
    Band& head = t.band(BandKind::ColumnHeader, 9);
    const char* heads[] = {"الرقم",     "اللقــب و الاســم", "تاريخ الازدياد", "اســم الاب",
                           "رقم القيد", "القســم",           "ملاحظات"};
    columnTitles(head, cols, heads, 9);

    Band& row = t.band(BandKind::Detail, kRow);
    row.system(cols.cell(0, 0, kRow), SystemData::RowNumber).center().frame();
    row.expr(cols.cell(1, 0, kRow), join({field(QStringLiteral("Nom")), field(QStringLiteral("Prenom"))}))
        .frame();
    // Dates in the short form of the process settings.
    row.field(cols.cell(2, 0, kRow), QStringLiteral("Date_nais"), QStringLiteral("dd/mm/yyyy"))
        .center()
        .frame();
    row.field(cols.cell(3, 0, kRow), QStringLiteral("Pere")).frame();
    row.field(cols.cell(4, 0, kRow), QStringLiteral("Code")).center().frame();
    row.field(cols.cell(5, 0, kRow), QStringLiteral("Niveau")).frame();
    // An empty text still draws its frame, so the remarks column stays ruled in each row.
    row.text(cols.cell(6, 0, kRow), QString()).frame();

    Band& foot = t.band(BandKind::PageFooter, 8);
    const double after = addRun(foot, w / 2 + 8, 1, 6, {{QStringLiteral(": الصفحة "), 11, false}});
    // Placed from the position addRun returned: the box is 10 wide and ends 1.5 before it, and
    // right alignment keeps the number next to its caption however many digits it has.
    foot.system({after - 11.5, 1, 10, 6}, SystemData::PageNumber).font(11).align(Align::Right);

    Band& sum = t.band(BandKind::Summary, 44);
    const Columns box(w, {25, 25, 25});
    const QString captions[] = {QStringLiteral("الذكور"), QStringLiteral("الاناث"),
                                QStringLiteral("المجموع")};
    // Paired with the captions by index, so both arrays must keep the same order.
    const int values[] = {counts.boys, counts.girls, counts.all};
    for (int i = 0; i < 3; ++i) {
        sum.text(box.cell(i, 5, 8), captions[i]).center().bold().frame().fill(QColor(232, 232, 232));
        sum.text(box.cell(i, 13, 8), QString::number(values[i])).center().bold().frame();
    }
    sum.text({0, 22, 80, 8}, datedLine).center().bold();
    sum.text({0, 31, 80, 9}, QStringLiteral("(المديــــر(ة")).center().font(14).bold();
    return t;
}

report::Document schoolList(const SchoolPaper& school, const SchoolListCounts& counts,
                            const QString& datedLine, const report::DataSource& rows) {
    return report::listDocument(schoolListTemplate(school, counts, datedLine), rows,
                                QStringLiteral("قائمة تلاميذ المدرسة"));
}

}  // namespace school

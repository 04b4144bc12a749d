/*
 * Lays out the printable class list as a report template and joins it to the caller's rows. The
 * template reads nothing from the store: teachers, counts, class name and dated line all arrive in
 * the fill structure, and classTeachers is the separate lookup that yields the teachers. The title
 * and summary bands print those values, while the detail band is bound to field names, so the rows
 * handed to classList must carry those fields.
 */
#include "pupils/liste_elev.h"

#include "report/export_table.h"
#include "report/form_line.h"
#include "report/layout.h"
#include "store/store.h"

namespace school {

namespace {
constexpr double kPt = 14;
// Height of the detail band and of each cell in it, so the frames fill the whole row.
constexpr double kRow = 8;
// Names and places a little smaller than the rest, so that the longest a field
// holds fits its cell on two lines.
constexpr double kNamePt = 12;
}  // namespace

ClassTeachers classTeachers(store::Store& store, const QString& className) {
    store::Cursor classes(store, QStringLiteral("GROUPE.DB"));
    classes.setFilter({store::FilterTerm::prefix(QStringLiteral("Nom"), className)});
    ClassTeachers t;
    if (!classes.isEmpty()) {
        classes.first();
        t.arabic = classes.text(QStringLiteral("Arabe"));
        t.french = classes.text(QStringLiteral("Francais"));
    }
    // Tested after the lookup, so it covers both a blank field and no matching class. The Arabic
    // name has no substitute and stays empty in both cases.
    if (t.french.isEmpty()) t.french = QStringLiteral("/");
    return t;
}

report::Template classListTemplate(const SchoolPaper& school, const ClassListFill& fill) {
    using namespace report;
    Template t(PageSize::A4, Orientation::Portrait, Margins::all(10));
    t.setFontSize(kPt);
    const double w = t.bandWidth();

    Band& title = t.band(BandKind::Title, 62);
    stateHeading(title, 0, w, {16, 16, 9, 9});
    // The right-hand pieces keep off the left-hand ones.
    addRun(title, w, 20, 8, {{QStringLiteral("مدرســة "), kPt, true}, {school.nom, kPt, false, 30}}, -1,
           w * 0.38 + 3);
    // This left-hand run starts at 72.2 (0.38 of a width of 190); the run above is held to 75.2,
    // which leaves 3 between them.
    addRun(title, w * 0.38, 20, 8,
           {{QStringLiteral(": السنــة الدراسيــة"), kPt, true}, {fill.schoolYear, kPt, false, 22}});
    title.text({0, 30, w, 12}, QStringLiteral(" القائمة الاسمية لتلاميذ ") + fill.className)
        .center()
        .font(20)
        .bold()
        .underline();
    // Each teacher over a dotted line.
    const double after =
        addRun(title, w, 45, 8,
               {{QStringLiteral(": أستاذ العربية"), kPt, true}, {fill.teachers.arabic, kPt, false, 45}}, -1,
               w * 0.45 + 3);
    // The dotted line runs from where the name ends to 2 short of the label. The label is measured
    // again with the size and weight it was drawn in, so a change to its text or font has to be
    // made in both places.
    title.hline(52.5, after, w - textWidthMm(QStringLiteral(": أستاذ العربية"), kPt, true) - 2).dotted();
    const double french = w * 0.45;
    const double afterFrench =
        addRun(title, french, 45, 8,
               {{QStringLiteral(": أستاذ الفرنسية"), kPt, true}, {fill.teachers.french, kPt, false, 45}});
    title.hline(52.5, afterFrench, french - textWidthMm(QStringLiteral(": أستاذ الفرنسية"), kPt, true) - 2)
        .dotted();

    // The widths add up to 190, the 210 mm of an A4 page less two margins of 10, so widening one
    // column means narrowing another.
    const Columns cols(w, {12, 24, 29, 27, 26, 32, 26, 14});
    Band& head = t.band(BandKind::ColumnHeader, 9);
    // One heading per column, in the same order as the cells of the detail band below.
    const char* heads[] = {"الرقم",          "رقم التسجيل",         "اللقـــــب",    "الاســــم",
                           "تاريخ الازدياد", "مكــان الازديــــاد", "اســـــم الاب", "معيد ؟"};
    columnTitles(head, cols, heads, 9);

    Band& row = t.band(BandKind::Detail, kRow);
    // The report numbers the rows itself, so the number follows the printed order and is not a
    // field of the data.
    row.system(cols.cell(0, 0, kRow), SystemData::RowNumber).center().frame();
    row.field(cols.cell(1, 0, kRow), QStringLiteral("Code")).center().frame();
    row.field(cols.cell(2, 0, kRow), QStringLiteral("Nom")).font(kNamePt).frame();
    row.field(cols.cell(3, 0, kRow), QStringLiteral("Prenom")).font(kNamePt).frame();
    row.field(cols.cell(4, 0, kRow), QStringLiteral("Date_nais"), QStringLiteral("yyyy/mm/dd"))
        .center()
        .frame();
    row.field(cols.cell(5, 0, kRow), QStringLiteral("Lieu_nais")).font(kNamePt).frame();
    row.field(cols.cell(6, 0, kRow), QStringLiteral("Pere")).font(kNamePt).frame();
    // Annee holds the answer on repeating the year, not a year: the entry form fills it from its
    // repeats_ list.
    row.field(cols.cell(7, 0, kRow), QStringLiteral("Annee")).center().frame();

    // Two boxed tables of counts side by side, the dated line and the head teacher.
    Band& sum = t.band(BandKind::Summary, 48);
    // Draws one table with its right edge at `right`: captions from 5 to 13 and the values
    // directly beneath, from 13 to 21.
    auto box = [&](double right, const QString& caption, int all, int boys, int girls) {
        const Columns c(right, {30, 18, 18});
        const QString captions[] = {caption, QStringLiteral("ذكور"), QStringLiteral("إناث")};
        const int values[] = {all, boys, girls};
        for (int i = 0; i < 3; ++i) {
            sum.text(c.cell(i, 5, 8), captions[i]).center().bold().frame().fill(QColor(232, 232, 232));
            sum.text(c.cell(i, 13, 8), QString::number(values[i])).center().frame();
        }
    };
    box(w, QStringLiteral("عدد التلاميذ"), fill.counts.all, fill.counts.boys, fill.counts.girls);
    // A table is 30 + 18 + 18 = 66 wide, so moving 76 to the left leaves a gap of 10 between the
    // two.
    box(w - 76, QStringLiteral(" المعيدون"), fill.counts.repeaters, fill.counts.repeatingBoys,
        fill.counts.repeatingGirls);
    // Starts at 25, below the tables, which end at 21.
    sum.text({0, 25, 80, 8}, fill.datedLine).center().bold();
    sum.text({0, 34, 80, 9}, QStringLiteral("(المديـــــر(ة")).center().font(16).bold();
    return t;
}

report::Document classList(const SchoolPaper& school, const ClassListFill& fill,
                           const report::DataSource& rows) {
    return report::listDocument(classListTemplate(school, fill), rows, QStringLiteral("القائمة الاسمية"));
}

}  // namespace school

/*
 * Builds the printed statement of continuous assessment, one A4 portrait page per pupil of the
 * given school year. The layout is first described as a template of three bands: a page header
 * with named slots for the school, a detail band with the pupil's identity and marks table, and a
 * footer explaining the two averages. The slots are then filled, and layout() runs the template
 * over the trimestre.db rows, ordered by surname and first name. The yearly means are worked out
 * from each row through meanOf, not read from the stored yearly fields.
 */
#include "exam/bita.h"

#include "core/paper.h"
#include "grades/averages.h"
#include "grades/subjects.h"
#include "report/report.h"
#include "store/store.h"

namespace school {

namespace {
// Applied to the computed means only; the stored trimester marks are printed without a format.
const QString kAverage = QStringLiteral("#0.##");

// An absent or null field becomes nullopt, not 0, so a missing mark is never averaged in as a
// zero.
grades::Value valueOf(const report::Row& row, const QString& field) {
    const QVariant v = row.value(field);
    if (!v.isValid() || v.isNull()) return std::nullopt;
    return v.toDouble();
}

// The mean of the fields; blank while one of them is.
report::Expr meanOf(const QStringList& fields) {
    // The list is captured by value because the expression is evaluated inside layout(), when the
    // loop-local lists it was built from no longer exist.
    return report::Expr([fields](const report::Row& row) -> QVariant {
        QList<grades::Value> values;
        for (const QString& f : fields) values.append(valueOf(row, f));
        const grades::Value v = grades::mean(values);
        return v ? QVariant(*v) : QVariant();
    });
}

// The table's rows: caption and field prefix, in the order printed.
struct SubjectLine {
    const char* caption;
    const char* prefix;
};
// Captions are decoded as UTF-8, prefixes as Latin-1. Each prefix must be one of the field stems
// of trimestre.db; history and geography share one line through the combined hist_geo. The footer
// prints the number of subjects as a literal 7, so adding or removing a line here means changing
// that text too.
constexpr SubjectLine kLines[] = {
    {"لغـــة عربيــــة", "arabe"},       {"رياضيــــــات", "math"},    {"تربيــة إسلاميــة", "e_islamic"},
    {"تاريــخ / جغرافيــا", "hist_geo"}, {"تربيــة علميــة", "e_s_t"}, {"تربيــة مدنيــة", "e_civil"},
    {"لغــة أجنبيــة", "fran"},
};
}  // namespace

report::Document continuousAssessmentStatement(store::Store& store, const SchoolPaper& school,
                                               const QString& schoolYear) {
    using namespace report;
    Template t(PageSize::A4, Orientation::Portrait, Margins::all(10));
    t.setFontSize(12);
    const double w = t.bandWidth();  // 190 mm
    // The header and footer heights are taken off the content height to size the detail band, so
    // raising either one shortens the room for the marks table.
    const double headerHeight = 72;
    const double footerHeight = 34;

    auto& ph = t.band(BandKind::PageHeader, headerHeight);
    stateHeading(ph, 0, w, {}, QStringLiteral("الجمهوريـة الجزائريـة الديمقراطيـة الشعبيـة"),
                 QStringLiteral("وزارة التربيـة الوطنيـة"));
    ph.text({w - 40, 17, 40, 7}, QStringLiteral("مدريـة التربيـة لولايـة ")).bold();
    // Slots are matched by name with the setSlot calls near the end. Each label stands to the
    // right of its value with a 1 mm gap: this slot ends at w - 41, and its label starts at w -
    // 40.
    ph.slot({w - 110, 17, 69, 7}, "wilaya");
    ph.text({0, 26, w, 9},
            QStringLiteral("كشف علامات التقويم المستمر الخاص بتلاميذ أقسام نهاية مرحلة التعليم الابتدائي"))
        .center()
        .font(14)
        .bold()
        .underline();
    ph.text({w / 2, 36, 34, 7}, QStringLiteral(": السنة الدراسية")).bold();
    ph.slot({w / 2 - 26, 36, 25, 7}, "annee");
    ph.text({w - 22, 45, 22, 7}, QStringLiteral("مدرســـة ")).bold();
    ph.slot({w - 95, 45, 72, 7}, "nom");
    ph.text({w - 22, 52, 22, 7}, QStringLiteral("مفاطعـــة")).bold();
    ph.slot({w - 95, 52, 72, 7}, "departement");
    ph.text({70, 45, 22, 7}, QStringLiteral("بلديـــــة")).bold();
    ph.slot({0, 45, 69, 7}, "commune");
    ph.text({70, 52, 22, 7}, QStringLiteral("دائــــرة")).bold();
    ph.slot({0, 52, 69, 7}, "daira");
    ph.text({w - 70, 62, 70, 8}, QStringLiteral("(معلومـات عن التلميـذ (ة ")).font(13).bold().underline();

    // One pupil fills the body of a page, so each pupil starts a page of his own.
    const double bodyHeight = t.contentRect().height() - headerHeight - footerHeight;
    auto& d = t.band(BandKind::Detail, bodyHeight);
    d.text({w - 16, 2, 16, 7}, QStringLiteral(": اللقب")).bold();
    d.field({w - 72, 2, 55, 7}, "Nom");
    d.text({100, 2, 16, 7}, QStringLiteral(": الاسـم")).bold();
    d.field({50, 2, 49, 7}, "Prenom");
    d.text({30, 2, 16, 7}, QStringLiteral(": الجنس")).bold();
    d.field({0, 2, 29, 7}, "Sexe");
    d.text({w - 45, 11, 45, 7}, QStringLiteral(": تاريخ و مكان الازدياد ")).bold();
    d.field({w - 72, 11, 26, 7}, "Date_nais", "yyyy/mm/dd").center();
    d.text({w - 84, 11, 11, 7}, QStringLiteral(": بــ")).bold();
    d.field({0, 11, w - 85, 7}, "Lieu_nais");

    // The seven widths add up to the 190 mm of the band. The titles array below needs one entry
    // for each width, since the heading loop runs to cols.count().
    const Columns cols(w, {44, 20, 23, 23, 23, 28, 29});
    // The identity lines above end at 18 mm (11 + 7), which leaves 6 mm before the table.
    const double top = 24;
    const double head = 14;
    const double row = 10;
    const QColor shade(230, 230, 230);
    const char* titles[] = {
        "المـــــــــــــــــواد ", "العلامة على",     "معدل الفصل 1", "معدل الفصل 2", "معدل الفصل 3",
        "المعدل السنوي للمادة",     "إمضــاء المعلــم"};
    for (int c = 0; c < cols.count(); ++c)
        d.text(cols.cell(c, top, head), QString::fromUtf8(titles[c]))
            .frame()
            .center()
            .bold()
            .wrap()
            .fill(shade);
    // Subject rows start at 38 mm; seven rows of 10 mm bring y to 108, where the average row is
    // drawn, so the table ends at 118 mm.
    double y = top + head;
    for (const SubjectLine& line : kLines) {
        const QString prefix = QString::fromLatin1(line.prefix);
        d.text(cols.cell(0, y, row), QString::fromUtf8(line.caption)).frame().bold();
        d.text(cols.cell(1, y, row), QStringLiteral("10")).frame().center();
        QStringList three;
        for (int n = 1; n <= 3; ++n) {
            // The same field name serves the trimester cell and, through three, the subject's
            // yearly mean.
            const QString f = grades::trimesterField(prefix, n);
            three << f;
            // Printed as stored, unrounded.
            d.field(cols.cell(1 + n, y, row), f).frame().center();
        }
        d.expr(cols.cell(5, y, row), meanOf(three), kAverage).frame().center().bold();
        // An empty framed cell, left for the teacher's signature.
        d.text(cols.cell(6, y, row), QString()).frame();
        y += row;
    }
    // The continuous-assessment average: per trimester the mean of the seven
    // subjects, over the year the mean of all 21 values (the mean of the three
    // trimester means, without rounding them first).
    d.text(cols.cell(0, y, row), QStringLiteral("معدل التقويم المستمر")).frame().bold().fill(shade);
    d.text(cols.cell(1, y, row), QStringLiteral("10")).frame().center().fill(shade);
    QStringList all;
    for (int n = 1; n <= 3; ++n) {
        QStringList seven;
        for (const SubjectLine& line : kLines)
            seven << grades::trimesterField(QString::fromLatin1(line.prefix), n);
        // Collects the 21 field names for the yearly cell. Each trimester contributes the same
        // seven subjects, which is why their overall mean equals the mean of the three trimester
        // means.
        all << seven;
        d.expr(cols.cell(1 + n, y, row), meanOf(seven), kAverage).frame().center().bold().fill(shade);
    }
    d.expr(cols.cell(5, y, row), meanOf(all), kAverage).frame().center().bold().fill(shade);
    d.text(cols.cell(6, y, row), QString()).frame().fill(shade);

    auto& f = t.band(BandKind::PageFooter, footerHeight);
    // Two fractions: the caption on the right, the numerator over a rule over
    // the denominator to its left.
    auto fraction = [&](double y0, const QString& caption, const QString& numerator,
                        const QString& denominator) {
        // The numerator takes 6 mm from y0, the rule lies at y0 + 6.5 and the denominator starts
        // at y0 + 7; the caption, at y0 + 3, is level with the rule. The rule is inset 5 mm at
        // both ends of the 54 mm column. With y0 at 1 and 16 the fractions end at 14 and 29 mm,
        // inside the 34 mm footer.
        f.text({w - 55, y0 + 3, 55, 7}, caption).bold();
        f.text({w - 110, y0, 54, 6}, numerator).center();
        f.hline(y0 + 6.5, w - 105, w - 61);
        f.text({w - 110, y0 + 7, 54, 6}, denominator).center();
    };
    fraction(1, QStringLiteral("= المعدل السنوي للمادة  "), QStringLiteral("م ف1 + م ف2 + م ف3 "),
             QStringLiteral("3"));
    fraction(16, QStringLiteral("= معدل التقويم المستمر "), QStringLiteral("مجموع معدلات المواد"),
             QStringLiteral("7"));
    f.text({0, 8, 60, 8}, QStringLiteral("إمضاء و ختم المدير")).center().font(13).bold();

    t.setSlot("wilaya", school.wilaya);
    // The heading prints the same string that filters the rows below, so the year shown is the
    // year selected.
    t.setSlot("annee", schoolYear);
    t.setSlot("nom", school.nom);
    t.setSlot("commune", school.commune);
    t.setSlot("departement", school.departement);
    t.setSlot("daira", school.daira);

    store::Cursor summaries(store, QStringLiteral("trimestre.db"));
    summaries.setOrderFields({QStringLiteral("nom"), QStringLiteral("prenom")});
    // Compared with the stored anne_scolaire text, so schoolYear must be written in the form that
    // table uses.
    summaries.setFilter({store::FilterTerm::equals(QStringLiteral("anne_scolaire"), schoolYear)});
    CursorSource rows(summaries);
    return layout(t, rows);
}

}  // namespace school

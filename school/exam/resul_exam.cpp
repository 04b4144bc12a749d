/*
 * Prints the ranked results list of one examination session. The page is first described as bands
 * holding fixed texts, named slots and field bindings; only then are the examination rows read,
 * ranked by results::sessionResults and handed over with the slot values. The same layout serves
 * May and June because the grade fields come from exam::fieldsOf. A slot's name must be spelled
 * the same where it is placed and where it is set.
 */
#include "exam/resul_exam.h"

#include "core/paper.h"
#include "exam/cinq.h"
#include "exam/exam_book.h"
#include "exam/results.h"
#include "report/report.h"
#include "statistics/pupil_statistics.h"
#include "store/store.h"

namespace school {

namespace {
// At most two decimals and no padding zeros: 7.5 prints as "7.5", 12 as "12".
const QString kAverage = QStringLiteral("#0.##");
}  // namespace

// Only the level code is set; the filter's other members keep their defaults. The result is the
// registered count of May and the percentage base of the subject summary.
int fifthYearPupils(store::Store& store) {
    statistics::PupilFilter fifthYear;
    fifthYear.levelCode = Tcinquiem::kLevelCode;
    return statistics::countPupils(store, fifthYear);
}

report::Document sessionResultsList(store::Store& store, const SchoolPaper& school, exam::Session session,
                                    const QString& examinationYear, const QDate& today) {
    using namespace report;
    // Supplies the field names of the chosen session for the grade, average and combined columns
    // below.
    const exam::SessionFields& f = exam::fieldsOf(session);
    Template t(PageSize::A4, Orientation::Portrait, Margins::all(10));
    t.setFontSize(11);
    const double w = t.bandWidth();  // 190 mm
    const QColor shade(230, 230, 230);

    auto& ph = t.band(BandKind::PageHeader, 48);
    stateHeading(ph, 0, w);
    ph.text({w - 24, 17, 24, 7}, QStringLiteral("مقاطعـــــة ")).bold();
    ph.slot({w - 100, 17, 75, 7}, "departement");
    ph.text({w - 24, 24, 24, 7}, QStringLiteral("مدرســـة ")).bold();
    ph.slot({w - 100, 24, 75, 7}, "nom");
    ph.text({0, 32, w, 8}, QStringLiteral(" نتائــج نهايــة مرحلــة التعليــم الابتدائــي "))
        .center()
        .font(15)
        .bold();
    // "دورة" and the session with its year, centred together.
    ph.text({w / 2 + 2, 40, 20, 8}, QStringLiteral("دورة")).left().font(15).bold();
    // The slot ends just left of the page centre and the word before it starts just right of it,
    // so the two read as one line from right to left.
    ph.slot({w / 2 - 40, 40, 41, 8}, "session").font(15).bold();

    // The widths add up to the 190 mm of the band (94 + 45 + 51); widening one column means
    // narrowing another.
    const Columns cols(w, {10, 40, 44, 15, 15, 15, 17, 17, 17});  // the place of birth takes two lines
    auto& ch = t.band(BandKind::ColumnHeader, 14);
    // One title per column, in column order. The loop below runs to cols.count(), so the array
    // needs an entry for each column; the null one marks the mathematics cell, which is drawn by
    // hand.
    const char* titles[] = {"الرقم",
                            "اللقـــب و الاســـــم ",
                            "تاريـــخ و مكـــأن الازديـــاد",
                            "لغة عربية",
                            nullptr,
                            "فرنسية",
                            "معدل الفحص",
                            "المعدل السنوي",
                            "معدل القبول"};
    for (int c = 0; c < cols.count(); ++c) {
        if (!titles[c]) continue;
        ch.text(cols.cell(c, 0, 14), QString::fromUtf8(titles[c])).frame().center().bold().wrap().fill(shade);
    }
    // Mathematics with its "ت" underneath.
    ch.rect(cols.cell(4, 0, 14)).frame().fill(shade);
    // Two unframed texts share the cell already framed and shaded: the first fills 0.5 to 7.5 mm,
    // the second 7 to 13.5 mm of the 14 mm height.
    ch.text(cols.cell(4, 0.5, 7), QStringLiteral("رياضيات")).center().bold();
    ch.text(cols.cell(4, 7, 6.5), QStringLiteral("ت")).center().bold();

    const double rh = 7;
    auto& d = t.band(BandKind::Detail, rh);
    d.system(cols.cell(0, 0, rh), SystemData::RowNumber).frame().center();
    d.expr(cols.cell(1, 0, rh), join({field(QStringLiteral("Nom")), field(QStringLiteral("Prenom"))}))
        .frame();
    // Birth date on the right of the cell, the place on its left.
    const QRectF born = cols.cell(2, 0, rh);
    // The frame is drawn once around the whole cell, since two frames inside it would split it. Of
    // its 44 mm the date takes 17 and the place 26, which leaves a 1 mm gap.
    d.rect(born).frame();
    d.field({born.right() - 17, 0, 17, rh}, "Date_nais", "yyyy/mm/dd").center();
    d.field({born.left(), 0, born.width() - 18, rh}, "Lieu_nais");
    d.field(cols.cell(3, 0, rh), f.arabic, kAverage).frame().center();
    d.field(cols.cell(4, 0, rh), f.math, kAverage).frame().center();
    d.field(cols.cell(5, 0, rh), f.foreign, kAverage).frame().center();
    d.field(cols.cell(6, 0, rh), f.average, kAverage).frame().center().bold();
    // The annual average has one field for both sessions, so its name is fixed, unlike the
    // neighbouring columns that depend on f.
    d.field(cols.cell(7, 0, rh), QStringLiteral("Moy_g"), kAverage).frame().center();
    d.field(cols.cell(8, 0, rh), f.combined, kAverage).frame().center().bold();

    auto& s = t.band(BandKind::Summary, 52);
    const char* counts[] = {"عـدد التلاميــذ المسجليـــــــن", "الناجحــــــــون بمعـدل الفحص",
                            "الناجحــــــــون بمعـدل القبـول"};
    // Paired by index with the labels above; the same names are set as slots at the end.
    const char* names[] = {"registered", "by_exam", "by_admission"};
    for (int i = 0; i < 3; ++i) {
        // The rows start at 5, 13 and 21 mm, so the box ends at 29 mm, clear of the date line at
        // 32.
        const double y = 5 + i * 8;
        s.text({w - 70, y, 70, 8}, QString::fromUtf8(counts[i])).frame().bold().fill(shade);
        s.slot({w - 90, y, 20, 8}, QString::fromLatin1(names[i])).frame().center().bold();
    }
    s.slot({0, 32, 90, 7}, "date_line").center();
    s.text({0, 41, 90, 8}, QStringLiteral("المديـــــر")).center().font(13).bold();

    auto& pf = t.band(BandKind::PageFooter, 8);
    pf.system({w / 2 - 10, 1, 20, 6}, SystemData::PageNumber).center();

    const QList<QVariantMap> exams = exam::examinationRows(store, examinationYear);
    // The result holds indexes into this very list, so exams must stay unchanged until the rows
    // have been picked out below.
    const results::SessionResults r = results::sessionResults(session, fifthYearPupils(store), exams);
    QList<QVariantMap> rows;
    // Copying in ranked order makes the printed row number follow the ranking; the detail band
    // itself sorts nothing.
    for (int i : r.rows) rows.append(exams[i]);

    t.setSlot("departement", school.departement);
    t.setSlot("nom", school.nom);
    // Read right to left as a whole, so that the year follows the month.
    t.setSlot("session", QChar(0x202B) + results::sessionCaption(session, examinationYear) + QChar(0x202C));
    // In May this is the count of fifth-year pupils, so it can exceed the number of rows printed.
    t.setSlot("registered", QString::number(r.registered));
    t.setSlot("by_exam", QString::number(r.byExamination));
    t.setSlot("by_admission", QString::number(r.byAdmission));
    t.setSlot("date_line", placeInDateLine(school.lieu, today));
    RowListSource source(rows);
    return listDocument(t, source, QStringLiteral("نتائج الامتحان"));
}

}  // namespace school

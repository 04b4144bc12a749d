/*
 * Joins the yearly summaries of one school year to their examination rows in memory, then lays the
 * joined rows out as portrait A4 cards. evaluationCardRows does the reading, sorting and merging;
 * evaluationCards draws the bands once as a template and lets layout fill them row by row. Two
 * kinds of value meet on the page: fields come from the current joined row, while slots hold one
 * text for the whole run and are set just before the layout. The positions are millimetres worked
 * out by hand, so a change to one height moves what stands below it and eats into the room left in
 * the body.
 */
#include "exam/bult.h"

#include <algorithm>

#include "core/paper.h"
#include "exam/exam_book.h"
#include "grades/subjects.h"
#include "report/report.h"
#include "store/store.h"

namespace school {

namespace {
// Shared by the subject table, both examination sessions and the admission average, so the marks
// on a card look alike.
const QString kAverage = QStringLiteral("#0.##");

// The subject table's rows: caption and field prefix, in the order printed.
struct SubjectLine {
    // Holds Arabic text in UTF-8 and must be read with fromUtf8; the prefix beside it is plain
    // ASCII and goes through fromLatin1.
    const char* caption;
    // The stem from which the grades helpers form the three trimester field names and the annual
    // one, so it has to agree with the column names of the summary row.
    const char* prefix;
};
// Each line added here makes the table 9 mm taller. The eleven lines take 99 mm, and the table
// ends 125 mm down a body of 169 mm.
constexpr SubjectLine kLines[] = {
    {"اللغة العربية", "arabe"},   {"اللغة الفرنسية", "fran"},   {"الرياضيات", "math"},
    {"ت . إسلامية", "e_islamic"}, {"ت. ع. تكنولوجية", "e_s_t"}, {"التربية المدنية", "e_civil"},
    {"التاريخ", "hist"},          {"الجغرافيا", "geo"},         {"ت . تشكيلية ", "dessin"},
    {"ت . بدنية ", "sport"},      {"ت . موسيقية", "e_music"},
};
}  // namespace

// An inner join done by hand: the outer loop walks the sorted summaries, the inner one the
// examination rows whose code2 equals the summary's code. A summary with two examination rows
// therefore gives two cards, one after the other, and one with none gives no card.
QList<QVariantMap> evaluationCardRows(store::Store& store, const QString& schoolYear) {
    QList<QVariantMap> summaries =
        exam::rowsWhere(store, QStringLiteral("trimestre.db"), QStringLiteral("anne_scolaire"), schoolYear);
    // A missing or null name reads as an empty string, which sorts ahead of the filled ones.
    const auto text = [](const QVariantMap& r, const char* f) {
        return r.value(QString::fromLatin1(f)).toString();
    };
    // The sort comes before the join, so the joined rows inherit its order. Being stable, it
    // leaves pupils with the same surname and first name in the order they were read. QString's <
    // compares character codes, not the dictionary order of a language.
    std::stable_sort(summaries.begin(), summaries.end(), [&](const QVariantMap& a, const QVariantMap& b) {
        if (text(a, "nom") != text(b, "nom")) return text(a, "nom") < text(b, "nom");
        return text(a, "prenom") < text(b, "prenom");
    });
    QList<QVariantMap> out;
    for (const QVariantMap& summary : summaries) {
        // A pupil without an examination row has no card.
        for (QVariantMap pair : exam::rowsWhere(store, exam::kExamTable, QStringLiteral("code2"),
                                                summary.value(QStringLiteral("code")))) {
            // The examination's nulls are missing from its map: nothing of the
            // summary is shadowed by an empty examination field.
            for (auto it = summary.constBegin(); it != summary.constEnd(); ++it)
                pair.insert(it.key(), it.value());
            // The pair began as a copy of the examination row and has now taken the summary's
            // fields over it, so a key spelled the same in both carries the summary's value.
            out.append(pair);
        }
    }
    return out;
}

// The page header, the detail and the footer are described first, then the slots are filled, and
// layout runs last over the joined rows. The date comes from the caller, so the same data and date
// can be printed again alike.
report::Document evaluationCards(store::Store& store, const SchoolPaper& school, const QString& schoolYear,
                                 const QDate& today) {
    using namespace report;
    Template t(PageSize::A4, Orientation::Portrait, Margins::all(10));
    t.setFontSize(12);
    // 210 mm of paper less two margins of 10.
    const double w = t.bandWidth();  // 190 mm
    const QColor shade(230, 230, 230);
    // The body takes what the header and footer leave: 277 - 84 - 24 = 169 mm. Raising either of
    // them shrinks the body by as much.
    const double headerHeight = 84;
    const double footerHeight = 24;

    // Boxes are given as x, y, width, height with x counted from the left edge. Text that belongs
    // on the right is therefore placed back from w: the first label starts at 190 - 44 = 146.
    auto& ph = t.band(BandKind::PageHeader, headerHeight);
    stateHeading(ph, 0, w, {}, QStringLiteral("الجمهوريــة الجزائريــة الديمقراطيــة الشعبيــة"),
                 QStringLiteral("وزارة التربيــة الوطنيــة"));
    // The school on the right, the year and the class on the left.
    ph.text({w - 44, 17, 44, 7}, QStringLiteral("مديريــة التربيـــة لولايـــة ")).bold();
    ph.slot({w - 105, 17, 60, 7}, "wilaya");
    ph.text({52, 17, 20, 7}, QStringLiteral("مدرســـة ")).bold();
    // This slot is the school's name. The pupil's surname further down is the field "Nom", read
    // from the row.
    ph.slot({0, 17, 51, 7}, "nom");
    ph.text({w - 56, 24, 56, 7}, QStringLiteral("مفتشيــــــة  التعليـــــم الابتدائـــــي ")).bold();
    ph.text({40, 24, 32, 7}, QStringLiteral("السنــة الدراسيــة ")).bold();
    ph.slot({0, 24, 39, 7}, "annee");
    ph.text({w - 26, 31, 26, 7}, QStringLiteral("مقـاطعـــــــة ")).bold();
    ph.slot({w - 105, 31, 78, 7}, "departement");
    ph.text({52, 31, 20, 7}, QStringLiteral("القســم ")).bold();
    ph.text({0, 31, 51, 7}, QStringLiteral("الخامســـة ابتدائـــي"));
    ph.text({0, 41, w, 11}, QStringLiteral("بطاقــــــة التقويـــــم والمتابعــــــة"))
        .center()
        .font(20)
        .bold()
        .underline();
    // The pupil, over dotted lines.
    ph.text({w - 30, 55, 30, 7}, QStringLiteral(": (التلميـــذ(ة ")).bold().underline();
    ph.text({w - 18, 63, 18, 7}, QStringLiteral(": اللقب ")).bold();
    // Pupil fields can stand in the page header because a page carries a single detail row, so the
    // header and the body speak of the same pupil.
    ph.field({w - 80, 63, 61, 7}, "Nom");
    // The line lies half a millimetre above the bottom of the 7 mm box that starts at 63, so the
    // value seems written on it. The other dotted lines follow the same rule.
    ph.hline(69.5, w - 80, w - 19).dotted();
    ph.text({88, 63, 18, 7}, QStringLiteral(": الاسم ")).bold();
    ph.field({34, 63, 53, 7}, "Prenom");
    ph.hline(69.5, 34, 87).dotted();
    ph.text({16, 63, 17, 7}, QStringLiteral(": الجنس ")).bold();
    ph.field({0, 63, 15, 7}, "Sexe");
    ph.hline(69.5, 0, 15).dotted();
    ph.text({w - 42, 72, 42, 7}, QStringLiteral(": تاريخ و مكان الازدياد ")).bold();
    ph.field({w - 72, 72, 29, 7}, "Date_nais", "yyyy/mm/dd").center();
    ph.hline(78.5, w - 72, w - 43).dotted();
    ph.text({w - 81, 72, 8, 7}, QStringLiteral(": بـ")).bold();
    ph.field({w - 150, 72, 68, 7}, "Lieu_nais");
    ph.hline(78.5, w - 150, w - 82).dotted();

    // One pupil fills the body of a page, so each pupil starts a page of his own.
    const double bodyHeight = t.contentRect().height() - headerHeight - footerHeight;
    // The detail is exactly as high as the free body, so a second row cannot fit under the first
    // and moves to the next page.
    auto& d = t.band(BandKind::Detail, bodyHeight);

    // Right half: the subject table.
    const Columns subjects(w, {37, 14.5, 14.5, 14.5, 14.5});
    // The table starts 3 mm down, with a heading of 8 + 6 mm and rows of 9 mm. The left half uses
    // the same top and row height, so both halves begin level.
    const double top = 3, head = 8, mark = 6, row = 9;
    const char* titles[] = {"المــــــــواد", "الفصل1", "الفصل2", "الفصل3", "المعدل"};
    // The subject heading covers both heading lines, 14 mm; the four average columns split that
    // height into a title and the scale.
    d.text(subjects.cell(0, top, head + mark), QString::fromUtf8(titles[0]))
        .frame()
        .center()
        .bold()
        .fill(shade);
    for (int c = 1; c < 5; ++c) {
        d.text(subjects.cell(c, top, head), QString::fromUtf8(titles[c])).frame().center().bold().fill(shade);
        d.text(subjects.cell(c, top + head, mark), QStringLiteral("10/"))
            .frame()
            .center()
            .font(10)
            .fill(shade);
    }
    // 3 + 8 + 6 = 17, the first line under the heading.
    double y = top + head + mark;
    for (const SubjectLine& line : kLines) {
        const QString prefix = QString::fromLatin1(line.prefix);
        d.text(subjects.cell(0, y, row), QString::fromUtf8(line.caption)).frame().bold();
        // The trimester number is also the column index, since column 0 holds the caption and
        // column 4 the annual average.
        for (int n = 1; n <= 3; ++n)
            d.field(subjects.cell(n, y, row), grades::trimesterField(prefix, n), kAverage).frame().center();
        d.field(subjects.cell(4, y, row), grades::annualField(prefix), kAverage).frame().center().bold();
        y += row;
    }
    // After the eleven subjects y has reached 17 + 99 = 116, and the general average closes the
    // table there.
    d.text(subjects.cell(0, y, row), QStringLiteral("المعــدل العــــام")).frame().bold().fill(shade);
    for (int n = 1; n <= 3; ++n)
        d.field(subjects.cell(n, y, row), grades::trimesterField(QStringLiteral("moy"), n), kAverage)
            .frame()
            .center()
            .bold()
            .fill(shade);
    // The joined row holds the summary's general average under this name, even when the
    // examination row has one of its own.
    d.field(subjects.cell(4, y, row), QStringLiteral("Moy_g"), kAverage).frame().center().bold().fill(shade);

    // Left half: the examination, May on the right, June on the left.
    const double left = subjects.left() - 5;  // 90 mm
    d.text({0, top, left, 9}, QStringLiteral("نتائج امتحان نهاية مرحلة التعليم الابتدائي "))
        .center()
        .bold()
        .underline();
    struct SessionColumn {
        const char* title;
        // Same order as subjectsOfExam below, because one index k picks both the caption and the
        // field.
        const char* fields[4];
    };
    const SessionColumn sessions[] = {
        {"دورة مـــــــاي ", {"Arabe_m", "Math_m", "Fran_m", "Moy_m"}},
        {"دورة جـــوان ", {"Arabe_j", "Math_j", "Fran_j", "Moy_j"}},
    };
    const char* subjectsOfExam[] = {"لغة عربيّة ", "رياضيات ", "لغة فرنسيّة ", "المعــــدل"};
    const double half = left / 2;
    for (int s = 0; s < 2; ++s) {
        // Columns are given their right edge and run leftwards. The first session starts from 90
        // and the second from 45; each has 27 + 16 mm of columns, which leaves a 2 mm gap to its
        // neighbour.
        const Columns c(left - s * half, {half * 0.6, half * 0.4 - 2});
        double ey = top + 12;
        d.text({c.left(), ey, c.right() - c.left(), 8}, QString::fromUtf8(sessions[s].title))
            .frame()
            .center()
            .bold()
            .fill(shade);
        ey += 8;
        d.text(c.cell(0, ey, 8), QStringLiteral("مـواد الامتحــان")).frame().center().bold().fill(shade);
        d.text(c.cell(1, ey, 8), QStringLiteral("العلامــــة ")).frame().center().bold().fill(shade);
        ey += 8;
        for (int k = 0; k < 4; ++k) {
            // The fourth line is the session's average and is set in bold.
            const bool average = k == 3;
            d.text(c.cell(0, ey, row), QString::fromUtf8(subjectsOfExam[k])).frame().bold(average);
            d.field(c.cell(1, ey, row), QString::fromLatin1(sessions[s].fields[k]), kAverage)
                .frame()
                .center()
                .bold(average);
            ey += row;
        }
    }
    // The decision, the admission average and the receiving school.
    double by = top + 12 + 16 + 4 * row + 10;
    // by is 3 + 12 + 16 + 36 + 10 = 77: the session title and column heading make the 16, the four
    // mark rows the 36, and 10 mm of space follows.
    d.text({left - 24, by, 24, 8}, QStringLiteral("تلميـــــــــذ ")).bold();
    d.field({left - 50, by, 25, 8}, "Observation").bold();
    by += 12;
    d.text({0, by, left, 8}, QStringLiteral(": معـدل الانتقـال إلـى السنـة الأولـى متوسـط ")).bold();
    by += 8;
    // Half the width on either side of the middle of the left half: 45 - 15 = 30, so the box runs
    // from 30 to 60.
    d.field({left / 2 - 15, by, 30, 8}, "Moy_a", kAverage).frame().center().bold().font(13);
    by += 12;
    d.text({left - 42, by, 42, 8}, QStringLiteral("مؤسّســـــة الاستقبـــــــــال ")).bold();
    d.slot({0, by, left - 43, 12}, "cem");  // three lines for the longest name

    auto& pf = t.band(BandKind::PageFooter, footerHeight);
    pf.slot({0, 2, 90, 8.5}, "date_line").center();  // two lines for the longest place
    pf.text({0, 11, 90, 8}, QStringLiteral(" (المديـــــر(ة")).center().font(14).bold();

    // Slot names must match those used in the bands above. The values stay the same from the first
    // card to the last.
    t.setSlot("wilaya", school.wilaya);
    t.setSlot("nom", school.nom);
    t.setSlot("annee", schoolYear);
    t.setSlot("departement", school.departement);
    t.setSlot("cem", school.cem);
    t.setSlot("date_line", datedLine(today, school.lieu));
    // The source is a local that has to live until layout returns, since layout reads the rows
    // through it.
    RowListSource rows(evaluationCardRows(store, schoolYear));
    return layout(t, rows);
}

}  // namespace school

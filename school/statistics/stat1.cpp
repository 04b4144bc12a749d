/*
 * Draws a portrait table of pupils by birth year and level, with a total and a girls column per
 * level, and attaches the same figures as an export sheet. The table function takes its title,
 * group headings and last row caption from the caller, and the report function supplies one such
 * set. Birth years, age captions and the rows of the counts are matched by index alone, youngest
 * first. The grand total is read from the counts and never summed here.
 */
#include "statistics/stat1.h"

#include "report/report.h"

namespace school::statistics {

namespace {
// Caption of each age row, in two pieces: the word, and the age with its bracket.
struct AgeCaption {
    const char* word;
    const char* age;
};
// Entry r belongs to birth year r, so ages rise from 5 to 15 as the years go back. The last
// caption reads "15 or more", in line with the last row counting everybody born in its year or
// earlier.
constexpr AgeCaption kAgeCaptions[kAgeRows] = {
    {"(سنوات", "5)"}, {"(سنوات", "6)"},  {"(سنوات", "7)"},      {"(سنوات", "8)"},
    {"(سنوات", "9)"}, {"(سنوات", "10)"}, {"(سنة", "11)"},       {"(سنة", "12)"},
    {"(سنة", "13)"},  {"(سنة", "14)"},   {"(سنة فأكثر", "15)"},
};
}  // namespace

// Expects the counts with the groups in the order of captions.groups and the rows in the order of
// birthYears.
report::Document levelAgeTable(const SchoolInfo& school, const QList<int>& birthYears,
                               const std::array<AgeColumn, kLevelGroups>& counts,
                               const AgeTableCaptions& captions) {
    using namespace report;
    Template t(PageSize::A4, Orientation::Portrait, Margins::all(10));
    const double w = t.bandWidth();
    auto& b = t.band(BandKind::Title, 270);
    double y = addSchoolHeader(b, w, school,
                               {QStringLiteral("بــ"), {}, {}, QStringLiteral(": السنــة الدراسيــة")});
    addTitle(b, w, y + 3, 11, captions.title, 15);
    y += 19;

    const double firstWidth = 38;
    // With w = 190 the seven groups share 152, about 21.7 each, and each of their two columns gets
    // half of that.
    const double groupWidth = (w - firstWidth) / kLevelGroups;
    const double sub = groupWidth / 2;
    const double right = w;
    const double levelHead = 8, groupHead = 13, subHead = 7, row = 10;
    const QColor shade(230, 230, 230);
    const double pt = 10;

    // The corner cell is as tall as the three heading rows together, 8 + 13 + 7 = 28, the same
    // height y moves down afterwards.
    b.text({right - firstWidth, y, firstWidth, levelHead + groupHead + subHead},
           QStringLiteral("السن و الجنس"))
        .center()
        .bold()
        .font(11)
        .frame()
        .fill(shade);
    b.text({0, y, w - firstWidth, levelHead}, QStringLiteral("المستوى الدراسي"))
        .center()
        .bold()
        .font(11)
        .frame()
        .fill(shade);
    // Right edge of group g: with w = 190 group 0 starts at 152, and group 6 ends at 0, the left
    // edge of the band.
    auto groupRight = [&](int g) { return right - firstWidth - g * groupWidth; };
    for (int g = 0; g < kLevelGroups; ++g) {
        const double gr = groupRight(g);
        // value() gives an empty heading for a missing caption, where indexing would read out of
        // range.
        b.text({gr - groupWidth, y + levelHead, groupWidth, groupHead}, captions.groups.value(g))
            .center()
            .wrap()
            .bold()
            .font(pt)
            .frame()
            .fill(shade);
        b.text({gr - sub, y + levelHead + groupHead, sub, subHead}, QStringLiteral("مجموع"))
            .center()
            .bold()
            .font(9)
            .frame()
            .fill(shade);
        b.text({gr - 2 * sub, y + levelHead + groupHead, sub, subHead}, QStringLiteral("إنـاث"))
            .center()
            .bold()
            .font(9)
            .frame()
            .fill(shade);
    }
    y += levelHead + groupHead + subHead;

    const double yearWidth = 13;
    // Runs one step past the age rows: index kAgeRows is the grand total, the extra entry at the
    // end of each AgeColumn.
    for (int r = 0; r <= kAgeRows; ++r) {
        const double top = y + r * row;
        const bool total = r == kAgeRows;
        // The frame is drawn on its own because up to three separate texts are then placed inside
        // it.
        b.text({right - firstWidth, top, firstWidth, row}, {}).frame();
        if (total) {
            b.text({right - firstWidth, top, firstWidth, row}, captions.grandTotal).center().bold().font(11);
        } else {
            // The year, then "(سنوات 5)" to its left: the bracketed age is written
            // in two pieces, the age on the right of the word.
            if (r < birthYears.size())
                b.text({right - yearWidth - 1, top, yearWidth, row}, QString::number(birthYears[r]))
                    .center()
                    .bold()
                    .font(pt);
            const QString word = QString::fromUtf8(kAgeCaptions[r].word);
            const QString age = QString::fromUtf8(kAgeCaptions[r].age);
            // The year box covers right - 14 to right - 1, so the age starts 1 further left. With
            // right = 190 that is 175, which leaves 23 for age and word before the column's left
            // edge at 152.
            const double ageRight = right - yearWidth - 2;
            // Measured at the size it is drawn in, plus a little slack, so that the word can be
            // set directly to the left of ages of different width, such as 5 and 10.
            const double aw = textWidthMm(age, pt) + 0.6;
            b.text({ageRight - aw, top, aw, row}, age).font(pt);
            const double ww = textWidthMm(word, pt) + 0.6;
            b.text({ageRight - aw - 0.8 - ww, top, ww, row}, word).font(pt);
        }
        for (int g = 0; g < kLevelGroups; ++g) {
            // The total row may exceed the sum of the rows above it, since it also takes pupils
            // with no birth year or one later than the first row's.
            const AgeCell& cell = counts[size_t(g)][size_t(r)];
            const double gr = groupRight(g);
            b.text({gr - sub, top, sub, row}, QString::number(cell.total))
                .center()
                .bold(total)
                .font(pt)
                .frame();
            b.text({gr - 2 * sub, top, sub, row}, QString::number(cell.girls))
                .center()
                .bold(total)
                .font(pt)
                .frame();
        }
    }
    y += (kAgeRows + 1) * row + 12;
    addSignature(b, y, school, QStringLiteral("(المديــــر(ة"));

    // The same table as a sheet: a row per year of birth (the year as a number)
    // and the grand total, per level the total then the girls, as printed.
    exchange::Table sheet;
    sheet.sheetName = exchange::sheetNameFrom(captions.title);
    sheet.columns << QStringLiteral("السن و الجنس");
    // Total before girls, the order in which the cells are appended below; one caption column and
    // 7 pairs make 15 columns.
    for (int g = 0; g < kLevelGroups; ++g)
        sheet.columns << sheetText(captions.groups.value(g)) + QStringLiteral(" مجموع")
                      << sheetText(captions.groups.value(g)) + QStringLiteral(" إنـاث");
    for (int r = 0; r <= kAgeRows; ++r) {
        // A missing birth year becomes an empty cell, so the counts stay under their own headings.
        exchange::Row line{r == kAgeRows           ? exchange::Cell::text(sheetText(captions.grandTotal))
                           : r < birthYears.size() ? exchange::Cell::number(birthYears[r])
                                                   : exchange::Cell()};
        for (int g = 0; g < kLevelGroups; ++g) {
            const AgeCell& cell = counts[size_t(g)][size_t(r)];
            line << exchange::Cell::number(cell.total) << exchange::Cell::number(cell.girls);
        }
        sheet.rows << line;
    }
    Document doc = layout(t);
    doc.setExportTable(sheet);
    return doc;
}

report::Document levelAgeReport(const SchoolInfo& school, const QList<int>& birthYears,
                                const std::array<AgeColumn, kLevelGroups>& counts) {
    // The group captions follow the level codes: code "1" is the preparatory year, "2" the first
    // year, up to "6" for the fifth, then all levels. Changing their order would put counts under
    // the wrong level.
    const AgeTableCaptions captions{
        QStringLiteral("توزيــع التلاميــذ حسب المستــوى الســن و الجنــس "),
        {QStringLiteral("التربيــة التحضيرية"), QStringLiteral("السنــة الأولـى "),
         QStringLiteral("السنــة الثــانية"), QStringLiteral("السنــة الثــالثة"),
         QStringLiteral("السنــــة الــرابعة"), QStringLiteral("السنـــــة الخـامسة"),
         QStringLiteral("المجمـــــوع")},
        QStringLiteral("المجمـوع العــام")};
    return levelAgeTable(school, birthYears, counts, captions);
}

}  // namespace school::statistics

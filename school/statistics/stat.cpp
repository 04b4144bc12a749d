/*
 * Draws the level and sex table on one landscape page and attaches the same figures as an export
 * sheet. Positions are worked out from the right edge leftwards, while the vertical position y
 * moves down past each finished block. Page and sheet both read the counts by group index, so the
 * captions, the counts and the sheet columns must keep one order.
 */
#include "statistics/stat.h"

#include "report/report.h"

namespace school::statistics {

report::Document levelSexReport(const SchoolInfo& school,
                                const std::array<LevelSexCounts, kLevelGroups>& counts) {
    using namespace report;
    Template t(PageSize::A4, Orientation::Landscape, Margins::all(10));
    const double w = t.bandWidth();
    auto& b = t.band(BandKind::Title, 180);
    double y = addSchoolHeader(b, w, school,
                               {QStringLiteral("بــ"), {}, {}, QStringLiteral(": السنــة الدراسيــة")});
    addTitle(b, w, y + 3, 13, QStringLiteral("توزيع التلاميذ حسب الافواج و الجنس"), 20);
    y += 26;

    // Row captions on the right, then seven groups of three columns.
    const double captionWidth = 37;
    // The 2 leaves a margin of 1 at either side of the table. With w = 277 a group is (277 - 37 -
    // 2) / 7 = 34 wide, and each of its three columns about 11.3.
    const double groupWidth = (w - captionWidth - 2) / kLevelGroups;
    const double sub = groupWidth / 3;
    const double right = w - 1;
    const double groupHead = 16, subHead = 9, row = 14;
    const QColor shade(230, 230, 230);
    // An empty shaded corner, as tall as both heading rows, above the row captions.
    b.text({right - captionWidth, y, captionWidth, groupHead + subHead}, {}).frame().fill(shade);

    // Levels "1" to "6" from the right, all levels last (leftmost).
    const char* groups[kLevelGroups] = {"التــــربيـــة التحضــريـــة",
                                        "السنــــــة الاولــــــى",
                                        "السنـــــــة الثــــــانية",
                                        "السنــــــة الثــــــالثة",
                                        "السنـــــــة الــــــرابعة",
                                        "السنـــــــة الخـــــامسة ",
                                        "المجمــــــوع"};
    // Drawn from right to left in each group; the values of the rows below follow this same order
    // of boys, girls, total.
    const char* subs[3] = {"ذكور", "إناث", "مج"};
    // Right edge of group g. With w = 277, group 0 starts at 276 - 37 = 239 and group 6 at 35, so
    // the last one ends at 1, the left margin.
    auto groupRight = [&](int g) { return right - captionWidth - g * groupWidth; };
    for (int g = 0; g < kLevelGroups; ++g) {
        const double gr = groupRight(g);
        b.text({gr - groupWidth, y, groupWidth, groupHead}, QString::fromUtf8(groups[g]))
            .center()
            .wrap()
            .bold()
            .font(12)
            .frame()
            .fill(shade);
        for (int s = 0; s < 3; ++s)
            b.text({gr - (s + 1) * sub, y + groupHead, sub, subHead}, QString::fromUtf8(subs[s]))
                .center()
                .bold()
                .font(11)
                .frame()
                .fill(shade);
    }
    y += groupHead + subHead;

    // The row index chooses the fields further down, on the page and in the sheet: 0 for pupils, 1
    // for repeaters, 2 for classes. Reordering these captions alone would mislabel the figures.
    const char* rows[3] = {"عدد التلاميذ", "عدد المعيدون", "عدد الافواج"};
    for (int r = 0; r < 3; ++r) {
        const double top = y + r * row;
        b.text({right - captionWidth, top, captionWidth, row}, QString::fromUtf8(rows[r]))
            .center()
            .bold()
            .font(13)
            .frame();
        for (int g = 0; g < kLevelGroups; ++g) {
            const LevelSexCounts& c = counts[size_t(g)];
            const double gr = groupRight(g);
            // Classes have no split by sex, so one cell spans the group's three columns.
            if (r == 2) {
                b.text({gr - groupWidth, top, groupWidth, row}, QString::number(c.classes))
                    .center()
                    .font(13)
                    .frame();
                continue;
            }
            const int values[3] = {r == 0 ? c.boys : c.repeatingBoys, r == 0 ? c.girls : c.repeatingGirls,
                                   r == 0 ? c.total : c.repeaters};
            // Column s ends where column s - 1 begins; only the total, s = 2, is bold.
            for (int s = 0; s < 3; ++s)
                b.text({gr - (s + 1) * sub, top, sub, row}, QString::number(values[s]))
                    .center()
                    .bold(s == 2)
                    .font(13)
                    .frame();
        }
    }
    // Steps over the three rows and leaves a gap of 14 before the signature.
    y += 3 * row + 14;
    addSignature(b, y, school, QStringLiteral("(المديــــر(ة"));

    // The same table as a sheet: a row per caption, a column per level and sex
    // (the classes of a level under its total).
    exchange::Table sheet;
    sheet.sheetName = exchange::sheetNameFrom(QStringLiteral("توزيع التلاميذ حسب الافواج و الجنس"));
    // The first column holds the row captions and has no heading. With 7 groups of 3 columns the
    // sheet is 22 columns wide.
    sheet.columns << QString();
    for (const char* g : groups)
        for (const char* s : subs)
            sheet.columns << sheetText(QString::fromUtf8(g)) + QLatin1Char(' ') + QString::fromUtf8(s);
    for (int r = 0; r < 3; ++r) {
        exchange::Row line{exchange::Cell::text(QString::fromUtf8(rows[r]))};
        for (const LevelSexCounts& c : counts) {
            // Two empty cells keep the class count under the group's total; without them the later
            // groups would shift left and the row would fall short of 22 cells.
            if (r == 2)
                line << exchange::Cell() << exchange::Cell() << exchange::Cell::number(c.classes);
            else if (r == 0)
                line << exchange::Cell::number(c.boys) << exchange::Cell::number(c.girls)
                     << exchange::Cell::number(c.total);
            else
                line << exchange::Cell::number(c.repeatingBoys) << exchange::Cell::number(c.repeatingGirls)
                     << exchange::Cell::number(c.repeaters);
        }
        sheet.rows << line;
    }
    // The sheet is set on the finished document because layout() receives only the drawn template.
    Document doc = layout(t);
    doc.setExportTable(sheet);
    return doc;
}

}  // namespace school::statistics

/*
 * Draws the shared blocks of the follow-up summaries on a report band: header, attendance lines,
 * band table and final table. The page reads from right to left, so positions are worked out from
 * the right edge and column 0 is the rightmost. The header starts at the top of the band and
 * returns its height; the other blocks take a y and return the one below them, so a caller stacks
 * them by passing each result on to the next.
 */
#include "exam/follow_up_page.h"

#include "core/paper.h"

namespace school::followup {

namespace {
const QColor kShade(230, 230, 230);
constexpr double kCaptionWidth = 26;  // the rows' captions, rightmost
constexpr double kLine = 7;

// The captions of the five bands; middle and weak in two lines.
const QList<QStringList>& bandCaptions() {
    // The order is that of the band counts, since bandTable uses one index for both. The list
    // needs an entry for each of the results::kBands bands.
    static const QList<QStringList> list{
        {QStringLiteral("المتحصلون على >= 5")},
        {QStringLiteral("المتحصلون على >= 7")},
        {QStringLiteral(": المتحصلون على "), QStringLiteral("من 5 إلى 6.99 ")},
        {QStringLiteral(": المتحصلون على "), QStringLiteral("من 4.99 إلى 3 ")},
        {QStringLiteral("المتحصلون على < 3")},
    };
    return list;
}

// Lines one above the other in a framed (shaded) box.
void stacked(report::Band& band, const QRectF& box, const QStringList& lines, bool shade, double pt = 0) {
    // The frame and shade are drawn once for the whole box, and the lines go over it without
    // frames of their own.
    band.rect(box).frame().fill(shade ? kShade : QColor());
    // The lines share the height equally: two lines in a 12 mm box get 6 mm each.
    const double h = box.height() / lines.size();
    for (int i = 0; i < lines.size(); ++i)
        band.text({box.left(), box.top() + i * h, box.width(), h}, lines[i]).center().bold().font(pt);
}
}  // namespace

double header(report::Band& band, double width, const SchoolPaper& school) {
    // Each caption sits at the right edge with its value to the left, 1 mm apart: the first value
    // ends at width - 45 and its caption starts at width - 44.
    band.text({width - 44, 0, 44, kLine}, QStringLiteral("مدريـة التربيـة لولايـة ")).bold();
    band.text({width - 110, 0, 65, kLine}, school.wilaya);
    band.text({width - 48, kLine, 48, kLine}, QStringLiteral(": المقاطعة التفتيشية رقم ")).bold();
    band.text({width - 110, kLine, 61, kLine}, school.departement);
    band.text({0, 2 * kLine + 3, width, 10},
              QStringLiteral("أرضيــة عمــل لمتابعــة تلاميــذ السنــة الخامســة"))
        .center()
        .font(16)
        .bold()
        .underline();
    // The title begins at 17 and is 10 high, so it ends at 27; the returned 29 leaves 2 mm under
    // it.
    return 2 * kLine + 15;
}

double attendance(report::Band& band, double y, double width, const QString& caption, const QString& year,
                  const results::Attendance& a) {
    band.text({width - 45, y, 45, kLine}, caption).bold().underline();
    band.text({width - 66, y, 20, kLine}, year).bold();
    y += kLine + 1;
    const struct {
        const char* caption;
        int value;
    } counts[] = {{": عدد التلاميذ المسجلين ", a.registered},
                  {": الحاضرون منهم ", a.present},
                  {": الغائبون ", a.absent()}};
    // Each count takes 60 mm of its third, 44 for the caption, 1 of gap and 15 for the box, so the
    // width must be at least 180 for the three not to overlap.
    const double third = width / 3;
    for (int i = 0; i < 3; ++i) {
        const double right = width - i * third;
        band.text({right - 44, y, 44, kLine}, QString::fromUtf8(counts[i].caption));
        band.text({right - 60, y, 15, kLine}, QString::number(counts[i].value)).frame().center().bold();
    }
    return y + kLine + 3;
}

double bandTable(report::Band& band, double y, double width, const QList<BandRow>& rows) {
    // Each band has two equal cells. With a width of 190 and five bands, a cell is (190 - 26) / 10
    // = 16.4 mm.
    const double cell = (width - kCaptionWidth) / (2 * results::kBands);
    // Gives the left edge of a cell. Band b has its count in column 2b and its percentage in
    // column 2b + 1, to the left of the count.
    auto x = [&](int column) { return width - kCaptionWidth - (column + 1) * cell; };  // column 0 rightmost
    const double head = 12, sub = 6, rowHeight = 10;
    band.rect({width - kCaptionWidth, y, kCaptionWidth, head + sub}).frame().fill(kShade);
    for (int b = 0; b < results::kBands; ++b) {
        // The caption spans both cells, so it starts at the left edge of the further one, column
        // 2b + 1.
        stacked(band, {x(2 * b + 1), y, 2 * cell, head}, bandCaptions()[b], true);
        band.text({x(2 * b), y + head, cell, sub}, QStringLiteral("العدد"))
            .frame()
            .center()
            .bold()
            .fill(kShade);
        band.text({x(2 * b + 1), y + head, cell, sub}, QStringLiteral("%"))
            .frame()
            .center()
            .bold()
            .fill(kShade);
    }
    y += head + sub;
    for (const BandRow& row : rows) {
        // A caption of two lines takes a smaller letter, so both fit the row.
        stacked(band, {width - kCaptionWidth, y, kCaptionWidth, rowHeight}, row.caption, false,
                row.caption.size() > 1 ? 10 : 0);
        for (int b = 0; b < results::kBands; ++b) {
            const QRectF count{x(2 * b), y, cell, rowHeight}, percent{x(2 * b + 1), y, cell, rowHeight};
            switch (row.kind) {
                // Only this kind reads counts and base; the other two print fixed marks and ignore
                // whatever those fields hold.
                case BandRow::Kind::Counts:
                    band.text(count, QString::number(row.counts[size_t(b)])).frame().center();
                    band.text(percent, results::percentText(row.counts[size_t(b)], row.base))
                        .frame()
                        .center();
                    break;
                case BandRow::Kind::Difference:
                    stacked(band, count, {QStringLiteral("+"), QStringLiteral("-")}, false);
                    stacked(band, percent, {QStringLiteral("%"), QStringLiteral("%")}, false);
                    break;
                case BandRow::Kind::Percent:
                    // The count cell gets a frame without text, so the grid stays complete.
                    band.rect(count).frame();
                    band.text(percent, QStringLiteral("%")).frame().center();
                    break;
            }
        }
        y += rowHeight;
    }
    return y;
}

double finalTable(report::Band& band, double y, double width, double tableWidth, const QString& corner,
                  const QStringList& columns, const QString& countCaption, const QString& ratioCaption,
                  const QList<FinalRow>& rows) {
    const double captionWidth = 58;
    // The caption column comes out of tableWidth, not out of width. With a width of 190, a table
    // of 150 and two columns, a cell is (150 - 58) / 4 = 23 mm and the last one starts at 40,
    // which is 190 - 150.
    const double cell = (tableWidth - captionWidth) / (2 * columns.size());
    auto x = [&](int column) { return width - captionWidth - (column + 1) * cell; };
    const double head = 7, sub = 6, rowHeight = 8;
    band.text({width - captionWidth, y, captionWidth, head + sub}, corner)
        .frame()
        .center()
        .bold()
        .fill(kShade);
    for (int c = 0; c < columns.size(); ++c) {
        band.text({x(2 * c + 1), y, 2 * cell, head}, columns[c]).frame().center().bold().fill(kShade);
        band.text({x(2 * c), y + head, cell, sub}, countCaption).frame().center().bold().fill(kShade);
        band.text({x(2 * c + 1), y + head, cell, sub}, ratioCaption).frame().center().bold().fill(kShade);
    }
    y += head + sub;
    for (const FinalRow& row : rows) {
        band.text({width - captionWidth, y, captionWidth, rowHeight}, row.caption).frame().bold();
        // Cells belong to columns by index. A row with fewer cells than columns leaves the
        // remaining places undrawn, and one with more would run past the table's left edge.
        for (int c = 0; c < row.cells.size(); ++c) {
            band.text({x(2 * c), y, cell, rowHeight}, row.cells[c].count).frame().center();
            band.text({x(2 * c + 1), y, cell, rowHeight}, row.cells[c].ratio).frame().center();
        }
        y += rowHeight;
    }
    return y;
}

}  // namespace school::followup

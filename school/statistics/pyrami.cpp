#include "statistics/pyrami.h"

#include <algorithm>

#include "report/report.h"

namespace school::statistics {

namespace {
const QColor kBoys(128, 255, 0);
const QColor kGirls(255, 128, 0);
const QColor kOldestGirls(255, 128, 64);
constexpr double kChartLabelPt = 8;
}  // namespace

report::BarChart pyramidChart(const std::array<YearCounts, kAgeRows>& counts) {
    report::BarChart chart;
    chart.threeD = true;
    chart.axisOnRight = true;
    chart.labelPt = kChartLabelPt;
    chart.wholeNumbers = true;  // pupils
    // The table beneath names every column, so the bars carry no caption of their own.
    for (int k = kAgeRows - 1; k >= 0; --k) {
        const bool oldest = k == kAgeRows - 1;
        chart.bars.append({QString(), double(counts[size_t(k)].girls), oldest ? kOldestGirls : kGirls});
        chart.bars.append({QString(), double(counts[size_t(k)].boys), kBoys});
    }
    return chart;
}

report::Document agePyramidReport(const SchoolInfo& school, const QList<int>& birthYears,
                                  const std::array<YearCounts, kAgeRows>& counts) {
    using namespace report;
    Template t(PageSize::A4, Orientation::Landscape, Margins::all(10));
    const double w = t.bandWidth();
    auto& b = t.band(BandKind::Title, 190);
    double y =
        addSchoolHeader(b, w, school, {QStringLiteral("بـ"), {}, {}, QStringLiteral(": السنـة الدراسيـة")});
    addTitle(b, w, y + 2, 12, QStringLiteral("هــرم الأعمــار"), 20);
    y += 16;

    // The table: 22 count columns with "وأقل" at the far left; the room on the
    // right is the chart's value axis.
    const double andEarlier = 14;
    const double axisRoom = 12;
    const double tableRight = w - axisRoom;
    const double col = (tableRight - andEarlier) / (2 * kAgeRows);

    // The chart's plot area falls exactly over the count columns: the painter keeps
    // the axis labels' width and the bars' depth to the right of the plot.
    const double axisWidth = textWidthMm(QStringLiteral("00000"), kChartLabelPt);
    const double depth = std::min(col * 0.6 * 0.35, 2.5);
    const double chartHeight = 106;
    b.chart({andEarlier, y, tableRight - andEarlier + axisWidth + depth, chartHeight},
            QStringLiteral("pyramid"));
    t.setChart(QStringLiteral("pyramid"), pyramidChart(counts));
    y += chartHeight + 1;

    const double head = 7, counted = 8, years = 8;
    const QColor shade(230, 230, 230);
    for (int k = 0; k < kAgeRows; ++k) {
        const double boysRight = tableRight - 2 * k * col;
        const YearCounts& c = counts[size_t(k)];
        b.text({boysRight - col, y, col, head}, QStringLiteral("ذكور "))
            .center()
            .bold()
            .font(10)
            .frame()
            .fill(shade);
        b.text({boysRight - 2 * col, y, col, head}, QStringLiteral("إناث "))
            .center()
            .bold()
            .font(10)
            .frame()
            .fill(shade);
        b.text({boysRight - col, y + head, col, counted}, QString::number(c.boys)).center().font(11).frame();
        b.text({boysRight - 2 * col, y + head, col, counted}, QString::number(c.girls))
            .center()
            .font(11)
            .frame();
        b.text({boysRight - 2 * col, y + head + counted, 2 * col, years},
               QString::number(birthYears.value(k)))
            .center()
            .bold()
            .font(11)
            .frame();
    }
    b.text({0, y + head + counted, andEarlier, years}, QStringLiteral("وأقل"))
        .center()
        .bold()
        .font(11)
        .frame();
    return layout(t);
}

}  // namespace school::statistics

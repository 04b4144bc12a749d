// Times the longest list the canteen prints: 2,000 items in eight columns, laid
// out and written as PDF. Usage: report_bench [out.pdf] (default /tmp/items.pdf).
// Goal: 0.5 s or less for the whole.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <cstdio>
#include <ctime>

#include "core/format.h"
#include "report/report.h"

namespace {

report::RowListSource items(int count) {
    using core::Decimal;
    const QString names[] = {"حليب",    "تونة",        "لوبيا", "حمص", "عدس",
                             "فول جاف", "جلبانة جافة", "كسكس",  "أرز", "معكرونة"};
    const QString units[] = {"ل ", "كغ", "كغ", "كغ", "كغ", "كغ", "كغ", "كغ", "كغ", "كغ"};
    report::RowListSource rows;
    for (int i = 0; i < count; ++i) {
        const Decimal before = Decimal::fromRaw(qint64(i % 97) * 12500);
        const Decimal in = Decimal::fromRaw(qint64(i % 41) * 10000);
        const Decimal out = Decimal::fromRaw(qint64(i % 23) * 7500);
        const Decimal lost = Decimal::fromRaw(qint64(i % 5) * 2500);
        rows.append({{"Matiere", QStringLiteral("%1 %2").arg(names[i % 10]).arg(i + 1)},
                     {"Unite", units[i % 10]},
                     {"Prix_u", QVariant::fromValue(Decimal::fromRaw(qint64(1000 + i * 37) * 1000))},
                     {"Stock_pre", QVariant::fromValue(before)},
                     {"Qt", QVariant::fromValue(in)},
                     {"Qt_sortie", QVariant::fromValue(out)},
                     {"Vole", QVariant::fromValue(lost)},
                     {"Stock", QVariant::fromValue(before + in - out - lost)}});
    }
    return rows;
}

report::Template itemList() {
    using namespace report;
    Template t(PageSize::A4, Orientation::Portrait, Margins::all(10));
    const double w = t.bandWidth();
    const Columns cols(w, {46, 16, 20, 20, 22, 22, 20, 24});
    auto& ph = t.band(BandKind::PageHeader, 18);
    ph.text({w - 75, 2, 75, 8}, ": قائمــة المـــواد للثلاثــــي ").font(14).bold();
    ph.slot({w - 115, 2, 40, 8}, "trim").font(14).bold();
    ph.text({60, 2, 30, 8}, ": لسنــــة ").font(14).bold();
    ph.slot({30, 2, 30, 8}, "annee").font(14).bold();
    ph.system({0, 11, 30, 6}, SystemData::PageOfPages).left();
    auto& ch = t.band(BandKind::ColumnHeader, 9);
    const QString titles[] = {"المــــــــــــــــــادة ",
                              "الوحدة",
                              "سعر الوحدة",
                              "مخزون سابق",
                              "الكمية الواردة",
                              "الكمية الصادرة",
                              "...ضياع أو ",
                              "المخزون"};
    for (int i = 0; i < 8; ++i)
        ch.text(cols.cell(i, 0, 9), titles[i]).frame().center().bold().fill(QColor(230, 230, 230));
    auto& d = t.band(BandKind::Detail, 7);
    d.field(cols.cell(0, 0, 7), "Matiere").frame();
    d.field(cols.cell(1, 0, 7), "Unite").frame().center();
    d.field(cols.cell(2, 0, 7), "Prix_u", "### ##0.00").frame().center();
    const char* quantities[] = {"Stock_pre", "Qt", "Qt_sortie", "Vole", "Stock"};
    for (int i = 0; i < 5; ++i) d.field(cols.cell(3 + i, 0, 7), quantities[i]).frame().center();
    auto& s = t.band(BandKind::Summary, 9);
    s.text(cols.cell(0, 0, 8), " المجمــــــوع ").bold();
    s.sum(cols.cell(7, 0, 8), "Stock", "### ### ##0.00").bold().frame().center();
    t.setSlot("trim", "الأول");
    t.setSlot("annee", "2015");
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/items.pdf");
    const report::RowListSource rows = items(2000);
    const report::Template t = itemList();

    // Font registration happens once per process, outside the measured work.
    report::writePdf(report::layout(t), QStringLiteral("/dev/null"));

    QElapsedTimer timer;
    timer.start();
    // Processor time too: on a busy machine the wall clock says more about the neighbours.
    const std::clock_t cpuStart = std::clock();
    const report::Document doc = report::layout(t, rows);
    const double layoutSeconds = timer.nsecsElapsed() / 1e9;
    if (!report::writePdf(doc, path)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        return 1;
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    const double cpuSeconds = double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    std::printf(
        "2000 items, %d pages: layout %.3f s, layout + PDF %.3f s (processor %.3f s), %.0f pages/s"
        " (goal <= 0.5 s)\n",
        doc.pageCount(), layoutSeconds, seconds, cpuSeconds, doc.pageCount() / seconds);
    return 0;
}

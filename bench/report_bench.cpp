// Times the longest list the canteen prints: 2,000 items in eight columns, laid
// out and written as PDF, several times over (minimum and median), and beside it
// LibreOffice turning the same rows, written as a UTF-8 CSV file, into a PDF.
// Usage: report_bench [out.pdf] (default /tmp/items.pdf).
// Goals: 0.1 s of processor time or less for the list, and at most 0.07 times
// LibreOffice's time on the same rows (that part is left out when soffice is missing).
#include <sys/resource.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <optional>
#include <vector>

#include "core/format.h"
#include "report/form_line.h"
#include "report/report.h"

namespace {

// Builds the rows from the index alone, so each run and the CSV file work on the same data. Item i
// = 1 gives before 12500, in 10000, out 7500 and lost 2500 in raw units, so its stock is 12500 +
// 10000 - 7500 - 2500 = 12500.
report::RowListSource items(int count) {
    using core::Decimal;
    const QString names[] = {"حليب",    "تونة",        "لوبيا", "حمص", "عدس",
                             "فول جاف", "جلبانة جافة", "كسكس",  "أرز", "معكرونة"};
    const QString units[] = {"ل ", "كغ", "كغ", "كغ", "كغ", "كغ", "كغ", "كغ", "كغ", "كغ"};
    report::RowListSource rows;
    for (int i = 0; i < count; ++i) {
        // The divisors 97, 41, 23 and 5 have no common factor, so the columns repeat out of step;
        // the first two alone need 97 x 41 = 3977 rows to come round again, more than the 2,000
        // used.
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

const QStringList kTitles = {"المــــــــــــــــــادة ",
                             "الوحدة",
                             "سعر الوحدة",
                             "مخزون سابق",
                             "الكمية الواردة",
                             "الكمية الصادرة",
                             "...ضياع أو ",
                             "المخزون"};
// Same order as kTitles: writeCsv puts the titles in the header line and reads the cells by these
// names, so a change in one list alone would shift the CSV columns.
const char* const kFields[] = {"Matiere", "Unite", "Prix_u", "Stock_pre", "Qt", "Qt_sortie", "Vole", "Stock"};

report::Template itemList() {
    using namespace report;
    Template t(PageSize::A4, Orientation::Portrait, Margins::all(10));
    const double w = t.bandWidth();
    // The eight widths add up to 190, which is A4's 210 mm less the margin of 10 on either side;
    // widening one column means narrowing another.
    const Columns cols(w, {46, 16, 20, 20, 22, 22, 20, 24});
    auto& ph = t.band(BandKind::PageHeader, 18);
    ph.text({w - 75, 2, 75, 8}, ": قائمــة المـــواد للثلاثــــي ").font(14).bold();
    ph.slot({w - 115, 2, 40, 8}, "trim").font(14).bold();
    ph.text({60, 2, 30, 8}, ": لسنــــة ").font(14).bold();
    ph.slot({30, 2, 30, 8}, "annee").font(14).bold();
    ph.system({0, 11, 30, 6}, SystemData::PageOfPages).left();
    auto& ch = t.band(BandKind::ColumnHeader, 9);
    columnTitles(ch, cols, kTitles, 9);
    auto& d = t.band(BandKind::Detail, 7);
    d.field(cols.cell(0, 0, 7), "Matiere").frame();
    d.field(cols.cell(1, 0, 7), "Unite").frame().center();
    d.field(cols.cell(2, 0, 7), "Prix_u", "### ##0.00").frame().center();
    const char* quantities[] = {"Stock_pre", "Qt", "Qt_sortie", "Vole", "Stock"};
    // Columns 3 to 7 hold the quantities: i = 0 puts Stock_pre in column 3 and i = 4 puts Stock in
    // column 7, the column the summary adds up below.
    for (int i = 0; i < 5; ++i) d.field(cols.cell(3 + i, 0, 7), quantities[i]).frame().center();
    auto& s = t.band(BandKind::Summary, 9);
    s.text(cols.cell(0, 0, 8), " المجمــــــوع ").bold();
    s.sum(cols.cell(7, 0, 8), "Stock", "### ### ##0.00").bold().frame().center();
    // The keys must match the names given to slot() in the page header. The values are kept with
    // the template, so layout needs only the rows in each run.
    t.setSlot("trim", "الأول");
    t.setSlot("annee", "2015");
    return t;
}

struct Times {
    double wall = 0;
    double cpu = 0;
};

// Takes its vector by value because sorting would otherwise disturb the caller's samples. Nine
// values give the fifth smallest, v[4]; two give the mean of v[0] and v[1]; none gives 0.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

double minimum(const std::vector<double>& v) { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); }

// Processor time of the children that have ended, user and system.
double childrenCpu() {
    // The kernel adds up the children waited for since the process began, so a single reading
    // means little: convertWithLibreOffice subtracts the one taken before its start.
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The rows as a spreadsheet would get them: one line per item, the header first.
bool writeCsv(const report::RowListSource& rows, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    // Declared after file, so it is destroyed first and its buffered text reaches the file while
    // that is still open.
    QTextStream out(&file);
    out.setEncoding(QStringConverter::Utf8);
    // The parameter is a copy, which replace() may change freely. A quote inside a value is
    // doubled, so a"b becomes "a""b", and a comma inside the quotes does not split the cell.
    auto quoted = [](QString v) {
        return QLatin1Char('"') + v.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
    };
    QStringList header;
    for (const QString& title : kTitles) header << quoted(title.trimmed());
    out << header.join(QLatin1Char(',')) << '\n';
    for (int i = 0; i < rows.rowCount(); ++i) {
        QStringList line;
        for (const char* field : kFields)
            line << quoted(core::formatValue(rows.value(i, QLatin1String(field)), {}));
        out << line.join(QLatin1Char(',')) << '\n';
    }
    return true;
}

// One conversion by LibreOffice, in its own profile folder (made by the untimed
// first run); nullopt when it failed.
std::optional<Times> convertWithLibreOffice(const QString& soffice, const QString& csv, const QString& outDir,
                                            const QString& profile) {
    QProcess process;
    process.setProgram(soffice);
    // With a profile of its own, soffice does not hand the work to an instance the user already
    // has open, whose processor time would escape childrenCpu. The filter's 44 and 34 are the
    // character codes of the comma and the double quote writeCsv uses.
    process.setArguments({QStringLiteral("-env:UserInstallation=file://") + profile,
                          QStringLiteral("--headless"), QStringLiteral("--infilter=CSV:44,34,76"),
                          QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"),
                          outDir, csv});
    QElapsedTimer timer;
    const double cpuBefore = childrenCpu();
    timer.start();
    process.start();
    // Waits up to 300,000 ms, five minutes; a program that cannot start also ends here. Waiting is
    // what collects the child, and only then does its processor time show up in childrenCpu.
    if (!process.waitForFinished(300000) || process.exitCode() != 0) return std::nullopt;
    Times t;
    t.wall = timer.nsecsElapsed() / 1e9;
    t.cpu = childrenCpu() - cpuBefore;
    const QString pdf =
        outDir + QLatin1Char('/') + QFileInfo(csv).completeBaseName() + QStringLiteral(".pdf");
    if (!QFile::exists(pdf)) return std::nullopt;
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    // Must come before the QGuiApplication, which picks its platform when constructed. Offscreen
    // needs no display; a value already set by the caller wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/items.pdf");
    const report::RowListSource rows = items(2000);
    const report::Template t = itemList();

    // Font registration happens once per process, outside the measured work.
    report::writePdf(report::layout(t), QStringLiteral("/dev/null"));

    constexpr int kRuns = 9;
    std::vector<double> layoutWall, wall, cpu;
    int pages = 0;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        // Processor time too: on a busy machine the wall clock says more about the neighbours.
        const std::clock_t cpuStart = std::clock();
        const report::Document doc = report::layout(t, rows);
        // The timer keeps running, so this reading is layout alone and the one after writePdf is
        // layout and PDF together.
        layoutWall.push_back(timer.nsecsElapsed() / 1e9);
        if (!report::writePdf(doc, path)) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(path));
            return 1;
        }
        wall.push_back(timer.nsecsElapsed() / 1e9);
        cpu.push_back(double(std::clock() - cpuStart) / CLOCKS_PER_SEC);
        pages = doc.pageCount();
    }
    std::printf(
        "2000 items, %d pages, %d runs: layout %.3f s; layout + PDF %.3f s min, %.3f s median;"
        " processor %.3f s min, %.3f s median (goal <= 0.1 s)\n",
        pages, kRuns, minimum(layoutWall), minimum(wall), median(wall), minimum(cpu), median(cpu));

    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) {
        std::printf("LibreOffice (soffice) not found: comparison left out\n");
        return 0;
    }
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("items.csv"));
    if (!dir.isValid() || !writeCsv(rows, csv)) {
        std::fprintf(stderr, "could not write the CSV file\n");
        return 1;
    }
    const QString profile = dir.filePath(QStringLiteral("profile"));
    const QString outDir = dir.filePath(QStringLiteral("out"));
    QDir().mkpath(outDir);
    if (!convertWithLibreOffice(soffice, csv, outDir, profile)) {  // creates the profile
        std::printf("LibreOffice could not convert the CSV file: comparison left out\n");
        return 0;
    }
    constexpr int kOfficeRuns = 3;
    std::vector<double> officeWall, officeCpu;
    for (int run = 0; run < kOfficeRuns; ++run) {
        const auto times = convertWithLibreOffice(soffice, csv, outDir, profile);
        // A failed run adds to neither vector, so the two stay the same length and the printed run
        // count covers successes only.
        if (!times) continue;
        officeWall.push_back(times->wall);
        officeCpu.push_back(times->cpu);
    }
    // Without a sample, minimum and median would return 0 and the ratios below would divide by it.
    if (officeWall.empty()) return 0;
    std::printf(
        "LibreOffice, same rows as CSV, %d runs: %.3f s min, %.3f s median; processor %.3f s min, %.3f s "
        "median\n",
        int(officeWall.size()), minimum(officeWall), median(officeWall), minimum(officeCpu),
        median(officeCpu));
    std::printf(
        "ratio (ours / LibreOffice): wall %.3f min, %.3f median; processor %.3f min, %.3f median (goal <= "
        "0.07)\n",
        minimum(wall) / minimum(officeWall), median(wall) / median(officeWall),
        minimum(cpu) / minimum(officeCpu), median(cpu) / median(officeCpu));
    return 0;
}

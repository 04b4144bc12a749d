// The import of an earlier installation's books, measured with 10,000 pupils
// and their grades: ELEVE.DB and kaid.db (10,000 rows each), note.DB (three
// trimesters: 30,000 rows of 50 fields), trimestre.db (10,000 rows). The old
// tables are written first (not timed). Each round reads and checks the tables
// (prepare) and writes them in one transaction (write), into a new store and
// into one holding these books already (whose rows are replaced). The goal is
// under 2 s for the whole import; the processor time it used is shown beside.
// Usage: legacy_import_bench [PUPILS] [ROUNDS] [FOLDER]
// (FOLDER: where the old tables are written, or kept from an earlier run when
// they are there already.)
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#include "../tests/support/legacy_books.h"
#include "core/legacy_tables.h"
#include "core/tables.h"

namespace {

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int pupils = argc > 1 ? std::max(1, atoi(argv[1])) : 10000;
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
    QTemporaryDir dir;
    const QString old = argc > 3 ? QString::fromLocal8Bit(argv[3]) : dir.filePath("old/data");
    if (legacy::findFileNoCase(old, "ELEVE.DB").isEmpty()) {
        QElapsedTimer t;
        t.start();
        legacy_books::writeInstallation(old, school::schema(),
                                        legacy_books::schoolInstallation(pupils, false));
        std::printf("old tables written in %.1f s\n", double(t.elapsed()) / 1000);
    }
    auto held = store::Store::open(dir.filePath("held.sqlite"), school::schema());

    bool met = true;
    int rows = 0;
    for (const bool fresh : {true, false}) {
        std::vector<double> read, written, whole, cpu;
        for (int r = 0; r < rounds; ++r) {
            auto empty =
                fresh ? store::Store::open(dir.filePath(QString("new%1.sqlite").arg(r)), school::schema())
                      : nullptr;
            QElapsedTimer t;
            t.start();
            const std::clock_t cpuStart = std::clock();
            const legacy::Plan plan = legacy::prepare(old, school::legacyTables(), school::schema());
            const double prepared = double(t.nsecsElapsed()) / 1e6;
            t.restart();
            legacy::write(fresh ? *empty : *held, plan);
            const double wrote = double(t.nsecsElapsed()) / 1e6;
            cpu.push_back(double(std::clock() - cpuStart) * 1000 / CLOCKS_PER_SEC);
            rows = plan.rowsToWrite();
            read.push_back(prepared);
            written.push_back(wrote);
            whole.push_back(prepared + wrote);
        }
        std::printf("legacy import into %s, %d pupils, %d rows, median of %d rounds:\n",
                    fresh ? "a new store" : "a store holding books", pupils, rows, rounds);
        std::printf("  read and check  %8.1f ms\n", median(read));
        std::printf("  write           %8.1f ms\n", median(written));
        std::printf("  whole import    %8.1f ms  (goal: under 2000 ms)\n", median(whole));
        // On a machine shared with other work the wall time swings with its load;
        // the processor time the import used does not.
        std::printf("  processor time  %8.1f ms\n", median(cpu));
        met = met && median(whole) < 2000;
    }
    return met ? 0 : 1;
}

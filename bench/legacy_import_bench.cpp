// The import of an earlier installation's books, measured with 10,000 pupils
// and their grades: ELEVE.DB and kaid.db (10,000 rows each), note.DB (three
// trimesters: 30,000 rows of 50 fields), trimestre.db (10,000 rows). The old
// tables are written first (not timed); then, each round, the tables are read
// and checked (prepare) and written into a store holding books already, in one
// transaction (write). The goal is under 2 s for both together.
// Usage: legacy_import_bench [PUPILS] [ROUNDS]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "../tests/support/legacy_books.h"
#include "core/legacy_tables.h"
#include "core/tables.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int pupils = argc > 1 ? std::max(1, atoi(argv[1])) : 10000;
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
    QTemporaryDir dir;
    const QString old = dir.filePath("old/data");
    legacy_books::writeInstallation(old, school::schema(), legacy_books::schoolInstallation(pupils, false));
    auto s = store::Store::open(dir.filePath("morendil.sqlite"), school::schema());

    std::vector<double> read, written, whole;
    int rows = 0;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer t;
        t.start();
        const legacy::Plan plan = legacy::prepare(old, school::legacyTables(), school::schema());
        const double prepared = double(t.nsecsElapsed()) / 1e6;
        legacy::write(*s, plan);
        const double all = double(t.nsecsElapsed()) / 1e6;
        rows = plan.rowsToWrite();
        read.push_back(prepared);
        written.push_back(all - prepared);
        whole.push_back(all);
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::printf("legacy import, %d pupils, %d rows, median of %d rounds:\n", pupils, rows, rounds);
    std::printf("  read and check  %8.1f ms\n", median(read));
    std::printf("  write           %8.1f ms\n", median(written));
    std::printf("  whole import    %8.1f ms  (goal: under 2000 ms)\n", median(whole));
    return median(whole) < 2000 ? 0 : 1;
}

// The consolidation at a wilaya's scale: 700 generated schools of 300 pupils
// (by default; `circo_bench SCHOOLS PUPILS`). Times the schools' exports,
// the import of every export into one consolidation store, the one grouped
// query, every document over all schools, and, to compare, the figures counted
// the school program's way (one count query per figure) on each school's store.
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <random>

#include "circo_schools.h"
#include "consolidation/consolidation.h"
#include "consolidation/documents.h"
#include "consolidation/receive.h"
#include "consolidation/tables.h"
#include "core/school_year.h"
#include "core/tables.h"
#include "statistics/pupil_statistics.h"
#include "statistics/statistics_export.h"

namespace {

// The year label "2013/2012" and the November 2012 dates in main() are written out separately and
// have to change together with this.
constexpr int kFirstYear = 2012;

// A school written straight through SQL (the cursors' checks cost more than the
// benchmark measures): the same generated values as the tests' schools.
void writeFast(store::Store& s, int index, int pupils, std::mt19937& rng) {
    store::Transaction t(s);
    sample::writeSchoolRecord(s, index, sample::typedCode(index));
    QSqlQuery g(s.db());
    g.prepare("INSERT INTO groupe (code, nom) VALUES (?, ?)");
    for (int k = 0; k < 1 + int(rng() % 12); ++k) {
        const int code = sample::sampleClassCode(rng);
        g.addBindValue(code);
        g.addBindValue(sample::classNameOf(code));
        g.exec();
    }
    // These names serve twice: as keys into the generated pupil's map and, in lower case, as the
    // table's columns. Their order is also the order in which values are bound, so a field added
    // here needs no other change in this function as long as both sides know it.
    const QStringList fields{"Code",
                             "Nom",
                             "Prenom",
                             "Date_nais",
                             "Niveau",
                             "Sexe",
                             "Code_niveau",
                             "Annee",
                             "Annee_nais",
                             "Code_sexe",
                             "Handicap",
                             "Etat_social",
                             "Code_etat_social",
                             "Code_handicap",
                             "Pere",
                             "Mere"};
    QStringList marks;
    for (int i = 0; i < fields.size(); ++i) marks << "?";
    // Prepared once and run again for each pupil; exec() sets the binding position back to the
    // first marker.
    QSqlQuery q(s.db());
    q.prepare(QStringLiteral("INSERT INTO eleve (%1) VALUES (%2)")
                  .arg(fields.join(", ").toLower(), marks.join(", ")));
    for (int i = 0; i < pupils; ++i) {
        const QVariantMap p = sample::samplePupil(i, kFirstYear, rng);
        for (const QString& f : fields) {
            const QVariant v = p.value(f);
            // Dates are bound as ISO text such as 2012-11-20, and other values as they are. A key
            // the map lacks gives an invalid QVariant, which is bound as NULL.
            q.addBindValue(v.typeId() == QMetaType::QDate ? QVariant(v.toDate().toString(Qt::ISODate)) : v);
        }
        q.exec();
    }
    t.commit();
}

// Reads the timer without restarting it, so each measurement needs its own t.start() beforehand.
double seconds(QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e9; }

}  // namespace

int main(int argc, char** argv) {
    // Has to come before QApplication is built, because the platform plugin is chosen there. A
    // value already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int schools = argc > 1 ? std::atoi(argv[1]) : 700;
    const int pupils = argc > 2 ? std::atoi(argv[2]) : 300;
    QTemporaryDir dir;
    // A fixed seed makes runs repeatable. All schools draw from this one generator in turn, so an
    // extra draw for one school changes every school after it.
    std::mt19937 rng(700300);
    const QList<int> years = school::birthYearColumns(kFirstYear, 11);

    QStringList exports;
    double exportTime = 0, schoolWay = 0;
    QElapsedTimer t;
    for (int i = 0; i < schools; ++i) {
        auto s =
            store::Store::open(dir.filePath(QStringLiteral("s%1/morendil.sqlite").arg(i)), school::schema());
        // Filled before the timer starts, so generating the data is not part of the export time.
        writeFast(*s, i, pupils, rng);
        const QString path = dir.filePath(QStringLiteral("export-%1.sqlite").arg(i));
        t.start();
        school::statistics::writeStatisticsExport(
            *s, path, {"2013/2012", QDateTime(QDate(2012, 11, 20), QTime(9, 0)), "1.4"});
        exportTime += seconds(t);
        // The school program's way: one count query per figure.
        t.start();
        namespace st = school::statistics;
        // The five results are kept in named values and cast to void after the timer is read,
        // which avoids unused-variable warnings without adding to the figure.
        const auto ls = st::levelSexDistribution(*s);
        const auto la = st::levelAgeDistribution(*s, years, false);
        const auto ra = st::levelAgeDistribution(*s, years, true);
        const auto py = st::agePyramid(*s, years);
        const auto sc = st::socialCounts(*s);
        schoolWay += seconds(t);
        (void)ls, (void)la, (void)ra, (void)py, (void)sc;
        exports << path;
    }

    auto consolidation = store::Store::open(dir.filePath("c/circo.sqlite"), circo::schema());
    // A fixed moment, five days after the date stamped on the exports, so the import does not
    // depend on the machine's clock.
    const QDateTime now(QDate(2012, 11, 25), QTime(10, 0));
    t.start();
    int taken = 0;
    for (const QString& path : exports) {
        // The callback takes whatever arguments it is given and answers true, so no import waits
        // for a person.
        const auto o = circo::importFile(*consolidation, path, now, [](auto&&...) { return true; });
        // Adds 1 for a file that was neither refused nor already imported. If the printed number
        // is below the number of schools, the import time covers less work than it seems to.
        taken += o.refusal == circo::Refusal::None && !o.alreadyImported;
    }
    const double importTime = seconds(t);
    const qint64 size = QFileInfo(consolidation->filePath()).size();

    // SQLite's own share of the grouped query: the groups counted, none read out.
    t.start();
    // The outer count makes SQLite form every group yet return a single row, so the difference
    // from the next timing is roughly the cost of reading the groups out. One arg() call replaces
    // both occurrences of %1.
    consolidation->select(
        QStringLiteral("SELECT count(*) FROM (SELECT ecole, %1, count(*) FROM eleves GROUP BY ecole, %1)")
            .arg(QLatin1String(school::statistics::kGroupColumns)));
    const double sqlTime = seconds(t);
    t.start();
    // The constructor does the grouped query, which is why building the object is what gets timed.
    // The result is then shared by all the documents below.
    const circo::Consolidation all(*consolidation, {});
    const double queryTime = seconds(t);

    std::printf("schools %d x pupils %d, %d taken\n", schools, pupils, taken);
    // A mean per school in milliseconds: 7 s over 700 schools prints as 10 ms. The import line
    // below is a total.
    std::printf("export (school side, each)      %8.2f ms\n", exportTime * 1000 / schools);
    std::printf("import all exports               %8.2f s   store %.1f MB\n", importTime, double(size) / 1e6);
    std::printf("grouped query (%zu groups)    %8.3f s   (SQLite alone %.3f s)\n", all.groupCount(),
                queryTime, sqlTime);
    const circo::DocumentRequest request{
        circo::readIdentity(*consolidation), {}, "2013/2012", QDate(2012, 11, 25)};
    double documents = 0;
    for (circo::DocumentKind kind : circo::documentKinds()) {
        t.start();
        // Each document is built from the groups already read, so its time leaves out the grouped
        // query measured above.
        const auto built = circo::buildDocument(*consolidation, all, request, kind);
        const double d = seconds(t);
        documents += d;
        std::printf("  %-60s %8.3f s  %4d pages\n", qPrintable(circo::documentCaption(kind)), d,
                    built.document.pageCount());
    }
    std::printf("every document                   %8.3f s\n", documents);
    // The sum over all schools, to be set against the single grouped query and not against the
    // export's mean.
    std::printf("school way, every school's figures by count queries %8.2f s\n", schoolWay);
    return 0;
}

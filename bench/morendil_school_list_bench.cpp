// Times the school list of 1,500 pupils: read from the store, laid out and
// written as PDF, beside LibreOffice converting the same rows from a CSV file.
// Usage: morendil_school_list_bench [runs] (default 5). Goal: 0.5 s or less, and
// at most a tenth of LibreOffice's time. Without soffice on the PATH only our
// time is given.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#include "core/tables.h"
#include "pupils/pupil_paper.h"
#include "pupils/tous_elev.h"
#include "report/paint.h"
#include "store/store.h"

namespace {

constexpr int kPupils = 1500;

// Values come from the row number alone, with no random source, so every run lists the same
// pupils. Surnames repeat every 14 rows and first names every 10, so pupils 0 and 70 have the same
// full name and the Code is what tells them apart.
void fill(store::Store& s) {
    const QStringList surnames{"بلقاسم", "زروقي",  "عمار",    "ابراهيم", "دحو",   "بن علي", "قاسمي",
                               "بوزيد",  "عمراني", "بن يوسف", "مسعودي",  "حمادي", "سعيدي",  "بلعيد"};
    const QStringList names{"امينة", "علي", "سعاد", "خالد", "نور", "محمد", "يوسف", "مريم", "هدى", "وليد"};
    // Binding to a const reference is valid whether the function returns a reference or a
    // temporary, whose life it would extend.
    const QStringList& classes = school::classNameList();
    store::Transaction t(s);
    store::Cursor c(s, QStringLiteral("ELEVE.DB"));
    for (int i = 0; i < kPupils; ++i) {
        const QString niveau = classes[i % classes.size()];
        const bool boy = i % 2 == 0;
        c.insert();
        c.setValue(QStringLiteral("Code"), QString::number(1000 + i));
        c.setValue(QStringLiteral("Nom"), surnames[i % surnames.size()]);
        // 7 has no common factor with the ten names, so all of them get used. The father's name
        // below steps by 3: pupil 1 gets names[7] and a father called names[3].
        c.setValue(QStringLiteral("Prenom"), names[(i * 7) % names.size()]);
        // Days stop at 28, so the date is valid in every month, February included.
        c.setValue(QStringLiteral("Date_nais"), QDate(2003 + i % 7, 1 + i % 12, 1 + i % 28));
        c.setValue(QStringLiteral("Lieu_nais"), QStringLiteral("تيارت"));
        c.setValue(QStringLiteral("Pere"), names[(i * 3) % names.size()]);
        c.setValue(QStringLiteral("Niveau"), niveau);
        c.setValue(QStringLiteral("Code_niveau"), school::levelCodeOfClass(niveau));
        // Sexe and Code_sexe are both set from the same flag, so the word and its code cannot
        // disagree.
        c.setValue(QStringLiteral("Sexe"), boy ? school::pupil::kBoy : school::pupil::kGirl);
        c.setValue(QStringLiteral("Code_sexe"), boy ? QStringLiteral("1") : QStringLiteral("2"));
        c.post();
    }
    t.commit();
}

// The list's rows as LibreOffice reads them: one pupil a line, the columns of the printed list.
void writeCsv(const report::DataSource& rows, const QString& path) {
    QFile f(path);
    // If the file cannot be opened, the function returns without a word and no CSV is written.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    QTextStream out(&f);
    // The encoding and the comma must match what the --infilter option in main() tells LibreOffice
    // to expect.
    out.setEncoding(QStringConverter::Utf8);
    // Seven headings; each row ends with a comma so that the seventh column, the remarks, exists
    // but is empty. Values are written unquoted, so a comma inside one would shift the columns
    // after it. The names made by fill() contain none.
    out << QStringLiteral("الرقم,اللقب و الاسم,تاريخ الازدياد,اسم الاب,رقم القيد,القسم,ملاحظات\n");
    for (int r = 0; r < rows.rowCount(); ++r)
        out << r + 1 << ',' << rows.value(r, "Nom").toString() << ' ' << rows.value(r, "Prenom").toString()
            << ',' << rows.value(r, "Date_nais").toDate().toString(QStringLiteral("dd/MM/yyyy")) << ','
            << rows.value(r, "Pere").toString() << ',' << rows.value(r, "Code").toString() << ','
            << rows.value(r, "Niveau").toString() << ",\n";
}

// Takes a copy, so the caller's list keeps its order. The list must not be empty; for an even
// count the higher of the two middle values is returned.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // At least one run, since the minimum and the median below need a value to work on.
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    QTemporaryDir dir;
    auto s = store::Store::open(dir.filePath(QStringLiteral("data/morendil.sqlite")), school::schema());
    fill(*s);
    school::SchoolPaper school;
    school.wilaya = QStringLiteral("تيارت");
    school.nom = QStringLiteral("النجاح");
    school.cem = QStringLiteral("ابن رشد");
    school.commune = QStringLiteral("فرندة");
    const QString dated = school::datedLine(QDate(2012, 3, 1), QStringLiteral("فرندة"));

    // A first, untimed run loads the fonts and warms the caches, as the running program has.
    {
        // Goes through the same three steps as the timed loop: reading, layout and PDF.
        const auto rows = school::schoolListRows(*s);
        report::writePdf(school::schoolList(school, school::schoolListCounts(*s), dated, rows),
                         dir.filePath(QStringLiteral("warm.pdf")));
    }
    std::vector<double> ours, cpu;
    int pages = 0;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        const std::clock_t c0 = std::clock();
        const auto rows = school::schoolListRows(*s);
        const auto counts = school::schoolListCounts(*s);
        // The timer is never restarted within a round, so these readings add up and the stages are
        // found by subtraction: readings of 0.05, 0.20 and 0.45 s print as 0.05, 0.15 and 0.25 s.
        const double read = t.nsecsElapsed() / 1e9;
        const report::Document doc = school::schoolList(school, counts, dated, rows);
        const double laid = t.nsecsElapsed() / 1e9;
        // Every round writes to the same path, so only the last PDF remains.
        report::writePdf(doc, dir.filePath(QStringLiteral("list.pdf")));
        ours.push_back(t.nsecsElapsed() / 1e9);
        cpu.push_back(double(std::clock() - c0) / CLOCKS_PER_SEC);
        std::printf("  read %.3f s, layout %.3f s, pdf %.3f s\n", read, laid - read, ours.back() - laid);
        pages = doc.pageCount();
    }
    std::printf("school list, %d pupils, %d pages: min %.3f s, median %.3f s (goal <= 0.5 s)\n", kPupils,
                pages, *std::min_element(ours.begin(), ours.end()), median(ours));

    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) {
        std::printf("soffice not found: no comparison\n");
        return 0;
    }
    // Read again because the earlier rows belong to the loop's scope. Neither this nor writing the
    // CSV counts towards LibreOffice's time.
    const auto rows = school::schoolListRows(*s);
    const QString csv = dir.filePath(QStringLiteral("list.csv"));
    writeCsv(rows, csv);
    std::vector<double> theirs;
    // Three rounds at most, because each one starts a complete LibreOffice process.
    for (int i = 0; i < std::min(runs, 3); ++i) {
        QProcess p;
        QElapsedTimer t;
        // Started before the launch, so LibreOffice's figure includes its start-up, while ours is
        // taken in a program that is already running and warmed up.
        t.start();
        // The private profile folder keeps the run away from the user's own settings and from an
        // instance that may be open. The first round has to create that profile, so it can be
        // slower than the rest.
        p.start(soffice,
                {QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("lo")),
                 QStringLiteral("--headless"), QStringLiteral("--infilter=CSV:44,34,76"),
                 QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"),
                 dir.path(), csv});
        // Allows five minutes per conversion, since QProcess would otherwise stop waiting after 30
        // seconds.
        p.waitForFinished(300000);
        theirs.push_back(t.nsecsElapsed() / 1e9);
    }
    const double lo = median(theirs);
    std::printf("LibreOffice, same rows from CSV: min %.3f s, median %.3f s\n",
                *std::min_element(theirs.begin(), theirs.end()), lo);
    // Our median divided by LibreOffice's: 0.3 s against 6 s prints 0.050, within the goal. The
    // goals are only printed; the exit code is 0 whether or not they are met.
    std::printf("ratio (median): %.3f (goal <= 0.1)\n", median(ours) / lo);
    return 0;
}

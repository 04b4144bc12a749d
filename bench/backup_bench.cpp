// Times a backup of a year of a canteen (400 deliveries of 2,000 lines, 180
// journal days) and of a school of 1,500 pupils, and gives the copies' sizes.
// Usage: backup_bench [runs] (default 5). The long crash campaign is the unit
// test canteen_crash_test run with CRASH_KILLS set (e.g. CRASH_KILLS=1000).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "store/backup.h"
#include "store/store.h"

namespace canteen {
// Declared by hand, without a header. Both functions have the same name and are told apart by
// their namespace alone, so a definition that is renamed or moved shows up as an unresolved symbol
// at link time.
store::Schema schema();
}
namespace school {
store::Schema schema();
}

namespace {

// Takes the Decimal's raw integer, so callers pass figures that are already scaled: the 1234500
// and 10000 used below are raw units.
QVariant money(qint64 units) { return QVariant::fromValue(core::Decimal::fromRaw(units)); }

// Everything goes in under one transaction, committed at the end. The rows refer to each other by
// text: items by their name, delivery lines by the header's code.
void fillCanteen(store::Store& s) {
    store::Transaction t(s);
    store::Cursor base(s, "base.DB");
    base.insert();
    base.setValue("wilaya", "بجاية");
    base.setValue("ecole", "مدرسة النصر");
    base.setValue("annee", "2026");
    base.setValue("trim", "الأول");
    base.post();
    store::Cursor items(s, "matiere.db");
    for (int i = 0; i < 60; ++i) {
        items.insert();
        items.setValue("Code", QStringLiteral("مادة %1").arg(i));
        items.setValue("Matiere", QStringLiteral("مادة %1").arg(i));
        items.setValue("Unite", "كغ");
        items.setValue("Prix_u", money(1234500));
        items.post();
    }
    // The three cursors stay open side by side because each delivery writes one header, then five
    // lines with a stock movement each. The movements cursor is used again for the journal days.
    store::Cursor headers(s, "livraison.db"), lines(s, "bon_livraison.db"), moves(s, "fiche_stock.db");
    const QDate start(2026, 1, 1);
    for (int d = 0; d < 400; ++d) {
        // 400 deliveries over 300 days: number 300 falls on 1 January again, so some days have two
        // deliveries.
        const QDate day = start.addDays(d % 300);
        // The supplier repeats every twelve deliveries, but the trailing delivery number keeps the
        // code unique: 1 and 13 share supplier 1 and differ in the last part.
        const QString code = QStringLiteral("ممون %1الأول2026%2").arg(d % 12).arg(d);
        headers.insert();
        headers.setValue("code", code);
        headers.setValue("annee", "2026");
        headers.setValue("trim", "الأول");
        headers.setValue("fournisseur", QStringLiteral("ممون %1").arg(d % 12));
        headers.setValue("date_livr", day);
        headers.setValue("n_bon", QString::number(d));
        // Equals the sum of the five lines' totals written below, so header and lines agree.
        headers.setValue("montant", money(5 * 1234500));
        headers.post();
        for (int l = 0; l < 5; ++l) {
            // Each delivery takes the next five items and wraps after twelve: delivery 12 starts
            // at item 0 again. The modulus must not exceed the number of items created above.
            const QString item = QStringLiteral("مادة %1").arg((d * 5 + l) % 60);
            lines.insert();
            lines.setValue("code", QStringLiteral("%1-%2").arg(d).arg(l));
            lines.setValue("code_livr", code);
            lines.setValue("date_livr", day);
            lines.setValue("n_bon", QString::number(d));
            lines.setValue("fournisseur", QStringLiteral("ممون %1").arg(d % 12));
            lines.setValue("matiere", item);
            lines.setValue("qt", money(10000));
            lines.setValue("prix_u", money(1234500));
            lines.setValue("tt", money(1234500));
            lines.post();
            moves.insert();
            // The "in-" and "out-" prefixes keep the codes apart in the shared table, since
            // deliveries and journal days both count from 0.
            moves.setValue("code", QStringLiteral("in-%1-%2").arg(d).arg(l));
            moves.setValue("code_mouv", 1);
            moves.setValue("date_operation", day);
            moves.setValue("matiere", item);
            moves.setValue("entree", money(10000));
            moves.post();
        }
    }
    store::Cursor days(s, "consomation.db"), journal(s, "journal.db");
    for (int d = 0; d < 180; ++d) {
        const QDate day = start.addDays(d);
        days.insert();
        // The date itself is the code, which works because the loop writes one row a day.
        days.setValue("code", day);
        days.setValue("date_operation", day);
        days.setValue("menu", "كسكس باللحم، خبز، برتقال");
        days.post();
        for (int l = 0; l < 8; ++l) {
            // Steps of 7 give offsets 0 to 49, so a day's eight items are all different; day 20
            // with l = 7 gives 69 % 60 = 9.
            const QString item = QStringLiteral("مادة %1").arg((d + l * 7) % 60);
            journal.insert();
            journal.setValue("code", QStringLiteral("%1-%2").arg(d).arg(l));
            journal.setValue("date_operation", day);
            journal.setValue("matiere", item);
            journal.setValue("qt", money(5000));
            journal.post();
            moves.insert();
            moves.setValue("code", QStringLiteral("out-%1-%2").arg(d).arg(l));
            moves.setValue("code_mouv", 2);
            moves.setValue("date_operation", day);
            moves.setValue("matiere", item);
            moves.setValue("sortie", money(5000));
            moves.post();
        }
    }
    t.commit();
}

void fillSchool(store::Store& s) {
    store::Transaction t(s);
    store::Cursor pupils(s, "ELEVE.DB");
    for (int i = 0; i < 1500; ++i) {
        pupils.insert();
        pupils.setValue("Code", QString::number(20260000 + i));
        pupils.setValue("Nom", QStringLiteral("بن علي %1").arg(i));
        pupils.setValue("Prenom", QStringLiteral("محمد الأمين"));
        // With 1,500 pupils the modulus never wraps, so each pupil has a birth date of their own.
        pupils.setValue("Date_nais", QDate(2015, 1, 1).addDays(i % 2000));
        pupils.setValue("Lieu_nais", QStringLiteral("بجاية"));
        pupils.setValue("Pere", QStringLiteral("عبد القادر"));
        pupils.setValue("Mere", QStringLiteral("فاطمة الزهراء بن يوسف"));
        pupils.setValue("Adresse", QStringLiteral("حي 500 مسكن عمارة ب رقم 12"));
        pupils.setValue("Niveau", QStringLiteral("السنة الخامسة"));
        pupils.setValue("Code_niveau", QString::number(1 + i % 6));
        pupils.post();
    }
    t.commit();
}

// Needs at least one run, since the summary reads the first and last elements; main() sees to
// that.
void measure(const char* what, store::Store& s, const QString& folder, int runs) {
    std::vector<double> ms;
    qint64 size = 0;
    for (int r = 0; r < runs; ++r) {
        // The first arg() call fills %1 and %2, the second %3, as in canteen-0.sqlite. Each run
        // writes to a new name, so none replaces an earlier copy.
        const QString target = QStringLiteral("%1/%2-%3.sqlite").arg(folder, what).arg(r);
        QElapsedTimer timer;
        timer.start();
        const store::BackupOutcome o = store::backupTo(s, target);
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
        // A failed run is reported, but its time stays among the measurements and the remaining
        // runs go on.
        if (!o.ok()) std::fprintf(stderr, "%s: backup failed: %s\n", what, qPrintable(o.detail));
        size = QFileInfo(target).size();
    }
    // Once sorted, the ends are the minimum and maximum. The middle index is exact for an odd
    // number of runs; with four runs it picks the third, the higher of the two middle ones.
    std::sort(ms.begin(), ms.end());
    std::printf("%-8s backup: min %.1f ms, median %.1f ms, max %.1f ms; copy %.1f KB\n", what, ms.front(),
                ms[ms.size() / 2], ms.back(), double(size) / 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // atoi() gives 0 for text that is not a number, which becomes one run.
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    // Declared before the stores, so it is destroyed after them and the folder is removed last.
    QTemporaryDir dir;
    auto canteenStore = store::Store::open(dir.filePath("data/talvarin.sqlite"), canteen::schema());
    fillCanteen(*canteenStore);
    auto schoolStore = store::Store::open(dir.filePath("school/morendil.sqlite"), school::schema());
    fillSchool(*schoolStore);
    measure("canteen", *canteenStore, dir.path(), runs);
    measure("school", *schoolStore, dir.path(), runs);
    return 0;
}

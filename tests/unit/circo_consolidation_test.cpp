// The consolidation of many schools' statistics: every figure it gives for a
// school is the figure the school's own statistics give on its store, and the
// all-schools figure is the sum of the schools'; what it receives is never
// changed; a file sent twice changes nothing; who a school is, and which files
// are refused and why.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <random>
#include <vector>

#include "circo_schools.h"
#include "consolidation/consolidation.h"
#include "consolidation/receive.h"
#include "consolidation/tables.h"
#include "core/school_year.h"
#include "core/tables.h"
#include "statistics/pupil_statistics.h"
#include "statistics/statistics_export.h"
#include "store/backup.h"
#include "store/store.h"

namespace {

using namespace school::statistics;
using circo::Consolidation;
using circo::Refusal;
using circo::Scope;

constexpr int kFirstYear = 2012;
// The same eleven birth-year columns serve the school's side and the consolidated side, otherwise
// their age figures could not be compared one by one.
const QList<int> kYears = school::birthYearColumns(kFirstYear, 11);
// The date an export bears unless a test gives another. Tests shift it by days to make a file
// newer or older than the one already taken.
const QDateTime kMade(QDate(2012, 11, 20), QTime(10, 0));

// Every figure of the statistics documents, in one row of numbers.
std::vector<int> figures(const PupilCounter& pupils, const ClassCounter& classes) {
    // The figures are appended in a fixed order and only the two counters differ between callers.
    // Position k therefore means the same figure for a school and for the consolidation, which
    // lets the tests compare whole vectors and add them up element by element.
    std::vector<int> out;
    for (const LevelSexCounts& c : levelSexDistribution(pupils, classes))
        out.insert(out.end(),
                   {c.boys, c.girls, c.total, c.repeatingBoys, c.repeatingGirls, c.repeaters, c.classes});
    // The age table is taken twice, first with the repeaters flag off, then on, and each cell
    // gives its total followed by its girls.
    for (bool repeaters : {false, true})
        for (const AgeColumn& col : levelAgeDistribution(pupils, kYears, repeaters))
            for (const AgeCell& cell : col) out.insert(out.end(), {cell.total, cell.girls});
    for (const YearCounts& y : agePyramid(pupils, kYears)) out.insert(out.end(), {y.boys, y.girls});
    const SocialCounts s = socialCounts(pupils);
    out.insert(out.end(), s.byCategory.begin(), s.byCategory.end());
    out.push_back(s.total);
    out.push_back(pupils(handicapListFilter()));
    // An empty filter sets no condition, so this is the count of all pupils.
    out.push_back(pupils({}));
    return out;
}

// The school's own way: one count query per figure on its store.
std::vector<int> schoolFigures(store::Store& s) {
    std::vector<int> out = figures([&s](const PupilFilter& f) { return countPupils(s, f); },
                                   [&s](const QString& level) { return countClasses(s, level); });
    // The lists are counted by the school's own list queries too.
    out.push_back(int(socialList(s).size()));
    // The social list comes before the handicap list, and consolidatedFigures must append its last
    // two figures in the same order.
    out.push_back(int(handicapList(s).size()));
    return out;
}

// With a school's code these are that school's figures. With an empty code they cover every school
// in the scope of c, which is how the tests read the totals.
std::vector<int> consolidatedFigures(const Consolidation& c, const QString& code) {
    std::vector<int> out = figures(c.pupils(code), c.classes(code));
    // The school gives the length of its lists here and the consolidation gives a count by filter.
    // Equal vectors thus also show that the filters pick as many pupils as the lists hold.
    out.push_back(c.pupils(code)(grantListFilter()));
    out.push_back(c.pupils(code)(handicapListFilter()));
    return out;
}

// A file that can't be opened gives an empty array. For the missing file among the refused cases,
// before and after are both empty and the comparison still holds.
QByteArray fingerprint(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// The default answer when importFile asks whether to take an older file: no, so what is already
// stored stays.
auto never = [](const circo::ReceivedSchool&, const QString&) { return false; };

// GoogleTest builds a new fixture for each test, so each one starts with an empty folder, an empty
// consolidation and the generator at its seed.
class Consolidating : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        consolidation = store::Store::open(dir.filePath("circo.sqlite"), circo::schema());
    }
    // A school's store in its own folder, generated.
    std::unique_ptr<store::Store> school(int index, int pupils) {
        // The path depends on the index alone, so a test needs a different index for each school;
        // a repeated one would lead to the same file.
        auto s = store::Store::open(dir.filePath(QStringLiteral("school%1/morendil.sqlite").arg(index)),
                                    school::schema());
        // All schools draw from the one generator, so what a school contains depends on how many
        // were written before it. Adding or reordering schools in a test changes the later ones.
        sample::writeSchool(*s, index, pupils, kFirstYear, rng);
        return s;
    }
    QString exportOf(store::Store& s, int index, const QDateTime& made = kMade) {
        // The name carries the index and the date in seconds, so exports of one school with
        // different dates are separate files and an earlier one can be sent again unchanged.
        const QString path =
            dir.filePath(QStringLiteral("export%1-%2.sqlite").arg(index).arg(made.toSecsSinceEpoch()));
        writeStatisticsExport(s, path, {QStringLiteral("2013/2012"), made, QStringLiteral("1.4")});
        return path;
    }
    circo::ImportOutcome take(
        const QString& path,
        const std::function<bool(const circo::ReceivedSchool&, const QString&)>& ask = never) {
        // The time of receipt is a constant too, so no result depends on the real clock.
        return circo::importFile(*consolidation, path, kMade.addDays(1), ask);
    }
    // count(*) gives one row even when no pupil matches, so front() has a row to read and an
    // unknown code gives 0.
    int storedPupils(const QString& code) {
        return consolidation->select("SELECT count(*) FROM eleves WHERE ecole = ?", {code})
            .rows.front()
            .value(0)
            .toInt();
    }

    // Members are destroyed in reverse order: the consolidation closes its file before the folder
    // that holds it is removed.
    QTemporaryDir dir;
    // A fixed seed makes each run generate the same schools, so a failure can be repeated.
    std::mt19937 rng{20121120};
    std::unique_ptr<store::Store> consolidation;
};

TEST_F(Consolidating, everyFigureOfEverySchoolIsTheSchoolsOwnAndTheTotalIsTheirSum) {
    constexpr int kSchools = 36;
    std::vector<std::vector<int>> own;
    std::vector<QString> codes;
    for (int i = 0; i < kSchools; ++i) {
        // Sizes from an empty school to a large one; a few sent as their full backup.
        const int pupils = i == 0 ? 0 : i == 1 ? 1 : int(rng() % 400);
        auto s = school(i, pupils);
        // The expected figures are read from the school's own store before anything is sent, so
        // they owe nothing to the consolidation.
        own.push_back(schoolFigures(*s));
        QString path;
        // Schools 5, 11, 17, 23, 29 and 35 send a full backup, the other thirty a statistics
        // export. Both kinds must give the same figures through the same import.
        if (i % 6 == 5) {
            path = dir.filePath(QStringLiteral("backup%1.sqlite").arg(i));
            ASSERT_TRUE(store::backupTo(*s, path).ok());
        } else {
            path = exportOf(*s, i);
        }
        const QByteArray before = fingerprint(path);
        const auto outcome = take(path);
        ASSERT_EQ(outcome.refusal, Refusal::None) << i;
        ASSERT_EQ(outcome.schools.size(), 1);
        EXPECT_EQ(outcome.schools.front().pupils, pupils);
        // The file received is left byte for byte as it came.
        EXPECT_EQ(fingerprint(path), before) << i;
        codes.push_back(outcome.schools.front().code);
        EXPECT_EQ(codes.back(), sample::typedCode(i, true));
    }
    const Consolidation all(*consolidation, {});
    ASSERT_EQ(all.schools().size(), kSchools);
    std::vector<int> sum(own.front().size(), 0);
    for (int i = 0; i < kSchools; ++i) {
        // Comparing school by school comes first, because errors in two schools could cancel out
        // in the sum.
        EXPECT_EQ(consolidatedFigures(all, codes[size_t(i)]), own[size_t(i)]) << "school " << i;
        for (size_t k = 0; k < sum.size(); ++k) sum[k] += own[size_t(i)][k];
    }
    EXPECT_EQ(consolidatedFigures(all, {}), sum);

    // A scope is the sum of its schools only.
    const Consolidation district(*consolidation, {Scope::Kind::District, sample::placeOf(2).district});
    std::vector<int> part(sum.size(), 0);
    for (int i = 0; i < kSchools; ++i)
        if (sample::placeOf(i).district == sample::placeOf(2).district)
            for (size_t k = 0; k < part.size(); ++k) part[k] += own[size_t(i)][k];
    // Nine of the 36 schools share school 2's district, so this scope is a true part: more than
    // one school and fewer than all.
    EXPECT_EQ(district.schools().size(), 9);
    EXPECT_EQ(consolidatedFigures(district, {}), part);
}

TEST_F(Consolidating, theExportHoldsNothingButTheStatisticsAndNamesOnlyForTheLists) {
    auto s = school(3, 200);
    const QString path = exportOf(*s, 3);
    // Read as plain SQLite: the tables and columns the file carries.
    {
        // A named connection leaves the default one alone. The name must be free, so it is removed
        // again at the end of the test.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "peek");
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        // Names are lowered and sorted so that the list can be compared whole: one table too many
        // fails the test just as one missing does.
        ASSERT_TRUE(q.exec("SELECT lower(name) FROM sqlite_master WHERE type = 'table' ORDER BY 1"));
        QStringList tables;
        while (q.next()) tables << q.value(0).toString();
        EXPECT_EQ(tables, QStringList({"ecole", "eleve", "export", "groupe"}));
        ASSERT_TRUE(q.exec("SELECT name FROM pragma_table_info('eleve')"));
        QStringList columns;
        while (q.next()) columns << q.value(0).toString();
        for (const char* secret : {"code", "pere", "mere", "adresse", "fonc_pere", "lieu_nais"})
            EXPECT_FALSE(columns.contains(secret)) << secret;
        // A name may appear only for a pupil with a social state from 1 to 4 or with a handicap.
        // This counts the names outside that rule and expects none.
        ASSERT_TRUE(
            q.exec("SELECT count(*) FROM eleve WHERE nom IS NOT NULL AND NOT "
                   "(code_etat_social BETWEEN 1 AND 4 OR code_handicap = 1)"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 0);
        ASSERT_TRUE(q.exec("SELECT count(*) FROM eleve WHERE nom IS NOT NULL"));
        ASSERT_TRUE(q.next());
        // A pupil on both lists is one row in the export, so the overlap is taken off once. With
        // 30 on the social list, 12 on the handicap list and 5 on both, 30 + 12 - 5 = 37 rows
        // carry a name.
        EXPECT_EQ(q.value(0).toInt(),
                  int(socialList(*s).size() + handicapList(*s).size()) - countPupils(*s, [] {
                      // The overlap is the grant list's filter narrowed to handicapped pupils. The
                      // lambda is called on the spot, only to build that filter.
                      PupilFilter f = grantListFilter();
                      f.handicapped = true;
                      return f;
                  }()));
        ASSERT_TRUE(q.exec("SELECT annee_scolaire, date_export, version FROM export"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), "2013/2012");
        EXPECT_EQ(q.value(1).toString(), "2012-11-20T10:00:00");
        EXPECT_EQ(q.value(2).toString(), "1.4");
    }
    // Qt wants no database or query object left on a connection when it is removed. The block
    // above ends their lives first, and so its braces must stay.
    QSqlDatabase::removeDatabase("peek");
}

TEST_F(Consolidating, aFileSentAgainChangesNothingAndANewerOneReplacesThatSchoolOnly) {
    auto a = school(1, 120);
    auto b = school(2, 80);
    const QString first = exportOf(*a, 1);
    ASSERT_EQ(take(first).refusal, Refusal::None);
    ASSERT_EQ(take(exportOf(*b, 2)).refusal, Refusal::None);
    const QString codeA = sample::typedCode(1, true), codeB = sample::typedCode(2, true);
    const std::vector<int> once = consolidatedFigures(Consolidation(*consolidation, {}), {});

    const auto again = take(first);
    // The second sending is recognised as a whole: it is not a refusal, and no school is listed
    // because none was touched.
    EXPECT_TRUE(again.alreadyImported);
    EXPECT_TRUE(again.schools.isEmpty());
    EXPECT_EQ(consolidatedFigures(Consolidation(*consolidation, {}), {}), once);

    // The school adds pupils and sends a newer file: its rows are replaced, the other school's kept.
    store::Cursor c(*a, "ELEVE.DB");
    {
        store::Transaction t(*a);
        c.insert();
        c.setValue("Code", "new");
        c.setValue("Code_niveau", "2");
        c.setValue("Sexe", school::pupil::kGirl);
        c.post();
        t.commit();
    }
    // This export is dated three days after the first and gets its own file name, so the first
    // export is not overwritten.
    const auto newer = take(exportOf(*a, 1, kMade.addDays(3)));
    ASSERT_EQ(newer.schools.size(), 1);
    EXPECT_EQ(newer.schools.front().kind, circo::SchoolOutcome::Kind::Replaced);
    // 121 is the 120 first pupils plus the new girl. Had the new rows been added to the old ones
    // instead of replacing them, the count would be 120 + 121 = 241.
    EXPECT_EQ(storedPupils(codeA), 121);
    EXPECT_EQ(storedPupils(codeB), 80);
    EXPECT_EQ(consolidatedFigures(Consolidation(*consolidation, {}), codeA), schoolFigures(*a));

    // An older file is taken only when the user says so.
    int asked = 0;
    // The store still has its 121 pupils, and only the date goes back, to eight days before the
    // export now held. The question is therefore raised by the date, not by the figures.
    const QString older = exportOf(*a, 1, kMade.addDays(-5));
    // The comma expression counts the call and then answers no, so the test sees both that the
    // user was asked and what the answer led to.
    const auto kept =
        take(older, [&](const circo::ReceivedSchool&, const QString&) { return ++asked, false; });
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(kept.schools.front().kind, circo::SchoolOutcome::Kind::KeptOlder);
    EXPECT_EQ(storedPupils(codeA), 121);
    // A file turned down is not remembered as imported: sent again, it raises the question a
    // second time, and this time the answer is yes.
    take(older, [&](const circo::ReceivedSchool&, const QString&) { return ++asked, true; });
    EXPECT_EQ(asked, 2);
}

TEST_F(Consolidating, filesThatAreNotOneSchoolsStatisticsAreRefusedWithTheirReason) {
    // A school with no code; a canteen's books; a damaged file; a text file;
    // a school store without a school record.
    auto noCode = store::Store::open(dir.filePath("nocode/morendil.sqlite"), school::schema());
    {
        store::Transaction t(*noCode);
        // The code is two blanks, not an empty text, and must still count as no code at all.
        sample::writeSchoolRecord(*noCode, 4, QStringLiteral("  "));
        t.commit();
    }
    const QString noCodeFile = exportOf(*noCode, 4);
    auto empty = store::Store::open(dir.filePath("empty/morendil.sqlite"), school::schema());
    const QString emptyFile = dir.filePath("empty.sqlite");
    ASSERT_TRUE(store::backupTo(*empty, emptyFile).ok());

    // Two bare tables without rows are enough here: the file is recognised by the tables it has,
    // not by their contents.
    const QString canteen = dir.filePath("talvarin.sqlite");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "canteen");
        db.setDatabaseName(canteen);
        ASSERT_TRUE(db.open());
        QSqlQuery(db).exec("CREATE TABLE base (ecole TEXT)");
        QSqlQuery(db).exec("CREATE TABLE matiere (code TEXT)");
        db.close();
    }
    QSqlDatabase::removeDatabase("canteen");

    auto good = school(5, 300);
    const QString damaged = exportOf(*good, 5);
    {
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // The first 4096 bytes stay as they were, SQLite's header among them, so the file still
        // passes for a database and fails only on its contents. The text file below has no such
        // header, hence its different refusal. ReadWrite matters too, as WriteOnly would empty the
        // file on opening.
        f.seek(4096);
        f.write(QByteArray(20000, 'x'));
    }
    const QString text = dir.filePath("note.txt");
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a school");
    }
    const struct {
        QString path;
        Refusal refusal;
    } cases[] = {
        {noCodeFile, Refusal::EmptyCode}, {emptyFile, Refusal::NoSchool},
        {canteen, Refusal::CanteenFile},  {damaged, Refusal::Damaged},
        {text, Refusal::NotDatabase},     {dir.filePath("missing.sqlite"), Refusal::Unreadable},
    };
    for (const auto& c : cases) {
        const QByteArray before = fingerprint(c.path);
        EXPECT_EQ(take(c.path).refusal, c.refusal) << qPrintable(c.path);
        EXPECT_EQ(fingerprint(c.path), before);
        EXPECT_FALSE(circo::refusalReason(c.refusal).isEmpty());
    }
    // Checked once after all six refusals: none may leave a school or a pupil behind, not even the
    // damaged file, which begins like a good one.
    EXPECT_EQ(consolidation->select("SELECT count(*) FROM ecoles").rows.front().value(0).toInt(), 0);
    EXPECT_EQ(consolidation->select("SELECT count(*) FROM eleves").rows.front().value(0).toInt(), 0);
}

TEST_F(Consolidating, anOlderFileWithoutAColumnIsTakenWithEmptyValuesAndARemark) {
    auto s = school(6, 150);
    const QString path = exportOf(*s, 6);
    {
        // An export of an older version, whose pupils had no handicap code yet.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "older");
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        ASSERT_TRUE(QSqlQuery(db).exec("ALTER TABLE eleve DROP COLUMN code_handicap"));
        db.close();
    }
    QSqlDatabase::removeDatabase("older");
    const auto outcome = take(path);
    ASSERT_EQ(outcome.refusal, Refusal::None);
    ASSERT_EQ(outcome.schools.size(), 1);
    EXPECT_EQ(outcome.schools.front().pupils, 150);
    // One missing column gives one remark for the school, not one for each of its 150 pupils.
    ASSERT_EQ(outcome.schools.front().remarks.size(), 1);
    EXPECT_TRUE(outcome.schools.front().remarks.front().contains("code_handicap"));
    const Consolidation c(*consolidation, {});
    // Pupils without the column count as not handicapped, yet they all remain in the total on the
    // next line.
    EXPECT_EQ(c.pupils()(handicapListFilter()), 0);
    EXPECT_EQ(c.pupils()({}), 150);
    // The remark is read back from the consolidation, so it is stored with the school and not just
    // reported at import.
    EXPECT_EQ(c.schools().front().remarks, outcome.schools.front().remarks.front());
}

TEST_F(Consolidating, oneCodeWithTwoNamesIsTakenWithARemark) {
    auto s = school(7, 40);
    ASSERT_EQ(take(exportOf(*s, 7)).refusal, Refusal::None);
    {
        store::Cursor e(*s, "ECOLE.DB");
        store::Transaction t(*s);
        // A cursor has to stand on the record and be in edit mode before setValue; post then
        // writes the change and commit keeps it.
        e.first();
        e.edit();
        e.setValue("Nom", QStringLiteral("مدرسة اخرى"));
        e.post();
        t.commit();
    }
    const auto renamed = take(exportOf(*s, 7, kMade.addDays(2)));
    ASSERT_EQ(renamed.schools.size(), 1);
    ASSERT_FALSE(renamed.schools.front().remarks.isEmpty());
    // The remark quotes the name held before, while the store now has the new one.
    EXPECT_EQ(renamed.schools.front().remarks.front(),
              QStringLiteral("اسم يختلف عن الملف السابق : ") + QStringLiteral("مدرسة رقم 7"));
    // The code alone says who a school is, so a new name must not create a second school.
    EXPECT_EQ(consolidation->select("SELECT count(*) FROM ecoles").rows.front().value(0).toInt(), 1);
}

TEST_F(Consolidating, aDirectorateTakesADistrictOfficesExportWithEverySchoolsFigures) {
    std::vector<QString> codes;
    for (int i = 10; i < 16; ++i) {
        // Sizes run from 50 + 200 = 250 pupils to 50 + 300 = 350, all different, so figures given
        // to the wrong school would show.
        auto s = school(i, 50 + 20 * i);
        ASSERT_EQ(take(exportOf(*s, i)).refusal, Refusal::None);
        codes.push_back(sample::typedCode(i, true));
    }
    const QString file = dir.filePath("consolidation.sqlite");
    ASSERT_TRUE(circo::writeConsolidationExport(*consolidation, file));
    auto directorate = store::Store::open(dir.filePath("directorate/circo.sqlite"), circo::schema());
    // The helper take() writes to the fixture's own consolidation, so the directorate's store
    // calls importFile directly.
    const auto outcome = circo::importFile(*directorate, file, kMade.addDays(2), never);
    ASSERT_EQ(outcome.refusal, Refusal::None);
    // One file brings six schools here, and the outcome has an entry for each of them.
    EXPECT_EQ(outcome.schools.size(), codes.size());
    const Consolidation below(*consolidation, {}), above(*directorate, {});
    for (const QString& code : codes)
        EXPECT_EQ(consolidatedFigures(above, code), consolidatedFigures(below, code));
    EXPECT_EQ(consolidatedFigures(above, {}), consolidatedFigures(below, {}));
    // Each school keeps the date of its own figures.
    EXPECT_EQ(above.oldestDataDate(), "2012/11/20");
    // The later time of receipt makes no difference: the same file is still known as already
    // imported.
    EXPECT_TRUE(circo::importFile(*directorate, file, kMade.addDays(3), never).alreadyImported);
}

TEST(SchoolCode, isReadWithoutBlanksAndWithAsciiDigits) {
    // Blanks go wherever they stand, before, between or after the digits, and Arabic-Indic digits
    // become ASCII ones. The next case does the same for the Persian forms.
    EXPECT_EQ(circo::normaliseCode(QStringLiteral(" ١٦٠ ٠١٢\t")), QStringLiteral("160012"));
    EXPECT_EQ(circo::normaliseCode(QStringLiteral("۱۶۰۰۱")), QStringLiteral("16001"));
    // A code made only of blanks, the no-break space included, ends up empty. QString treats null
    // and empty as equal, so either result passes.
    EXPECT_EQ(circo::normaliseCode(QStringLiteral(" \u00a0")), QString());
}

}  // namespace

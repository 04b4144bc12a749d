// The consolidation's documents over a scope and a school year: the summed
// tables, the table by school whose grand total is the summed table's, the
// lists by school and the control sheet of expected and received schools.
#include <gtest/gtest.h>

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <random>

#include "circo_schools.h"
#include "consolidation/documents.h"
#include "consolidation/receive.h"
#include "consolidation/tables.h"
#include "core/tables.h"
#include "report/document.h"
#include "statistics/pupil_statistics.h"
#include "statistics/statistics_export.h"

namespace {

using namespace circo;

// Eight generated schools are sent into one consolidation before each test, and the tests then
// only build documents from it and read them.
class Documents : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        books = store::Store::open(dir.filePath("circo.sqlite"), schema());
        std::mt19937 rng(7);
        for (int i = 0; i < 8; ++i) {
            auto s = store::Store::open(dir.filePath(QStringLiteral("s%1/morendil.sqlite").arg(i)),
                                        school::schema());
            // Pupils go from 40 in school 0 to 110 in school 7, so no two schools have the same
            // size.
            sample::writeSchool(*s, i, 40 + 10 * i, 2012, rng);
            // The exports are dated one day apart, from 10 November for school 0 to 17 November
            // for school 7. The oldest date therefore depends on which schools a scope takes in.
            const QString path = dir.filePath(QStringLiteral("e%1.sqlite").arg(i));
            // One school sends last year's figures.
            school::statistics::writeStatisticsExport(
                *s, path,
                {i == 3 ? "2012/2011" : "2013/2012", QDateTime(QDate(2012, 11, 10 + i), QTime(8, 0)), "1.4"});
            // The callback accepts whatever arguments it is given and says yes, so no school is
            // left out because of a question.
            ASSERT_EQ(importFile(*books, path, QDateTime(QDate(2012, 11, 25), QTime(9, 0)),
                                 [](auto&&...) { return true; })
                          .refusal,
                      Refusal::None);
        }
        // The roster: two of the schools received, and one that has not sent.
        QSqlQuery(books->db())
            .exec(QStringLiteral("INSERT INTO attendues (code, nom, commune, departement) VALUES "
                                 "('160000', 'مدرسة رقم 0', 'البلدية 1', 'المقاطعة 1'),"
                                 "('169999', 'مدرسة غائبة', 'البلدية 1', 'المقاطعة 1')"));
        books->touch();
    }
    // The scope goes in twice, to the Consolidation that supplies the figures and to the request
    // that supplies the caption. Both must be the same, or a document would name one scope and
    // count another.
    BuiltDocument build(const Scope& scope, DocumentKind kind) {
        const Consolidation c(*books, scope);
        return buildDocument(*books, c,
                             {Identity{kInspection, "البليدة", "العفرون", "العفرون", "العفرون 2", {}}, scope,
                              "2013/2012", QDate(2012, 11, 26)},
                             kind);
    }
    // Declared before the store so that it is destroyed after it, once the store's file is closed.
    QTemporaryDir dir;
    std::unique_ptr<store::Store> books;
};

TEST_F(Documents, everyDocumentPrintsForAScopeAndSaysWhatItCovers) {
    const Scope district{Scope::Kind::District, sample::placeOf(1).district};
    for (const Scope& scope : {Scope{}, district}) {
        const Consolidation c(*books, scope);
        // The expected number comes from the consolidation of the same scope, so the test holds
        // for all schools and for the district without fixed counts.
        const int schools = int(c.schools().size());
        for (DocumentKind kind : documentKinds()) {
            const BuiltDocument d = build(scope, kind);
            ASSERT_GE(d.document.pageCount(), 1) << int(kind);
            EXPECT_TRUE(d.document.hasText(QStringLiteral("عدد المدارس : ") + QString::number(schools)))
                << int(kind);
            EXPECT_TRUE(d.document.hasText(QStringLiteral("أقدم تاريخ للبيانات : ") + c.oldestDataDate()));
            EXPECT_TRUE(d.document.hasText(scope.caption())) << int(kind);
            EXPECT_FALSE(d.table.columns.isEmpty());
        }
    }
    EXPECT_EQ(Consolidation(*books, {}).oldestDataDate(), "2012/11/10");
    EXPECT_EQ(Consolidation(*books, district).schools().size(), 2);  // schools 1 and 5
}

TEST_F(Documents, theTableBySchoolAddsUpToTheSummedTable) {
    const BuiltDocument summed = build({}, DocumentKind::LevelSex);
    const BuiltDocument bySchool = build({}, DocumentKind::BySchool);
    // The summed table's pupils row: per group boys, girls, total.
    const QVariantList pupils = summed.table.rows.front().mid(1);
    // The grand total closes the table by school. Its rows start with a code and a name, the
    // summed table's with a single label, so figures start at column 2 here and at column 1 there.
    const QVariantList total = bySchool.table.rows.back();
    EXPECT_EQ(total.value(1).toString(), QStringLiteral("المجمــــوع العـــام"));
    EXPECT_EQ(total.mid(2, pupils.size()), pupils);
    // Adding up the school rows (those with a code) gives the same figures.
    std::vector<int> sum(size_t(pupils.size()), 0);
    int schoolRows = 0;
    for (const QVariantList& r : bySchool.table.rows) {
        // Subtotals and the grand total have no code. Adding them in would count each school again
        // for every total it belongs to.
        if (r.value(0).toString().isEmpty()) continue;
        ++schoolRows;
        for (int k = 0; k < pupils.size(); ++k) sum[size_t(k)] += r.value(2 + k).toInt();
    }
    EXPECT_EQ(schoolRows, 8);
    for (int k = 0; k < pupils.size(); ++k) EXPECT_EQ(sum[size_t(k)], pupils[k].toInt()) << k;
    // One subtotal per commune within each district, one per district.
    int districts = 0;
    // The comparison gives 1 or 0, so adding it counts the district subtotals. The eight schools
    // lie in four districts.
    for (const QVariantList& r : bySchool.table.rows)
        districts += r.value(1).toString().startsWith(QStringLiteral("مجموع المقاطعة"));
    EXPECT_EQ(districts, 4);
}

TEST_F(Documents, theAgeRowsAreTheBirthYearsOfTheSchoolYearChosen) {
    // The request holds nothing but the school year, so the birth years must come from it: 2012 -
    // 5 = 2007 first, down to 2012 - 15 = 1997, eleven in all.
    const DocumentRequest r{{}, {}, "2013/2012", {}};
    EXPECT_EQ(r.birthYears().front(), 2007);
    EXPECT_EQ(r.birthYears().back(), 1997);
    const BuiltDocument age = build({}, DocumentKind::LevelAge);
    // Eleven birth years and one closing row make twelve, so index 10 is the last birth year.
    ASSERT_EQ(age.table.rows.size(), 12);
    EXPECT_EQ(age.table.rows.front().front().toInt(), 2007);
    EXPECT_EQ(age.table.rows[10].front().toInt(), 1997);
}

TEST_F(Documents, theControlSheetNamesTheSchoolsNotReceivedAndTheirFlags) {
    const DataTable t = build({}, DocumentKind::ControlSheet).table;
    ASSERT_EQ(t.rows.size(), 9);  // eight received, one expected and missing
    int missing = 0, notOnRoster = 0, otherYear = 0;
    for (const QVariantList& r : t.rows) {
        // Column 4 holds the state of receipt and column 9 the remarks. Remarks are searched, not
        // compared whole, because a school can have several: school 3 is off the roster and also
        // sent another year.
        missing += r.value(4).toString() == QStringLiteral("لم تصل");
        notOnRoster += r.value(9).toString().contains(QStringLiteral("غير مدرجة في قائمة المدارس"));
        otherYear += r.value(9).toString().contains(QStringLiteral("سنة دراسية اخرى"));
    }
    EXPECT_EQ(missing, 1);
    // Of the eight schools received only 160000 is on the roster, which leaves seven. The other
    // roster entry, 169999, is the missing one.
    EXPECT_EQ(notOnRoster, 7);
    EXPECT_EQ(otherYear, 1);
    EXPECT_EQ(t.notes,
              QStringList({QStringLiteral("المدارس المعنية : 2"), QStringLiteral("المدارس المستلمة : 8"),
                           QStringLiteral("المدارس التي لم تصل : 1")}));
}

TEST_F(Documents, aTableIsWrittenAsCsvForSpreadsheets) {
    const DataTable t = build({}, DocumentKind::Pyramid).table;
    const QString path = dir.filePath("pyramid.csv");
    ASSERT_TRUE(writeCsv(t, path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    // The file opens with the UTF-8 byte order mark, by which spreadsheets recognise the encoding
    // of the Arabic titles; the quote after it opens the first title.
    EXPECT_TRUE(lines.front().startsWith("\xEF\xBB\xBF\""));
    EXPECT_EQ(lines.size(), 1 + 11 + 1);
    EXPECT_TRUE(lines[1].startsWith("2007,"));
}

}  // namespace

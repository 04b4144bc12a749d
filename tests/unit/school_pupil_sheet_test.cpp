// Pupil lists received as spreadsheets: CSV and XLSX read as rows, and the
// rows checked as the pupil entry form checks a new pupil.
#include <gtest/gtest.h>

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "core/cp1256.h"
#include "core/tables.h"
#include "exchange/table.h"
#include "exchange/xlsx.h"
#include "pupils/pupil_import.h"
#include "pupils/pupil_sheet.h"
#include "store/store.h"

namespace {

using school::SheetRows;

// The same three rows go out as two unlike files, and both must read back equal to one expected
// value, so encoding, separator and line ends leave no trace in the cells.
TEST(PupilSheet, CsvInUtf8OrTheArabicCodePageWithEitherSeparator) {
    // The cells are picked to break a naive reader: a comma, doubled quotes and a line break
    // inside one cell, an empty cell between two filled ones, leading zeros, and a 20-digit number
    // too large for a signed 64-bit integer. Numbers therefore have to stay text.
    const SheetRows expected{{"اللقب", "الاسم", "رقم التسجيل"},
                             {"بن علي", "محمد, \"الصغير\"\nالثاني", "00123"},
                             {"سعيدي", "", "12345678901234567890"}};
    QTemporaryDir dir;
    // The file object is destroyed when the lambda returns, which flushes and closes it, so the
    // reader opens a complete file by the path handed back.
    const auto written = [&dir](const char* name, const QByteArray& bytes) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    };
    // The byte order mark must not stick to the first heading, and the line end after the last row
    // must not add an empty fourth row.
    EXPECT_EQ(school::readPupilSheet(
                  written("utf8.csv",
                          "\xEF\xBB\xBF"
                          "اللقب,الاسم,رقم التسجيل\r\nبن علي,\"محمد, \"\"الصغير\"\"\nالثاني\",00123\r\n"
                          "سعيدي,,12345678901234567890\r\n")),
              expected);
    // This variant has semicolons, bare line feeds, no byte order mark and no final line end. The
    // comma in the quoted name is still there and must stay text, although a comma separates cells
    // in the other file.
    EXPECT_EQ(school::readPupilSheet(written(
                  "arabic.csv", core::encodeCp1256("اللقب;الاسم;رقم التسجيل\nبن علي;\"محمد, \"\"الصغير\"\"\n"
                                                   "الثاني\";00123\nسعيدي;;12345678901234567890"))),
              expected);
}

TEST(PupilSheet, XlsxFirstSheetAsShownWithDatesAndLongNumbers) {
    QTemporaryDir dir;
    const QString path = dir.filePath("pupils.xlsx");
    // The last row leaves its date empty, which checks how a missing trailing cell comes back.
    exchange::Table sheet{
        QStringLiteral("التلاميذ"),
        {QStringLiteral("اللقب"), QStringLiteral("رقم التسجيل"), QStringLiteral("تاريخ الازدياد")},
        {{exchange::Cell::text(QStringLiteral("بن علي")),
          exchange::Cell::text(QStringLiteral("12345678901234567890")),
          exchange::Cell::date(QDate(2014, 3, 15))},
         {exchange::Cell::text(QStringLiteral("سعيدي")), exchange::Cell::number(417), {}}}};
    ASSERT_TRUE(exchange::writeXlsx(sheet, path));
    const SheetRows rows = school::readPupilSheet(path);
    // Cells return as display text: the date as year/month/day, the number 417 without decimals.
    // The row with the empty last cell has two entries, not three, so code using these rows must
    // check a row's length before indexing by heading.
    EXPECT_EQ(rows, (SheetRows{{"اللقب", "رقم التسجيل", "تاريخ الازدياد"},
                               {"بن علي", "12345678901234567890", "2014/03/15"},
                               {"سعيدي", "417"}}));
    EXPECT_EQ(school::sheetDate(rows[1][2]), QDate(2014, 3, 15));
    // A bare number is taken as a spreadsheet day count from 30 December 1899: 41640 is 1 January
    // 2014, and 73 days later is 15 March.
    EXPECT_EQ(school::sheetDate("41713"), QDate(2014, 3, 15));  // a date cell saved without its format
    // A file that cannot be found is an error, not an empty list of rows.
    EXPECT_THROW(school::readPupilSheet(dir.filePath("none.xlsx")), school::SheetError);
}

// Starts each test with one class, one present pupil (100) found in both tables, and code 200
// found in the enrolment register alone. These are what the import's duplicate checks run into.
class PupilSheetImport : public ::testing::Test {
protected:
    void SetUp() override {
        s = store::Store::open(dir.filePath("m.sqlite"), school::schema());
        store::Transaction t(*s);
        store::Cursor groups(*s, "GROUPE.DB"), pupils(*s, "ELEVE.DB"), reg(*s, "kaid.db");
        groups.insert();
        groups.setValue("Code", 27);
        groups.setValue("Nom", kClass);
        groups.post();
        pupils.insert();
        pupils.setValue("Code", "100");
        pupils.post();
        reg.insert();
        reg.setValue("Code", "100");
        reg.post();
        reg.insert();
        reg.setValue("Code", "200");  // a pupil who has left
        reg.post();
        t.commit();
    }
    // Sheet column n feeds choice n, so the test rows list their cells in the order of the
    // import's fields.
    static school::ColumnChoice inOrder() { return {0, 1, 2, 3, 4, 5, 6, 7}; }
    const QString kClass = "السنة الخامسة إبتدائي ف1";
    // Declared before the store, so it is destroyed after it: the database is released before its
    // folder is removed.
    QTemporaryDir dir;
    std::unique_ptr<store::Store> s;
};

TEST_F(PupilSheetImport, WritesTheRowsThatPassAndNamesEachRefusedLine) {
    const QString c = kClass;
    const SheetRows rows{
        {"رقم التسجيل", "اللقب", "الاسم", "تاريخ الازدياد", "مكان الازدياد", "الجنس", "القسم", "اسم الاب"},
        {"301", "بن علي", "محمد", "14/03/2015", "سطيف", "ذكر", c, "علي"},
        {"100", "حداد", "سليم", "14/03/2015", "سطيف", "ذكر", c, "علي"},
        {"200", "حداد", "سليم", "14/03/2015", "سطيف", "ذكر", c, "علي"},
        {"301", "مكرر", "سليم", "14/03/2015", "سطيف", "ذكر", c, "علي"},
        {"302", "حداد", "سليم", "14/03/2015", "سطيف", "ذكر", "القسم الاول", "علي"},
        {"303", "", "سليم", "14/03/2015", "سطيف", "ذكر", c, "علي"},
        {"304", "حداد", "سليم", "14/03/2015", "سطيف", "ولد", c, "علي"},
        {"305", "حداد", "سليم", "14.3.2015", "سطيف", "ذكر", c, "علي"},
        {"306", "حداد", "سليم", "2027/01/01", "سطيف", "ذكر", c, "علي"},
        {"", "", "", "", "", "", "", ""},
        {"307", "سعيدي", "فاطمة", "42078", "بجاية", "انثى", c, "أحمد"},
        {"", "قاسمي", "عمر", "14/03/2015", "سطيف", "ذكر", c, "علي"},
    };
    ASSERT_EQ(school::guessColumns(rows.first()), inOrder());
    // The last argument stands for today: it makes 2027/01/01 a future birth date and is also
    // stored as the entry date. The flag before it says that the first row is a heading.
    const school::PupilImport out = school::importPupils(*s, rows, inOrder(), true, QDate(2026, 6, 1));
    EXPECT_EQ(out.accepted, 2);
    // Code 100 is in both tables yet gets the message for a present pupil, so that check wins over
    // the register's. The repeated 301 is refused with the line where it first appeared.
    const std::pair<int, QString> refused[] = {
        {3, "هذا الرقم موجود"},
        {4, "هذا الرقم موجود في سجل القيد (تلميذ سابق)، الرجاء ادخال رقم آخر"},
        {5, "هذا الرقم مكرر في الملف (السطر 2)"},
        {6, "القسم غير موجود في قائمة الاقسام : القسم الاول"},
        {7, "الرجاء ادخال لقب التلميذ"},
        {8, "الجنس غير صحيح : ولد"},
        {9, "تاريخ الازدياد غير مقروء : 14.3.2015"},
        {10, "تاريخ الازدياد لا يمكن أن يكون بعد تاريخ اليوم"},
        {13, "الرجاء ادخال رقم التسجيل للتلميذ"},
    };
    // Stops here on a different count, since the loop below indexes both lists together.
    ASSERT_EQ(out.refused.size(), std::size(refused));
    for (size_t i = 0; i < std::size(refused); ++i) {
        EXPECT_EQ(out.refused[qsizetype(i)].line, refused[i].first);
        EXPECT_EQ(out.refused[qsizetype(i)].reason, refused[i].second);
    }
    store::Cursor pupils(*s, "ELEVE.DB");
    // Pupil 100 from the set-up plus the two accepted rows.
    EXPECT_EQ(pupils.recordCount(), 3);
    ASSERT_TRUE(pupils.findKey({"307"}));
    // The sheet held 42078 here: 42005 is 1 January 2015, and 73 days later is 15 March. The level
    // code, sex code and birth year below have no column of their own; they are derived from the
    // class name, the word for the sex and this date.
    EXPECT_EQ(pupils.date("Date_nais"), QDate(2015, 3, 15));
    EXPECT_EQ(pupils.text("Code_niveau"), "6");
    EXPECT_EQ(pupils.text("Code_sexe"), "2");
    EXPECT_EQ(pupils.text("Annee_nais"), "2015");
    EXPECT_EQ(pupils.date("Date_entree"), QDate(2026, 6, 1));
    store::Cursor reg(*s, "kaid.db");
    ASSERT_TRUE(reg.findKey({"301"}));
    EXPECT_EQ(reg.text("Nom"), "بن علي");
    EXPECT_EQ(reg.text("Niveau"), kClass);
}

TEST_F(PupilSheetImport, AStoreThatRefusesWritesKeepsEveryRowOut) {
    // Both rows are valid and there is no heading, so the failure can come only from the store.
    const SheetRows rows{{"401", "بن علي", "محمد", "14/03/2015", "سطيف", "ذكر", kClass, "علي"},
                         {"402", "سعيدي", "فاطمة", "14/03/2015", "سطيف", "انثى", kClass, "علي"}};
    QSqlQuery(s->db()).exec("PRAGMA query_only = 1");
    EXPECT_THROW(school::importPupils(*s, rows, inOrder(), false, QDate(2026, 6, 1)), store::StoreError);
    QSqlQuery(s->db()).exec("PRAGMA query_only = 0");
    s->touch();
    store::Cursor pupils(*s, "ELEVE.DB");
    // Only pupil 100 from the set-up remains; a half-done import would give 2 or 3.
    EXPECT_EQ(pupils.recordCount(), 1);
}

}  // namespace

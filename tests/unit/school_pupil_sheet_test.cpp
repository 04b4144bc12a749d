// Pupil lists received as spreadsheets: CSV and XLSX read as rows, and the
// rows checked as the pupil entry form checks a new pupil.
#include <gtest/gtest.h>
#include <quazip.h>
#include <quazipfile.h>

#include <QSqlQuery>
#include <QTemporaryDir>

#include "core/tables.h"
#include "legacy/cp1256.h"
#include "pupils/pupil_import.h"
#include "pupils/pupil_sheet.h"
#include "store/store.h"

namespace {

using school::SheetRows;

TEST(PupilSheet, CsvInUtf8OrTheArabicCodePageWithEitherSeparator) {
    const SheetRows expected{{"اللقب", "الاسم"}, {"بن علي", "محمد, \"الصغير\"\nالثاني"}, {"سعيدي", ""}};
    EXPECT_EQ(school::parseCsv("\xEF\xBB\xBF"
                               "اللقب,الاسم\r\nبن علي,\"محمد, \"\"الصغير\"\"\nالثاني\"\r\nسعيدي,\r\n"),
              expected);
    EXPECT_EQ(school::parseCsv(
                  legacy::encodeCp1256("اللقب;الاسم\nبن علي;\"محمد, \"\"الصغير\"\"\nالثاني\"\nسعيدي;")),
              expected);
}

void addPart(QuaZip& zip, const QString& name, const QByteArray& content) {
    QuaZipFile f(&zip);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly, QuaZipNewInfo(name)));
    f.write(content);
    f.close();
}

TEST(PupilSheet, XlsxFirstSheetWithSharedAndInlineStringsAndGaps) {
    QTemporaryDir dir;
    const QString path = dir.filePath("pupils.xlsx");
    {
        QuaZip zip(path);
        ASSERT_TRUE(zip.open(QuaZip::mdCreate));
        addPart(
            zip, "xl/workbook.xml",
            R"(<workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>)"
            R"(<sheet name="التلاميذ" sheetId="1" r:id="rId3"/><sheet name="b" sheetId="2" r:id="rId1"/></sheets></workbook>)");
        addPart(zip, "xl/_rels/workbook.xml.rels",
                R"(<Relationships><Relationship Id="rId1" Target="worksheets/sheet1.xml"/>)"
                R"(<Relationship Id="rId3" Target="worksheets/sheet2.xml"/></Relationships>)");
        addPart(
            zip, "xl/sharedStrings.xml",
            R"(<sst><si><t>اللقب</t></si><si><r><t>بن </t></r><r><t>علي</t></r><rPh><t>x</t></rPh></si></sst>)");
        addPart(zip, "xl/worksheets/sheet1.xml", "<worksheet><sheetData/></worksheet>");
        addPart(
            zip, "xl/worksheets/sheet2.xml",
            R"(<worksheet><sheetData><row r="1"><c r="A1" t="s"><v>0</v></c><c r="C1" t="inlineStr"><is><t>تاريخ الازدياد</t></is></c></row>)"
            R"(<row r="3"><c r="A3" t="s"><v>1</v></c><c r="C3"><v>41713</v></c></row></sheetData></worksheet>)");
        zip.close();
    }
    const SheetRows rows = school::readPupilSheet(path);
    EXPECT_EQ(rows, (SheetRows{{"اللقب", "", "تاريخ الازدياد"}, {}, {"بن علي", "", "41713"}}));
    EXPECT_EQ(school::sheetDate("41713"), QDate(2014, 3, 15));
    EXPECT_THROW(school::readXlsx(dir.filePath("none.xlsx")), school::SheetError);
}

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
    static school::ColumnChoice inOrder() { return {0, 1, 2, 3, 4, 5, 6, 7}; }
    const QString kClass = "السنة الخامسة إبتدائي ف1";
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
    const school::PupilImport out = school::importPupils(*s, rows, inOrder(), true, QDate(2026, 6, 1));
    EXPECT_EQ(out.accepted, 2);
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
    ASSERT_EQ(out.refused.size(), std::size(refused));
    for (size_t i = 0; i < std::size(refused); ++i) {
        EXPECT_EQ(out.refused[qsizetype(i)].line, refused[i].first);
        EXPECT_EQ(out.refused[qsizetype(i)].reason, refused[i].second);
    }
    store::Cursor pupils(*s, "ELEVE.DB");
    EXPECT_EQ(pupils.recordCount(), 3);
    ASSERT_TRUE(pupils.findKey({"307"}));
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
    const SheetRows rows{{"401", "بن علي", "محمد", "14/03/2015", "سطيف", "ذكر", kClass, "علي"},
                         {"402", "سعيدي", "فاطمة", "14/03/2015", "سطيف", "انثى", kClass, "علي"}};
    QSqlQuery(s->db()).exec("PRAGMA query_only = 1");
    EXPECT_THROW(school::importPupils(*s, rows, inOrder(), false, QDate(2026, 6, 1)), store::StoreError);
    QSqlQuery(s->db()).exec("PRAGMA query_only = 0");
    s->touch();
    store::Cursor pupils(*s, "ELEVE.DB");
    EXPECT_EQ(pupils.recordCount(), 1);
}

}  // namespace

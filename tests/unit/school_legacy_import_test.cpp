// Morendil's books taken over from an earlier installation's Paradox tables.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "../support/legacy_books.h"
#include "core/legacy_tables.h"
#include "core/paper.h"
#include "core/tables.h"
#include "exam/etat_moy_g_5.h"
#include "exam/liste_cinq.h"

namespace {

using legacy::Refusal;

// Prints the fifth-year name list and the annual average list from one store and joins their
// texts. The years and the date are fixed, so two stores holding the same rows must give equal
// lists.
QStringList documents(store::Store& s) {
    store::Cursor ecole(s, "ECOLE.DB");
    const school::SchoolPaper info = school::schoolPaper(ecole);
    return school::fifthYearNameList(s, info, "2026", QDate(2026, 6, 1)).allTexts() +
           school::annualAverageList(s, info, "2026/2025", "2026").allTexts();
}

// Writes an installation to disk, prepares a plan from it and checks what was refused. The plan
// then fills one store while the same tables are entered by hand in a second, and the two are
// compared table by table and as printed text.
TEST(SchoolLegacyImport, TakesEveryTableAsEnteredByHandAndNamesEachRowItRefuses) {
    QTemporaryDir dir;
    const auto tables = legacy_books::schoolInstallation();
    legacy_books::writeInstallation(dir.filePath("data"), school::schema(), tables);
    const legacy::Plan plan = legacy::prepare(dir.filePath("data"), school::legacyTables(), school::schema());
    // Both assertions stop the test here, since the later steps index plan.tables and write the
    // plan.
    ASSERT_TRUE(plan.canStart());
    ASSERT_EQ(plan.tables.size(), 9);

    for (const legacy::TableSummary& t : plan.tables) {
        SCOPED_TRACE(t.file.toStdString());
        EXPECT_TRUE(t.fault.isEmpty());
        EXPECT_TRUE(t.absentFields.isEmpty()) << t.absentFields.join(",").toStdString();
        if (t.file != "ELEVE.DB") {
            EXPECT_TRUE(t.refused.isEmpty());
        }
    }
    // Of 7 pupil rows read, 3 are refused, which leaves 7 - 3 = 4 taken.
    const legacy::TableSummary& pupils = plan.tables[1];
    EXPECT_EQ(pupils.read, 7);
    EXPECT_EQ(pupils.taken(), 4);
    struct {
        int row;
        Refusal why;
        const char* field;
        const char* value;
    } const refused[] = {
        {5, Refusal::RepeatedKey, "Code", "202600001"},
        {6, Refusal::UnreadableDate, "Date_nais", "99999999"},
        {7, Refusal::OutOfRange, "Code_etat_social", "1.5"},
    };
    // The sizes must agree before the loop indexes both lists with the same i.
    ASSERT_EQ(pupils.refused.size(), std::size(refused));
    for (size_t i = 0; i < std::size(refused); ++i) {
        EXPECT_EQ(pupils.refused[qsizetype(i)].row, refused[i].row);
        EXPECT_EQ(pupils.refused[qsizetype(i)].why, refused[i].why);
        EXPECT_EQ(pupils.refused[qsizetype(i)].field, refused[i].field);
        EXPECT_EQ(pupils.refused[qsizetype(i)].value, refused[i].value);
    }

    auto imported = store::Store::open(dir.filePath("imported.sqlite"), school::schema());
    legacy::write(*imported, plan);
    auto byHand = store::Store::open(dir.filePath("by-hand.sqlite"), school::schema());
    legacy_books::enterByHand(*byHand, tables);
    for (const legacy::TableMap& m : school::legacyTables()) {
        SCOPED_TRACE(m.table.toStdString());
        const auto a = legacy_books::tableText(*imported, m.table);
        EXPECT_EQ(a, legacy_books::tableText(*byHand, m.table));
        // Two empty tables would also compare equal, so the imported one must hold rows.
        EXPECT_FALSE(a.empty());
    }
    // A number field of the old class table is our whole class code.
    store::Cursor classes(*imported, "GROUPE.DB");
    EXPECT_EQ(classes.integer("Code"), 26);
    store::Cursor pupil(*imported, "ELEVE.DB");
    ASSERT_TRUE(pupil.findKey({"202600002"}));
    EXPECT_EQ(pupil.text("Nom"), "سعيدي");
    // A whole number is taken over in this field, while the 1.5 of row 7 was refused.
    EXPECT_EQ(pupil.integer("Code_etat_social"), 3);
    EXPECT_EQ(pupil.date("Date_nais"), QDate(2015, 1, 2));

    const QStringList printed = documents(*imported);
    EXPECT_EQ(printed, documents(*byHand));
    EXPECT_TRUE(printed.contains("مدرسة الفتح"));
}

}  // namespace

// The Arabic Windows code page and the Paradox tables of earlier installations.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/cp1256.h"
#include "legacy/import_window.h"
#include "legacy/importer.h"
#include "legacy/paradox.h"

namespace {

using Type = legacy::ParadoxField::Type;

TEST(Cp1256, EveryByteHasItsCharacterAndComesBack) {
    QByteArray all;
    for (int b = 0; b < 256; ++b) all += char(b);
    const QString text = core::decodeCp1256(all);
    // One character per byte is what lets the checks below use the byte value as the index into
    // the text.
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(text.at(0xC7), QChar(0x0627));  // alef
    EXPECT_EQ(text.at(0xE1), QChar(0x0644));  // lam
    EXPECT_EQ(text.at(0x80), QChar(0x20AC));
    EXPECT_EQ(text.at(0xA1), QChar(0x060C));  // Arabic comma
    // The round trip also proves that no two bytes decode to the same character, since one of them
    // could not come back.
    EXPECT_EQ(core::encodeCp1256(text), all);
    // The Cyrillic letter has no place in the code page and is encoded as '?', while its
    // neighbours keep their own bytes.
    EXPECT_EQ(core::encodeCp1256("ب€ж"), QByteArray("\xC8\x80?"));
}

TEST(ParadoxTable, ReadsBackWhatWasWrittenWithNamesInAnyCase) {
    QTemporaryDir dir;
    const QList<legacy::ParadoxField> fields{{"CODE", Type::Text, 20},
                                             {"Date_Nais", Type::Date, 0},
                                             {"qt", Type::Number, 0},
                                             {"N", Type::Integer, 0}};
    // The rows cover ordinary values, a row of nulls, and a date column holding a day number too
    // large for a calendar date.
    std::vector<QVariantList> rows{{"مدرسة النصر", QDate(2005, 3, 14), 12.35, qint64(-7)},
                                   {QVariant(), QVariant(), QVariant(), QVariant()},
                                   {"ABC", QVariant(qint64(99999999)), 0.0, qint64(0)}};
    legacy::writeParadox(dir.filePath("ELEVE.DB"), fields, rows);

    // The file was written as ELEVE.DB, so finding it by a lower-case name shows that the lookup
    // ignores case even where the file system does not. A missing file gives an empty path.
    const QString found = legacy::findFileNoCase(dir.path(), "eleve.db");
    ASSERT_FALSE(found.isEmpty());
    EXPECT_TRUE(legacy::findFileNoCase(dir.path(), "note.db").isEmpty());
    const legacy::ParadoxTable t = legacy::readParadox(found);
    ASSERT_EQ(t.fields.size(), 4);
    // field() returns the column's position, which is also the index of its value in each row.
    EXPECT_EQ(t.field("date_nais"), 1);
    EXPECT_EQ(t.field("Code"), 0);
    EXPECT_EQ(t.fields[1].type, Type::Date);
    ASSERT_EQ(t.rows.size(), 3u);
    EXPECT_EQ(t.rows[0], (QVariantList{"مدرسة النصر", QDate(2005, 3, 14), 12.35, qint64(-7)}));
    // Nulls must come back as invalid variants, not as zero or empty text, so that an unset field
    // stays distinct from a stored 0.
    for (const QVariant& v : t.rows[1])
        EXPECT_FALSE(v.isValid()) << v.typeName() << " " << v.toString().toStdString();
    EXPECT_EQ(t.rows[2][1], QVariant(qint64(99999999)));  // no calendar's day: the number itself
}

// pxlib is opened when a table is first read. Where it cannot be (not
// installed, or too old for a function used), an import says so in Arabic
// through each table's fault, reads nothing and cannot start; nothing crashes.
TEST(ParadoxTable, WithoutItsLibraryAnImportIsRefusedInArabic) {
    QTemporaryDir dir;
    const QList<legacy::ParadoxField> fields{{"N", Type::Integer, 0}};
    // Written while the library is still available, so the refusals below come from the missing
    // library and not from a missing or damaged table.
    legacy::writeParadox(dir.filePath("ELEVE.DB"), fields, {{qint64(1)}});
    if (!legacy::openParadoxLibrary({"libpx-not-installed.so.0"})) GTEST_SKIP() << "pxlib is linked here";
    // The library choice outlives this test, so the destructor restores the usual one even when a
    // failed ASSERT returns early. Otherwise later tests that read tables would fail too.
    struct Usual {
        ~Usual() { legacy::openParadoxLibrary({}); }
    } usual;
    const QString noLibrary = QStringLiteral("تعذر تحميل مكتبة قراءة جداول البرنامج السابق (pxlib)");
    try {
        legacy::readParadox(dir.filePath("ELEVE.DB"));
        ADD_FAILURE() << "read without its library";
    } catch (const legacy::ParadoxError& e) {
        EXPECT_EQ(e.message(), noLibrary);
    }
    // The writer needs the library as well, and must fail before it leaves an empty file behind.
    EXPECT_THROW(legacy::writeParadox(dir.filePath("NOTE.DB"), fields, {}), legacy::ParadoxError);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("NOTE.DB")));

    const store::Schema schema{{"eleve", {{"n", store::FieldType::Integer}}, {}, {}}};
    // Unlike readParadox, prepare does not throw here: it records the error's message as the
    // table's fault, counts no rows read, and the plan then refuses to start.
    const legacy::Plan plan = legacy::prepare(dir.path(), {{"ELEVE.DB", "eleve", {}, {}}}, schema);
    ASSERT_EQ(plan.tables.size(), 1);
    EXPECT_EQ(plan.tables[0].fault, noLibrary);
    EXPECT_EQ(plan.tables[0].read, 0);
    EXPECT_FALSE(plan.canStart());
    const QStringList shown = legacy::ImportSummary::tableLines(plan);
    ASSERT_EQ(shown.size(), 1);
    // The summary line ends with the same message, so the user sees the reason beside the table it
    // concerns.
    EXPECT_TRUE(shown[0].endsWith(QStringLiteral(" : ") + noLibrary)) << qPrintable(shown[0]);

    // Opened again, the same table reads.
    legacy::openParadoxLibrary({});
    EXPECT_EQ(legacy::readParadox(dir.filePath("ELEVE.DB")).rows, (std::vector<QVariantList>{{qint64(1)}}));
}

}  // namespace

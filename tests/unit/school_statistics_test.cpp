// Morendil's pupil statistics: the counts of the distribution tables, the age
// pyramid and the social lists over a small school, and the documents that
// print them.
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariantMap>

#include "core/school_year.h"
#include "core/tables.h"
#include "report/document.h"
#include "statistics/etat_soc.h"
#include "statistics/handi.h"
#include "statistics/pupil_statistics.h"
#include "statistics/pyrami.h"
#include "statistics/stat.h"
#include "statistics/stat1.h"
#include "statistics/stat2.h"
#include "store/store.h"

namespace {

using namespace school::statistics;

QString u(const char* text) { return QString::fromUtf8(text); }

const char* const kBoy = "ذكر";
const char* const kGirl = "انثى";

// Printed in November 2012: the school year began in 2012 and the rows are the
// birth years 2007 (five years old) down to 1997.
const QList<int> kYears = school::birthYearColumns(2012, 11);

class Statistics : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        store = store::Store::open(dir.filePath("morendil.sqlite"), school::schema());
    }

    // One pupil: class (by its list code), sex, repeater, year of birth, and any
    // further fields.
    void pupil(const QString& code, int classCode, const char* sex, bool repeats, const QString& born,
               const QVariantMap& more = {}) {
        const school::ClassName& cls = school::classNames().at(classCode - 1);
        store::Cursor c(*store, "ELEVE.DB");
        store::Transaction t(*store);
        c.insert();
        c.setValue("Code", code);
        c.setValue("Nom", u("لقب") + code);
        c.setValue("Prenom", u("اسم") + code);
        c.setValue("Niveau", cls.name);
        c.setValue("Code_niveau", cls.levelCode);
        c.setValue("Sexe", u(sex));
        c.setValue("Code_sexe", school::pupil::sexCode(u(sex)));
        c.setValue("Annee", repeats ? u("نعم") : u("لا"));
        c.setValue("Annee_nais", born);
        if (!born.isEmpty()) c.setValue("Date_nais", QDate(born.toInt(), 3, 14));
        for (auto it = more.cbegin(); it != more.cend(); ++it) c.setValue(it.key(), it.value());
        c.post();
        t.commit();
    }
    void classOf(int code) {
        store::Cursor c(*store, "GROUPE.DB");
        store::Transaction t(*store);
        c.insert();
        c.setValue("Code", code);
        c.setValue("Nom", school::classNames().at(code - 1).name);
        c.post();
        t.commit();
    }

    // A small school (S = 2012):
    //  1 preparatory boy born 2007 (5 years old)
    //  2 preparatory girl born 2004 (S - 8), an orphan
    //  3 preparatory girl born 2004, repeating
    //  4 first-year boy born 1997 (the oldest row), repeating, needy
    //  5 first-year boy born 1990 (older still), social category cleared (0)
    //  6 second-year girl with no year of birth, handicap cleared (0)
    //  7 second-year boy born 2008 (S - 4, too young for any row), motor handicap
    //  8 fifth-year girl born 1996 (S - 16), repeating
    //  9 fifth-year boy born 2001, an orphan with a chronic illness
    // and the classes 1 (preparatory), 7 and 8 (first year), 11 (second year), 30 (fifth year).
    void school() {
        pupil("1", 1, kBoy, false, "2007");
        pupil("2", 2, kGirl, false, "2004", {{"Etat_social", u("اليتامى")}, {"Code_etat_social", 1}});
        pupil("3", 2, kGirl, true, "2004");
        pupil("4", 7, kBoy, true, "1997", {{"Etat_social", u("المعوزين")}, {"Code_etat_social", 3}});
        pupil("5", 6, kBoy, false, "1990", {{"Code_etat_social", 0}});
        pupil("6", 11, kGirl, false, "", {{"Code_handicap", 0}});
        pupil("7", 11, kBoy, false, "2008", {{"Handicap", u("حركية")}, {"Code_handicap", 1}});
        pupil("8", 26, kGirl, true, "1996");
        pupil("9", 27, kBoy, false, "2001",
              {{"Etat_social", u("اليتامى")},
               {"Code_etat_social", 1},
               {"Handicap", u("امراض مزمنة")},
               {"Code_handicap", 1}});
        for (int code : {1, 7, 8, 11, 30}) classOf(code);
    }

    SchoolInfo info() const {
        SchoolInfo s;
        s.wilaya = u("البليدة");
        s.nom = u("النجاح");
        s.lieu = u("العفرون");
        s.departement = u("العفرون 2");
        s.daira = u("العفرون");
        s.commune = u("العفرون");
        s.schoolYear = "2013/2012";
        s.today = QDate(2012, 11, 20);
        return s;
    }

    QTemporaryDir dir;
    std::unique_ptr<store::Store> store;
};

TEST_F(Statistics, BirthYearsOfTheRows) {
    EXPECT_EQ(kYears.first(), 2007);
    EXPECT_EQ(kYears.last(), 1997);
    EXPECT_EQ(school::birthYearColumns(2013, 3), kYears);  // March of the same school year
}

TEST_F(Statistics, ByLevelAndSexWithRepeatersAndClasses) {
    school();
    const auto c = levelSexDistribution(*store);
    const struct {
        int group, boys, girls, total, repBoys, repGirls, rep, classes;
    } want[] = {
        {0, 1, 2, 3, 0, 1, 1, 1},  // class 11 is not a preparatory class
        {1, 2, 0, 2, 1, 0, 1, 2}, {2, 1, 1, 2, 0, 0, 0, 1}, {3, 0, 0, 0, 0, 0, 0, 0},
        {4, 0, 0, 0, 0, 0, 0, 0}, {5, 1, 1, 2, 0, 1, 1, 1}, {kAllLevels, 5, 4, 9, 1, 2, 3, 5},
    };
    for (const auto& w : want) {
        const LevelSexCounts& g = c[size_t(w.group)];
        SCOPED_TRACE(w.group);
        EXPECT_EQ(g.boys, w.boys);
        EXPECT_EQ(g.girls, w.girls);
        EXPECT_EQ(g.total, w.total);
        EXPECT_EQ(g.repeatingBoys, w.repBoys);
        EXPECT_EQ(g.repeatingGirls, w.repGirls);
        EXPECT_EQ(g.repeaters, w.rep);
        EXPECT_EQ(g.classes, w.classes);
    }
}

TEST_F(Statistics, ClassesCountInBlocksOfFiveCodes) {
    for (int code : {5, 6, 10, 11, 12, 25, 26}) classOf(code);
    EXPECT_EQ(countClasses(*store, "1"), 1);  // 5; 10, 11 and 12 compare above 5 as numbers
    EXPECT_EQ(countClasses(*store, "2"), 2);  // 6, 10
    EXPECT_EQ(countClasses(*store, "3"), 2);  // 11, 12
    EXPECT_EQ(countClasses(*store, "5"), 1);  // 25
    EXPECT_EQ(countClasses(*store, "6"), 1);  // 26
    EXPECT_EQ(countClasses(*store, QString()), 7);
}

TEST_F(Statistics, ByLevelAgeAndSex) {
    school();
    const auto c = levelAgeDistribution(*store, kYears, false);
    auto cell = [&](int group, int row) { return c[size_t(group)][size_t(row)]; };
    const int total = kAgeRows;  // the grand-total row
    const struct {
        int group, row, total, girls;
    } want[] = {
        {0, 0, 1, 0},          {0, 3, 2, 2},          {0, total, 3, 2},  // the girls born in S - 8: row 4
        {1, 10, 2, 0},         {1, total, 2, 0},  // 1997 and 1990 both in the oldest row
        {2, total, 2, 1},                         // a blank year and a four-year-old: grand total only
        {5, 6, 1, 0},          {5, 10, 1, 1},         {5, total, 2, 1},       {kAllLevels, 0, 1, 0},
        {kAllLevels, 3, 2, 2}, {kAllLevels, 6, 1, 0}, {kAllLevels, 10, 3, 1}, {kAllLevels, total, 9, 4},
    };
    for (const auto& w : want) {
        SCOPED_TRACE(testing::Message() << "group " << w.group << " row " << w.row);
        EXPECT_EQ(cell(w.group, w.row).total, w.total);
        EXPECT_EQ(cell(w.group, w.row).girls, w.girls);
    }
    // The second-year pupils fall in no age row; the rows hold everybody else.
    int inRows = 0;
    for (int row = 0; row < kAgeRows; ++row) {
        EXPECT_EQ(cell(2, row).total, 0) << row;
        inRows += cell(kAllLevels, row).total;
    }
    EXPECT_EQ(inRows, 7);
}

TEST_F(Statistics, RepeatersByLevelAgeAndSex) {
    school();
    const auto c = levelAgeDistribution(*store, kYears, true);
    auto cell = [&](int group, int row) { return c[size_t(group)][size_t(row)]; };
    EXPECT_EQ(cell(0, 3).total, 1);
    EXPECT_EQ(cell(0, 3).girls, 1);
    EXPECT_EQ(cell(0, 0).total, 0);
    EXPECT_EQ(cell(1, 10).total, 1);  // the 1997 boy; the 1990 boy does not repeat
    EXPECT_EQ(cell(5, 10).girls, 1);
    EXPECT_EQ(cell(kAllLevels, 10).total, 2);
    EXPECT_EQ(cell(kAllLevels, kAgeRows).total, 3);  // the number of all repeaters
    EXPECT_EQ(cell(kAllLevels, kAgeRows).girls, 2);
}

TEST_F(Statistics, BlankYearIsNotBornLongAgo) {
    // An empty year must not compare as the oldest year, whether stored empty or missing.
    pupil("1", 1, kGirl, false, "");
    {
        store::Cursor c(*store, "ELEVE.DB");
        store::Transaction t(*store);
        c.insert();
        c.setValue("Code", "2");
        c.setValue("Code_niveau", "1");
        c.setValue("Sexe", u(kGirl));
        c.setValue("Code_sexe", "2");
        c.post();
        t.commit();
    }
    store->db().exec("UPDATE eleve SET annee_nais = ' ' WHERE code = '2'");
    store->touch();
    PupilFilter f;
    f.bornInOrBefore = 1997;
    EXPECT_EQ(countPupils(*store, f), 0);
    EXPECT_EQ(agePyramid(*store, kYears)[kAgeRows - 1].girls, 0);
    EXPECT_EQ(levelAgeDistribution(*store, kYears, false)[kAllLevels][kAgeRows].total, 2);
}

TEST_F(Statistics, AgePyramidOldestColumnTakesEarlierYears) {
    school();
    pupil("10", 1, kBoy, false, "1995");  // S - 17
    const auto p = agePyramid(*store, kYears);
    const struct {
        int row, boys, girls;
    } want[] = {{0, 1, 0}, {1, 0, 0}, {3, 0, 2}, {6, 1, 0}, {9, 0, 0}, {10, 3, 1}};
    for (const auto& w : want) {
        EXPECT_EQ(p[size_t(w.row)].boys, w.boys) << w.row;
        EXPECT_EQ(p[size_t(w.row)].girls, w.girls) << w.row;
    }
    int all = 0;
    for (const YearCounts& y : p) all += y.boys + y.girls;
    EXPECT_EQ(all, 8);  // everybody but the four-year-old and the pupil without a year
}

TEST_F(Statistics, PyramidBarsRunFromTheOldestYearGirlsFirst) {
    std::array<YearCounts, kAgeRows> counts{};
    for (int k = 0; k < kAgeRows; ++k) counts[size_t(k)] = {10 + k, 20 + k};
    const report::BarChart chart = pyramidChart(counts);
    ASSERT_EQ(chart.bars.size(), 22);
    EXPECT_TRUE(chart.threeD);
    EXPECT_TRUE(chart.axisOnRight);
    // Leftmost: the oldest year's girls, then its boys; rightmost: the youngest boys.
    EXPECT_EQ(chart.bars[0].value, 30);
    EXPECT_EQ(chart.bars[0].color, QColor(255, 128, 64));
    EXPECT_EQ(chart.bars[1].value, 20);
    EXPECT_EQ(chart.bars[1].color, QColor(128, 255, 0));
    EXPECT_EQ(chart.bars[2].value, 29);
    EXPECT_EQ(chart.bars[2].color, QColor(255, 128, 0));
    EXPECT_EQ(chart.bars[20].value, 20);
    EXPECT_EQ(chart.bars[21].value, 10);
    EXPECT_EQ(chart.bars[21].color, QColor(128, 255, 0));
}

TEST_F(Statistics, SocialCountsAndList) {
    school();
    const SocialCounts n = socialCounts(*store);
    EXPECT_EQ(n.byCategory, (std::array<int, 4>{2, 0, 1, 0}));
    EXPECT_EQ(n.total, 3);
    const QList<PupilLine> list = socialList(*store);
    ASSERT_EQ(list.size(), 3);
    // By level code, class and category: preparatory, first year, fifth year.
    EXPECT_EQ(list[0].nom, u("لقب2"));
    EXPECT_EQ(list[1].nom, u("لقب4"));
    EXPECT_EQ(list[2].nom, u("لقب9"));
    EXPECT_EQ(list[1].etatSocial, u("المعوزين"));
    EXPECT_EQ(list[1].annee, u("نعم"));
    EXPECT_EQ(list[0].dateNais, QDate(2004, 3, 14));

    const report::Document doc = schoolGrantReport(info(), list, n);
    EXPECT_EQ(doc.pageCount(), 1);
    const QStringList texts = doc.allTexts();
    for (const char* caption :
         {"اليتــــامـــى", "ضحـــايا ألأرهـــاب", "المعوزيـــن", "ذوي الدخــل المحــدو", "المجمــــوع"}) {
        EXPECT_TRUE(texts.contains(u(caption))) << caption;
    }
    const qsizetype orphans = texts.indexOf(u("اليتــــامـــى"));
    ASSERT_GE(orphans, 0);
    EXPECT_EQ(texts.mid(orphans, 10),
              QStringList({u("اليتــــامـــى"), "02", u("ضحـــايا ألأرهـــاب"), "00", u("المعوزيـــن"), "01",
                           u("ذوي الدخــل المحــدو"), "00", u("المجمــــوع"), "03"}));
    EXPECT_TRUE(texts.contains("2004/03/14"));
    const qsizetype first = texts.indexOf("1");
    ASSERT_GE(first, 0);
    EXPECT_EQ(texts.mid(first, 7), QStringList({"1", u("لقب2"), u("اسم2"), "2004/03/14",
                                                u("التربية التحضيرية ف1"), u("اليتامى"), u("لا")}));
}

TEST_F(Statistics, NobodyInASocialCategory) {
    pupil("1", 1, kBoy, false, "2007");
    pupil("2", 2, kGirl, false, "2006", {{"Code_etat_social", 0}});
    const SocialCounts n = socialCounts(*store);
    EXPECT_EQ(n.total, 0);
    const report::Document doc = schoolGrantReport(info(), socialList(*store), n);
    EXPECT_EQ(doc.allTexts().count("00"), 5);
    EXPECT_FALSE(doc.hasText(u("لقب1")));
}

TEST_F(Statistics, LongGrantListRepeatsItsColumnHeaderAndCountsOnce) {
    for (int i = 1; i <= 60; ++i)
        pupil(QString::number(1000 + i), 1 + i % 30, i % 2 ? kBoy : kGirl, false, "2005",
              {{"Etat_social", u("الدخل المحدود")}, {"Code_etat_social", 4}});
    const report::Document doc = schoolGrantReport(info(), socialList(*store), socialCounts(*store));
    ASSERT_GE(doc.pageCount(), 2);
    for (int page = 0; page < doc.pageCount(); ++page) {
        const QStringList texts = doc.texts(page);
        // Every page of rows has the column titles; a last page that holds only
        // the counts has none over it.
        const bool countsOnly = page == doc.pageCount() - 1 && !texts.contains("1060");
        EXPECT_EQ(texts.contains(u("الفئــــــة")), !countsOnly) << page;
        // The school's block and the title open the first page only.
        EXPECT_EQ(texts.contains(u("قائمــــــة التلاميـــــذ المستفيديــــن من المنحـــــة المدرسيـــــة ")),
                  page == 0)
            << page;
    }
    const QStringList all = doc.allTexts();
    EXPECT_TRUE(all.contains("60"));  // the last running number
    EXPECT_EQ(all.count(u("المجمــــوع")), 1);
    const qsizetype limited = all.indexOf(u("ذوي الدخــل المحــدو"));
    ASSERT_GE(limited, 0);
    EXPECT_EQ(all.mid(limited, 4), QStringList({u("ذوي الدخــل المحــدو"), "60", u("المجمــــوع"), "60"}));
    EXPECT_TRUE(doc.texts(doc.pageCount() - 1).contains(u("(المديــٍر(ة")));
}

TEST_F(Statistics, ListsKeepOneClassInNameOrder) {
    // Registered in the other order: the lists read by name within the class.
    for (const auto& [code, nom] : {std::pair{"5", "يوسفي"}, std::pair{"6", "احمد"}})
        pupil(code, 27, kBoy, false, "2001",
              {{"Nom", u(nom)},
               {"Etat_social", u("المعوزين")},
               {"Code_etat_social", 3},
               {"Handicap", u("سمعية")},
               {"Code_handicap", 1}});
    for (const QList<PupilLine>& list : {socialList(*store), handicapList(*store)}) {
        ASSERT_EQ(list.size(), 2);
        EXPECT_EQ(list[0].nom, u("احمد"));
        EXPECT_EQ(list[1].nom, u("يوسفي"));
    }
}

TEST_F(Statistics, HandicappedList) {
    school();
    const QList<PupilLine> list = handicapList(*store);
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].nom, u("لقب7"));
    EXPECT_EQ(list[0].handicap, u("حركية"));
    EXPECT_EQ(list[1].nom, u("لقب9"));
    EXPECT_EQ(list[1].handicap, u("امراض مزمنة"));
    const report::Document doc = handicappedReport(info(), list);
    const QStringList texts = doc.allTexts();
    const qsizetype row = texts.indexOf(u("لقب9"));
    ASSERT_GE(row, 1);
    EXPECT_EQ(texts.mid(row - 1, 6), QStringList({"2", u("لقب9"), u("اسم9"), "2001/03/14",
                                                  u("السنة الخامسة إبتدائي ف1"), u("امراض مزمنة")}));
}

TEST_F(Statistics, DocumentsReadTheirCountsInOrder) {
    school();
    const report::Document bySex = levelSexReport(info(), levelSexDistribution(*store));
    ASSERT_EQ(bySex.pageCount(), 1);
    EXPECT_EQ(bySex.orientation(), report::Orientation::Landscape);
    QStringList texts = bySex.texts(0);
    // Right to left: the row's caption, then boys, girls, total for each level and all levels.
    qsizetype at = texts.indexOf(u("عدد التلاميذ"));
    ASSERT_GE(at, 0);
    EXPECT_EQ(texts.mid(at, 22).join(' '), u("عدد التلاميذ") + " 1 2 3 2 0 2 1 1 2 0 0 0 0 0 0 1 1 2 5 4 9");
    at = texts.indexOf(u("عدد الافواج"));
    ASSERT_GE(at, 0);
    EXPECT_EQ(texts.mid(at, 8).join(' '), u("عدد الافواج") + " 1 2 1 0 0 1 5");

    const report::Document byAge =
        levelAgeReport(info(), kYears, levelAgeDistribution(*store, kYears, false));
    ASSERT_EQ(byAge.pageCount(), 1);
    EXPECT_EQ(byAge.orientation(), report::Orientation::Portrait);
    texts = byAge.texts(0);
    at = texts.indexOf("2004");
    ASSERT_GE(at, 0);
    EXPECT_EQ(texts.mid(at, 17).join(' '), u("2004 8) (سنوات ") + "2 2 0 0 0 0 0 0 0 0 0 0 2 2");
    at = texts.indexOf("1997");
    ASSERT_GE(at, 0);
    EXPECT_EQ(texts.mid(at, 3).join(' '), u("1997 15) (سنة فأكثر"));
    at = texts.indexOf(u("المجمـوع العــام"));
    ASSERT_GE(at, 0);
    EXPECT_EQ(texts.mid(at, 15).join(' '), u("المجمـوع العــام") + " 3 2 2 0 2 1 0 0 0 0 2 1 9 4");

    const report::Document repeaters =
        repeaterAgeReport(info(), kYears, levelAgeDistribution(*store, kYears, true));
    EXPECT_TRUE(repeaters.hasText(u("المجمـوع العام")));
    EXPECT_TRUE(repeaters.hasText(u("توزيـع التلاميـذ المعيديــن حسب المستــوى الســن و الجنــس ")));

    const report::Document pyramid = agePyramidReport(info(), kYears, agePyramid(*store, kYears));
    ASSERT_EQ(pyramid.pageCount(), 1);
    int charts = 0;
    for (const report::PageItem& item : pyramid.page(0).items)
        if (item.kind == report::PageItem::Kind::Chart && item.chart && item.chart->bars.size() == 22)
            ++charts;
    EXPECT_EQ(charts, 1);
    texts = pyramid.texts(0);
    at = texts.indexOf("2007");
    ASSERT_GE(at, 0);
    // The year row under the counts, youngest on the right, "وأقل" after the oldest.
    EXPECT_EQ(texts.mid(at, 12).join(' '),
              "2007 2006 2005 2004 2003 2002 2001 2000 1999 1998 1997 " + u("وأقل"));
}

}  // namespace

// Morendil's school core: the school year, the birth-year columns, the class
// list and its level codes, the pupil table and the header counts.
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QTemporaryDir>

#include "core/pupil_counts.h"
#include "core/school_year.h"
#include "core/tables.h"
#include "ind.h"
#include "morendil.h"
#include "store/store.h"
#include "ui/controls.h"
#include "ui/services.h"
#include "ui/text.h"

namespace {

// Turns a UTF-8 literal into a QString, so the Arabic texts compare as characters. An empty
// literal gives an empty string, which QString's == treats as equal to a null one; the tables
// below use "" for "nothing returned".
QString u(const char* text) { return QString::fromUtf8(text); }

// The text puts the closing year first. 31 August 2011 still belongs to the year begun in 2010,
// giving "2011/2010"; a day later the year begun in 2011 gives "2012/2011". January stays with the
// previous September.
TEST(SchoolYear, TurnsOnTheFirstOfSeptember) {
    const struct {
        QDate day;
        const char* text;
    } cases[] = {
        {QDate(2011, 8, 31), "2011/2010"},  {QDate(2011, 9, 1), "2012/2011"},
        {QDate(2011, 10, 5), "2012/2011"},  {QDate(2011, 3, 14), "2011/2010"},
        {QDate(2011, 12, 31), "2012/2011"}, {QDate(2012, 1, 1), "2012/2011"},
        {QDate(1999, 9, 30), "2000/1999"},
    };
    for (const auto& c : cases) {
        const school::SchoolYear y = school::schoolYearOn(c.day);
        EXPECT_EQ(y.text, QString::fromLatin1(c.text)) << c.day.toString(Qt::ISODate).toStdString();
        // The year and month are the calendar day's own, not the school year's: 1 September 2011
        // has the text "2012/2011" but year 2011 and month 9.
        EXPECT_EQ(y.year, c.day.year());
        EXPECT_EQ(y.month, c.day.month());
    }
}

// October 2011 lies in the year begun in 2011, so the first column is 2011 - 5 = 2006. March 2011
// lies in the year begun in 2010, so it is 2005. Eleven columns then run down to 1996 or 1995.
TEST(SchoolYear, BirthYearColumnsCountBackFromFiveYearsBeforeTheYearStarted) {
    const struct {
        int year, month, first, last;
    } cases[] = {{2011, 10, 2006, 1996}, {2011, 3, 2005, 1995}, {2011, 8, 2005, 1995}, {2011, 9, 2006, 1996}};
    for (const auto& c : cases) {
        const QList<int> columns = school::birthYearColumns(c.year, c.month);
        // The size is asserted, not just expected, because first() and last() must not be called
        // on an empty list.
        ASSERT_EQ(columns.size(), 11) << c.year << "/" << c.month;
        EXPECT_EQ(columns.first(), c.first) << c.year << "/" << c.month;
        EXPECT_EQ(columns.last(), c.last) << c.year << "/" << c.month;
        // Each column is exactly one year below its left neighbour; the two end values alone would
        // not show a gap or a repeat in between.
        for (int k = 1; k < columns.size(); ++k) EXPECT_EQ(columns[k], columns[k - 1] - 1);
    }
}

// Codes run from 1 without gaps and equal the position plus one. Other tests here rely on that
// when they fetch a class with at(code - 1).
TEST(ClassList, ThirtyNamesFiveToALevel) {
    const QList<school::ClassName>& names = school::classNames();
    ASSERT_EQ(names.size(), 30);
    QStringList seen;
    for (int i = 0; i < names.size(); ++i) {
        const school::ClassName& c = names[i];
        EXPECT_EQ(c.code, i + 1);
        // Integer division groups the codes in fives: code 5 gives 4 / 5 + 1 = 1, code 6 gives 5 /
        // 5 + 1 = 2 and code 30 gives 29 / 5 + 1 = 6.
        EXPECT_EQ(c.levelCode, QString::number((c.code - 1) / 5 + 1)) << c.name.toStdString();
        EXPECT_EQ(school::levelCodeOfClass(c.name), c.levelCode) << c.name.toStdString();
        // The level code is looked up by name, so two classes sharing a name could not be told
        // apart.
        EXPECT_FALSE(seen.contains(c.name)) << c.name.toStdString();
        seen << c.name;
    }
    // The plain list of names must keep the order of the codes, since seen was filled in that
    // order.
    EXPECT_EQ(school::classNameList(), seen);
}

// The rows sit mostly at the edges of the blocks of five, where an error in the grouping or in a
// name would show first.
TEST(ClassList, NamesAndLevelCodes) {
    const struct {
        int code;
        const char* name;
        const char* level;
    } cases[] = {
        {1, "التربية التحضيرية", "1"},
        {5, "التربية التحضيرية ف4", "1"},
        {6, "السنة الاولى إبتدائي", "2"},
        {11, "السنة الثانية  إبتدائي", "3"},  // the plain second year keeps its two blanks
        {12, "السنة الثانية إبتدائي ف1", "3"},
        {16, "السنة الثالثة إبتدائي", "4"},
        {25, "السنة الرابعة إبتدائي ف4", "5"},
        {26, "السنة الخامسة إبتدائي", "6"},
        {30, "السنة الخامسة إبتدائي ف4", "6"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(school::classNames().at(c.code - 1).name, u(c.name)) << c.code;
        EXPECT_EQ(school::levelCodeOfClass(u(c.name)), u(c.level)) << c.code;
    }
    // Names compare character for character.
    EXPECT_EQ(school::levelCodeOfClass(u("السنة الثانية إبتدائي")), QString());
    // The fifth-year block ends at ف4 with code 30, so a ف5 is no class and gets an empty code
    // instead of the level of the name it starts with.
    EXPECT_EQ(school::levelCodeOfClass(u("السنة الخامسة إبتدائي ف5")), QString());
    EXPECT_EQ(school::levelCodeOfClass(QString()), QString());
}

TEST(ClassList, LevelNames) {
    // Six levels of five classes account for the thirty names. An unknown code such as "7" gives
    // an empty name.
    ASSERT_EQ(school::levels().size(), 6);
    EXPECT_EQ(school::levelName("1"), u("التربية التحضيرية"));
    EXPECT_EQ(school::levelName("3"), u("السنة الثانية  إبتدائي"));
    EXPECT_EQ(school::levelName("6"), u("السنة الخامسة إبتدائي"));
    EXPECT_EQ(school::levelName("7"), QString());
    // Every level's plain name is the class name that opens its block of five.
    for (const school::Level& l : school::levels())
        EXPECT_EQ(school::classNames().at((l.code.toInt() - 1) * 5).name, l.name);
}

// The sex code is text and is empty when no sex is given, while the social situation code is a
// number and falls back to 0 for an empty or unlisted situation.
TEST(PupilValues, CodesOfSexAndSocialSituation) {
    EXPECT_EQ(school::pupil::sexCode(u("ذكر")), "1");
    EXPECT_EQ(school::pupil::sexCode(u("انثى")), "2");
    EXPECT_EQ(school::pupil::sexCode(QString()), QString());
    const struct {
        const char* situation;
        int code;
    } cases[] = {{"اليتامى", 1}, {"ضحايا الارهاب", 2}, {"المعوزين", 3}, {"الدخل المحدود", 4},
                 {"", 0},        {"اخرى", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(school::pupil::socialSituationCode(u(c.situation)), c.code) << c.situation;
    EXPECT_EQ(school::pupil::handicaps().size(), 6);
    EXPECT_TRUE(school::pupil::handicaps().contains(u("امراض مزمنة")));
}

// Months outside 1 to 12 give an empty name; 0 and 13 check both sides of the range.
TEST(Clock, MorendilMonthNames) {
    const struct {
        int month;
        const char* name;
    } cases[] = {{1, "جانفي"}, {4, "افريل"}, {7, "جويلية"}, {8, "اوت"}, {12, "ديسمبر"}, {0, ""}, {13, ""}};
    for (const auto& c : cases) EXPECT_EQ(school::monthName(c.month), u(c.name)) << c.month;
}

// Gives each test its own temporary folder and a store built from the school's schema, so rows of
// one test cannot reach another.
class PupilTable : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes the framework skip the test body, so no test goes on
        // without a folder.
        ASSERT_TRUE(dir.isValid());
        store = store::Store::open(dir.filePath("morendil.sqlite"), school::schema());
    }
    // Writes one pupil in a transaction of its own. Code_niveau is derived from the class name, so
    // niveau has to match a listed class character for character or the level stays empty.
    void addPupil(const QString& code, const QString& nom, const QString& niveau, const QString& sexe,
                  const QString& annee) {
        store::Cursor c(*store, "eleve.db");
        // When post() throws, as it may on a duplicate code, commit() is not reached and the
        // transaction ends uncommitted.
        store::Transaction t(*store);
        c.insert();
        c.setValue("Code", code);
        c.setValue("Nom", nom);
        c.setValue("Niveau", niveau);
        c.setValue("Code_niveau", school::levelCodeOfClass(niveau));
        c.setValue("Sexe", sexe);
        c.setValue("Annee", annee);
        c.post();
        t.commit();
    }
    // Declared before store, so it is destroyed after it: the database is closed before its folder
    // is removed.
    QTemporaryDir dir;
    std::unique_ptr<store::Store> store;
};

TEST_F(PupilTable, FieldsInOrderWithTheirWidths) {
    // The table is asked for as "ELEVE.db" here and as "eleve.db" or "ELEVE.DB" elsewhere; these
    // spellings have to reach the same table.
    const store::TableDef& t = store->table("ELEVE.db");
    QStringList fields;
    for (const store::FieldDef& f : t.fields) fields << f.name;
    EXPECT_EQ(fields.join(','),
              "Code,Nom,Prenom,Date_nais,Lieu_nais,Pere,Niveau,Sexe,Nationalite,Fonc_pere,Mere,Fonc_mere,"
              "Date_entree,Adresse,Code_niveau,Annee,Annee_nais,Code_sexe,Handicap,Etat_social,"
              "Code_etat_social,Wilaya,Code_handicap");
    const struct {
        const char* field;
        int width;
    } widths[] = {{"Code", 20},        {"Nom", 30},       {"Lieu_nais", 50}, {"Sexe", 8},
                  {"Nationalite", 15}, {"Mere", 60},      {"Adresse", 70},   {"Code_niveau", 3},
                  {"Annee", 10},       {"Annee_nais", 5}, {"Code_sexe", 2},  {"Etat_social", 30}};
    for (const auto& w : widths) {
        // find_if returns cend() for a missing field, so the assertion must come before the
        // iterator is dereferenced.
        auto it = std::find_if(t.fields.cbegin(), t.fields.cend(),
                               [&](const store::FieldDef& f) { return f.name == QLatin1String(w.field); });
        ASSERT_NE(it, t.fields.cend()) << w.field;
        EXPECT_EQ(it->type, store::FieldType::Text) << w.field;
        EXPECT_EQ(it->width, w.width) << w.field;
    }
    for (const char* f : {"Date_nais", "Date_entree"})
        EXPECT_EQ(
            std::find_if(t.fields.cbegin(), t.fields.cend(), [&](auto& d) { return d.name == f; })->type,
            store::FieldType::Date);
    for (const char* f : {"Code_etat_social", "Code_handicap"})
        EXPECT_EQ(
            std::find_if(t.fields.cbegin(), t.fields.cend(), [&](auto& d) { return d.name == f; })->type,
            store::FieldType::Integer);
}

// The second pupil differs in surname and sex but repeats code 101, which is enough for a
// StoreError. The count then shows that the first row is still there and the second was not kept.
TEST_F(PupilTable, RegistrationNumberIsUnique) {
    addPupil("101", u("بن علي"), u("التربية التحضيرية"), u("ذكر"), u("لا"));
    EXPECT_THROW(addPupil("101", u("سعدي"), u("التربية التحضيرية"), u("انثى"), u("لا")), store::StoreError);
    store::Cursor c(*store, "ELEVE.DB");
    EXPECT_EQ(c.recordCount(), 1);
}

// The rows go in out of order, so the expected sequence has to come from the index. Pupil 3 is in
// level 1, pupil 4 in level 3, and pupils 2 and 1 share a level 6 class, where ب sorts before ي.
TEST_F(PupilTable, RegisterOrderIsLevelClassSurname) {
    addPupil("1", u("يوسفي"), u("السنة الخامسة إبتدائي ف1"), u("ذكر"), u("لا"));
    addPupil("2", u("بلقاسم"), u("السنة الخامسة إبتدائي ف1"), u("ذكر"), u("لا"));
    addPupil("3", u("عمراني"), u("التربية التحضيرية"), u("انثى"), u("لا"));
    addPupil("4", u("احمد"), u("السنة الثانية  إبتدائي"), u("انثى"), u("لا"));
    store::Cursor c(*store, "ELEVE.DB");
    c.setIndex("Code_niveau");
    QStringList order;
    for (c.first(); !c.eof(); c.next()) order << c.text("Code");
    EXPECT_EQ(order, QStringList({"3", "4", "2", "1"}));
}

TEST_F(PupilTable, HeaderCounts) {
    // The yes or no goes into Annee, and yes marks a repeater: one of the three boys and two of
    // the three girls, so three repeaters in all.
    const QString boy = u("ذكر"), girl = u("انثى"), yes = u("نعم"), no = u("لا");
    const QString cls = u("السنة الاولى إبتدائي");
    addPupil("1", "a", cls, boy, yes);
    addPupil("2", "b", cls, boy, no);
    addPupil("3", "c", cls, boy, no);
    addPupil("4", "d", cls, girl, yes);
    addPupil("5", "e", cls, girl, yes);
    addPupil("6", "f", cls, girl, no);
    addPupil("7", "g", cls, QString(), no);  // sex not given: counted in the total only
    const school::PupilCounts n = school::countPupils(*store);
    EXPECT_EQ(n.all, 7);
    EXPECT_EQ(n.boys, 3);
    EXPECT_EQ(n.girls, 3);
    EXPECT_EQ(n.repeaters, 3);
    EXPECT_EQ(n.repeatingBoys, 1);
    EXPECT_EQ(n.repeatingGirls, 2);
}

TEST(CountsLine, ReadsCaptionTotalThenBoysAndGirls) {
    const QString shown = school::countGroupText(u(": عدد التلاميذ  "), 120, 61, 59);
    // plain() drops the invisible direction characters, so this line checks only what a reader
    // sees; the checks below look at the raw string.
    EXPECT_EQ(ui::plain(shown), u(": عدد التلاميذ   120 ( :الذكور 61 - :الإناث 59 )"));
    // Read from the right as a whole, each caption kept in its own left-to-right island.
    EXPECT_EQ(shown.front(), QChar(0x202B));
    // The total, the boys and the girls each have a caption, hence three opening isolates. The
    // same number of closing ones shows that none is left open.
    EXPECT_EQ(shown.count(QChar(0x2066)), 3);
    EXPECT_EQ(shown.count(QChar(0x2069)), 3);
}

// The main window's school line, read at start from ECOLE.DB.
class MainWindow : public ::testing::Test {
protected:
    // A fixed clock of 5 October 2011 keeps the expected school year at "2012/2011" on whatever
    // day the tests run.
    struct Clock : ui::Clock {
        QDateTime now() const override { return QDateTime(QDate(2011, 10, 5), QTime(9, 7)); }
    };
    // Answers without opening a dialog, which would otherwise wait for a user: confirmations are
    // refused and unsaved work makes the window stay.
    struct Silent : ui::MessageService {
        void inform(QWidget*, const QString&) override {}
        bool confirm(QWidget*, const QString&) override { return false; }
        Unsaved askUnsaved(QWidget*, const QString&) override { return Unsaved::Stay; }
    };
    // start() reads the school line, so rows a test wants shown must be in the store before this
    // call. The services point at the fixture's clock and messages, which outlive the app because
    // tests hold it in a local variable.
    std::unique_ptr<school::Morendil> startIn(const QString& dataDir) {
        ui::Services services{&clock, &messages, nullptr, [] {}, true};
        auto app = std::make_unique<school::Morendil>(dataDir, services);
        app->start();
        return app;
    }
    static QString schoolLine(school::Morendil& app) {
        return ui::plain(app.index()->findChild<QLabel*>("schoolLine")->text());
    }
    QTemporaryDir dir;
    Clock clock;
    Silent messages;
};

TEST_F(MainWindow, SchoolLineIsBlankWithoutASchool) {
    auto app = startIn(dir.filePath("data"));
    EXPECT_EQ(schoolLine(*app), QString());
    EXPECT_EQ(app->schoolYear().text, "2012/2011");
}

TEST_F(MainWindow, LockedUntilUnlocked) {
    auto app = startIn(dir.filePath("data"));
    school::Tindex& w = *app->index();
    QWidget* header = w.findChild<QWidget*>("officialHeader");
    ui::LinkLabel* settings = w.menuLink(u("معلومـات المدرســة "));
    ui::LinkLabel* schoolBook = w.menuLink(u("الكتـــاب المدرســي"));
    // The three pointers are dereferenced below, so a widget that was not found must end the test
    // here.
    ASSERT_TRUE(header && settings && schoolBook);
    // isVisibleTo(&w) tells whether a label would show once the window does. isVisible() would be
    // false for as long as the window itself is not on screen.
    auto greetingShown = [&] {
        for (QLabel* l : w.findChildren<QLabel*>())
            if (ui::plain(l->text()).startsWith(u("السلام عليكم"))) return l->isVisibleTo(&w);
        return false;
    };
    EXPECT_TRUE(w.locked());
    EXPECT_FALSE(header->isVisibleTo(&w));
    EXPECT_FALSE(settings->isVisibleTo(&w));
    EXPECT_TRUE(greetingShown());
    w.unlock();
    EXPECT_FALSE(w.locked());
    EXPECT_TRUE(header->isVisibleTo(&w));
    EXPECT_TRUE(settings->isVisibleTo(&w));
    EXPECT_TRUE(settings->isEnabled());
    EXPECT_FALSE(schoolBook->isVisibleTo(&w));  // hidden whatever the state
    EXPECT_FALSE(greetingShown());
}

TEST_F(MainWindow, SchoolLineNamesTheSchool) {
    {
        // The enclosing block destroys the cursor and the store before the application opens the
        // same file, so the row is written and the database closed by then.
        auto store =
            store::Store::open(QDir(dir.filePath("data")).filePath("morendil.sqlite"), school::schema());
        store::Cursor c(*store, "ECOLE.DB");
        c.insert();
        c.setValue("Nom", u("الشهيد بن بولعيد"));
        c.post();
    }
    auto app = startIn(dir.filePath("data"));
    // The name from the store is shown behind a fixed caption; without a row the caption is left
    // out too, as the blank line test expects.
    EXPECT_EQ(schoolLine(*app), u("ابتدائية : الشهيد بن بولعيد"));
}

}  // namespace

// Fifth-year grades: the averages and their rounding, the reading of typed
// grades, and the grade book's save of a trimester with the yearly summary;
// the keys of the two grade entry windows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <cmath>
#include <functional>

#include "core/format.h"
#include "core/paper.h"
#include "core/tables.h"
#include "exam/bita.h"
#include "exam/etat_moy_g_5.h"
#include "exam/note_exam.h"
#include "grades/averages.h"
#include "grades/grade_book.h"
#include "grades/note_elev.h"
#include "grades/subjects.h"
#include "morendil.h"
#include "report/document.h"
#include "store/store.h"
#include "ui/controls.h"
#include "ui/grid.h"
#include "ui/services.h"

namespace {

using school::grades::Value;
const Value E = std::nullopt;  // an empty operand

QString u(const char* text) { return QString::fromUtf8(text); }

// Most checks compare the printed text, so differences far below a hundredth don't matter, and an
// absent average prints as "(empty)", which no number can match. Checks on the exact double use
// the value itself.
std::string shown(const Value& v) {
    return v ? core::formatAverage(*v).toStdString() : std::string("(empty)");
}

// The weighting is (eval + t1 + t2 + t3) / 5. The eval counts out of 20 and each test out of 10,
// so full marks give 50 / 5 = 10. For 8, 7, 8 and 7.5 the sum is 30.5 and the average 6.1. One
// empty operand empties the result instead of counting as 0.
TEST(GradeAverages, SubjectAveragesOnAScaleOfTen) {
    const struct {
        Value eval, t1, t2, t3;
        const char* expected;  // as shown: at most two decimals
    } threeTests[] = {
        {20, 10, 10, 10, "10"},         {0, 0, 0, 0, "0"},
        {8, 7, 8, 7.5, "6.1"},          {12.5, 6.25, 7, 5.5, "6.25"},
        {15, 6.3, 7.05, 5.025, "6.68"},  // exactly 6.675
        {E, 10, 10, 10, "(empty)"},     {20, 10, E, 10, "(empty)"},
    };
    for (const auto& c : threeTests)
        EXPECT_EQ(shown(school::grades::threeTestAverage(c.eval, c.t1, c.t2, c.t3)), c.expected)
            << shown(c.eval) << " " << shown(c.t1) << " " << shown(c.t2) << " " << shown(c.t3);

    // With a single test, that test counts three times: (eval + 3 x test) / 5. For 14 and 4.5 this
    // is (14 + 13.5) / 5 = 5.5. The top stays at 10, as with three tests, so the two kinds of
    // subject can be averaged together.
    const struct {
        Value eval, test;
        const char* expected;
    } oneTest[] = {
        {20, 10, "10"},    {10, 5, "5"},         {12, 6, "6"},
        {14, 4.5, "5.5"},  {13.5, 7.25, "7.05"}, {3.375, 0, "0.68"},  // exactly 0.675
        {E, 5, "(empty)"}, {12, E, "(empty)"},
    };
    for (const auto& c : oneTest)
        EXPECT_EQ(shown(school::grades::oneTestAverage(c.eval, c.test)), c.expected)
            << shown(c.eval) << " " << shown(c.test);
}

TEST(GradeAverages, ThirdTestIsTheMeanOfTheFirstTwoRoundedHalfAwayFromZero) {
    const struct {
        Value t1, t2;
        Value expected;
    } cases[] = {
        {7, 8, 7.5},          {0, 0, 0.0},          {10, 10, 10.0}, {6.3, 7.05, 6.68},  // 6.675
        {7.61, 7.82, 7.72},                                                             // 7.715
        {14.53, 8.28, 11.41},                                                           // 11.405
        {0.01, 0, 0.01},      {7.333, 7.333, 7.33}, {E, 8, E},      {7, E, E},
    };
    for (const auto& c : cases) {
        const Value got = school::grades::thirdTest(c.t1, c.t2);
        // Stopping here when only one side has a value matters because both optionals are
        // dereferenced just below.
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << shown(c.t1) << " " << shown(c.t2);
        // Stored rounded: exactly the double of its two-decimal text.
        if (got) {
            // EXPECT_EQ on doubles is exact. A result that merely prints as 6.68 but carries extra
            // digits would fail, and would also shift later averages built on the stored value.
            EXPECT_EQ(*got, *c.expected) << shown(c.t1) << " " << shown(c.t2);
        }
    }
}

// 6.068 + 8.03 + 9.947 is 24.045, and a third of it is exactly 8.015, which must show as 8.02. An
// empty list has an empty mean, so there is no division by zero, and one empty operand empties the
// whole mean.
TEST(GradeAverages, MeansAreTakenOnTheDecimalsOfTheirOperands) {
    // In binary floating point these means come out just under the half and
    // would print one hundredth too low.
    const struct {
        QList<Value> values;
        const char* expected;
    } cases[] = {
        {{6.068, 8.03, 9.947}, "8.02"},   // 8.015
        {{7.33, 9.743, 7.452}, "8.18"},   // 8.175
        {{7.816, 6.1, 5.659}, "6.53"},    // 6.525
        {{1.525, 0.063, 0.737}, "0.78"},  // 0.775
        {{5, 6, 7}, "6"},
        {{6.5, 7, 6.525}, "6.68"},
        {{}, "(empty)"},
        {{5, E, 7}, "(empty)"},
    };
    for (const auto& c : cases) EXPECT_EQ(shown(school::grades::mean(c.values)), c.expected);
    EXPECT_EQ(shown(school::grades::sum({1.1, 2.2, 3.3})), "6.6");
    // Compared as the bare double, this is stricter than the line above: the sum must be the very
    // number 6.6, not one that only rounds to it.
    EXPECT_EQ(*school::grades::sum({1.1, 2.2, 3.3}), 6.6);
    EXPECT_EQ(shown(school::grades::sum({1, E})), "(empty)");
    // Far beyond any scale the arithmetic is plain binary, and still defined.
    EXPECT_EQ(*school::grades::mean({99999999.0, 1.0}), 50000000.0);
    // The doubles nearest 2.675 and 1.005 lie slightly below the half, so scaling by 100 and
    // rounding cannot be relied on to give these results. 7.4449 guards the other side: rounding
    // first to 7.445 and then to hundredths would wrongly give 7.45.
    EXPECT_EQ(school::grades::roundToHundredths(2.675), 2.68);
    EXPECT_EQ(school::grades::roundToHundredths(1.005), 1.01);
    EXPECT_EQ(school::grades::roundToHundredths(7.4449), 7.44);
}

// At least one digit is required, on either side of the point, so ".5" and "7." are read but "."
// is not. Signs, blanks and letters are refused, which keeps negative grades out before any scale
// check. The empty text gives no value rather than 0, since 0 is a real grade.
TEST(GradeAverages, TypedGradesAreDigitsWithAtMostOnePoint) {
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"12", 12.0},
        {"7.5", 7.5},
        {".5", 0.5},
        {"7.", 7.0},
        {"0", 0.0},
        {"007.25", 7.25},
        {"", std::nullopt},
        {".", std::nullopt},
        {"7..5", std::nullopt},
        {"1.2.3", std::nullopt},
        {"..", std::nullopt},
        {"7a", std::nullopt},
        {"-3", std::nullopt},
        {" 7", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(school::grades::parseGrade(u(c.text)), c.value) << c.text;
    // The text form drops needless decimals, so 8 gives "8" and not "8.00", and parseGrade can
    // read it back.
    EXPECT_EQ(school::grades::gradeText(7.5), u("7.5"));
    EXPECT_EQ(school::grades::gradeText(8), u("8"));
    EXPECT_EQ(school::grades::gradeText(6.68), u("6.68"));
}

// Every grade box of a trimester, eval and tests alike.
QMap<QString, double> allGrades(double eval, double test) {
    QMap<QString, double> g;
    // The first box of each subject is taken as the continuous assessment and the rest as tests.
    // The expected averages in the tests below depend on that order in subjects().
    for (const school::grades::Subject& s : school::grades::subjects())
        for (int b = 0; b < s.boxes.size(); ++b) g.insert(s.boxes[b].field, b == 0 ? eval : test);
    return g;
}

// With 20 and 10 every subject comes to 10, so the total is 11 x 10 = 110 and the general average
// 110 / 11 = 10. QMap::value gives an empty Value for an unknown key, so a misspelt field name
// reads as an empty average.
TEST(GradeAverages, TrimesterAveragesOfElevenSubjects) {
    QMap<QString, Value> a = school::grades::trimesterAverages(allGrades(20, 10));
    for (const school::grades::Subject& s : school::grades::subjects())
        EXPECT_EQ(a.value(s.average()), Value(10.0)) << s.prefix.toStdString();
    EXPECT_EQ(a.value("hist_geo"), Value(10.0));
    EXPECT_EQ(a.value("total_g"), Value(110.0));
    EXPECT_EQ(a.value("moy_g"), Value(10.0));

    QMap<QString, double> g = allGrades(10, 5);  // every subject 5
    g["hist_eval"] = 20;                         // history (20 + 15) / 5 = 7
    g["geo_c"] = 0;                              // geography 10 / 5 = 2
    g["arabe_3"] = 10;                           // arabic (10 + 5 + 5 + 10) / 5 = 6
    a = school::grades::trimesterAverages(g);
    EXPECT_EQ(shown(a.value("hist_moy")), "7");
    EXPECT_EQ(shown(a.value("geo_moy")), "2");
    EXPECT_EQ(shown(a.value("arabe_moy")), "6");
    // hist_geo is the mean of the two subject averages, (7 + 2) / 2 = 4.5. Were it counted in the
    // total as well, the total would be 59.5 instead of 55.
    EXPECT_EQ(shown(a.value("hist_geo")), "4.5");
    // Eleven subjects, hist_geo not among them: 8 x 5 + 7 + 2 + 6 = 55.
    EXPECT_EQ(shown(a.value("total_g")), "55");
    EXPECT_EQ(shown(a.value("moy_g")), "5");

    // The map holds plain doubles, so a grade that was not given is shown by its key being absent.
    // The gap empties its own subject and the general average, while the other subjects keep
    // theirs.
    g.remove("sport_c");
    a = school::grades::trimesterAverages(g);
    EXPECT_EQ(shown(a.value("sport_moy")), "(empty)");
    EXPECT_EQ(shown(a.value("moy_g")), "(empty)");
    EXPECT_EQ(shown(a.value("arabe_moy")), "6");
}

// A summary row with every subject's trimester fields set to t1, t2, t3.
QMap<QString, Value> summaryRow(Value t1, Value t2, Value t3) {
    // hist_geo is added by hand because it is not in subjects(), though the summary keeps
    // trimester fields for it too. That makes 12 prefixes and 36 fields. The trimester general
    // averages are not set, so the annual figures checked here come from the subject fields alone.
    QMap<QString, Value> row;
    QStringList prefixes;
    for (const school::grades::Subject& s : school::grades::subjects()) prefixes << s.prefix;
    prefixes << "hist_geo";
    for (const QString& p : prefixes) {
        row.insert(school::grades::trimesterField(p, 1), t1);
        row.insert(school::grades::trimesterField(p, 2), t2);
        row.insert(school::grades::trimesterField(p, 3), t3);
    }
    return row;
}

TEST(GradeAverages, AnnualAveragesWaitForTheirThreeTrimesters) {
    // The result carries all its keys even when nothing can be computed yet; the values are then
    // empty. A caller can go through the map without checking which averages exist.
    QMap<QString, Value> a = school::grades::annualAverages(summaryRow(6, E, E));
    EXPECT_EQ(a.size(), 14);  // twelve annual averages, moy_g and moy_b
    for (auto it = a.cbegin(); it != a.cend(); ++it) EXPECT_FALSE(it.value()) << it.key().toStdString();

    a = school::grades::annualAverages(summaryRow(6, 7, 8));
    EXPECT_EQ(shown(a.value("arabe_tmoy")), "7");
    EXPECT_EQ(shown(a.value("hist_geo_tmoy")), "7");
    EXPECT_EQ(shown(a.value("moy_g")), "7");
    EXPECT_EQ(shown(a.value("moy_b")), "7");

    // The basic average takes hist_geo, never history or geography alone.
    QMap<QString, Value> row = summaryRow(6, 7, 8);
    // These values disagree on purpose: the mean of 0 and 0 would be 0, so an annual 3.5 can only
    // come from the stored hist_geo fields. The zeros also show that 0 counts as a grade, since
    // hist_tmoy is "0" and not "(empty)".
    for (int n = 1; n <= 3; ++n) {
        row[school::grades::trimesterField("hist", n)] = 0;
        row[school::grades::trimesterField("geo", n)] = 0;
        row[school::grades::trimesterField("hist_geo", n)] = 3.5;
    }
    a = school::grades::annualAverages(row);
    EXPECT_EQ(shown(a.value("hist_tmoy")), "0");
    EXPECT_EQ(shown(a.value("hist_geo_tmoy")), "3.5");
    EXPECT_EQ(shown(a.value("moy_b")), "6.5");   // (6 x 7 + 3.5) / 7
    EXPECT_EQ(shown(a.value("moy_g")), "5.73");  // (9 x 7 + 0 + 0) / 11 = 5.7272...

    // One subject still missing a trimester keeps moy_g empty, and moy_b when it is core.
    row = summaryRow(6, 7, 8);
    // e_music counts only towards moy_g, so losing its second trimester leaves moy_b at 7. math
    // counts towards both, which is why emptying its third trimester below empties moy_b too.
    row[school::grades::trimesterField("e_music", 2)] = E;
    a = school::grades::annualAverages(row);
    EXPECT_EQ(shown(a.value("e_music_tmoy")), "(empty)");
    EXPECT_EQ(shown(a.value("moy_g")), "(empty)");
    EXPECT_EQ(shown(a.value("moy_b")), "7");
    row[school::grades::trimesterField("math", 3)] = E;
    EXPECT_EQ(shown(school::grades::annualAverages(row).value("moy_b")), "(empty)");
}

TEST(GradeAverages, TheFirstMalformedGradeInCheckOrderNamesItsSubject) {
    QMap<QString, QString> typed;
    for (const school::grades::Subject& s : school::grades::subjects())
        for (const school::grades::GradeBox& b : s.boxes) typed.insert(b.field, "5");
    school::grades::ReadGrades read = school::grades::readGrades(typed);
    EXPECT_FALSE(read.refused);
    EXPECT_EQ(read.grades.size(), 28);

    // Two boxes are wrong, but reading reports a single refusal. History is checked before sport,
    // so its box is the one named, and the refusal keeps the text as typed for the message.
    typed["sport_eval"] = "1..2";
    typed["hist_c"] = ".";
    read = school::grades::readGrades(typed);
    ASSERT_TRUE(read.refused);
    EXPECT_EQ(read.refused->reason, school::grades::RefusedGrade::Reason::Malformed);
    EXPECT_EQ(read.refused->subject->prefix, "hist");
    EXPECT_EQ(read.refused->subject->name, u("التاريخ"));
    EXPECT_EQ(read.refused->field, "hist_c");
    EXPECT_EQ(read.refused->text, ".");
    EXPECT_EQ(school::grades::refusalText(*read.refused), u(". : علامة غير صحيحة في مادة التاريخ"));
}

// Continuous assessment is out of 20 and a test out of 10: a grade beyond its
// box's scale is refused with the subject and the box named, whatever its size.
TEST(GradeAverages, AGradeBeyondItsScaleIsRefusedNamingSubjectAndBox) {
    // Each box is filled to exactly its scale, 20 or 10, and accepted: the limit is inclusive. The
    // cases below alter one box of a fresh copy, so the box refused can only be the altered one.
    QMap<QString, QString> full;
    for (const school::grades::Subject& s : school::grades::subjects())
        for (const school::grades::GradeBox& b : s.boxes) full.insert(b.field, b.outOf == 20 ? "20" : "10");
    EXPECT_FALSE(school::grades::readGrades(full).refused);
    const struct {
        const char* field;
        const char* text;
        const char* message;  // empty: accepted
    } cases[] = {
        {"arabe_eval", "20.5", "20.5 : علامة التقويم المستمر في مادة اللغة العربية أكبر من 20"},
        {"arabe_1", "21", "21 : علامة الاختبار1 في مادة اللغة العربية أكبر من 10"},
        {"math_3", "10.01", "10.01 : علامة الاختبار3 في مادة الرياضيات أكبر من 10"},
        {"hist_c", "11", "11 : علامة الاختبار في مادة التاريخ أكبر من 10"},
        {"sport_eval", "99999999999999999999",
         "99999999999999999999 : علامة التقويم المستمر في مادة التربية البدنية أكبر من 20"},
        {"geo_c", "45", "45 : علامة الاختبار في مادة الجغرافيا أكبر من 10"},
        {"e_music_eval", "020.000", ""},
        {"dessin_c", "0000000000000000000000000000010", ""},
    };
    for (const auto& c : cases) {
        QMap<QString, QString> typed = full;
        typed[c.field] = c.text;
        const school::grades::ReadGrades read = school::grades::readGrades(typed);
        // An accepted case has no refusal to look at, so the loop moves on before the dereferences
        // below. Both such cases have leading zeros: the value is compared with the scale, not the
        // length of the text.
        if (!*c.message) {
            EXPECT_FALSE(read.refused) << c.field;
            continue;
        }
        ASSERT_TRUE(read.refused) << c.field;
        EXPECT_EQ(read.refused->reason, school::grades::RefusedGrade::Reason::BeyondScale) << c.field;
        EXPECT_EQ(read.refused->field, c.field);
        EXPECT_EQ(school::grades::refusalText(*read.refused), u(c.message)) << c.field;
    }
    // More digits than a number holds is no number at all.
    QMap<QString, QString> typed = full;
    // Four hundred nines exceed the largest double, about 1.8e308, so the text counts as
    // malformed. The twenty nines tried above still fit in a double and are refused for their size
    // instead.
    typed["fran_2"] = QString(400, QLatin1Char('9'));
    const school::grades::ReadGrades read = school::grades::readGrades(typed);
    ASSERT_TRUE(read.refused);
    EXPECT_EQ(read.refused->reason, school::grades::RefusedGrade::Reason::Malformed);
    EXPECT_EQ(read.refused->field, "fran_2");
}

// Three subjects with four boxes and eight with two make 12 + 16 = 28. Keys are the parts joined
// without a separator: code, year and trimester for a grade row, code and year for the summary,
// which therefore has one row per pupil and year. An unknown trimester name gives 0, which is no
// valid number.
TEST(GradeSubjects, KeysAndFields) {
    EXPECT_EQ(school::grades::subjects().size(), 11);
    int boxes = 0;
    for (const school::grades::Subject& s : school::grades::subjects()) boxes += int(s.boxes.size());
    EXPECT_EQ(boxes, 28);
    EXPECT_EQ(school::grades::gradeKey("A12", "2012/2011", u("الثاني")), u("A122012/2011الثاني"));
    EXPECT_EQ(school::grades::summaryKey("A12", "2012/2011"), u("A122012/2011"));
    EXPECT_EQ(school::grades::trimesterNumber(u("الاول")), 1);
    EXPECT_EQ(school::grades::trimesterNumber(u("الثالث")), 3);
    EXPECT_EQ(school::grades::trimesterNumber(u("الرابع")), 0);
    EXPECT_EQ(school::grades::trimesterField("moy", 2), "moy_t2");
}

// Each test gets a new fixture, hence its own folder and an empty database, so row counts start
// from zero. A failed ASSERT in SetUp keeps the test body from running on a null store.
class GradeBookTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        store_ = store::Store::open(dir_.filePath("data/morendil.sqlite"), school::schema());
        book_ = std::make_unique<school::grades::GradeBook>(*store_);
        pupil_ = {"P1", u("بلقاسم"), u("امينة"), QDate(2001, 3, 14), u("وهران"), u("انثى")};
    }

    int rows(const QString& table) {
        return store_->select("SELECT count(*) FROM " + store::Store::sqlName(table)).rows[0][0].toInt();
    }
    // No row and a null field both come back empty, so the tests count the rows separately where
    // that matters. The null check comes before the read so that an empty average is not mistaken
    // for a stored 0.
    Value summary(const QString& field) {
        store::Cursor c(*store_, "trimestre.db");
        if (!c.findKey({school::grades::summaryKey(pupil_.code, kYear)})) return std::nullopt;
        if (c.isNull(field)) return std::nullopt;
        return c.real(field);
    }

    const QString kYear = "2012/2011";
    // Members are destroyed in reverse order: first the book, which was built on the store, then
    // the store, then the folder with the database file. Moving these declarations would change
    // that order.
    QTemporaryDir dir_;
    std::unique_ptr<store::Store> store_;
    std::unique_ptr<school::grades::GradeBook> book_;
    school::grades::PupilIdentity pupil_;
};

TEST_F(GradeBookTest, AFirstSaveLeavesTheOtherTrimestersAndTheYearEmpty) {
    const auto saved = book_->save(pupil_, kYear, u("الاول"), allGrades(20, 10));
    EXPECT_EQ(saved.averages.value("moy_g"), Value(10.0));
    EXPECT_EQ(rows("note.DB"), 1);
    EXPECT_EQ(rows("trimestre.db"), 1);

    store::Cursor note(*store_, "note.DB");
    ASSERT_TRUE(note.findKey({u("P12012/2011الاول")}));
    EXPECT_EQ(note.text("code_eleve"), "P1");
    EXPECT_EQ(note.text("nom"), u("بلقاسم"));
    EXPECT_EQ(note.date("date_nais"), QDate(2001, 3, 14));
    EXPECT_EQ(note.text("trim"), u("الاول"));
    EXPECT_EQ(note.text("anne_scolaire"), kYear);
    EXPECT_EQ(note.real("arabe_eval"), 20);
    EXPECT_EQ(note.real("sport_c"), 10);
    EXPECT_EQ(note.real("hist_geo"), 10);
    EXPECT_EQ(note.real("total_g"), 110);

    EXPECT_EQ(summary("arabe_t1"), Value(10.0));
    EXPECT_EQ(summary("hist_geo_t1"), Value(10.0));
    EXPECT_EQ(summary("moy_t1"), Value(10.0));
    // After one trimester the year cannot be averaged. These fields must be null, not 0, or
    // documents would print a zero average for a year still under way.
    for (const char* f :
         {"arabe_t2", "arabe_t3", "moy_t2", "moy_t3", "arabe_tmoy", "hist_geo_tmoy", "moy_g", "moy_b"})
        EXPECT_FALSE(summary(f)) << f;

    const auto loaded = book_->load("P1", kYear, u("الاول"));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->grades.size(), 28);
    EXPECT_EQ(loaded->average, Value(10.0));
    // A trimester or a year that was never saved loads as nothing at all, not as a set of zero
    // grades, so a caller can tell a new entry from an existing one.
    EXPECT_FALSE(book_->load("P1", kYear, u("الثاني")));
    EXPECT_FALSE(book_->load("P1", "2013/2012", u("الاول")));
}

TEST_F(GradeBookTest, TheYearFillsInAndACorrectionTouchesOnlyItsTrimester) {
    book_->save(pupil_, kYear, u("الاول"), allGrades(10, 5));   // every average 5
    book_->save(pupil_, kYear, u("الثاني"), allGrades(15, 7));  // (15 + 21) / 5 = 7.2
    EXPECT_FALSE(summary("arabe_tmoy"));
    // In the third trimester the third tests are computed, not taken from the map. The first two
    // are 10 here, so their mean is 10 as well and the averages stay at 10.
    book_->save(pupil_, kYear, u("الثالث"), allGrades(20, 10));  // 10
    EXPECT_EQ(rows("note.DB"), 3);
    EXPECT_EQ(rows("trimestre.db"), 1);
    EXPECT_EQ(shown(summary("arabe_tmoy")), "7.4");  // (5 + 7.2 + 10) / 3
    EXPECT_EQ(shown(summary("hist_geo_tmoy")), "7.4");
    EXPECT_EQ(shown(summary("moy_g")), "7.4");
    EXPECT_EQ(shown(summary("moy_b")), "7.4");

    // The second trimester again, its Arabic continuous assessment corrected.
    QMap<QString, double> corrected = allGrades(15, 7);
    corrected["arabe_eval"] = 20;  // arabic (20 + 21) / 5 = 8.2
    pupil_.nom = u("بلقاسمي");     // and the pupil's name, copied afresh
    // Saving under the same pupil, year and trimester rewrites that trimester's grades, its
    // summary fields and the annual averages that depend on them. The t1 and t3 fields must come
    // through unchanged, as the checks below confirm.
    book_->save(pupil_, kYear, u("الثاني"), corrected);
    EXPECT_EQ(summary("arabe_t1"), Value(5.0));
    EXPECT_EQ(summary("arabe_t3"), Value(10.0));
    EXPECT_EQ(shown(summary("arabe_t2")), "8.2");
    EXPECT_EQ(shown(summary("math_t2")), "7.2");
    EXPECT_EQ(summary("moy_t1"), Value(5.0));
    EXPECT_EQ(summary("moy_t3"), Value(10.0));
    EXPECT_EQ(shown(summary("moy_t2")), "7.29");      // (8.2 + 10 x 7.2) / 11 = 7.2909...
    EXPECT_EQ(shown(summary("arabe_tmoy")), "7.73");  // (5 + 8.2 + 10) / 3 = 7.7333...
    EXPECT_EQ(shown(summary("math_tmoy")), "7.4");
    // The summary row is shared by the three trimesters, so its copy of the name follows the
    // latest save, whichever trimester that was.
    store::Cursor s(*store_, "trimestre.db");
    s.first();
    EXPECT_EQ(s.text("nom"), u("بلقاسمي"));
    store::Cursor first(*store_, "note.DB");
    ASSERT_TRUE(first.findKey({u("P12012/2011الاول")}));
    EXPECT_EQ(first.text("nom"), u("بلقاسم"));  // a trimester not saved again keeps its copy
}

TEST_F(GradeBookTest, TheThirdTrimesterComputesItsThirdTests) {
    QMap<QString, double> g = allGrades(10, 5);
    g["arabe_1"] = 7;
    g["arabe_2"] = 8;
    g["math_1"] = 0;
    g["math_2"] = 0;
    g["fran_1"] = 6.3;
    g["fran_2"] = 7.05;
    g["arabe_3"] = 5;  // what the hidden boxes hold: never written
    const auto saved = book_->save(pupil_, kYear, u("الثالث"), g);
    EXPECT_EQ(saved.grades.value("arabe_3"), 7.5);
    EXPECT_EQ(saved.grades.value("math_3"), 0);
    EXPECT_EQ(saved.grades.value("fran_3"), 6.68);
    store::Cursor note(*store_, "note.DB");
    ASSERT_TRUE(note.findKey({u("P12012/2011الثالث")}));
    EXPECT_EQ(note.real("arabe_3"), 7.5);
    EXPECT_EQ(note.real("fran_3"), 6.68);
    // The average must use the computed 7.5: 32.5 / 5 = 6.5. With the 5 passed in for arabe_3 it
    // would be 30 / 5 = 6.
    EXPECT_EQ(shown(Value(note.real("arabe_moy"))), "6.5");  // (10 + 7 + 8 + 7.5) / 5
}

TEST_F(GradeBookTest, ASaveThatFailsStoresNothing) {
    // The summary table is gone: its write fails after the grade row was posted.
    store_->db().exec("ALTER TABLE trimestre RENAME TO trimestre_away");
    store_->touch();
    // Grade row and summary must be stored together or not at all. If the posted grade row stayed
    // behind, the trimester would load normally while the yearly summary knew nothing of it.
    EXPECT_THROW(book_->save(pupil_, kYear, u("الاول"), allGrades(20, 10)), store::StoreError);
    EXPECT_EQ(rows("note.DB"), 0);
    EXPECT_FALSE(book_->load("P1", kYear, u("الاول")));
    store_->db().exec("ALTER TABLE trimestre_away RENAME TO trimestre");
    store_->touch();
    // The same save must succeed once the table is back, which shows that the failed one left
    // neither a half-written row nor an unfinished transaction in its way.
    book_->save(pupil_, kYear, u("الاول"), allGrades(20, 10));
    EXPECT_EQ(rows("note.DB"), 1);
    EXPECT_EQ(rows("trimestre.db"), 1);
}

// The texts that follow `caption` on the page, up to `count` of them.
QStringList after(const QStringList& texts, const QString& caption, int count) {
    const qsizetype at = texts.indexOf(caption);
    if (at < 0) return {};
    return texts.mid(at + 1, count);
}

TEST_F(GradeBookTest, DocumentsLeaveAMeanBlankUntilItsTrimestersAreIn) {
    // Amina: the first two trimesters; Youcef: all three; Amina again in another year.
    book_->save(pupil_, kYear, u("الاول"), allGrades(10, 5));   // 5
    // These grades give 5 and 7.2 for every subject, and a third trimester of 10 brings the year
    // to 22.2 / 3 = 7.4. Each figure differs from the others, so a value printed in the wrong
    // column would show.
    book_->save(pupil_, kYear, u("الثاني"), allGrades(15, 7));  // 7.2
    book_->save(pupil_, "2011/2010", u("الاول"), allGrades(20, 10));
    school::grades::PupilIdentity other{"P2",         u("عمراني"), u("يوسف"), QDate(2001, 5, 2),
                                        u("مستغانم"), u("ذكر")};
    book_->save(other, kYear, u("الاول"), allGrades(10, 5));
    book_->save(other, kYear, u("الثاني"), allGrades(15, 7));
    book_->save(other, kYear, u("الثالث"), allGrades(20, 10));

    const report::Document statement = school::continuousAssessmentStatement(*store_, {}, kYear);
    // Three pupil-years are stored but only two pages come out: one page per pupil, for the
    // requested year only.
    ASSERT_EQ(statement.pageCount(), 2);
    const QStringList amina = statement.texts(0);
    EXPECT_TRUE(amina.contains(u("امينة")));
    EXPECT_FALSE(amina.contains(u("يوسف")));
    // Third trimester and annual cells blank: the next row's caption follows.
    EXPECT_EQ(after(amina, u("لغـــة عربيــــة"), 4), QStringList({"10", "5", "7.2", u("رياضيــــــات")}));
    EXPECT_EQ(after(amina, u("معدل التقويم المستمر"), 4),
              QStringList({"10", "5", "7.2", u("م ف1 + م ف2 + م ف3 ")}));
    const QStringList youcef = statement.texts(1);
    EXPECT_TRUE(youcef.contains(u("يوسف")));
    EXPECT_EQ(after(youcef, u("تاريــخ / جغرافيــا"), 5), QStringList({"10", "5", "7.2", "10", "7.4"}));
    EXPECT_EQ(after(youcef, u("معدل التقويم المستمر"), 5), QStringList({"10", "5", "7.2", "10", "7.4"}));

    const report::Document list = school::annualAverageList(*store_, {}, kYear, "2012");
    ASSERT_EQ(list.pageCount(), 1);
    const QStringList texts = list.texts(0);
    EXPECT_EQ(after(texts, u("بلقاسم امينة"), 4), QStringList({"2001/03/14", u("وهران"), "5", "7.2"}));
    // The "2" that opens the next row comes straight after Amina's 7.2, so neither a third
    // trimester nor an annual figure was printed, not even as a zero.
    EXPECT_EQ(texts.indexOf(u("بلقاسم امينة")) + 5, texts.indexOf("2"));  // no annual mean: the next row
    EXPECT_EQ(after(texts, u("عمراني يوسف"), 6),
              QStringList({"2001/05/02", u("مستغانم"), "5", "7.2", "10", "7.4"}));
    EXPECT_EQ(texts.count(u("بلقاسم امينة")), 1);  // last year's summary is not listed
}

// The keys of the grade entry windows, which the scenarios cannot press: Enter
// goes from box to box (skipping the hidden third tests), Tab goes round the
// window without ever entering the pupil list (where it would move to another
// pupil), and from the last box on to the save button.
class GradeWindowKeys : public ::testing::Test {
protected:
    // A fixed time makes the windows behave the same on whatever day the tests run.
    struct Clock : ui::Clock {
        QDateTime now() const override { return QDateTime(QDate(2012, 5, 20), QTime(9, 0)); }
    };
    // Stands in for the message boxes, which would wait for a click that nobody makes. It keeps
    // the texts for the checks and answers at once: confirm refuses, and a question about unsaved
    // grades gets the answer currently set.
    struct Recorder : ui::MessageService {
        void inform(QWidget*, const QString& text) override { shown << text; }
        bool confirm(QWidget*, const QString&) override { return false; }
        Unsaved askUnsaved(QWidget*, const QString& text) override {
            asked << text;
            return answer;
        }
        QStringList shown, asked;
        Unsaved answer = Unsaved::Discard;
    };
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        app = std::make_unique<school::Morendil>(dir.filePath("data"),
                                                 ui::Services{&clock, &messages, nullptr, [] {}, true});
        // Two pupils are needed: with only one in the list, a key that wrongly moved to another
        // pupil would go unnoticed.
        store::Cursor c(app->store(), "ELEVE.DB");
        for (const char* code : {"E1", "E2"}) {
            c.insert();
            c.setValue("Code", code);
            c.setValue("Nom", code);
            c.setValue("Code_niveau", "6");
            c.post();
        }
    }
    // Runs the checks inside the window's own loop, then closes it whatever they found.
    static void inside(QDialog& w, std::function<void()> checks) {
        QTimer::singleShot(0, &w, [&w, checks] {
            checks();
            w.reject();
        });
    }
    // A key pressed in the window's focused widget.
    static void press(QWidget& window, int key) {
        QWidget* focused = window.focusWidget();
        ASSERT_TRUE(focused);
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(focused, &event);
    }
    // Tabs round the whole window from the focused widget: the list never takes
    // the focus and its current row never moves.
    static void tabRound(QWidget& window, store::Cursor& list) {
        const int row = list.recordNumber();
        const QList<ui::Grid*> grids = window.findChildren<ui::Grid*>();
        // Without this check a window with no grid would pass, since the loop below would have
        // nothing to compare.
        ASSERT_FALSE(grids.isEmpty());
        // Sixty presses are more than twice the 28 grade boxes, enough to come back to the start
        // and through the likely trouble spots again. The printed index tells which press reached
        // the list.
        for (int i = 0; i < 60; ++i) {
            press(window, Qt::Key_Tab);
            for (ui::Grid* g : grids) EXPECT_NE(window.focusWidget(), g) << i;
        }
        EXPECT_EQ(list.recordNumber(), row);
    }
    // Gives an empty text when the focus is not on a button, so comparing with a caption fails
    // plainly instead of crashing.
    static QString focusedButton(QWidget& window) {
        auto* b = qobject_cast<QPushButton*>(window.focusWidget());
        return b ? b->text() : QString();
    }
    // The clock and the recorder are handed to the application by address, so they are declared
    // before it and outlive it; the folder likewise outlasts the database opened inside it.
    Clock clock;
    Recorder messages;
    QTemporaryDir dir;
    std::unique_ptr<school::Morendil> app;
};

TEST_F(GradeWindowKeys, TrimesterGrades) {
    school::Tnote w(*app);
    bool ran = false;
    inside(w, [&] {
        ran = true;
        w.box("arabe_eval")->setFocus();
        ASSERT_EQ(w.focusWidget(), w.box("arabe_eval"));
        w.box("arabe_eval")->setText("12");
        press(w, Qt::Key_Return);
        EXPECT_EQ(w.focusWidget(), w.box("arabe_1"));
        EXPECT_EQ(w.box("arabe_eval")->text(), "12");
        // The third test is still shown in this trimester. Enter in a subject's last box goes to
        // the first box of the next subject.
        w.box("arabe_3")->setFocus();
        press(w, Qt::Key_Enter);
        EXPECT_EQ(w.focusWidget(), w.box("math_eval"));
        w.box("sport_c")->setFocus();
        press(w, Qt::Key_Tab);
        EXPECT_EQ(focusedButton(w), u("تسجيل"));
        EXPECT_EQ(w.pupils().recordNumber(), 0);
        tabRound(w, w.pupils());
        EXPECT_TRUE(messages.shown.isEmpty());
        // The third trimester (the typed grade thrown away) hides the third
        // tests: Enter passes over them.
        ui::PickList* trimester = w.findChild<ui::PickList*>();
        trimester->choose(u("الثالث"));
        // The signal is sent by hand after the choice is set, with index 2 for the third entry, to
        // run what a user's pick would run. The 12 typed earlier is still unsaved, and the
        // recorder's Discard lets the change go ahead and empty the boxes.
        emit trimester->activated(2);
        EXPECT_EQ(w.box("arabe_eval")->text(), "");
        w.box("arabe_2")->setFocus();
        press(w, Qt::Key_Return);
        EXPECT_EQ(w.focusWidget(), w.box("math_eval"));
        // Enter in the last box saves: here the first check answers.
        w.box("sport_c")->setFocus();
        press(w, Qt::Key_Return);
        // All boxes are empty at this point, so the first check, on the Arabic continuous
        // assessment, speaks. Comparing the whole list also proves that one message was shown and
        // not one per empty box.
        EXPECT_EQ(messages.shown,
                  QStringList{u(" الرجاء ادخال علامة التقويم المستمر للمادة اللغة العربية  ")});
        // Escape with a grade typed asks; staying keeps the window open.
        const qsizetype asked = messages.asked.size();
        w.box("math_eval")->setText("9");
        w.box("math_eval")->setFocus();
        messages.answer = ui::MessageService::Unsaved::Stay;
        press(w, Qt::Key_Escape);
        EXPECT_EQ(messages.asked.size(), asked + 1);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.box("math_eval")->text(), "9");
        // The box still holds an unsaved 9, and inside() calls reject() next. Leaving the answer
        // at Stay could keep the window open and its loop running.
        messages.answer = ui::MessageService::Unsaved::Discard;
    });
    w.openForSchoolYear("2012/2011");
    // The checks live in a callback, so a window that never ran its loop would otherwise let the
    // test pass without checking anything.
    EXPECT_TRUE(ran);
}

TEST_F(GradeWindowKeys, ExaminationGrades) {
    school::Tnote_examen w(*app);
    bool ran = false;
    inside(w, [&] {
        ran = true;
        ui::Edit* boxes[3] = {};
        const char* captions[] = {"اللغــة العربيــة", "الرياضيـــات", "اللغة الاجنبيــة"};
        // The boxes are found through their labels: a label whose text contains the caption leads
        // to its buddy. A caption that matches nothing, or a buddy that is not an Edit, leaves a
        // null pointer, which the ASSERT below catches before it is used.
        for (QLabel* l : w.findChildren<QLabel*>())
            for (int i = 0; i < 3; ++i)
                if (l->text().contains(u(captions[i]))) boxes[i] = qobject_cast<ui::Edit*>(l->buddy());
        for (ui::Edit* b : boxes) ASSERT_TRUE(b);
        boxes[0]->setFocus();
        boxes[0]->setText("4");
        press(w, Qt::Key_Return);
        EXPECT_EQ(w.focusWidget(), boxes[1]);
        // The second box is empty, and Enter still moves on: moving between boxes does not demand
        // a grade, only saving does.
        press(w, Qt::Key_Return);
        EXPECT_EQ(w.focusWidget(), boxes[2]);
        EXPECT_EQ(boxes[0]->text(), "4");
        press(w, Qt::Key_Tab);
        EXPECT_EQ(focusedButton(w), u("تسجيل"));
        tabRound(w, w.findChild<ui::Grid*>()->cursor());
        // Enter in the last box saves: here the second check answers.
        boxes[2]->setFocus();
        press(w, Qt::Key_Return);
        // Arabic holds the 4 typed above, so its check passes and mathematics, left empty, is the
        // first to be reported. The foreign language is empty too, but the save stops at the first
        // gap.
        EXPECT_EQ(messages.shown, QStringList{u(" الرجاء ادخال علامة الرياضيات")});
    });
    w.openForYears("2012", "2012/2011");
    EXPECT_TRUE(ran);
}

}  // namespace

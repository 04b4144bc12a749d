// End-of-cycle examination: the session and combined averages, the decision of
// a save, the June candidates and the admitted list's order; the exam book's
// saves of both sessions and the rebuild of the admitted table.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/format.h"
#include "core/tables.h"
#include "exam/exam_book.h"
#include "exam/exam_rules.h"
#include "store/store.h"

namespace {

using school::exam::Decision;
using school::exam::Session;
using school::exam::Value;
// Stands for a grade or average that is absent, which the rules keep apart from 0.
const Value E = std::nullopt;  // an empty operand

// An empty literal gives an empty string, which compares equal to the blank observation of an
// undecided pupil.
QString u(const char* text) { return QString::fromUtf8(text); }

// Averages are compared as the text formatAverage gives, so the last binary digits of a double do
// not matter, and an absent value prints as "(empty)" in tables and failure messages.
std::string shown(const Value& v) {
    return v ? core::formatAverage(*v).toStdString() : std::string("(empty)");
}

// The sum of twice Arabic, twice mathematics and once the foreign language is divided by 5: 3, 3
// and 4 give (6 + 6 + 4) / 5 = 3.2. Three zeros give a real 0, but one empty grade empties the
// whole average.
TEST(ExamAverages, SessionAverageWeighsArabicAndMathematicsTwice) {
    const struct {
        Value arabic, math, foreign;
        const char* expected;
    } cases[] = {
        {6, 4, 5, "5"},       {4, 4, 4, "4"},       {3, 3, 4, "3.2"},     {5, 5, 5, "5"},
        {2, 2, 2, "2"},       {10, 10, 10, "10"},   {0, 0, 0, "0"},       {7.5, 6.25, 9, "7.3"},
        {E, 5, 5, "(empty)"}, {5, E, 5, "(empty)"}, {5, 5, E, "(empty)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shown(school::exam::sessionAverage(c.arabic, c.math, c.foreign)), c.expected)
            << shown(c.arabic) << " " << shown(c.math) << " " << shown(c.foreign);
}

TEST(ExamAverages, AnAverageThatIsExactlyFiveIsFiveNotAHairBelow) {
    // In binary floating point (2 x 4.1 + 2 x 4.3 + 8.2) / 5 comes out as 4.999999999999999.
    const Value v = school::exam::sessionAverage(4.1, 4.3, 8.2);
    // An empty average would make the checks on reaching 5 meaningless, so the test stops here if
    // there is none.
    ASSERT_TRUE(v);
    EXPECT_TRUE(school::exam::reaches(v));
    EXPECT_FALSE(school::exam::below(v));
    // And a comparison with a value a hair off 5 is exact in decimal terms.
    const double hair = (2 * 4.1 + 2 * 4.3 + 8.2) / 5;
    // Confirms that the plain double really is under 5; otherwise the two checks after it would
    // not exercise the decimal comparison.
    EXPECT_LT(hair, 5.0);
    EXPECT_TRUE(school::exam::reaches(hair));
    EXPECT_FALSE(school::exam::below(hair));
    // The decimal comparison must not be so generous that a true 4.99 passes. Here, as above,
    // reaches and below give opposite answers.
    EXPECT_FALSE(school::exam::reaches(4.99));
    EXPECT_TRUE(school::exam::below(4.99));
}

// The mean of both values: (5.5 + 3.2) / 2 = 4.35, and 4.9 with 5.1 gives exactly 5. If either
// side is empty the result is empty, not the other value or half of it.
TEST(ExamAverages, CombinedAverageIsTheMeanWithTheAnnualAverage) {
    const struct {
        Value annual, session;
        const char* expected;
    } cases[] = {
        {6.5, 4, "5.25"}, {5.5, 3.2, "4.35"}, {5.5, 2, "3.75"},
        {4.9, 5.1, "5"},  {E, 4, "(empty)"},  {6, E, "(empty)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shown(school::exam::combinedAverage(c.annual, c.session)), c.expected)
            << shown(c.annual) << " " << shown(c.session);
}

// The session average is tried first, then the combined one, and the admission average is
// whichever reached 5. With 5 and 5.25 it is therefore 5, although the combined average is higher.
// If neither passes, May leaves the pupil undecided with no word, while June fails him.
TEST(ExamDecision, PassFromFiveBySessionThenByCombinedAverage) {
    const char* passed = "ناجح";
    const char* failed = "راسب";
    const struct {
        Session session;
        Value average, combined;
        Decision::Kind kind;
        const char* admission;
        const char* observation;
    } cases[] = {
        {Session::May, 5, 4, Decision::Kind::ByExamination, "5", passed},
        {Session::May, 4, 5.25, Decision::Kind::ByCombined, "5.25", passed},
        {Session::May, 4.99, 5, Decision::Kind::ByCombined, "5", passed},
        {Session::May, 3.2, 4.35, Decision::Kind::Undecided, "(empty)", ""},
        {Session::May, 4, E, Decision::Kind::Undecided, "(empty)", ""},
        {Session::May, 5, E, Decision::Kind::ByExamination, "5", passed},
        {Session::June, 5, 5.25, Decision::Kind::ByExamination, "5", passed},
        {Session::June, 4, 5, Decision::Kind::ByCombined, "5", passed},
        {Session::June, 2, 3.75, Decision::Kind::Failed, "(empty)", failed},
        // An empty combined average counts as below 5.
        {Session::June, 2, E, Decision::Kind::Failed, "(empty)", failed},
    };
    for (const auto& c : cases) {
        const Decision d = school::exam::decide(c.session, c.average, c.combined);
        // The two averages label a failure, since the rows of the table have no names.
        const std::string what = shown(c.average) + " " + shown(c.combined);
        EXPECT_EQ(d.kind, c.kind) << what;
        EXPECT_EQ(shown(d.admission), c.admission) << what;
        EXPECT_EQ(d.observation, u(c.observation)) << what;
    }
}

// An empty average is not taken as below 5 here, unlike in a June decision: 4 with no combined
// average is no candidate. Reaching 5 on either average also rules the row out.
TEST(ExamDecision, JuneTakesOnlyRowsWithBothMayAveragesPresentAndBelowFive) {
    const struct {
        Value may, combined;
        bool candidate;
    } cases[] = {
        {3.2, 4.35, true}, {4.99, 4.99, true}, {5, 4, false}, {4, 5, false},
        {4, E, false},     {E, 4, false},      {E, E, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(school::exam::isJuneCandidate(c.may, c.combined), c.candidate)
            << shown(c.may) << " " << shown(c.combined);
}

TEST(AdmittedList, FourGroupsInOrderEachByItsAverageDescending) {
    using school::exam::Standing;
    // Each row gives the May session and combined averages, then the June session and combined
    // averages, then two names, of which the first is the surname.
    const QList<Standing> rows{
        {4, 4.8, 5, 5.1, u("ج"), u("ا")},   // 0: June by examination
        {6.1, 6, E, E, u("ب"), u("ا")},     // 1: May by examination
        {4.5, 5.5, E, E, u("د"), u("ا")},   // 2: May by combined average
        {3, 3.5, 2, 3.75, u("ه"), u("ا")},  // 3: failed in June
        {7.2, 7, E, E, u("ي"), u("ا")},     // 4: May by examination
        {4, 4.5, 4, 5.2, u("و"), u("ا")},   // 5: June by combined average
        {4, E, E, E, u("ز"), u("ا")},       // 6: undecided, no annual average
        {6.1, 6.5, E, E, u("ا"), u("ب")},   // 7: equal with 1: by surname
        {E, E, E, E, u("ح"), u("ا")},       // 8: nothing saved
    };
    const school::exam::AdmittedList list = school::exam::admittedList(rows);
    // The result holds positions in rows, not copies. May by examination gives 4 with 7.2, then 7
    // and 1, which tie at 6.1 and go by surname; then come 2, 0 and 5, one from each later group.
    // Rows 3, 6 and 8 reach 5 nowhere and are left out.
    EXPECT_EQ(list.rows, (QList<int>{4, 7, 1, 2, 0, 5}));
    // The counts follow the order of the groups: May by examination, May by combined average, June
    // by examination, June by combined average.
    EXPECT_EQ(list.counts, (std::array<int, 4>{3, 1, 1, 1}));
    EXPECT_EQ(school::exam::admittedList({}).rows, QList<int>{});
}

TEST(AdmittedList, APupilIsListedOnceEvenWhenTwoGroupsWouldTakeHim) {
    using school::exam::Standing;
    // A May grade corrected upwards after a June save.
    const QList<Standing> rows{{5.5, 5.2, 6, 5.8, u("ا"), u("ا")}, {4, 4, 5, 4.5, u("ب"), u("ب")}};
    // Row 0 reaches 5 in both sessions, yet only the first matching group takes it, so its June 6
    // adds nothing to the third count. Row 1 passes in June alone.
    const school::exam::AdmittedList list = school::exam::admittedList(rows);
    EXPECT_EQ(list.rows, (QList<int>{0, 1}));
    EXPECT_EQ(list.counts, (std::array<int, 4>{1, 0, 1, 0}));
}

// Each test gets an empty database and an exam book working on it. The helpers write the yearly
// summary, save either session and read rows back by key.
class ExamBookTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        store_ = store::Store::open(dir_.filePath("data/morendil.sqlite"), school::schema());
        book_ = std::make_unique<school::exam::ExamBook>(*store_);
    }

    // A yearly summary row with its annual averages.
    void summary(const QString& code, Value moyG, Value moyB) {
        store::Cursor c(*store_, "trimestre.db");
        c.insert();
        // The summary key is the pupil code followed by the school year, such as "P12012/2011".
        // The examination row stores the same text in code2, which ties the two tables together.
        c.setValue("code", code + kSchoolYear);
        c.setValue("code_eleve", code);
        c.setValue("anne_scolaire", kSchoolYear);
        // An empty average is left unset, so the column stays null and does not read as a grade of
        // 0.
        if (moyG) c.setValue("moy_g", *moyG);
        if (moyB) c.setValue("moy_b", *moyB);
        c.post();
    }
    // Everything but the code, the surname and the social code is fixed. A social code of 0 gives
    // no text and a null variant; other codes share one text, so the number alone varies.
    school::exam::PupilCopy pupil(const QString& code, const char* nom, int social = 0) {
        return {code,
                u(nom),
                u("امينة"),
                QDate(2001, 3, 14),
                u("وهران"),
                u("انثى"),
                u("محمد"),
                social ? u("اليتامى") : QString(),
                social ? QVariant(social) : QVariant()};
    }
    // Joins the key of the examination row, the key of the summary row and the identity to be
    // copied. For P1 the keys are "P12012" and "P12012/2011".
    school::exam::Candidate may(const school::exam::PupilCopy& p) {
        return {school::exam::examinationKey(p.code, kYear), p.code + kSchoolYear, p};
    }
    // The grades go in as Arabic, mathematics and foreign language; the order matters because the
    // first two count twice.
    school::exam::ExamBook::Saved saveMay(const school::exam::PupilCopy& p, double a, double m, double f) {
        return book_->save(Session::May, may(p), kYear, {a, m, f});
    }
    // June passes no identity, so the name, birth date and social situation found afterwards must
    // be the ones the May save stored.
    school::exam::ExamBook::Saved saveJune(const QString& code, double a, double m, double f) {
        return book_->save(Session::June, {code + kYear, code + kSchoolYear, std::nullopt}, kYear, {a, m, f});
    }
    // Returns empty both for a missing row and for a null column, so a test that needs to know the
    // row exists must check that another way. It reads through real(), also for the integer social
    // code.
    Value field(const QString& code, const QString& name, const QString& table = "examen.db") {
        store::Cursor c(*store_, table);
        if (!c.findKey({code + kYear})) return std::nullopt;
        if (c.isNull(name)) return std::nullopt;
        return c.real(name);
    }
    // A missing row gives "(no row)", which keeps it apart from a row whose text is blank.
    QString text(const QString& code, const QString& name) {
        store::Cursor c(*store_, "examen.db");
        return c.findKey({code + kYear}) ? c.text(name) : QString("(no row)");
    }
    // The codes come in the order the cursor walks the table, so this also checks the order in
    // which the admitted table is read.
    QStringList codes(const QString& table) {
        store::Cursor c(*store_, table);
        QStringList out;
        for (c.first(); !c.eof(); c.next()) out << c.text("code_eleve");
        return out;
    }

    // Examination rows are keyed and filtered by this single year, summary rows by the two-year
    // text below it.
    const QString kYear = "2012";
    const QString kSchoolYear = "2012/2011";
    QTemporaryDir dir_;
    std::unique_ptr<store::Store> store_;
    // Declared after store_, so it is destroyed before the store it was made from.
    std::unique_ptr<school::exam::ExamBook> book_;
};

TEST_F(ExamBookTest, AMaySaveMakesTheRowWithItsCopiesAveragesAndDecision) {
    summary("P1", 6.5, 6.25);
    // The session average is 4, and (6.5 + 4) / 2 = 5.25 passes by the combined average. The
    // annual value used is moy_g: moy_b, at 6.25, would give 5.125.
    const auto saved = saveMay(pupil("P1", "بلقاسم", 1), 4, 4, 4);
    EXPECT_EQ(shown(saved.average), "4");
    EXPECT_EQ(shown(saved.combined), "5.25");
    EXPECT_EQ(saved.decision.kind, Decision::Kind::ByCombined);
    store::Cursor c(*store_, "examen.db");
    // The cursor must stand on the row before its columns are read, so a missing key ends the
    // test.
    ASSERT_TRUE(c.findKey({"P12012"}));
    EXPECT_EQ(c.text("code2"), "P12012/2011");
    EXPECT_EQ(c.text("annee"), "2012");
    EXPECT_EQ(c.text("code_eleve"), "P1");
    EXPECT_EQ(c.text("nom"), u("بلقاسم"));
    EXPECT_EQ(c.date("date_nais"), QDate(2001, 3, 14));
    EXPECT_EQ(c.text("pere"), u("محمد"));
    EXPECT_EQ(c.text("etat_social"), u("اليتامى"));
    EXPECT_EQ(c.integer("code_etat_social"), 1);
    EXPECT_EQ(c.real("moy_g"), 6.5);
    EXPECT_EQ(c.real("moy_b"), 6.25);
    EXPECT_EQ(c.text("session_m"), u("ماي"));
    // moy_a holds the average that admitted the pupil, here the combined 5.25 and not the
    // session's 4.
    EXPECT_EQ(c.real("moy_a"), 5.25);
    EXPECT_EQ(c.text("observation"), u("ناجح"));
    // A May save leaves the June columns null, not zero, so June can still be seen as not yet
    // held.
    EXPECT_TRUE(c.isNull("session_j"));
    EXPECT_TRUE(c.isNull("moy_j"));
    // What load shows again.
    const auto loaded = book_->load(Session::May, "P12012");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(shown(loaded->average), "4");
    EXPECT_FALSE(book_->load(Session::June, "P12012"));
    EXPECT_FALSE(book_->load(Session::May, "P22012"));
}

TEST_F(ExamBookTest, AJuneSaveKeepsKeysYearIdentityAndTheMaySession) {
    summary("P1", 5.5, 5);
    // The average is 3.2 and the combined one (5.5 + 3.2) / 2 = 4.35, so May leaves the
    // observation blank and the pupil goes on to June.
    saveMay(pupil("P1", "بلقاسم", 3), 3, 3, 4);
    EXPECT_EQ(text("P1", "observation"), "");
    // The pupil's annual average moves meanwhile; June copies it again.
    {
        store::Cursor c(*store_, "trimestre.db");
        ASSERT_TRUE(c.findKey({"P12012/2011"}));
        c.edit();
        c.setValue("moy_g", 5.6);
        c.post();
    }
    // June's 5 passes by the session itself. The changed annual average makes June's combined
    // value (5.6 + 5) / 2 = 5.3 and May's (5.6 + 3.2) / 2 = 4.4, as checked below.
    const auto saved = saveJune("P1", 5, 5, 5);
    EXPECT_EQ(saved.decision.kind, Decision::Kind::ByExamination);
    EXPECT_EQ(text("P1", "code2"), "P12012/2011");
    EXPECT_EQ(text("P1", "annee"), "2012");
    EXPECT_EQ(text("P1", "code_eleve"), "P1");
    EXPECT_EQ(text("P1", "nom"), u("بلقاسم"));
    EXPECT_EQ(text("P1", "etat_social"), u("اليتامى"));
    EXPECT_EQ(field("P1", "code_etat_social"), Value(3));
    EXPECT_EQ(text("P1", "session_m"), u("ماي"));
    EXPECT_EQ(shown(field("P1", "moy_m")), "3.2");
    // The May combined average follows the annual average the row now holds.
    EXPECT_EQ(shown(field("P1", "moy_a_m")), "4.4");
    EXPECT_EQ(shown(field("P1", "moy_g")), "5.6");
    EXPECT_EQ(shown(field("P1", "moy_j")), "5");
    EXPECT_EQ(shown(field("P1", "moy_a_j")), "5.3");
    // The admission average is the session's 5, because the session is tried before the combined
    // 5.3.
    EXPECT_EQ(shown(field("P1", "moy_a")), "5");
    EXPECT_EQ(text("P1", "observation"), u("ناجح"));
    // A second June save that fails overwrites the decision.
    saveJune("P1", 2, 2, 2);
    EXPECT_EQ(text("P1", "observation"), u("راسب"));
    // A failing save must also clear the old admission average; otherwise the row would carry the
    // word for failed beside a passing 5.
    EXPECT_EQ(field("P1", "moy_a"), E);
    // June needs its row.
    EXPECT_THROW(saveJune("P9", 5, 5, 5), store::StoreError);
    // The refused June save must not leave a new row behind, so P1 is still the only pupil in the
    // table.
    EXPECT_EQ(codes("examen.db"), QStringList{"P1"});
}

TEST_F(ExamBookTest, ACorrectedMayGradeTakesItsPassAwayUnlessJuneDecided) {
    // With an annual average this low the combined one cannot help after the correction: (4 + 3) /
    // 2 = 3.5.
    summary("P1", 4, 4);
    saveMay(pupil("P1", "ا"), 6, 6, 6);
    EXPECT_EQ(text("P1", "observation"), u("ناجح"));
    // Saving May again works on the same row, and being undecided now has to erase the earlier
    // word and admission average instead of leaving them as they were.
    saveMay(pupil("P1", "ا"), 3, 3, 3);
    EXPECT_EQ(text("P1", "observation"), "");
    EXPECT_EQ(field("P1", "moy_a"), E);
    // Once June decided, a May save below 5 leaves June's decision alone.
    saveJune("P1", 6, 6, 6);
    // May now gives 3.2 and combined 3.6, which alone would be undecided and blank. The June
    // result in the row keeps the pass and its average of 6.
    saveMay(pupil("P1", "ا"), 3, 3, 4);
    EXPECT_EQ(text("P1", "observation"), u("ناجح"));
    EXPECT_EQ(shown(field("P1", "moy_a")), "6");
}

TEST_F(ExamBookTest, WithoutSummaryRowMoyGStaysEmptyAndOnlyFiveInTheSessionPasses) {
    // No summary row means no annual average and hence no combined one. The save still succeeds,
    // but an average of 3 stays undecided.
    auto saved = saveMay(pupil("P1", "ا"), 3, 3, 3);
    EXPECT_EQ(saved.annual, E);
    EXPECT_EQ(saved.combined, E);
    EXPECT_EQ(saved.decision.kind, Decision::Kind::Undecided);
    // These grades make exactly 5 in decimal terms, so the session passes on its own although no
    // combined average exists.
    saved = saveMay(pupil("P2", "ب"), 4.1, 4.3, 8.2);
    EXPECT_EQ(saved.decision.kind, Decision::Kind::ByExamination);
    EXPECT_EQ(text("P2", "observation"), u("ناجح"));
}

TEST_F(ExamBookTest, TheJuneListTakesRowsOfTheYearBelowFiveOnBothAverages) {
    summary("P1", 5.5, 5);
    summary("P2", 5, 5);
    summary("P4", 6, 6);
    saveMay(pupil("P1", "ا"), 3, 3, 4);        // 3.2 and 4.35: June
    saveMay(pupil("P2", "ب"), 4.1, 4.3, 8.2);  // exactly 5: passed
    saveMay(pupil("P3", "ج"), 3, 3, 3);        // no combined average
    saveMay(pupil("P4", "د"), 4, 4, 4);        // combined 5: passed
    store::Cursor june(*store_, "examen.db");
    // The terms apply together. P3 has a null combined average, which is not selected as below the
    // bound, in agreement with isJuneCandidate; P2 and P4 show that an average of exactly 5 stays
    // out.
    june.setFilter({store::FilterTerm::equals("annee", kYear),
                    store::FilterTerm::below("moy_m", school::exam::kBelowPass),
                    store::FilterTerm::below("moy_a_m", school::exam::kBelowPass)});
    QStringList listed;
    for (june.first(); !june.eof(); june.next()) listed << june.text("code_eleve");
    EXPECT_EQ(listed, QStringList{"P1"});
    // A bound selects on floating numbers only.
    store::Cursor wrong(*store_, "examen.db");
    // code_etat_social is an integer column, so a bound on it is refused with an error instead of
    // giving a wrong selection.
    EXPECT_THROW(wrong.setFilter({store::FilterTerm::below("code_etat_social", 5)}), store::StoreError);
}

TEST_F(ExamBookTest, TheAdmittedTableIsRebuiltInTheListsOrder) {
    summary("P1", 6, 6);
    summary("P2", 6.5, 6);
    summary("P3", 5.5, 5);
    saveMay(pupil("P1", "ا"), 6, 6, 6);  // May 6 by examination
    saveMay(pupil("P2", "ب"), 4, 4, 4);  // May by combined 5.25
    saveMay(pupil("P3", "ج"), 3, 3, 4);  // June
    saveMay(pupil("P4", "د"), 8, 7, 6);  // May 7.2 by examination
    // P3 has 3.2 and a combined 4.35 from May, so this June average of 5 alone puts him in the
    // third group.
    saveJune("P3", 5, 5, 5);
    {
        // A row of another year is not listed.
        store::Cursor c(*store_, "examen.db");
        c.insert();
        c.setValue("code", "P52011");
        c.setValue("code_eleve", "P5");
        c.setValue("annee", "2011");
        // An average of 9 would head the list if rows were not selected by year.
        c.setValue("moy_m", 9.0);
        c.post();
    }
    auto counts = school::exam::buildAdmittedList(*store_, kYear);
    // P4 with 7.2 comes before P1 with 6 inside the first group; P2 follows by his combined 5.25
    // and P3 by June, though 5.25 and 5 were not compared with the first group's averages.
    EXPECT_EQ(codes("examen_temp.DB"), (QStringList{"P4", "P1", "P2", "P3"}));
    EXPECT_EQ(counts, (std::array<int, 4>{2, 1, 1, 0}));
    // Whole rows are copied.
    store::Cursor admitted(*store_, "examen_temp.DB");
    admitted.first();
    // The cursor is on the first admitted pupil, P4. Key, name, birth date and average show that
    // the copy holds more than the pupil code.
    EXPECT_EQ(admitted.text("code"), "P42012");
    EXPECT_EQ(admitted.text("nom"), u("د"));
    EXPECT_EQ(admitted.date("date_nais"), QDate(2001, 3, 14));
    EXPECT_EQ(admitted.real("moy_a"), 7.2);
    // Built again, it replaces what it held.
    counts = school::exam::buildAdmittedList(*store_, "2011");
    // P5 was inserted with an average but no observation, so the list goes by the averages in the
    // row and not by a stored pass word.
    EXPECT_EQ(codes("examen_temp.DB"), QStringList{"P5"});
    // A year without rows still empties the table, so no pupils of the previous build remain.
    counts = school::exam::buildAdmittedList(*store_, "2013");
    EXPECT_EQ(codes("examen_temp.DB"), QStringList{});
    EXPECT_EQ(counts, (std::array<int, 4>{0, 0, 0, 0}));
}

// The refresh before a results list decides as a save does, so that the pass
// word, the admission average and the admitted list agree on every pupil.
TEST_F(ExamBookTest, TheRefreshTakesTheAnnualAverageAgainAndDecidesAsASave) {
    summary("P1", 6.5, 6);
    summary("P2", 5.5, 5);
    summary("P3", 5.5, 5);
    summary("P4", 5, 5);
    saveMay(pupil("P1", "ا"), 4, 4, 4);  // combined 5.25: passed
    saveMay(pupil("P2", "ب"), 3, 3, 4);  // combined 4.35: June
    saveMay(pupil("P3", "ج"), 3, 3, 4);  // combined 4.35: June, fails there
    saveJune("P3", 2, 2, 2);             // 2, combined 3.75: failed
    saveMay(pupil("P4", "د"), 6, 6, 6);  // 6 by the examination
    saveMay(pupil("P5", "ه"), 4, 4, 4);  // no summary row
    // Changes the summary table only. The examination rows keep their old copy of moy_g until
    // refreshResults runs.
    auto setAnnual = [&](const QString& code, double moyG) {
        store::Cursor c(*store_, "trimestre.db");
        ASSERT_TRUE(c.findKey({code + kSchoolYear}));
        c.edit();
        c.setValue("moy_g", moyG);
        c.post();
    };
    // The admitted list and the pass words name the same pupils.
    auto admittedArePassed = [&] {
        // The list is rebuilt first, so the comparison uses the averages as they are now and not
        // an earlier build.
        school::exam::buildAdmittedList(*store_, kYear);
        QStringList admitted = codes("examen_temp.DB"), passed;
        store::Cursor c(*store_, "examen.db");
        for (c.first(); !c.eof(); c.next())
            if (c.text("observation") == u("ناجح")) passed << c.text("code_eleve");
        // The admitted table is ordered by group and average, the examination table is not, so
        // both lists are sorted and only their members are compared.
        admitted.sort();
        passed.sort();
        EXPECT_EQ(admitted, passed);
    };
    setAnnual("P1", 5.0);  // May combined 4.5: no longer passed
    setAnnual("P2", 7.0);  // May combined 5.1: passed
    setAnnual("P3", 6.5);  // May 4.85, June combined 4.25: still failed
    setAnnual("P4", 2.0);  // the examination alone passes him
    // Takes moy_g again from the summary and recomputes both combined averages, the admission
    // average and the observation. The grades and session averages stay as they were saved.
    school::exam::refreshResults(*store_);
    // P2 has (7 + 3.2) / 2 = 5.1. P3 has 4.85 for May and (6.5 + 2) / 2 = 4.25 for June. P4 drops
    // to a combined 4 but keeps the 6 of his examination. P5 has no summary, so his averages stay
    // empty and he remains undecided.
    const struct {
        const char* code;
        const char* moyG;
        const char* mayCombined;
        const char* juneCombined;
        const char* admission;
        const char* observation;
    } cases[] = {
        {"P1", "5", "4.5", "(empty)", "(empty)", ""},           {"P2", "7", "5.1", "(empty)", "5.1", "ناجح"},
        {"P3", "6.5", "4.85", "4.25", "(empty)", "راسب"},       {"P4", "2", "4", "(empty)", "6", "ناجح"},
        {"P5", "(empty)", "(empty)", "(empty)", "(empty)", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shown(field(c.code, "moy_g")), c.moyG) << c.code;
        EXPECT_EQ(shown(field(c.code, "moy_a_m")), c.mayCombined) << c.code;
        EXPECT_EQ(shown(field(c.code, "moy_a_j")), c.juneCombined) << c.code;
        EXPECT_EQ(shown(field(c.code, "moy_a")), c.admission) << c.code;
        EXPECT_EQ(text(c.code, "observation"), u(c.observation)) << c.code;
    }
    admittedArePassed();
    // P1 goes to June again, beside P3, as the June list selects them.
    store::Cursor june(*store_, "examen.db");
    // No term looks at June, so P3 is selected although he has already failed there. P2 is out by
    // his combined 5.1, P4 by his session's 6 and P5 by his null combined average.
    june.setFilter({store::FilterTerm::equals("annee", kYear),
                    store::FilterTerm::below("moy_m", school::exam::kBelowPass),
                    store::FilterTerm::below("moy_a_m", school::exam::kBelowPass)});
    QStringList candidates;
    for (june.first(); !june.eof(); june.next()) candidates << june.text("code_eleve");
    EXPECT_EQ(candidates, (QStringList{"P1", "P3"}));

    // Failed in June, P3 passes once his annual average makes either combined
    // average 5: by May's, which comes first.
    setAnnual("P3", 8.1);  // June (8.1 + 2) / 2 = 5.05; May (8.1 + 3.2) / 2 = 5.65
    school::exam::refreshResults(*store_);
    EXPECT_EQ(shown(field("P3", "moy_a_j")), "5.05");
    // Both combined averages now reach 5, and the May one is stored because the May session is
    // examined before the June one.
    EXPECT_EQ(shown(field("P3", "moy_a")), "5.65");
    EXPECT_EQ(text("P3", "observation"), u("ناجح"));
    admittedArePassed();
    setAnnual("P3", 6.7);  // June 4.35; May 4.95: failed again
    school::exam::refreshResults(*store_);
    // The refresh works in both directions: the admission average is cleared again, and the word
    // goes back to failed, not to blank, because the row holds a June result.
    EXPECT_EQ(field("P3", "moy_a"), E);
    EXPECT_EQ(text("P3", "observation"), u("راسب"));
    admittedArePassed();
}

TEST(ExamDecision, ARowStandsByMayThenByJuneSession) {
    const char* passed = "ناجح";
    const char* failed = "راسب";
    const struct {
        // The four values are the May session and combined averages, then the June session and
        // combined averages, with E where the row has none.
        school::exam::RowAverages row;
        Decision::Kind kind;
        const char* admission;
        const char* observation;
    } cases[] = {
        {{6, 5.5, E, E}, Decision::Kind::ByExamination, "6", passed},
        {{4, 5.25, E, E}, Decision::Kind::ByCombined, "5.25", passed},
        {{3.2, 4.35, E, E}, Decision::Kind::Undecided, "(empty)", ""},
        {{3, E, E, E}, Decision::Kind::Undecided, "(empty)", ""},
        {{3.2, 4.35, 5, 5.25}, Decision::Kind::ByExamination, "5", passed},
        {{3.2, 4.35, 4, 5}, Decision::Kind::ByCombined, "5", passed},
        {{3.2, 4.35, 2, 3.75}, Decision::Kind::Failed, "(empty)", failed},
        // May grades corrected upwards after June: May's pass stands.
        {{5.5, 6, 2, 3.75}, Decision::Kind::ByExamination, "5.5", passed},
    };
    for (const auto& c : cases) {
        // May is asked first and June only if May does not pass. An empty June average means
        // undecided, as for 3 with nothing else, while a June average of 2 with a combined 3.75
        // means failed.
        const Decision d = school::exam::rowDecision(c.row);
        const std::string what = shown(c.row.may) + " " + shown(c.row.mayCombined) + " " + shown(c.row.june) +
                                 " " + shown(c.row.juneCombined);
        EXPECT_EQ(d.kind, c.kind) << what;
        EXPECT_EQ(shown(d.admission), c.admission) << what;
        EXPECT_EQ(d.observation, u(c.observation)) << what;
    }
}

}  // namespace

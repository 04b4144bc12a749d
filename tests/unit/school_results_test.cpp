// Results of the fifth year: the grade bands, the percentages, a session's
// results list (order and counts), the tallies of the general and subject
// follow-up summaries, and the pairs of the evaluation cards; the documents'
// figures read from their pages.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/paper.h"
#include "core/tables.h"
#include "exam/bult.h"
#include "exam/platforme_g.h"
#include "exam/platforme_m.h"
#include "exam/resul_exam.h"
#include "exam/results.h"
#include "fit_check.h"
#include "store/store.h"

namespace {

using school::results::Band;
using school::results::BandCounts;
using school::results::Session;
using school::results::Value;
const Value E = std::nullopt;

QString u(const char* text) { return QString::fromUtf8(text); }

// An examination row of the year with the given averages (nullopt: empty).
QVariantMap exam(const char* nom, Value moyM, Value moyAM, Value moyJ = E, Value moyAJ = E,
                 bool satMay = true, bool satJune = false) {
    QVariantMap r{{"nom", u(nom)}, {"prenom", u("علي")}};
    auto put = [&](const char* f, const Value& v) {
        if (v) r.insert(QString::fromLatin1(f), *v);
    };
    put("moy_m", moyM);
    put("moy_a_m", moyAM);
    put("moy_j", moyJ);
    put("moy_a_j", moyAJ);
    if (satMay) r.insert("session_m", u("ماي"));
    if (satJune) r.insert("session_j", u("جوان"));
    return r;
}

TEST(ResultBands, EachValueFallsInTheBandsOfItsExactDecimalValue) {
    // (2 x 4.1 + 2 x 4.3 + 8.2) / 5 is exactly 5 but 4.999999999999999 in binary.
    const double hairBelowFive = (2 * 4.1 + 2 * 4.3 + 8.2) / 5;
    ASSERT_LT(hairBelowFive, 5.0);
    const struct {
        Value v;
        BandCounts expected;  // passed, good, middle, weak, low
    } cases[] = {
        {10, {1, 1, 0, 0, 0}},
        {7, {1, 1, 0, 0, 0}},
        {6.99, {1, 0, 1, 0, 0}},
        {5, {1, 0, 1, 0, 0}},
        {hairBelowFive, {1, 0, 1, 0, 0}},
        {4.99, {0, 0, 0, 1, 0}},
        {3, {0, 0, 0, 1, 0}},
        {2.99, {0, 0, 0, 0, 1}},
        {0, {0, 0, 0, 0, 1}},
        {E, {0, 0, 0, 0, 0}},  // an empty value is in no band
    };
    for (const auto& c : cases)
        EXPECT_EQ(school::results::bandCounts({c.v}), c.expected) << (c.v ? *c.v : -1);
}

TEST(ResultPercentages, AtMostTwoDecimalsZeroWithoutDividingAndSlashOverNothing) {
    const struct {
        int count, base;
        const char* expected;
    } cases[] = {
        {30, 38, "78.95"}, {4, 38, "10.53"}, {34, 38, "89.47"}, {2, 38, "5.26"},  {38, 38, "100"},
        {1, 8, "12.5"},    {1, 3, "33.33"},  {2, 3, "66.67"},   {1, 800, "0.13"},  // half away from zero
        {0, 38, "0"},      {0, 0, "0"},      {3, 0, "/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(school::results::percentText(c.count, c.base), u(c.expected)) << c.count << "/" << c.base;
}

TEST(ResultPercentages, ATotalRatioIsTheSumOfThePrintedRatios) {
    // 78.95 + 12.5 = 91.45
    EXPECT_EQ(school::results::percentSumText(30, 38, 1, 8), u("91.45"));
    // 33.33 + 33.33 as printed, not 66.67 of the unrounded ratios
    EXPECT_EQ(school::results::percentSumText(1, 3, 1, 3), u("66.66"));
    EXPECT_EQ(school::results::percentSumText(0, 0, 1, 8), u("12.5"));
    EXPECT_EQ(school::results::percentSumText(0, 38, 0, 0), u("0"));
    EXPECT_EQ(school::results::percentSumText(30, 38, 2, 0), u("/"));
}

TEST(SessionResults, BestFirstThenByCombinedAverageThenByName) {
    const QList<QVariantMap> rows{
        exam("د", 4, 4.5),                    // 0
        exam("ب", 6.5, 7),                    // 1
        exam("ج", 6.5, 7),                    // 2: equal on both: by surname, after ب
        exam("ا", 6.5, E),                    // 3: an empty combined average after the others
        exam("ه", 8, 6),                      // 4
        exam("و", E, E, E, E, false),         // 5: did not sit May
        exam("ز", 3, 4, 5, 5.5, true, true),  // 6
        exam("ح", 2, 3, E, E, true, false),   // 7: sent to June, not sat
    };
    const auto may = school::results::sessionResults(Session::May, 40, rows);
    EXPECT_EQ(may.rows, (QList<int>{4, 1, 2, 3, 0, 6, 7}));
    EXPECT_EQ(may.registered, 40);
    EXPECT_EQ(may.byExamination, 4);  // 8, 6.5, 6.5, 6.5
    EXPECT_EQ(may.byAdmission, 0);
    const auto june = school::results::sessionResults(Session::June, 40, rows);
    EXPECT_EQ(june.rows, (QList<int>{6}));
    EXPECT_EQ(june.registered, 1);  // rows that sat June
    EXPECT_EQ(june.byExamination, 1);
    EXPECT_EQ(june.byAdmission, 0);

    // Equal on every value: surname, then first name.
    QList<QVariantMap> twins{exam("ب", 5, 5), exam("ب", 5, 5), exam("ا", 5, 5)};
    twins[0]["prenom"] = u("يوسف");
    twins[1]["prenom"] = u("امينة");
    EXPECT_EQ(school::results::sessionResults(Session::May, 3, twins).rows, (QList<int>{2, 1, 0}));
}

// 40 registered, 38 present in May: 30 pass by the examination, 4 by the
// admission average, 4 are sent to June of whom 3 sit it (2 pass by the
// examination, 1 by the admission average); one more row never sat May and has
// no May average.
QList<QVariantMap> fortyPupilsExams() {
    QList<QVariantMap> rows;
    for (int i = 0; i < 30; ++i) rows << exam("ا", i < 10 ? 7.5 : 5.5, 6);
    for (int i = 0; i < 4; ++i) rows << exam("ب", 4.5, 5.25);
    rows << exam("ج", 4, 4.5, 6, 5.5, true, true) << exam("ج", 3.5, 4, 5, 4.8, true, true)
         << exam("ج", 2, 3, 3, 5, true, true) << exam("ج", 2.5, 2.75);  // sent to June, absent there
    rows << exam("د", E, E, E, E, false);
    return rows;
}

TEST(GeneralFollowUp, FortyRegisteredThirtyEightPresent) {
    QList<QVariantMap> summaries;
    for (double g : {7.5, 7.0, 6.0, 5.0, 4.5, 3.0, 2.0}) summaries << QVariantMap{{"moy_g", g}};
    summaries << QVariantMap{};  // no annual average yet: in no band
    const QList<QVariantMap> exams = fortyPupilsExams();
    const auto g = school::results::generalFollowUp(40, summaries, exams);
    EXPECT_EQ(g.may.registered, 40);
    EXPECT_EQ(g.may.present, 38);
    EXPECT_EQ(g.may.absent(), 2);
    EXPECT_EQ(g.a, 30);
    EXPECT_EQ(g.b, 4);
    EXPECT_EQ(school::results::percentText(g.a, g.may.present), u("78.95"));
    EXPECT_EQ(school::results::percentText(g.b, g.may.present), u("10.53"));
    EXPECT_EQ(school::results::percentText(g.a + g.b, g.may.present), u("89.47"));
    // June: every row sent there, whether June grades were entered or not.
    EXPECT_EQ(g.june.registered, 4);
    EXPECT_EQ(g.june.present, 3);
    EXPECT_EQ(g.june.absent(), 1);
    EXPECT_EQ(g.c, 2);
    EXPECT_EQ(g.d, 1);
    EXPECT_EQ(g.mayAnnual, (BandCounts{4, 2, 2, 2, 1}));
    // The certificate's passed cell is A; the row without moy_m is in no band.
    EXPECT_EQ(g.mayCertificate, (BandCounts{30, 10, 20, 6, 2}));
    EXPECT_EQ(g.mayCertificate[school::results::kPassed], g.a);
    EXPECT_EQ(g.juneCertificate, (BandCounts{2, 0, 2, 1, 0}));
    EXPECT_EQ(g.juneCertificate[school::results::kPassed], g.c);
    // The June candidates carry no annual average here: in no band.
    EXPECT_EQ(g.juneAnnual, (BandCounts{0, 0, 0, 0, 0}));
}

TEST(SubjectFollowUp, BandsOfTheTrimestersTheYearAndTheCertificate) {
    const QList<QVariantMap> summaries{
        {{"arabe_t1", 5}, {"arabe_t2", 7}, {"arabe_t3", 2}, {"arabe_tmoy", 4.67}},
        {{"arabe_t1", 3}, {"arabe_t2", 4.99}},
        {{"math_t1", 9}},
    };
    QList<QVariantMap> exams{exam("ا", 5, 5), exam("ب", 4, 4)};
    exams[0]["arabe_m"] = 8;
    exams[1]["arabe_m"] = 2.5;
    const auto s = school::results::subjectFollowUp("arabe", 5, summaries, exams);
    EXPECT_EQ(s.may.registered, 5);
    EXPECT_EQ(s.may.present, 2);
    EXPECT_EQ(s.t1, (BandCounts{1, 0, 1, 1, 0}));
    EXPECT_EQ(s.t2, (BandCounts{1, 1, 0, 1, 0}));
    EXPECT_EQ(s.t3, (BandCounts{0, 0, 0, 0, 1}));
    EXPECT_EQ(s.annual, (BandCounts{0, 0, 0, 1, 0}));
    EXPECT_EQ(s.certificate, (BandCounts{1, 1, 0, 0, 1}));
    EXPECT_EQ(s.annualPassed, 0);
    EXPECT_EQ(s.certificatePassed, 1);
}

class ResultsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        store_ = store::Store::open(dir_.filePath("data/morendil.sqlite"), school::schema());
        school_.wilaya = u("وهران");
        school_.nom = u("النجاح");
        school_.lieu = u("السانية");
        school_.departement = u("السانية_2");
        school_.cem = u("ابن_باديس");
    }
    void insert(const QString& table, const QVariantMap& row) {
        store::Cursor c(*store_, table);
        c.insert();
        for (auto it = row.constBegin(); it != row.constEnd(); ++it) c.setValue(it.key(), it.value());
        c.post();
    }
    void pupil(const QString& code, const QString& level = "6") {
        insert("ELEVE.DB", {{"Code", code}, {"Nom", code}, {"Code_niveau", level}});
    }
    void summary(const QString& code, const char* nom, const char* prenom, const QVariantMap& more = {},
                 const QString& year = "2012/2011") {
        QVariantMap r{{"code", code + year},
                      {"code_eleve", code},
                      {"nom", u(nom)},
                      {"prenom", u(prenom)},
                      {"anne_scolaire", year}};
        r.insert(more);
        insert("trimestre.db", r);
    }
    void examRow(const QString& code, const QVariantMap& fields, const QString& year = "2012/2011") {
        QVariantMap r{{"code", code + "2012"},
                      {"code2", code + year},
                      {"annee", "2012"},
                      {"code_eleve", code},
                      {"nom", code}};
        r.insert(fields);
        insert("examen.db", r);
    }

    QTemporaryDir dir_;
    std::unique_ptr<store::Store> store_;
    school::SchoolPaper school_;
};

TEST_F(ResultsStoreTest, ACardForEachSummaryWithItsExaminationRowByName) {
    summary("P1", "عمراني", "يوسف", {{"moy_g", 6.5}, {"arabe_t1", 7}});
    summary("P2", "بلقاسم", "امينة", {{"moy_g", 5.25}});
    summary("P3", "احمد", "سعاد", {{"moy_g", 8}});                  // trimester averages, no examination row
    summary("P4", "بلقاسم", "امينة", {{"moy_g", 4}}, "2011/2010");  // another school year
    examRow("P1", {{"moy_g", 6}, {"moy_m", 5.4}, {"observation", u("ناجح")}});
    examRow("P2", {{"moy_m", 4}});
    examRow("P4", {{"moy_m", 9}}, "2011/2010");
    const QList<QVariantMap> rows = school::evaluationCardRows(*store_, "2012/2011");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].value("code_eleve").toString(), "P2");
    EXPECT_EQ(rows[1].value("code_eleve").toString(), "P1");
    // The summary's annual average, the examination's own fields.
    EXPECT_EQ(rows[1].value("moy_g").toDouble(), 6.5);
    EXPECT_EQ(rows[1].value("moy_m").toDouble(), 5.4);
    EXPECT_EQ(rows[1].value("arabe_t1").toDouble(), 7);
    EXPECT_EQ(rows[1].value("observation").toString(), u("ناجح"));

    const report::Document doc = school::evaluationCards(*store_, school_, "2012/2011", QDate(2012, 6, 20));
    EXPECT_EQ(doc.pageCount(), 2);
    EXPECT_FALSE(doc.hasText(u("احمد")));
    for (int p = 0; p < doc.pageCount(); ++p) fitcheck::expectTextsInsideTheirBoxes(doc, p);

    // No pair: one page, its pupil fields blank, no subject table.
    const report::Document none = school::evaluationCards(*store_, school_, "2010/2009", QDate(2012, 6, 20));
    EXPECT_EQ(none.pageCount(), 1);
    EXPECT_TRUE(none.hasText(u("بطاقــــــة التقويـــــم والمتابعــــــة")));
    EXPECT_FALSE(none.hasText(u("اللغة العربية")));
    EXPECT_TRUE(none.hasText(u("2012/06/20 : السانية  في")));
}

TEST_F(ResultsStoreTest, TheGeneralSummaryPrintsTheFortyPupilsFigures) {
    for (int i = 0; i < 40; ++i) pupil(QString("P%1").arg(i, 2, 10, QChar('0')));
    pupil("Q1", "5");  // another level: not registered
    int n = 0;
    for (const QVariantMap& r : fortyPupilsExams()) {
        QVariantMap fields = r;
        fields.remove("nom");
        fields.remove("prenom");
        examRow(QString("P%1").arg(n++, 2, 10, QChar('0')), fields);
    }
    const report::Document doc =
        school::generalFollowUpSummary(*store_, school_, "2012/2011", "2012", QDate(2012, 7, 1));
    ASSERT_EQ(doc.pageCount(), 1);
    const QStringList texts = doc.texts(0);
    const auto after = [&](const QString& caption, const QStringList& expected) {
        const qsizetype at = texts.indexOf(caption);
        ASSERT_GE(at, 0) << caption.toStdString();
        EXPECT_EQ(texts.mid(at + 1, expected.size()), expected) << caption.toStdString();
    };
    after(u(": عدد التلاميذ المسجلين "), {"40", u(": الحاضرون منهم "), "38", u(": الغائبون "), "2"});
    after(u("الناجحــــون بالشهــــــادة "), {"30", "78.95", "2", "66.67", "32", "145.62"});
    after(u("الناجحـون بمعدل الانتقال "), {"4", "10.53", "1", "33.33", "5", "43.86"});
    after(u("المجمـــــــــوع العـــــــام "), {"34", "89.47", "3", "100", "37", "189.47"});
    fitcheck::expectTextsInsideTheirBoxes(doc, 0);

    const report::Document math =
        school::subjectFollowUpSummary(*store_, school_, "math", "2012/2011", "2012", QDate(2012, 7, 1));
    ASSERT_EQ(math.pageCount(), 1);
    EXPECT_TRUE(math.hasText(u("النشاط رياضيات ")));
    fitcheck::expectTextsInsideTheirBoxes(math, 0);

    const report::Document may =
        school::sessionResultsList(*store_, school_, Session::May, "2012", QDate(2012, 7, 1));
    EXPECT_TRUE(may.hasText("40"));
    for (int p = 0; p < may.pageCount(); ++p) fitcheck::expectTextsInsideTheirBoxes(may, p);
}

}  // namespace

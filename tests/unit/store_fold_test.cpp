// Searching names as people type them: the folding table, and the folded prefix
// term over a store, in the grid's rows and in the counts beside it.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "store/fold.h"
#include "store/store.h"

using namespace store;

TEST(SearchFold, EachLetterFoldsAsPeopleTypeIt) {
    const struct {
        const char* text;
        const char* folded;
    } cases[] = {
        {"أحمد", "احمد"},        // hamza above alef
        {"إبراهيم", "ابراهيم"},  // hamza below alef
        {"آمنة", "امنه"},        // madda, and the tied t
        {"فاطمة", "فاطمه"},      // tied t becomes ha
        {"مصطفى", "مصطفي"},      // alef maqsura becomes ya
        {"عيسى", "عيسي"},
        {"محمـــد", "محمد"},  // elongation strokes fold away
        {"ـ", ""},
        {"بن علي", "بن علي"},  // blanks and plain letters stay
        {"مؤمن", "مؤمن"},      // hamza on waw and on ya are other letters
        {"هيئة", "هيئه"},
        {"ٱلله", "ٱلله"},      // alef wasla is not in the table
        {"Dupont", "DUPONT"},  // Latin without regard to case
        {"élan", "éLAN"},      // only ASCII letters change case
        {"5_x%", "5_X%"},
        {"\xF0\x9D\x90\x80"
         "a",
         "\xF0\x9D\x90\x80"
         "A"},  // outside the basic plane: itself
    };
    for (const auto& k : cases) {
        const QString folded = foldForSearch(QString::fromUtf8(k.text));
        EXPECT_EQ(folded, QString::fromUtf8(k.folded)) << k.text;
        // The byte-wise comparison of the store agrees with folding the whole text.
        const QByteArray stored(k.text), prefix = folded.toUtf8();
        EXPECT_TRUE(
            foldedStartsWith(stored.constData(), int(stored.size()), prefix.constData(), int(prefix.size())))
            << k.text;
    }
}

TEST(SearchFold, StartsWithComparesFoldedPrefixesOnly) {
    const struct {
        const char* stored;
        const char* typed;
        bool match;
    } cases[] = {
        {"أحمدي", "احمد", true},  {"أحمدي", "أحمد", true},    {"احمدي", "إحمد", true},
        {"أحمدي", "احمدي", true}, {"أحمدي", "احمدين", false}, {"محمد", "احمد", false},
        {"ـأحمد", "احمد", true},  {"أحـــمد", "احم", true},   {"حمزة", "حمزه", true},
        {"حمزه", "حمزة", true},   {"موسى", "موسي", true},     {"مؤمن", "موم", false},
        {"lait", "LAI", true},    {"Lait", "lait", true},     {"", "ا", false},
        {"ابن", "", true},        {"اب", "ابن", false},
    };
    for (const auto& k : cases) {
        const QByteArray stored(k.stored);
        const QByteArray prefix = foldForSearch(QString::fromUtf8(k.typed)).toUtf8();
        EXPECT_EQ(
            foldedStartsWith(stored.constData(), int(stored.size()), prefix.constData(), int(prefix.size())),
            k.match)
            << k.stored << " / " << k.typed;
    }
}

namespace {

class FoldedTermTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        s = Store::open(dir.filePath(QStringLiteral("data/test.sqlite")),
                        {{QStringLiteral("ELEVE.DB"),
                          {{QStringLiteral("Code"), FieldType::Text, 8},
                           {QStringLiteral("Nom"), FieldType::Text, 20},
                           {QStringLiteral("Sexe"), FieldType::Text, 4},
                           {QStringLiteral("Moyenne"), FieldType::Decimal, 0}},
                          {QStringLiteral("Code")},
                          {}}});
        const struct {
            const char* code;
            const char* nom;
            const char* sexe;
        } pupils[] = {{"1", "أحمدي", "ذكر"},  {"2", "احمد", "أنثى"}, {"3", "إحمودة", "ذكر"},
                      {"4", "محمد", "ذكر"},   {"5", "آمنة", "أنثى"}, {"6", "امنه", "ذكر"},
                      {"7", "أحـمد", "أنثى"}, {"8", "", ""}};
        Cursor c(*s, QStringLiteral("ELEVE.DB"));
        for (const auto& p : pupils) {
            c.insert();
            c.setValue(QStringLiteral("Code"), QString::fromUtf8(p.code));
            c.setValue(QStringLiteral("Nom"), QString::fromUtf8(p.nom));
            c.setValue(QStringLiteral("Sexe"), QString::fromUtf8(p.sexe));
            c.post();
        }
    }
    static QStringList codes(Cursor& c) {
        QStringList out;
        for (c.first(); !c.eof(); c.next()) out << c.text(QStringLiteral("Code"));
        return out;
    }
    QTemporaryDir dir;
    std::unique_ptr<Store> s;
};

}  // namespace

TEST_F(FoldedTermTest, RowsAndCountsFollowTheFoldedPrefix) {
    const auto boy = FilterTerm::equals(QStringLiteral("Sexe"), QStringLiteral("ذكر"));
    const struct {
        const char* typed;
        QStringList rows;
        int boys;
    } cases[] = {
        {"احمد", {"1", "2", "7"}, 1},
        {"أحمد", {"1", "2", "7"}, 1},
        {"احمو", {"3"}, 1},
        {"احموده", {"3"}, 1},
        {"امنة", {"5", "6"}, 1},
        {"آمنه", {"5", "6"}, 1},
        {"ـ", {"1", "2", "3", "4", "5", "6", "7", "8"}, 4},  // folds to nothing: every row
        {"", {"1", "2", "3", "4", "5", "6", "7", "8"}, 4},
        {"محمدي", {}, 0},
    };
    Cursor c(*s, QStringLiteral("ELEVE.DB"));
    for (const auto& k : cases) {
        const auto term = FilterTerm::foldedPrefix(QStringLiteral("Nom"), QString::fromUtf8(k.typed));
        c.setFilter({term});
        EXPECT_EQ(codes(c), k.rows) << k.typed;
        EXPECT_EQ(c.countWhere({boy}), k.boys) << k.typed;
        // The same term counted by the database from an unfiltered cursor.
        Cursor all(*s, QStringLiteral("ELEVE.DB"));
        EXPECT_EQ(all.countWhere({term}), int(k.rows.size())) << k.typed;
    }
    // The plain prefix still compares letters exactly.
    c.setFilter({FilterTerm::prefix(QStringLiteral("Nom"), QStringLiteral("احمد"))});
    EXPECT_EQ(codes(c), QStringList({"2"}));
    // The same function serves the store's own queries.
    EXPECT_EQ(s->select(QStringLiteral("SELECT count(*) AS n FROM eleve WHERE folded_prefix(nom, ?)"),
                        {foldForSearch(QStringLiteral("أحمد"))})
                  .value(0, QStringLiteral("n"))
                  .toInt(),
              3);
    EXPECT_THROW(c.setFilter({FilterTerm::foldedPrefix(QStringLiteral("Moyenne"), QStringLiteral("1"))}),
                 StoreError);
}

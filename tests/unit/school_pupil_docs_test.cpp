// The pupil papers of one pupil: the schooling certificate, the absence notice
// and the convocation (two copies side by side), and the leaving record.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>

#include "core/tables.h"
#include "pupils/averti.h"
#include "pupils/certi_scola.h"
#include "pupils/convo.h"
#include "pupils/num_ser.h"
#include "pupils/pupil_paper.h"
#include "pupils/sotie_elev.h"
#include "report/document.h"
#include "store/store.h"

namespace {

using school::PupilPaper;
using school::SchoolPaper;

// The Arabic literals are UTF-8 bytes, and this decodes them explicitly for building and comparing
// texts.
QString u(const char* text) { return QString::fromUtf8(text); }

// The school printed on the papers. lieu also supplies the place in the dated lines, and the
// trailing underscore keeps the function apart from the namespace school.
SchoolPaper school_() {
    SchoolPaper s;
    s.wilaya = u("تيارت");
    s.nom = u("النجاح");
    s.lieu = u("فرندة");
    s.departement = u("فرندة 2");
    s.commune = u("فرندة");
    s.daira = u("فرندة");
    s.cem = u("ابن رشد");
    return s;
}

// niveau holds a class name with its section, while codeNiveau holds \"3\". The papers are
// expected to print the level name derived from the code, and the differing spellings show which
// of the two was used.
PupilPaper pupil_() {
    PupilPaper p;
    p.code = "117";
    p.nom = u("بلقاسم");
    p.prenom = u("امينة");
    p.pere = u("محمد");
    p.lieuNais = u("تيارت");
    p.niveau = u("السنة الثانية إبتدائي ف2");
    p.codeNiveau = "3";
    p.dateNais = QDate(2005, 3, 14);
    return p;
}

// The texts of one copy (0 = right, 1 = left) in reading order.
QStringList copyTexts(const report::Document& doc, int copy) {
    // Takes the non-empty texts of the first page that belong to the wanted copy, and sorts them
    // into lines from top to bottom, with each line read from right to left.
    QList<report::PageItem> items;
    for (const report::PageItem& i : doc.page(0).items)
        if (i.kind == report::PageItem::Kind::Text && i.copy == copy && !i.text.isEmpty()) items << i;
    // Tops up to 1 mm apart count as one line, so 20.0 and 20.8 are ordered by their right edges,
    // the larger first. The stable sort keeps the page's own order for texts that tie on both.
    std::stable_sort(items.begin(), items.end(), [](const report::PageItem& a, const report::PageItem& b) {
        if (std::abs(a.rect.top() - b.rect.top()) > 1) return a.rect.top() < b.rect.top();
        return a.rect.right() > b.rect.right();
    });
    QStringList out;
    for (const auto& i : items) out << i.text;
    return out;
}

// Gives the first item of that copy with exactly this text, or nullptr. The pointer leads into the
// document, which must outlive it.
const report::PageItem* itemReading(const report::Document& doc, const QString& text, int copy) {
    for (const report::PageItem& i : doc.page(0).items)
        if (i.text == text && i.copy == copy) return &i;
    return nullptr;
}

// Level codes are matched as text, not as numbers: \"3\" has a name, but \"03\" and \" 3\" give an
// empty one, as do \"0\", \"7\" and no code at all.
TEST(PupilPaper, LevelNamesAndDatedLines) {
    const std::pair<const char*, const char*> names[] = {{"1", "التربية التحضرية"},
                                                         {"2", "السنة الاولى ابتدائي"},
                                                         {"3", "السنة الثانية ابتدائي"},
                                                         {"4", "السنة الثالثة ابتدائي"},
                                                         {"5", "السنة الرابعة ابتدائي"},
                                                         {"6", "السنة الخامسة ابتدائي"},
                                                         {"", ""},
                                                         {"7", ""},
                                                         {"03", ""},
                                                         {" 3", ""},
                                                         {"0", ""}};
    for (const auto& [code, name] : names) EXPECT_EQ(school::documentLevelName(u(code)), u(name)) << code;

    const QDate d(2012, 3, 1);
    // The two dated lines differ in what follows the date: a colon between blanks here, two blanks
    // in the next.
    EXPECT_EQ(school::datedLine(d, u("فرندة")), u("2012/03/01 : فرندة  في"));
    EXPECT_EQ(school::datedLineTwoBlanks(d, u("فرندة")), u("2012/03/01  فرندة  في"));
    EXPECT_EQ(school::certificateReference("2012/2011"), "2012/2011/");
    EXPECT_EQ(school::yearReference(d), "2012/");
}

// Builds one certificate and takes it apart by copy. The right copy is rewritten into the left
// one's wording and the two compared whole, then the left copy is checked for content and both for
// position and type.
TEST(SchoolingCertificate, TwoIdenticalCopiesOfTheRegisterPupil) {
    const QDate today(2012, 3, 1);
    const auto fill = school::certificateForPupil(pupil_(), "2012/2011", today, school_().lieu);
    const report::Document doc = school::schoolingCertificate(school_(), fill);
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.orientation(), report::Orientation::Landscape);
    EXPECT_EQ(doc.pageSizeMm(), QSizeF(297, 210));

    QStringList right = copyTexts(doc, 0);
    QStringList left = copyTexts(doc, 1);
    // The copies differ only in their wording line and the left copy's opening colon.
    const QString wordRight = u("يتابع (تتابع) دروسه(ها) بالمدرسـة فـي قســم ");
    const QString wordLeft = u("يتابع (تتابع) دروسه(ها) بالمدرسـة في قسـم  ");
    // Both wordings must be present first, because indexOf gives -1 for a missing text and replace
    // needs a valid index.
    ASSERT_TRUE(right.contains(wordRight));
    ASSERT_TRUE(left.contains(wordLeft));
    EXPECT_TRUE(right.contains(u("يشهــد مديــر(ة) مدرســة ")));
    EXPECT_TRUE(left.contains(u(": يشهــد مديــر(ة) مدرســة ")));
    right.replace(right.indexOf(wordRight), wordLeft);
    right.replace(right.indexOf(u("يشهــد مديــر(ة) مدرســة ")), u(": يشهــد مديــر(ة) مدرســة "));
    // Once the two known differences are evened out, the texts and their order have to match
    // completely.
    EXPECT_EQ(right, left);

    // What each copy says, in its reading order.
    const QStringList expected{u("الجمهورية الجزائرية الديمقراطية الشعبية"),
                               u("شهـادة مدرسيـة "),
                               u(": رقـم "),
                               ".....................",
                               "2012/2011/",
                               u("النجاح"),
                               u(" أن التلميــــذ "),
                               u(" (ة)"),
                               ":",
                               u("بلقاسم  امينة"),
                               u("المولود(ة) بتاريـخ "),
                               "2005/03/14",
                               u("بـ"),
                               u("تيارت"),
                               wordLeft,
                               u("السنة الثانية ابتدائي"),
                               u("السنة الدراسيــة "),
                               "2012/2011",
                               u("رقم التسجيــل "),
                               "117",
                               u("2012/03/01 : فرندة  في"),
                               u("المديــر")};
    // Looks for the expected texts as an ordered selection, so other texts may stand between them.
    // Each search starts one past the last hit, which keeps one printed text from answering for
    // two expected ones.
    qsizetype at = 0;
    for (const QString& text : expected) {
        const qsizetype found = left.indexOf(text, at);
        ASSERT_GE(found, 0) << text.toStdString();
        at = found + 1;
    }
    // A pupil at the school has no leaving row.
    EXPECT_FALSE(doc.hasText(u("تاريخ الخـروج ")));

    // The copies sit in their halves; the left body is bold, the right one not;
    // the sizes of the head.
    const auto* nameRight = itemReading(doc, u("بلقاسم  امينة"), 0);
    const auto* nameLeft = itemReading(doc, u("بلقاسم  امينة"), 1);
    ASSERT_TRUE(nameRight && nameLeft);
    // 148.5 mm is half of the 297 mm page width, so the right copy has to start beyond it and the
    // left copy end before it.
    EXPECT_GT(nameRight->rect.left(), 148.5);
    EXPECT_LT(nameLeft->rect.right(), 148.5);
    EXPECT_FALSE(nameRight->bold);
    EXPECT_TRUE(nameLeft->bold);
    // The level is bold even in the right copy, where the pupil's name is not.
    EXPECT_TRUE(itemReading(doc, u("السنة الثانية ابتدائي"), 0)->bold);
    EXPECT_DOUBLE_EQ(itemReading(doc, u("شهـادة مدرسيـة "), 0)->pt, 28);
    EXPECT_DOUBLE_EQ(itemReading(doc, u("الجمهورية الجزائرية الديمقراطية الشعبية"), 1)->pt, 16);
    EXPECT_DOUBLE_EQ(itemReading(doc, ".....................", 0)->pt, 8);
    // One rule between the copies, down the page.
    const auto& items = doc.page(0).items;
    // Equal x values at both ends pick out vertical lines, and copy -1 marks an item that belongs
    // to neither copy.
    EXPECT_EQ(std::count_if(items.begin(), items.end(),
                            [](const report::PageItem& i) {
                                return i.kind == report::PageItem::Kind::Line && i.copy == -1 &&
                                       i.line.x1() == i.line.x2();
                            }),
              1);
}

// The leaving fields are set by hand on a fill that has none. Caption, colon, date and cause must
// then follow one another directly in both copies.
TEST(SchoolingCertificate, ALeavingRowPrintsInBothCopiesWhenFilled) {
    auto fill = school::certificateForPupil(pupil_(), "2012/2011", QDate(2012, 3, 1), school_().lieu);
    fill.leavingCaption = u("تاريخ الخـروج ");
    fill.leavingColon = ":";
    fill.leavingDate = "2011/06/30";
    fill.leavingCause = u("تحويل");
    const report::Document doc = school::schoolingCertificate(school_(), fill);
    for (int copy = 0; copy < 2; ++copy) {
        const QStringList texts = copyTexts(doc, copy);
        const qsizetype at = texts.indexOf(u("تاريخ الخـروج "));
        ASSERT_GE(at, 0);
        EXPECT_EQ(texts.mid(at, 4), (QStringList{u("تاريخ الخـروج "), ":", "2011/06/30", u("تحويل")}));
    }
}

// The class name is still set in niveau, yet without a code the level stays empty: it is not taken
// from the class name instead.
TEST(SchoolingCertificate, APupilWithoutALevelCodeLeavesTheLevelEmpty) {
    PupilPaper p = pupil_();
    p.codeNiveau.clear();
    const auto fill = school::certificateForPupil(p, "2012/2011", QDate(2012, 3, 1), school_().lieu);
    EXPECT_TRUE(fill.level.isEmpty());
    const report::Document doc = school::schoolingCertificate(school_(), fill);
    for (int copy = 0; copy < 2; ++copy) {
        const QStringList texts = copyTexts(doc, copy);
        // The wording line's colon is followed by the school year's caption directly.
        const qsizetype colon = texts.indexOf(
            ":", texts.indexOf(copy ? school::certificateWordingLeft() : school::certificateWordingRight()));
        // The search begins at the wording line because an earlier colon stands before the pupil's
        // name. With no level printed, the text after this colon must be the school year's
        // caption.
        ASSERT_GE(colon, 0);
        EXPECT_EQ(texts.value(colon + 1), u("السنة الدراسيــة "));
    }
}

// One fill serves both letters. The shared checks run over the two documents, and the separate
// ones below show what each letter takes from the fill.
TEST(ParentLetters, TheAbsenceNoticeAndTheConvocationInTwoCopies) {
    const QDate today(2012, 3, 5);
    PupilPaper p = pupil_();
    p.codeNiveau = "6";
    auto fill = school::letterForPupil(p, today, school_().lieu);
    // Three days before 5 March 2012 is 2 March, a date that differs from the letter's own, so the
    // two cannot be confused in the printed texts.
    fill.absenceDate = school::paperDate(today.addDays(-3));
    // The addressee joins the family name with the father's name, while the pupil's line joins it
    // with the first name, here with one blank where the certificate has two.
    EXPECT_EQ(fill.addressee, u(" السيد(ة) / بلقاسم محمد"));
    EXPECT_EQ(fill.pupil, u("بلقاسم امينة"));

    const report::Document notice = school::absenceNotice(school_(), fill);
    const report::Document convocation = school::convocation(school_(), fill);
    for (const report::Document* doc : {&notice, &convocation}) {
        ASSERT_EQ(doc->pageCount(), 1);
        EXPECT_EQ(doc->orientation(), report::Orientation::Landscape);
        // Unlike those of the certificate, the two copies of a letter have the same wording
        // throughout.
        EXPECT_EQ(copyTexts(*doc, 0), copyTexts(*doc, 1));
        const QStringList texts = copyTexts(*doc, 0);
        for (const QString& t :
             {u("2012/03/05  فرندة  في"), u("2012/"), u(" السيد(ة) / بلقاسم محمد"), u("بلقاسم امينة"),
              u("السنة الخامسة ابتدائي"), u("مديـر المدرسـة"), u("إلى"), u("النجاح"), u("تيارت")})
            EXPECT_TRUE(texts.contains(t)) << t.toStdString();
    }
    const QStringList n = copyTexts(notice, 1);
    EXPECT_TRUE(n.contains("2012/03/02"));
    EXPECT_FALSE(n.contains("..................."));
    EXPECT_LT(n.indexOf(u("الموضـوع : إشعـار بالغيـاب")), n.indexOf(u("المسمى ")));
    EXPECT_EQ(n.mid(n.indexOf(u("المسمى ")), 5),
              (QStringList{u("المسمى "), u("(اة)"), u("بلقاسم امينة"), u("المتمدرس "), u("(ة)")}));
    EXPECT_EQ(n.mid(n.indexOf(u("منذ - ( صباح - مساء )  يوم ")), 3),
              (QStringList{u("منذ - ( صباح - مساء )  يوم "), ":", "2012/03/02"}));
    EXPECT_TRUE(itemReading(notice, u("بلقاسم امينة"), 0)->bold);
    EXPECT_DOUBLE_EQ(itemReading(notice, u("2012/03/05  فرندة  في"), 0)->pt, 12);

    const QStringList c = copyTexts(convocation, 0);
    // The convocation leaves its number dotted for filling in by hand, with the year of the
    // letter's date after it.
    EXPECT_EQ(c.mid(c.indexOf(u(": رقـم")), 3), (QStringList{u(": رقـم"), "...................", "2012/"}));
    // The fill carries the absence date, but the convocation does not print it.
    EXPECT_FALSE(convocation.hasText("2012/03/02"));
    EXPECT_DOUBLE_EQ(itemReading(convocation, u("استدعـــاء"), 1)->pt, 20);
    EXPECT_EQ(c.mid(c.indexOf(u(": الـمتمـدرس(ة)  بقسـم ")), 2),
              (QStringList{u(": الـمتمـدرس(ة)  بقسـم "), u("السنة الخامسة ابتدائي")}));
}

// Gives each test a new store. recordLeaving works on two tables, the pupils in ELEVE.DB and the
// register copies in kaid.db, and add puts a row with a given code into either.
class Leaving : public ::testing::Test {
protected:
    void SetUp() override {
        // A name before :: is looked up among namespaces and types, so store::Store still means
        // the namespace although the fixture has a member called store.
        store = store::Store::open(dir.filePath("data/morendil.sqlite"), school::schema());
    }
    // Sets the code and the name and nothing else, so the leaving fields start out null. The
    // unwritten-row check in the second test depends on that.
    void add(const QString& table, const QString& code) {
        store::Cursor c(*store, table);
        c.insert();
        c.setValue("Code", code);
        c.setValue("Nom", u("بلقاسم"));
        c.post();
    }
    // Declared ahead of the store so that it is destroyed after it, when the database is already
    // closed.
    QTemporaryDir dir;
    std::unique_ptr<store::Store> store;
};

// A second pupil, 118, shows that the removal goes by code: one row must remain, and it must be
// that one.
TEST_F(Leaving, TheRegisterCopyKeepsTheLeavingAndThePupilRowGoes) {
    add("ELEVE.DB", "117");
    add("kaid.db", "117");
    add("ELEVE.DB", "118");
    ASSERT_TRUE(school::recordLeaving(*store, "117", QDate(2012, 3, 1), "2012/2011", u("تحويل")));
    store::Cursor pupils(*store, "ELEVE.DB");
    EXPECT_EQ(pupils.recordCount(), 1);
    EXPECT_EQ(pupils.text("Code"), "118");
    store::Cursor copy(*store, "kaid.db");
    ASSERT_TRUE(copy.findKey({"117"}));
    EXPECT_EQ(copy.date("Date_sotie"), QDate(2012, 3, 1));
    EXPECT_EQ(copy.text("Annee_scolaire"), "2012/2011");
    EXPECT_EQ(copy.text("Cause_sortie"), u("تحويل"));
    // The name entered beforehand is still there, so the leaving was added to the register row
    // without replacing it.
    EXPECT_EQ(copy.text("Nom"), u("بلقاسم"));
}

// Pupil 117 exists but the register holds 118 alone, so recordLeaving must return false and leave
// both tables as they were.
TEST_F(Leaving, WithoutARegisterCopyNothingIsWritten) {
    add("ELEVE.DB", "117");
    add("kaid.db", "118");
    // The store's generation is taken before the call; finding it unchanged afterwards shows that
    // no write took place, beyond what the row checks can tell.
    const quint64 before = store->generation();
    EXPECT_FALSE(school::recordLeaving(*store, "117", QDate(2012, 3, 1), "2012/2011", u("تحويل")));
    EXPECT_EQ(store->generation(), before);
    store::Cursor pupils(*store, "ELEVE.DB");
    EXPECT_EQ(pupils.recordCount(), 1);
    store::Cursor copy(*store, "kaid.db");
    ASSERT_TRUE(copy.findKey({"118"}));
    // The other pupil's register row must not receive the leaving in place of the missing one.
    EXPECT_TRUE(copy.isNull("Date_sotie"));
}

// The years run from 2011 to 2024, 2024 - 2011 + 1 = 14 entries, written with the later year
// first.
TEST(LeavingDialog, OffersTheSchoolYears2011To2024) {
    const QStringList& years = school::leavingSchoolYears();
    ASSERT_EQ(years.size(), 14);
    EXPECT_EQ(years.first(), "2011/2010");
    EXPECT_EQ(years[1], "2012/2011");
    EXPECT_EQ(years.last(), "2024/2023");
}

}  // namespace

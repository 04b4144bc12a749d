// The pupil lists and cards: the class list, the school list with its counts
// by sex code, the pupil cards three across, the medical request in two framed
// copies and the fifth-year identity cards two across.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <set>

#include "core/tables.h"
#include "pupils/carte_sco.h"
#include "pupils/etiq.h"
#include "pupils/exa_medi.h"
#include "pupils/liste_elev.h"
#include "pupils/pupil_paper.h"
#include "pupils/tous_elev.h"
#include "report/datasource.h"
#include "report/document.h"
#include "store/store.h"

namespace {

// Decodes the UTF-8 literals, so that names, captions and expected texts are all compared as
// QString.
QString u(const char* text) { return QString::fromUtf8(text); }

// daira has a text of its own, while nom, lieu and cem supply the texts that the lists and cards
// are checked for.
school::SchoolPaper school_() {
    school::SchoolPaper s;
    s.wilaya = u("تيارت");
    s.nom = u("النجاح");
    s.lieu = u("فرندة");
    s.departement = u("فرندة 2");
    s.commune = u("فرندة");
    s.daira = u("عين الحديد");
    s.cem = u("ابن رشد");
    return s;
}

// Searches one page for an exact text and gives the first hit or nullptr, whichever copy or card
// it belongs to. The pointer leads into the document, so the document must be kept.
const report::PageItem* itemReading(const report::Document& doc, int page, const QString& text) {
    for (const report::PageItem& i : doc.page(page).items)
        if (i.text == text) return &i;
    return nullptr;
}

// Gives each test a new store and a short way to add pupils. The tests then read rows through the
// school's list functions, check their choice and order, and pass them on to the document
// builders.
class Pupils : public ::testing::Test {
protected:
    void SetUp() override {
        store = store::Store::open(dir.filePath("data/morendil.sqlite"), school::schema());
    }
    // Holds plain pointers that add reads before it returns, so a text need live no longer than
    // the call.
    struct P {
        const char* code;
        const char* nom;
        const char* prenom;
        const char* niveau;
        const char* sexe;
    };
    // Takes the values the tests vary and fills in the rest with constants. The birth date
    // defaults to 14 March 2005, which the printed dates are checked against.
    void add(const P& p, const QDate& born = QDate(2005, 3, 14)) {
        store::Cursor c(*store, "ELEVE.DB");
        c.insert();
        c.setValue("Code", u(p.code));
        c.setValue("Nom", u(p.nom));
        c.setValue("Prenom", u(p.prenom));
        c.setValue("Niveau", u(p.niveau));
        // The level code is derived from the class name, and the sex code below from the sex word,
        // so a test cannot enter a pair that disagrees.
        c.setValue("Code_niveau", school::levelCodeOfClass(u(p.niveau)));
        c.setValue("Sexe", u(p.sexe));
        c.setValue("Code_sexe", school::pupil::sexCode(u(p.sexe)));
        c.setValue("Date_nais", born);
        c.setValue("Date_entree", QDate(2010, 9, 12));
        c.setValue("Lieu_nais", u("تيارت"));
        c.setValue("Pere", u("محمد"));
        c.setValue("Mere", u("زهرة"));
        c.post();
    }
    // Must stay ahead of the store: members are destroyed in reverse, and the database has to be
    // closed before its directory goes.
    QTemporaryDir dir;
    std::unique_ptr<store::Store> store;
};

// Two sections of the fifth year and one class of the first, enough to tell a choice by level from
// a choice by class.
const char* const kFifth1 = "السنة الخامسة إبتدائي ف1";
const char* const kFifth2 = "السنة الخامسة إبتدائي ف2";
const char* const kFirst = "السنة الاولى إبتدائي";

// Covers a class with one teacher, two classes of the same name, and a name with no class. A
// missing French teacher reads \"/\", while a missing Arabic one stays empty.
TEST_F(Pupils, ClassTeachersFromTheFirstClassOfThatName) {
    auto addClass = [&](const char* name, const char* arabic, const char* french) {
        store::Cursor c(*store, "GROUPE.DB");
        c.insert();
        c.setValue("Nom", u(name));
        c.setValue("Arabe", u(arabic));
        c.setValue("Francais", u(french));
        c.post();
    };
    addClass(kFifth2, "سعدي فاطمة", "");
    addClass(kFirst, "بن علي محمد", "Martin Paul");
    // Same name as the class before it. The first one entered must supply both teachers, so this
    // one's Arabic teacher may not appear.
    addClass(kFirst, "قاسمي علي", "");
    const auto fifth = school::classTeachers(*store, u(kFifth2));
    EXPECT_EQ(fifth.arabic, u("سعدي فاطمة"));
    EXPECT_EQ(fifth.french, "/");
    const auto first = school::classTeachers(*store, u(kFirst));
    EXPECT_EQ(first.arabic, u("بن علي محمد"));
    EXPECT_EQ(first.french, "Martin Paul");
    const auto none = school::classTeachers(*store, u("التربية التحضيرية"));
    EXPECT_EQ(none.arabic, "");
    EXPECT_EQ(none.french, "/");
}

// Feeds hand-made rows to the layout without a store. The codes fall from 20 to 18 and the names
// are out of alphabetical order, so any sorting by the list itself would show.
TEST(ClassList, TheRowsAsGivenWithTheirCountsAndTeachers) {
    QList<QVariantMap> rows;
    const char* names[] = {"زروقي", "بلقاسم", "عمار"};
    for (int i = 0; i < 3; ++i)
        rows.append({{"Code", QString::number(20 - i)},
                     {"Nom", u(names[i])},
                     {"Prenom", u("علي")},
                     {"Date_nais", QDate(2005, 3, 14 + i)},
                     {"Lieu_nais", u("تيارت")},
                     {"Pere", u("محمد")},
                     {"Annee", i == 1 ? u("نعم") : u("لا")}});
    school::ClassListFill fill;
    fill.schoolYear = "2012/2011";
    fill.className = u(kFifth1);
    fill.teachers = {u("سعدي فاطمة"), "/"};
    // Pupils, boys, girls, then repeaters, boys, girls. The rows carry no sex, so the printed
    // counts can come from here alone.
    fill.counts = {3, 2, 1, 1, 1, 0};
    fill.datedLine = school::datedLine(QDate(2012, 3, 1), u("فرندة"));
    const report::RowListSource source(rows);
    const report::Document doc = school::classList(school_(), fill, source);
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.orientation(), report::Orientation::Portrait);
    const QStringList t = doc.texts(0);
    // Returns the n texts that follow the first occurrence of a caption in page order. For a
    // missing caption indexOf gives -1, so the slice starts at the page's first text.
    auto after = [&](const QString& caption, int n) { return t.mid(t.indexOf(caption) + 1, n); };
    EXPECT_EQ(after(u(": أستاذ العربية"), 1), QStringList{u("سعدي فاطمة")});
    EXPECT_EQ(after(u(": أستاذ الفرنسية"), 1), QStringList{"/"});
    EXPECT_EQ(after(u(": السنــة الدراسيــة"), 1), QStringList{"2012/2011"});
    EXPECT_TRUE(t.contains(u(" القائمة الاسمية لتلاميذ ") + u(kFifth1)));
    EXPECT_DOUBLE_EQ(itemReading(doc, 0, u(" القائمة الاسمية لتلاميذ ") + u(kFifth1))->pt, 20);
    EXPECT_TRUE(itemReading(doc, 0, u(" القائمة الاسمية لتلاميذ ") + u(kFifth1))->underline);
    // The rows in the order given, numbered, the dates written yyyy/mm/dd.
    EXPECT_EQ(after(u("معيد ؟"), 8),
              (QStringList{"1", "20", u("زروقي"), u("علي"), "2005/03/14", u("تيارت"), u("محمد"), u("لا")}));
    EXPECT_LT(t.indexOf(u("زروقي")), t.indexOf(u("بلقاسم")));
    EXPECT_LT(t.indexOf(u("بلقاسم")), t.indexOf(u("عمار")));
    // The two boxes of counts: captions over their numbers.
    // The two boxes side by side: their captions on one line, their numbers under them.
    EXPECT_EQ(after(u("عدد التلاميذ"), 11), (QStringList{u("ذكور"), u("إناث"), u(" المعيدون"), u("ذكور"),
                                                         u("إناث"), "3", "2", "1", "1", "1", "0"}));
    EXPECT_TRUE(t.contains(u("2012/03/01 : فرندة  في")));
    EXPECT_TRUE(t.contains(u("(المديـــــر(ة")));
}

// The order is level first, then class, then name: ابراهيم would lead by name but comes last,
// because his class is the second section of the fifth year.
TEST_F(Pupils, SchoolListByLevelClassAndNameCountingBySexCode) {
    add({"5", "زروقي", "علي", kFifth1, "ذكر"});
    add({"3", "بلقاسم", "امينة", kFirst, "انثى"});
    add({"9", "عمار", "سعاد", kFifth1, "انثى"});
    add({"2", "ابراهيم", "يوسف", kFifth2, "ذكر"});
    add({"4", "دحو", "نور", kFirst, ""});  // no sex: neither a boy nor a girl
    const auto counts = school::schoolListCounts(*store);
    EXPECT_EQ(counts.boys, 2);
    EXPECT_EQ(counts.girls, 2);
    // The pupil without a sex counts in the total but in neither group, so 2 + 2 is one short of
    // 5.
    EXPECT_EQ(counts.all, 5);

    const report::RowListSource rows = school::schoolListRows(*store);
    ASSERT_EQ(rows.rowCount(), 5);
    QStringList order;
    for (int i = 0; i < rows.rowCount(); ++i) order << rows.value(i, "Nom").toString();
    EXPECT_EQ(order, (QStringList{u("بلقاسم"), u("دحو"), u("زروقي"), u("عمار"), u("ابراهيم")}));

    const auto doc =
        school::schoolList(school_(), counts, school::datedLine(QDate(2012, 3, 1), u("فرندة")), rows);
    ASSERT_EQ(doc.pageCount(), 1);
    const QStringList t = doc.texts(0);
    // The texts after the last column heading are the first row: its number, full name, birth date
    // with the day first, father, code and class.
    EXPECT_EQ(t.mid(t.indexOf(u("ملاحظات")) + 1, 6),
              (QStringList{"1", u("بلقاسم امينة"), "14/03/2005", u("محمد"), "3", u(kFirst)}));
    EXPECT_EQ(t.mid(t.indexOf(u("الذكور")) + 1, 5), (QStringList{u("الاناث"), u("المجموع"), "2", "2", "5"}));
    EXPECT_EQ(t.mid(t.indexOf(u("مأمن ")) + 1, 1), QStringList{u("ابن رشد")});
    EXPECT_EQ(t.mid(t.indexOf(u(": الصفحة ")) + 1, 1), QStringList{"1"});
}

// Seventy rows force a page break, which shows what repeats on each page and what is printed once.
TEST_F(Pupils, ALongSchoolListNumbersItsPagesAndCountsItsRowsOnce) {
    // The inserts are grouped in one transaction and committed before anything is counted or read.
    store::Transaction batch(*store);
    // Codes run from 100 to 169, so none reads like a row number from 1 to 70. Every third pupil
    // from i = 0 is a girl: 24 girls and 46 boys. The QByteArray behind the code lives until the
    // call to add ends.
    for (int i = 0; i < 70; ++i)
        add({QByteArray::number(100 + i).constData(), "زروقي", "علي", kFifth1, i % 3 ? "ذكر" : "انثى"});
    batch.commit();
    const auto counts = school::schoolListCounts(*store);
    EXPECT_EQ(counts.all, 70);
    EXPECT_EQ(counts.boys + counts.girls, 70);
    const report::RowListSource rows = school::schoolListRows(*store);
    const auto doc = school::schoolList(school_(), counts, QString(), rows);
    // With a single page the checks below would prove nothing about numbering across pages.
    ASSERT_GE(doc.pageCount(), 2);
    for (int p = 0; p < doc.pageCount(); ++p) {
        const QStringList t = doc.texts(p);
        EXPECT_EQ(t.mid(t.indexOf(u(": الصفحة ")) + 1, 1), QStringList{QString::number(p + 1)});
        EXPECT_TRUE(t.contains(u("اللقــب و الاســم")));  // the column header on every page
    }
    // Every row once, numbered on across the pages.
    EXPECT_EQ(doc.allTexts().count(u("زروقي علي")), 70);
    for (int n = 1; n <= 70; ++n) EXPECT_TRUE(doc.hasText(QString::number(n))) << n;
    // The totals belong to the whole list and are not repeated on each page.
    EXPECT_EQ(doc.allTexts().count(u("المجموع")), 1);
    // pageOf counts pages from 0, so the last row has to be on page pageCount() - 1.
    EXPECT_EQ(doc.pageOf("70"), doc.pageCount() - 1);
}

// The rows are entered out of order and must come back by code within the chosen class; code 12
// belongs to the other section and is left out. The printed cards are then measured against the
// grid.
TEST_F(Pupils, PupilCardsThreeAcrossByRegistrationNumberForTheChoice) {
    add({"30", "زروقي", "علي", kFifth1, "ذكر"});
    add({"10", "بلقاسم", "يوسف", kFifth1, "ذكر"});
    add({"20", "عمار", "سعاد", kFifth1, "انثى"});
    add({"15", "ابراهيم", "خالد", kFifth1, "ذكر"});
    add({"12", "دحو", "نور", kFifth2, "انثى"});
    // Collects the Code values in the order of the source, for comparing both the choice and the
    // sorting.
    auto names = [](const report::DataSource& rows) {
        QStringList out;
        for (int i = 0; i < rows.rowCount(); ++i) out << rows.value(i, "Code").toString();
        return out;
    };
    using school::CardChoice;
    EXPECT_EQ(names(school::pupilCardRows(*store, u(kFifth1), CardChoice::All)),
              (QStringList{"10", "15", "20", "30"}));
    EXPECT_EQ(names(school::pupilCardRows(*store, u(kFifth1), CardChoice::Boys)),
              (QStringList{"10", "15", "30"}));
    EXPECT_EQ(names(school::pupilCardRows(*store, u(kFifth1), CardChoice::Girls)), (QStringList{"20"}));
    // The one pupil of this section is a girl, so choosing boys gives no rows.
    EXPECT_TRUE(names(school::pupilCardRows(*store, u(kFifth2), CardChoice::Boys)).isEmpty());

    const auto rows = school::pupilCardRows(*store, u(kFifth1), CardChoice::All);
    const report::Document doc = school::pupilCards(rows);
    ASSERT_EQ(doc.pageCount(), 1);
    // Each name box: 10 mm from the left edge, three across from the right, 63.2 mm apart.
    QList<QRectF> boxes;
    // The names stand in the order of their codes 10, 15, 20, 30, so boxes 0 to 2 are the first
    // row of cards and box 3 begins the second.
    for (const char* n : {"بلقاسم يوسف", "ابراهيم خالد", "عمار سعاد", "زروقي علي"}) {
        const auto* item = itemReading(doc, 0, u(n));
        ASSERT_TRUE(item) << n;
        EXPECT_DOUBLE_EQ(item->pt, 18);
        EXPECT_TRUE(item->bold);
        boxes << item->rect;
    }
    EXPECT_NEAR(boxes[0].right() - boxes[1].right(), 63.2, 1e-6);
    EXPECT_NEAR(boxes[1].right() - boxes[2].right(), 63.2, 1e-6);
    EXPECT_NEAR(boxes[0].top(), boxes[2].top(), 1e-6);
    // The fourth card starts one card height lower, and the next check puts it back in the
    // right-hand column.
    EXPECT_NEAR(boxes[3].top() - boxes[0].top(), 71.2, 1e-6);
    EXPECT_NEAR(boxes[0].right(), boxes[3].right(), 1e-6);
    // 200 - 63.2 = 136.8, so the first box must reach into the rightmost column; the third must
    // begin left of 10 + 63.2 = 73.2, in the leftmost.
    EXPECT_GT(boxes[0].right(), 200 - 63.2);
    EXPECT_LT(boxes[2].left(), 10 + 63.2);
    EXPECT_GE(boxes[2].left(), 10);
    EXPECT_GE(boxes[0].top(), 6);
    // Dates in the short form.
    const QStringList t = doc.texts(0);
    EXPECT_TRUE(t.contains("14/03/2005"));
    EXPECT_TRUE(t.contains("12/09/2010"));
    EXPECT_TRUE(t.contains(u(": رقم القيد")));

    // An empty choice still gives a (blank) page.
    const auto none = school::pupilCardRows(*store, u(kFifth2), CardChoice::Boys);
    const report::Document empty = school::pupilCards(none);
    EXPECT_EQ(empty.pageCount(), 1);
    EXPECT_TRUE(empty.texts(0).isEmpty());
}

// The pupil has a level code but no class name, so the first-year name expected in the texts can
// come from the code \"2\" alone.
TEST(MedicalRequest, TwoFramedCopiesOfThePupil) {
    school::PupilPaper p;
    p.nom = u("بلقاسم");
    p.prenom = u("امينة");
    p.codeNiveau = "2";
    const auto fill = school::medicalForPupil(p, QDate(2013, 1, 20), u("فرندة"));
    const report::Document doc = school::medicalRequest(school_(), fill);
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.orientation(), report::Orientation::Landscape);
    int frames[2] = {0, 0};
    for (const report::PageItem& i : doc.page(0).items) {
        // copy is used directly as the index, so this relies on the request's frames belonging to
        // copy 0 or 1. The text loop below filters out items of neither copy.
        if (i.kind == report::PageItem::Kind::Rect) ++frames[i.copy];
    }
    EXPECT_EQ(frames[0], 1);
    EXPECT_EQ(frames[1], 1);
    QStringList copies[2];
    for (const report::PageItem& i : doc.page(0).items)
        if (i.kind == report::PageItem::Kind::Text && i.copy >= 0) copies[i.copy] << i.text;
    EXPECT_EQ(copies[0], copies[1]);
    for (const char* t : {"2013/", "بلقاسم", "امينة", "السنة الاولى ابتدائي", "2013/01/20  فرندة  في",
                          "طلــــب فـــحص طبـــي", "...................", "فرندة 2"})
        EXPECT_TRUE(copies[0].contains(u(t))) << t;
    EXPECT_DOUBLE_EQ(itemReading(doc, 0, u("طلــــب فـــحص طبـــي"))->pt, 18);
    EXPECT_DOUBLE_EQ(itemReading(doc, 0, u(": الرجاء منكم فحص التلمــــــــــــــــيذ "))->pt, 16);
}

// The fifth year is chosen across its sections, with rows sorted by family name and then first
// name, not by class. The two pupils named بلقاسم settle the second key.
TEST_F(Pupils, IdentityCardsOfTheFifthYearTwoAcrossByName) {
    add({"1", "زروقي", "علي", kFifth1, "ذكر"});
    add({"2", "بلقاسم", "يوسف", kFifth2, "ذكر"});
    add({"3", "بلقاسم", "امينة", kFifth1, "انثى"});
    add({"4", "عمار", "سعاد", kFirst, "انثى"});
    // A fifth-year class without a section number must be chosen as well.
    add({"5", "ابراهيم", "خالد", "السنة الخامسة إبتدائي", "ذكر"});
    const report::RowListSource rows = school::fifthYearCardRows(*store);
    QStringList order;
    for (int i = 0; i < rows.rowCount(); ++i)
        order << rows.value(i, "Nom").toString() + "|" + rows.value(i, "Prenom").toString();
    EXPECT_EQ(order, (QStringList{u("ابراهيم|خالد"), u("بلقاسم|امينة"), u("بلقاسم|يوسف"), u("زروقي|علي")}));

    const auto doc =
        school::schoolCards(school_(), "2012/2011", school::datedLine(QDate(2012, 3, 1), u("فرندة")), rows);
    ASSERT_EQ(doc.pageCount(), 1);
    // Two thick frames per row of cards, 95 x 143.4 mm, 10 mm apart, 5 mm from the edges.
    QList<QRectF> frames;
    // The pen width separates the thick card frames from any thinner boxes.
    for (const report::PageItem& i : doc.page(0).items)
        if (i.kind == report::PageItem::Kind::Rect && i.penWidth >= 1) frames << i.rect;
    ASSERT_EQ(frames.size(), 4);
    // Four frames in a grid share their edges in pairs, so the sets must shrink to two lefts and
    // two tops.
    std::set<double> lefts, tops;
    for (const QRectF& f : frames) {
        // The frame's rectangle lies 0.6 mm inside the card on every side, which takes 1.2 mm off
        // the width and the height.
        EXPECT_NEAR(f.width(), 95.0 - 1.2, 1e-6);
        EXPECT_NEAR(f.height(), 143.4 - 1.2, 1e-6);
        // Rounding to a tenth of a millimetre keeps tiny floating-point differences from adding
        // extra values to the sets.
        lefts.insert(std::round(f.left() * 10) / 10);
        tops.insert(std::round(f.top() * 10) / 10);
    }
    // 5 + 0.6 = 5.6 is the first left edge and 5.6 + 95 + 10 = 110.6 the second. Downwards there
    // is no gap: 5.6 + 143.4 = 149.0.
    EXPECT_EQ(lefts, (std::set<double>{5.6, 110.6}));
    EXPECT_EQ(tops, (std::set<double>{5.6, 149.0}));
    const QStringList t = doc.texts(0);
    EXPECT_EQ(t.count(u("بطاقة التعريف المدرسية ")), 4);
    EXPECT_EQ(t.count("2012/2011"), 4);
    EXPECT_EQ(t.count(u("2012/03/01 : فرندة  في")), 4);
    EXPECT_TRUE(t.contains("14/03/2005"));
    // The first-year pupil must not get a card.
    EXPECT_FALSE(t.contains(u("سعاد")));
    // The first card (top right) is the first by name.
    const auto* first = itemReading(doc, 0, u("خالد"));
    ASSERT_TRUE(first);
    // Beyond 105 mm and above 143.4 mm is the top right card, where reading from the right begins.
    EXPECT_GT(first->rect.left(), 105);
    EXPECT_LT(first->rect.top(), 143.4);
    EXPECT_DOUBLE_EQ(itemReading(doc, 0, u("بطاقة التعريف المدرسية "))->pt, 22);
}

}  // namespace

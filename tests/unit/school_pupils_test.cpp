// The pupil register's filter and counts: the terms of a class choice and a
// surname search, and the six counts taken under them.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTemporaryDir>

#include "core/tables.h"
#include "morendil.h"
#include "pupils/elev.h"
#include "pupils/register_filter.h"
#include "store/store.h"
#include "ui/controls.h"
#include "ui/services.h"

namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

// Eight pupils chosen so that each filter case below separates rows that a looser rule would mix
// up.
class Register : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure during set-up keeps the test body from running, so no test goes on
        // without a folder for its store.
        ASSERT_TRUE(dir.isValid());
        store = store::Store::open(dir.filePath("morendil.sqlite"), school::schema());
        // Pupil 4's class name is the beginning of the names of the two sections, pupils 7 and 8
        // are in a class spelt with two blanks, and pupil 7 has an empty repeater field, which
        // counts as not repeating.
        const struct {
            const char* code;
            const char* nom;
            const char* niveau;
            const char* sexe;
            const char* annee;
        } pupils[] = {
            {"1", "بلقاسم", "السنة الخامسة إبتدائي ف1", "ذكر", "نعم"},
            {"2", "بن علي", "السنة الخامسة إبتدائي ف1", "انثى", "لا"},
            {"3", "بنور", "السنة الخامسة إبتدائي ف2", "ذكر", "لا"},
            {"4", "بوزيد", "السنة الخامسة إبتدائي", "انثى", "نعم"},
            {"5", "بن يوسف", "السنة الخامسة إبتدائي ف1", "", "نعم"},  // no sex: a girl in the counts
            {"6", "Bensaid", "السنة الخامسة إبتدائي ف2", "ذكر", "نعم"},
            {"7", "عمراني", "السنة الثانية  إبتدائي", "ذكر", ""},
            {"8", "بن*", "السنة الثانية  إبتدائي", "ذكر", "نعم"},
        };
        store::Cursor c(*store, "ELEVE.DB");
        store::Transaction t(*store);
        for (const auto& p : pupils) {
            c.insert();
            c.setValue("Code", QString::fromUtf8(p.code));
            c.setValue("Nom", u(p.nom));
            c.setValue("Niveau", u(p.niveau));
            // Derived from the class name, as the count test walks the table by the index on this
            // field.
            c.setValue("Code_niveau", school::levelCodeOfClass(u(p.niveau)));
            c.setValue("Sexe", u(p.sexe));
            c.setValue("Annee", u(p.annee));
            c.post();
        }
        // Without the commit the eight rows would not be kept for the tests.
        t.commit();
    }
    QTemporaryDir dir;
    std::unique_ptr<store::Store> store;
};

// Checks the six counts against hand-made figures, then two of them again by walking the filtered
// rows, so the numbers cannot drift from what the grid lists.
TEST_F(Register, CountsAgreeWithTheRowsShown) {
    // In each case boys and girls add up to all, and the repeating boys and girls to the
    // repeaters. With no filter the boys are pupils 1, 3, 6, 7 and 8, and the repeaters 1, 4, 5, 6
    // and 8. The surname matches from its start: one letter that occurs inside pupil 1's name
    // finds nobody. A trailing blank counts too, cutting four matches down to pupils 2 and 5.
    const struct {
        const char* classChoice;
        const char* surname;
        int all, boys, girls, repeaters, repeatingBoys, repeatingGirls;
    } cases[] = {
        {"كل الاقسام", "", 8, 5, 3, 5, 3, 2},
        {"كل الاقسام", "ب", 6, 3, 3, 4, 2, 2},
        {"كل الاقسام", "بن", 4, 2, 2, 2, 1, 1},
        {"كل الاقسام", "بن ", 2, 0, 2, 1, 0, 1},
        {"كل الاقسام", "bEN", 1, 1, 0, 1, 1, 0},  // Latin letters without regard to case
        {"كل الاقسام", "بن*", 1, 1, 0, 1, 1, 0},  // a star is a letter like any other
        {"كل الاقسام", "ق", 0, 0, 0, 0, 0, 0},
        // the class name exactly: the plain class is not its sections' prefix
        {"السنة الخامسة إبتدائي", "", 1, 0, 1, 1, 0, 1},
        {"السنة الخامسة إبتدائي ف1", "", 3, 1, 2, 2, 1, 1},
        {"السنة الخامسة إبتدائي ف1", "بن", 2, 0, 2, 1, 0, 1},
        {"السنة الثانية  إبتدائي", "", 2, 2, 0, 1, 1, 0},
        {"السنة الثانية إبتدائي", "", 0, 0, 0, 0, 0, 0},  // one blank: another name
        {"", "", 8, 5, 3, 5, 3, 2},                       // nothing chosen: every class
    };
    // One cursor serves all the cases, so each setFilter must replace the terms before it; if they
    // piled up, later counts would come out too small.
    store::Cursor shown(*store, "ELEVE.DB");
    shown.setIndex("Code_niveau");
    for (const auto& c : cases) {
        const QString what = u(c.classChoice) + " / " + u(c.surname);
        shown.setFilter(school::registerTerms(u(c.classChoice), u(c.surname)));
        const school::PupilCounts n = school::countShown(shown);
        EXPECT_EQ(n.all, c.all) << what.toStdString();
        EXPECT_EQ(n.boys, c.boys) << what.toStdString();
        EXPECT_EQ(n.girls, c.girls) << what.toStdString();
        EXPECT_EQ(n.repeaters, c.repeaters) << what.toStdString();
        EXPECT_EQ(n.repeatingBoys, c.repeatingBoys) << what.toStdString();
        EXPECT_EQ(n.repeatingGirls, c.repeatingGirls) << what.toStdString();
        // The counts are those of the rows the grid walks.
        int walked = 0, boys = 0;
        // The walk starts again from the first row, so it does not depend on where countShown left
        // the cursor.
        for (shown.first(); !shown.eof(); shown.next()) {
            ++walked;
            // Adds 1 for a boy and 0 otherwise. Pupil 5, whose sex is empty, adds 0 here, in line
            // with being counted among the girls.
            boys += shown.text("Sexe") == school::pupil::kBoy;
        }
        EXPECT_EQ(walked, n.all) << what.toStdString();
        EXPECT_EQ(boys, n.boys) << what.toStdString();
    }
}

// Checks the terms themselves, before any store applies them: a choice that does not narrow the
// list must yield no term at all, not one that matches everything.
TEST_F(Register, TermsUseBoundValuesAndNoTermForEveryClass) {
    // The entry for every class and an empty choice both mean no restriction.
    EXPECT_TRUE(school::registerTerms(school::kEveryClass, "").isEmpty());
    EXPECT_TRUE(school::registerTerms("", "").isEmpty());
    // The class term comes first and the surname term second; the checks below rely on that order.
    const QList<store::FilterTerm> terms = school::registerTerms(u("السنة الخامسة إبتدائي ف1"), "o'brien");
    ASSERT_EQ(terms.size(), 2);
    EXPECT_EQ(terms[0].field, "Niveau");
    EXPECT_EQ(terms[0].op, store::FilterTerm::Op::Equals);
    EXPECT_EQ(terms[1].field, "Nom");
    // Folded by the store, Latin case with the rest (store/fold.h).
    EXPECT_EQ(terms[1].op, store::FilterTerm::Op::FoldedPrefix);
    // The text reaches the term unchanged, without doubling or escaping the quote.
    EXPECT_EQ(terms[1].value.toString(), "o'brien");
    // A quote in the search is a letter, not the end of a filter expression.
    store::Cursor shown(*store, "ELEVE.DB");
    shown.setFilter(terms);
    EXPECT_EQ(shown.recordCount(), 0);
}

// The document buttons: disabled until their documents exist; once plugged in,
// nothing on an empty grid, and the class documents want a class chosen.
TEST(RegisterButtons, RulesOfTheDocumentButtons) {
    // A fixed time keeps the test independent of the day it is run.
    struct Clock : ui::Clock {
        QDateTime now() const override { return QDateTime(QDate(2012, 1, 10), QTime(9, 0)); }
    } clock;
    // Records messages in place of showing them, and answers questions with the choice that does
    // nothing, so no dialog can hold up the test.
    struct Recorder : ui::MessageService {
        void inform(QWidget*, const QString& text) override { shown << text; }
        bool confirm(QWidget*, const QString&) override { return false; }
        Unsaved askUnsaved(QWidget*, const QString&) override { return Unsaved::Stay; }
        QStringList shown;
    } messages;
    QTemporaryDir dir;
    // Takes the addresses of the two local objects, which must outlive the application; being
    // declared before it, they are destroyed after it.
    ui::Services services{&clock, &messages, nullptr, [] {}, true};
    school::Morendil app(dir.filePath("data"), services);
    app.start();
    school::Televe& w = app.window<school::Televe>();
    // Every document is connected at start.
    for (const char* caption : {"شهادة مدرسية", "استدعاء ولي", "إشعار بتغيب", "طلب فحص طبي",
                                "القائمة الاسمية ", " قائمة تلاميذ المدرسة", "طباعة الجذاذات"})
        EXPECT_TRUE(w.button(u(caption))->isEnabled()) << caption;
    for (const char* caption : {"تلميذ جديد ", "بطاقة التلميذ ", "خروج"})
        EXPECT_TRUE(w.button(u(caption))->isEnabled()) << caption;

    // Counters take the place of three document actions, so a click shows whether the button's
    // rules let the action through without producing a document.
    int certificates = 0, classLists = 0, schoolLists = 0;
    w.setAction(u("شهادة مدرسية"), [&] { ++certificates; });
    w.setAction(u("القائمة الاسمية "), [&] { ++classLists; });
    w.setAction(u(" قائمة تلاميذ المدرسة"), [&] { ++schoolLists; });
    // Brings the window up on a store without pupils. The clicks that follow must run no action
    // and show no message either, not even the one asking for a class.
    w.prepare();
    for (const char* caption : {"شهادة مدرسية", "القائمة الاسمية ", " قائمة تلاميذ المدرسة"})
        w.button(u(caption))->click();
    EXPECT_EQ(certificates + classLists + schoolLists, 0);
    EXPECT_TRUE(messages.shown.isEmpty());

    {
        // The inner block ends the transaction and closes both cursors before the window reads the
        // tables again. The class needs its own row to appear in the pick list, and the pupil
        // carries the same name so that choosing it finds one pupil.
        store::Cursor g(app.store(), "GROUPE.DB");
        store::Cursor p(app.store(), "ELEVE.DB");
        store::Transaction t(app.store());
        g.insert();
        g.setValue("Nom", u("التربية التحضيرية"));
        g.post();
        p.insert();
        p.setValue("Code", "1");
        p.setValue("Niveau", u("التربية التحضيرية"));
        p.post();
        t.commit();
    }
    // The rows were written straight to the store, so the window is prepared again to take them
    // in.
    w.prepare();
    w.button(u("شهادة مدرسية"))->click();
    w.button(u(" قائمة تلاميذ المدرسة"))->click();
    // With every class still selected, this button asks for a class and does not run its action,
    // while the two before it run.
    w.button(u("القائمة الاسمية "))->click();
    EXPECT_EQ(certificates, 1);
    EXPECT_EQ(schoolLists, 1);
    EXPECT_EQ(classLists, 0);
    // Exactly one message, so the certificate and the school list raised none.
    EXPECT_EQ(messages.shown, QStringList{u("الرجاء اختيار القسم ")});
    // Takes the first pick list found in the window as the class choice. With none, value(0) gives
    // a null pointer, which the assertion below catches.
    auto* classes = qobject_cast<ui::PickList*>(w.findChildren<ui::PickList*>().value(0));
    ASSERT_TRUE(classes);
    // The entry for every class, at index 0, and the one class added above.
    EXPECT_EQ(classes->count(), 2);
    EXPECT_EQ(classes->itemText(0), school::kEveryClass);
    // Changing the selection has to refresh the counts by itself, as prepare is not called again.
    // Now that a class is chosen, the click below reaches the action.
    classes->setCurrentIndex(1);
    EXPECT_EQ(w.counts().all, 1);
    w.button(u("القائمة الاسمية "))->click();
    EXPECT_EQ(classLists, 1);
}

}  // namespace

// Classes and the teacher register: the class-card sheet's page model, the
// class entry's lists, and the rules of the teacher register's buttons.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include "core/tables.h"
#include "morendil.h"
#include "pupils/etiq_group.h"
#include "pupils/nouv_groupe.h"
#include "store/store.h"
#include "teachers/ensei.h"
#include "ui/controls.h"
#include "ui/grid.h"
#include "ui/services.h"
#include "ui/text.h"

namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

struct Clock : ui::Clock {
    QDateTime now() const override { return QDateTime(QDate(2011, 10, 5), QTime(9, 7)); }
};
struct Silent : ui::MessageService {
    void inform(QWidget*, const QString&) override {}
    bool confirm(QWidget*, const QString&) override { return false; }
    Unsaved askUnsaved(QWidget*, const QString&) override { return Unsaved::Stay; }
};

class Morendil : public ::testing::Test {
protected:
    void start() {
        ui::Services services{&clock, &messages, nullptr, [] {}, true};
        app = std::make_unique<school::Morendil>(dir.filePath("data"), services);
        app->start();
    }
    void add(const QString& table, const QList<std::pair<QString, QVariant>>& values) {
        store::Cursor c(app->store(), table);
        store::Transaction t(app->store());
        c.insert();
        for (const auto& [field, value] : values) c.setValue(field, value);
        c.post();
        t.commit();
    }
    QTemporaryDir dir;
    Clock clock;
    Silent messages;
    std::unique_ptr<school::Morendil> app;
};

TEST_F(Morendil, ClassCardsThreeAcrossInTableOrder) {
    start();
    const QStringList names{u("السنة الخامسة إبتدائي ف3"), u("التربية التحضيرية"),
                            u("السنة الثانية  إبتدائي"), u("السنة الاولى إبتدائي ف1"),
                            u("السنة الرابعة إبتدائي")};
    for (const QString& n : names) add("GROUPE.DB", {{"Nom", n}});
    store::Cursor classes(app->store(), "GROUPE.DB");
    const report::Document doc = school::classCards(classes);
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.pageSizeMm(), QSizeF(210, 297));
    EXPECT_EQ(doc.orientation(), report::Orientation::Portrait);

    QList<report::PageItem> boxes, frames;
    for (const report::PageItem& i : doc.page(0).items) {
        if (i.kind == report::PageItem::Kind::Text) boxes << i;
        if (i.kind == report::PageItem::Kind::Rect) frames << i;
    }
    ASSERT_EQ(boxes.size(), names.size());
    ASSERT_EQ(frames.size(), names.size());
    // Cards are 63.2 x 69.1 mm, the first at the top right inside 10 mm margins,
    // filling across (right to left) and then down.
    const double right = 210 - 10, top = 10;
    for (int k = 0; k < names.size(); ++k) {
        const report::PageItem& name = boxes[k];
        const report::PageItem& frame = frames[k];
        const int column = k % 3, row = k / 3;
        const double cardLeft = right - (column + 1) * 63.2, cardTop = top + row * 69.1;
        EXPECT_EQ(name.text, names[k]);
        EXPECT_EQ(name.pt, 18);
        EXPECT_EQ(name.align, report::Align::Center);
        EXPECT_EQ(name.frame, report::kAllSides);
        EXPECT_NEAR(name.rect.width(), 60.0, 1e-9);
        EXPECT_NEAR(name.rect.height(), 13.5, 1e-9);
        EXPECT_NEAR(frame.rect.width(), 48.4, 1e-9);
        EXPECT_NEAR(frame.rect.height(), 54.8, 1e-9);
        // Both boxes centred across the card; the frame hangs from the name box.
        EXPECT_NEAR(name.rect.center().x(), cardLeft + 63.2 / 2, 1e-9) << k;
        EXPECT_NEAR(frame.rect.center().x(), cardLeft + 63.2 / 2, 1e-9) << k;
        EXPECT_NEAR(frame.rect.top(), name.rect.bottom(), 1e-9) << k;
        EXPECT_GE(name.rect.top(), cardTop) << k;
        EXPECT_LE(frame.rect.bottom(), cardTop + 69.1) << k;
    }
    // Four rows of cards fit on a page: the thirteenth card starts a second one.
    for (int k = names.size(); k < 13; ++k) add("GROUPE.DB", {{"Nom", names[k % names.size()]}});
    EXPECT_EQ(school::classCards(classes).pageCount(), 2);
}

TEST_F(Morendil, ClassEntryListsTheThirtyNamesAndTheTeachersInTableOrder) {
    start();
    add("ENSEIGNANT.DB", {{"Code", "B"}, {"Nom", u("سعدي")}, {"Prenom", u("فاطمة")}});
    add("ENSEIGNANT.DB", {{"Code", "A"}, {"Nom", u("بن علي")}, {"Prenom", u("محمد")}});
    EXPECT_EQ(school::Tnouveau_groupe::teacherNames(*app), QStringList({u("بن علي محمد"), u("سعدي فاطمة")}));
    QList<ui::PickList*> lists = app->window<school::Tnouveau_groupe>().findChildren<ui::PickList*>();
    ASSERT_EQ(lists.size(), 3);
    QStringList items;
    for (int i = 0; i < lists[0]->count(); ++i) items << lists[0]->itemText(i);
    EXPECT_EQ(items, school::classNameList());
    EXPECT_EQ(items.indexOf(u("السنة الخامسة إبتدائي ف3")) + 1, 29);
}

TEST_F(Morendil, TeacherRegisterButtonRules) {
    start();
    school::Tenseignant& w = app->window<school::Tenseignant>();
    // Every form and paper is plugged in: no button is disabled.
    QStringList disabled;
    for (QPushButton* b : w.findChildren<QPushButton*>())
        if (!b->isEnabled()) disabled << ui::plain(b->text());
    EXPECT_EQ(disabled, QStringList());
    EXPECT_EQ(w.findChildren<QPushButton*>().size(), 15);  // the fourteen and "تصدير"

    QStringList ran;
    QString currentAtRun;
    for (const char* caption : {"جديد", "البطاقة", "شهادة عمل", "محضر الدخول", "معلومات خاصة بالمعلمين"}) {
        const QString c = u(caption);
        w.setAction(c, [&, c] {
            ran << c;
            currentAtRun = w.teachers().eof() ? QString() : w.teachers().text("Code");
        });
        EXPECT_TRUE(w.button(c)->isEnabled());
    }
    auto press = [&](const char* caption) {
        ran.clear();
        w.button(u(caption))->click();
        return !ran.isEmpty();
    };
    // An empty table: only the new-teacher button acts.
    EXPECT_TRUE(press("جديد"));
    EXPECT_FALSE(press("البطاقة"));
    EXPECT_FALSE(press("شهادة عمل"));
    EXPECT_FALSE(press("محضر الدخول"));
    EXPECT_FALSE(press("معلومات خاصة بالمعلمين"));

    add("ENSEIGNANT.DB", {{"Code", "T1"}, {"Nom", u("سعدي")}});
    add("ENSEIGNANT.DB", {{"Code", "T2"}, {"Nom", u("بنور")}});
    add("ENSEIGNANT.DB", {{"Code", "T3"}, {"Nom", u("بن علي")}});
    ui::Edit* search = nullptr;
    for (QLabel* l : w.findChildren<QLabel*>())
        if (ui::plain(l->text()) == u("لقب المعلم")) search = qobject_cast<ui::Edit*>(l->buddy());
    ASSERT_TRUE(search);

    // A filter matching nobody: the single-teacher buttons do nothing...
    search->setText(u("ز"));
    EXPECT_EQ(w.teachers().recordCount(), 0);
    EXPECT_FALSE(press("البطاقة"));
    EXPECT_FALSE(press("شهادة عمل"));
    // ...the collective ones empty the search, remove the filter and start on the first teacher.
    EXPECT_TRUE(press("محضر الدخول"));
    EXPECT_EQ(search->text(), QString());
    EXPECT_FALSE(w.teachers().filtered());
    EXPECT_EQ(currentAtRun, "T1");
    EXPECT_EQ(w.teachers().text("Code"), "T1");
    search->setText(u("ز"));
    EXPECT_TRUE(press("معلومات خاصة بالمعلمين"));
    EXPECT_FALSE(w.teachers().filtered());

    // The single-teacher documents take the row under the cursor, with the filter as it stands.
    search->setText(u("بن"));
    EXPECT_EQ(w.teachers().recordCount(), 2);
    w.grid()->selectRow(1);
    EXPECT_TRUE(press("شهادة عمل"));
    EXPECT_EQ(currentAtRun, "T3");
    EXPECT_TRUE(w.teachers().filtered());

    // Entering the box removes the filter; its text stays.
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(search, &in);
    EXPECT_FALSE(w.teachers().filtered());
    EXPECT_EQ(search->text(), u("بن"));
    EXPECT_EQ(w.teachers().recordCount(), 3);
}

}  // namespace

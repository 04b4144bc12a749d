// The process-wide window rules: dialog buttons without icons, windows that fit
// the screen, picture buttons named for screen readers, saved documents named.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

#include "report/preview.h"
#include "ui/frame.h"
#include "ui/program.h"
#include "ui/screen_fit.h"

TEST(ProgramStyle, DialogButtonsShowTheirTextWithoutIcons) {
    ui::setUpApplication(QStringLiteral("Talvarin"));
    QMessageBox box(QMessageBox::Question, QStringLiteral("x"), QStringLiteral("؟"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    for (QAbstractButton* b : box.buttons()) EXPECT_TRUE(b->icon().isNull()) << b->text().toStdString();
    QDialogButtonBox buttons(QDialogButtonBox::Save | QDialogButtonBox::Discard);
    for (QAbstractButton* b : buttons.buttons()) EXPECT_TRUE(b->icon().isNull()) << b->text().toStdString();
}

TEST(ScreenFit, AWindowLargerThanTheRoomIsLimitedAndItsContentScrolls) {
    ui::setUpApplication(QStringLiteral("Talvarin"));
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget w;
    auto* layout = new QVBoxLayout(&w);
    auto* tall = new QLabel(QStringLiteral("نص"));
    tall->setMinimumSize(room.width() / 2, room.height() + 300);
    layout->addWidget(tall);
    auto* ok = new QPushButton(QStringLiteral("تسجيل"));
    layout->addWidget(ok);
    w.setFixedSize(room.width() + 200, room.height() + 400);
    w.show();
    EXPECT_TRUE(room.contains(w.frameGeometry()));
    // The content now scrolls, the button with it.
    bool scrolls = false;
    for (QWidget* p = ok->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<QScrollArea*>(p)) scrolls = true;
    EXPECT_TRUE(scrolls);
}

TEST(ScreenFit, AWindowThatFitsIsLeftAsItIs) {
    ui::setUpApplication(QStringLiteral("Talvarin"));
    QWidget w;
    auto* layout = new QVBoxLayout(&w);
    auto* ok = new QPushButton(QStringLiteral("تسجيل"));
    layout->addWidget(ok);
    w.resize(300, 200);
    w.show();
    EXPECT_EQ(w.size(), QSize(300, 200));
    EXPECT_EQ(ok->parentWidget(), &w);
}

TEST(ScreenFit, AWindowThatGrowsWhileShownIsFittedAgain) {
    ui::setUpApplication(QStringLiteral("Talvarin"));
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget w;
    auto* layout = new QVBoxLayout(&w);
    auto* wide = new QLabel(QStringLiteral("ترويسة"));
    layout->addWidget(wide);
    w.show();
    wide->setMinimumWidth(room.width() + 250);  // revealed later, e.g. after the login
    QApplication::processEvents();
    EXPECT_TRUE(room.contains(w.frameGeometry()));
}

TEST(PictureButtons, AScreenReaderNamesThemByTheirHint) {
    QToolButton* exit = ui::pictureButton(QIcon(), QStringLiteral("خروج من البرنامج"));
    std::unique_ptr<QToolButton> owner(exit);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(exit);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("خروج من البرنامج"));
}

TEST(Preview, ASavedDocumentIsNamedAfterTheWindowThatPrintedIt) {
    const struct {
        const char* title;
        const char* name;
    } cases[] = {
        {"ملـــــف المــــــواد", "ملف المواد"},
        {" طباعــة الفاتــورة ", "طباعة الفاتورة"},
        {"\u202Aسجل القيد \u202C", "سجل القيد"},
        {"a/b:c*?", "a b c"},
        {"", "وثيقة"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(report::PreviewDialog::nameFromTitle(QString::fromUtf8(c.title)), QString::fromUtf8(c.name))
            << c.title;
}

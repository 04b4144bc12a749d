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
#include "ui/pictures.h"
#include "ui/program.h"
#include "ui/screen_fit.h"

TEST(ProgramStyle, DialogButtonsShowTheirTextWithoutIcons) {
    // Called before the boxes are built, since their standard buttons take their icons from the
    // style in force.
    ui::setUpApplication(QStringLiteral("Talvarin"));
    QMessageBox box(QMessageBox::Question, QStringLiteral("x"), QStringLiteral("؟"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    for (QAbstractButton* b : box.buttons()) EXPECT_TRUE(b->icon().isNull()) << b->text().toStdString();
    QDialogButtonBox buttons(QDialogButtonBox::Save | QDialogButtonBox::Discard);
    for (QAbstractButton* b : buttons.buttons()) EXPECT_TRUE(b->icon().isNull()) << b->text().toStdString();
}

// Counts the pixels a picture paints (not fully transparent).
int paintedPixels(const QPixmap& picture) {
    // ARGB32 gives each pixel an alpha value to read; a picture without transparency counts as
    // painted all over, and a faint edge pixel counts as much as a solid one.
    const QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    int painted = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) painted += qAlpha(image.pixel(x, y)) > 0;
    return painted;
}

// The pictures the programs' buttons and menus ask the style for are the
// program's own drawings, at every size asked, greyed when disabled; none is
// left to the desktop's icon theme.
TEST(ProgramStyle, ServesTheProgramsOwnPictures) {
    ui::setUpApplication(QStringLiteral("Morendil"));
    const QStyle::StandardPixmap used[] = {
        QStyle::SP_FileIcon,
        QStyle::SP_DirIcon,
        QStyle::SP_DirOpenIcon,
        QStyle::SP_DialogOpenButton,
        QStyle::SP_DirHomeIcon,
        QStyle::SP_FileDialogListView,
        QStyle::SP_FileDialogDetailedView,
        QStyle::SP_FileDialogInfoView,
        QStyle::SP_FileDialogContentsView,
        QStyle::SP_DialogSaveButton,
        QStyle::SP_DialogResetButton,
        QStyle::SP_BrowserReload,
        QStyle::SP_ArrowLeft,
        QStyle::SP_ArrowUp,
        QStyle::SP_ArrowDown,
        QStyle::SP_DialogCloseButton,
        QStyle::SP_DialogApplyButton,
        QStyle::SP_MessageBoxInformation,
        QStyle::SP_TrashIcon,
    };
    for (QStyle::StandardPixmap kind : used) {
        SCOPED_TRACE(int(kind));
        const QIcon drawn = ui::drawnPicture(kind);
        // Fatal, because a null icon yields empty pixmaps and the comparisons below would say
        // nothing about the drawing.
        ASSERT_FALSE(drawn.isNull());
        const QIcon served = QApplication::style()->standardIcon(kind);
        for (int side : {16, 24, 48}) {
            const QPixmap normal = served.pixmap(side);
            EXPECT_EQ(normal.size(), QSize(side, side));
            // At least a twentieth of the square must be painted, which catches a blank picture of
            // the right size. Integer division gives limits of 12 pixels at 16, 28 at 24 and 115
            // at 48.
            EXPECT_GT(paintedPixels(normal), side * side / 20);
            // Compares pixel by pixel, so the style must hand out the same drawing, not merely
            // some icon of that size.
            EXPECT_EQ(normal.toImage(), drawn.pixmap(side).toImage());
        }
        EXPECT_NE(served.pixmap(24, QIcon::Disabled).toImage(), served.pixmap(24).toImage());
    }
    // Kinds the program does not draw stay the style's own.
    EXPECT_TRUE(ui::drawnPicture(QStyle::SP_MediaPlay).isNull());
    // The null picture above and this icon belong together: where there is no drawing, the style
    // must still answer with an icon of its own.
    EXPECT_FALSE(QApplication::style()->standardIcon(QStyle::SP_MediaPlay).isNull());
}

TEST(ScreenFit, AWindowLargerThanTheRoomIsLimitedAndItsContentScrolls) {
    ui::setUpApplication(QStringLiteral("Talvarin"));
    // The available geometry leaves out space the desktop reserves, such as a taskbar, so it is
    // smaller than the full screen on many desktops.
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget w;
    auto* layout = new QVBoxLayout(&w);
    auto* tall = new QLabel(QStringLiteral("نص"));
    // The label's minimum height alone exceeds the room, so shrinking the window cannot be enough;
    // the content has to scroll. In a room of 800 by 800 the label needs 400 by 1100.
    tall->setMinimumSize(room.width() / 2, room.height() + 300);
    layout->addWidget(tall);
    auto* ok = new QPushButton(QStringLiteral("تسجيل"));
    layout->addWidget(ok);
    // A fixed size sets minimum and maximum alike, here 1000 by 1200 in that same room, so fitting
    // must override the minimum too.
    w.setFixedSize(room.width() + 200, room.height() + 400);
    w.show();
    // The frame geometry includes the title bar and borders, and contains() checks position as
    // well as size: a small enough window partly off the screen fails.
    EXPECT_TRUE(room.contains(w.frameGeometry()));
    // The content now scrolls, the button with it.
    bool scrolls = false;
    // Looks through all ancestors, because a scroll area holds its content inside a viewport and
    // is not the button's direct parent.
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
    // An unchanged parent shows that no scroll area was put between the window and its content.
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
    // The new minimum reaches the window through a posted layout request, so the events must run
    // before the geometry is checked.
    QApplication::processEvents();
    EXPECT_TRUE(room.contains(w.frameGeometry()));
}

TEST(PictureButtons, AScreenReaderNamesThemByTheirHint) {
    QToolButton* exit = ui::pictureButton(QIcon(), QStringLiteral("خروج من البرنامج"));
    // The button was made without a parent, so nothing else would delete it. The accessible
    // interface stays with Qt's own cache and is not freed here.
    std::unique_ptr<QToolButton> owner(exit);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(exit);
    ASSERT_NE(face, nullptr);
    // The button has an empty icon and was given no text besides the hint, so the name can come
    // from nowhere else.
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("خروج من البرنامج"));
}

TEST(Preview, ASavedDocumentIsNamedAfterTheWindowThatPrintedIt) {
    // The name drops the stretching strokes inside Arabic words and the invisible direction marks,
    // turns characters such as / : * ? into spaces, and trims the ends: "a/b:c*?" becomes "a b c"
    // followed by two spaces, then "a b c". An empty title falls back to a general word, so a file
    // name is never empty.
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

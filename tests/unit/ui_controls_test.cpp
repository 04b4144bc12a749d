// The key rules of the inputs hold for every way text comes in: typed key by
// key, pasted, dropped, or committed by an input method. A decimal input takes
// "," and "٫" as its decimal point.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/controls.h"
#include "ui/frame.h"

using ui::KeyRule;

namespace {

// As a keyboard sends it: "\b" is Backspace, "\r" Enter, any other character its own key.
void type(QWidget* w, const QString& keys) {
    for (QChar ch : keys) {
        const int key = ch == u'\b'          ? int(Qt::Key_Backspace)
                        : ch == u'\r'        ? int(Qt::Key_Return)
                        : ch.unicode() < 128 ? int(ch.toUpper().unicode())
                                             : int(Qt::Key_unknown);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &release);
    }
}

void paste(ui::Edit& edit, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    ASSERT_EQ(QGuiApplication::clipboard()->text(), text);
    edit.paste();
}

void drop(ui::Edit& edit, const QString& text) {
    QMimeData data;
    data.setText(text);
    // At the end of the text, where the cursor stands.
    const QPointF at = edit.inputMethodQuery(Qt::ImCursorRectangle).toRectF().center();
    // The drop goes to the widget that took the drag when it entered.
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&edit, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent event(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&edit, &event);
}

void commit(ui::Edit& edit, const QString& text) {
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(&edit, &event);
}

struct RuleCase {
    KeyRule rule;
    const char* before;  // the input's text, cursor at its end
    const char* entered;
    const char* typed;  // the text after typing `entered` key by key
    const char* whole;  // after pasting, dropping or committing `entered` at once
};

const char* ruleName(KeyRule r) {
    switch (r) {
        case KeyRule::Any:
            return "any";
        case KeyRule::Money:
            return "money";
        case KeyRule::Quantity:
            return "quantity";
        case KeyRule::Digits:
            return "digits";
        case KeyRule::PasswordChars:
            return "password";
        case KeyRule::Grade:
            return "grade";
    }
    return "?";
}

// A text that breaks a rule is refused whole when it comes in at once: nothing
// of it is kept, as typing would keep only the keys that pass.
const RuleCase kCases[] = {
    {KeyRule::Money, "", "12.50", "12.50", "12.50"},
    {KeyRule::Money, "", "4,5", "4.5", "4.5"},
    {KeyRule::Money, "", "4\u066B5", "4.5", "4.5"},
    {KeyRule::Money, "", "1x2", "12", ""},
    {KeyRule::Money, "", "1.2.3", "1.23", ""},
    {KeyRule::Money, "", "1,2,3", "1.23", ""},
    {KeyRule::Money, "1.5", ",2", "1.52", "1.5"},
    {KeyRule::Money, "7", "\u066B25", "7.25", "7.25"},
    {KeyRule::Money, "", "-5", "5", ""},
    {KeyRule::Money, "", " 7", "7", ""},
    {KeyRule::Money, "", ".", "", ""},  // a lone point is emptied
    {KeyRule::Money, "", ",", "", ""},
    {KeyRule::Money, "", "1.\b\b", "", nullptr},
    {KeyRule::Quantity, "", "1x2", "12", ""},
    {KeyRule::Quantity, "", "2,345", "2.345", "2.345"},
    {KeyRule::Quantity, "", "1e5", "15", ""},
    {KeyRule::Quantity, "3", "\b,5", "5", nullptr},
    {KeyRule::Digits, "", "0555 12", "055512", ""},
    {KeyRule::Digits, "", "12,5", "125", ""},
    {KeyRule::Digits, "", "\u066B", "", ""},
    {KeyRule::Digits, "4", "2", "42", "42"},
    {KeyRule::Grade, "", "4,5", "4.5", "4.5"},
    {KeyRule::Grade, "", "12\u066B75", "12.75", "12.75"},
    {KeyRule::Grade, "", "12..5", "12..5", "12..5"},  // a malformed grade is refused when read
    {KeyRule::Grade, "", "1a", "1", ""},
    {KeyRule::Grade, "1", "x", "1", "1"},
    {KeyRule::PasswordChars, "", "ab1", "ab1", "ab1"},
    {KeyRule::PasswordChars, "", "Ab1", "b1", ""},
    {KeyRule::PasswordChars, "", "a b", "ab", ""},
    {KeyRule::PasswordChars, "", "\u06271", "1", ""},
    {KeyRule::Any, "", "1x,2", "1x,2", "1x,2"},
};

std::unique_ptr<ui::Edit> editWith(KeyRule rule, const QString& before) {
    auto edit = std::make_unique<ui::Edit>();
    edit->setKeyRule(rule);
    edit->setText(before);
    // Shown, so that a drop lands where the cursor is drawn.
    edit->resize(200, 30);
    edit->show();
    edit->setCursorPosition(before.size());
    return edit;
}

}  // namespace

TEST(KeyRules, HoldForTypingPastingDroppingAndInputMethods) {
    using Enter = void (*)(ui::Edit&, const QString&);
    const struct {
        const char* way;
        Enter enter;
    } ways[] = {
        {"paste", [](ui::Edit& e, const QString& t) { paste(e, t); }},
        {"drop", [](ui::Edit& e, const QString& t) { drop(e, t); }},
        {"input method", [](ui::Edit& e, const QString& t) { commit(e, t); }},
    };
    for (const RuleCase& c : kCases) {
        const QString entered = QString::fromUtf8(c.entered);
        const std::string label =
            std::string(ruleName(c.rule)) + " \"" + c.before + "\" + \"" + c.entered + "\"";
        {
            auto edit = editWith(c.rule, QString::fromUtf8(c.before));
            type(edit.get(), entered);
            EXPECT_EQ(edit->text(), QString::fromUtf8(c.typed)) << "typed: " << label;
            // Enter still confirms whatever the rules let in.
            int confirmed = 0;
            QObject::connect(edit.get(), &QLineEdit::returnPressed, [&] { ++confirmed; });
            type(edit.get(), QStringLiteral("\r"));
            EXPECT_EQ(confirmed, 1) << "Enter after typing: " << label;
        }
        if (!c.whole) continue;
        for (const auto& way : ways) {
            auto edit = editWith(c.rule, QString::fromUtf8(c.before));
            way.enter(*edit, entered);
            EXPECT_EQ(edit->text(), QString::fromUtf8(c.whole)) << way.way << ": " << label;
        }
    }
}

TEST(KeyRules, MoneyTakesOnePointWhereverItComesFrom) {
    // Typing over a selection that holds the point may bring a new one.
    auto edit = editWith(KeyRule::Money, QStringLiteral("12.5"));
    edit->setSelection(2, 2);
    type(edit.get(), QStringLiteral(","));
    EXPECT_EQ(edit->text(), QStringLiteral("12."));
    edit->setSelection(0, 3);
    paste(*edit, QStringLiteral("3,75"));
    EXPECT_EQ(edit->text(), QStringLiteral("3.75"));
    // A point pasted beside the one there is refused; the text stays.
    edit->setCursorPosition(0);
    paste(*edit, QStringLiteral("٫"));
    EXPECT_EQ(edit->text(), QStringLiteral("3.75"));
}

TEST(KeyRules, ARuleCanBeChangedOrLifted) {
    auto edit = editWith(KeyRule::Digits, QString());
    edit->setKeyRule(KeyRule::Money);
    paste(*edit, QStringLiteral("2,5"));
    EXPECT_EQ(edit->text(), QStringLiteral("2.5"));
    edit->clear();
    edit->setKeyRule(KeyRule::Any);
    paste(*edit, QStringLiteral("2,5 x"));
    EXPECT_EQ(edit->text(), QStringLiteral("2,5 x"));
}

// The calendar a date picker opens reads as the school's papers do: Algerian
// month names, Arabic day names, days in the digits 0-9, no week numbers; the
// program's own number conversions keep the C locale.
TEST(DatePicker, CalendarIsArabicWithWesternDigitsAndNoWeekNumbers) {
    const QLocale before;
    ui::DatePicker picker;
    picker.setDate(QDate(2024, 12, 15));
    EXPECT_EQ(picker.text(), QStringLiteral("15/12/2024"));  // the input itself keeps its digits
    QCalendarWidget* calendar = picker.calendarWidget();
    ASSERT_NE(calendar, nullptr);
    calendar->setSelectedDate(QDate(2024, 12, 15));
    calendar->ensurePolished();

    EXPECT_EQ(calendar->verticalHeaderFormat(), QCalendarWidget::NoVerticalHeader);
    auto* month = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    ASSERT_NE(month, nullptr);
    EXPECT_EQ(month->text(), QStringLiteral("ديسمبر"));
    calendar->setSelectedDate(QDate(2024, 8, 1));
    EXPECT_EQ(month->text(), QStringLiteral("أوت"));

    auto* view = calendar->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    ASSERT_NE(view, nullptr);
    QStringList headers, days;
    const QAbstractItemModel* model = view->model();
    for (int c = 0; c < model->columnCount(); ++c) headers << model->index(0, c).data().toString();
    for (int r = 1; r < model->rowCount(); ++r)
        for (int c = 0; c < model->columnCount(); ++c) days << model->index(r, c).data().toString();
    EXPECT_EQ(model->columnCount(), 7);  // no column of week numbers
    EXPECT_TRUE(headers.contains(QStringLiteral("السبت"))) << headers.join(',').toStdString();
    EXPECT_TRUE(headers.contains(QStringLiteral("الجمعة"))) << headers.join(',').toStdString();
    EXPECT_TRUE(days.contains(QStringLiteral("15"))) << days.join(',').toStdString();
    EXPECT_TRUE(days.contains(QStringLiteral("31"))) << days.join(',').toStdString();

    EXPECT_EQ(QLocale().name(), before.name());
}

// A menu link opens with Enter and Return as with Space; other keys do nothing.
TEST(LinkLabel, EnterReturnAndSpaceOpenIt) {
    ui::LinkLabel link(QStringLiteral("ملف التلاميذ"), QIcon());
    int opened = 0;
    QObject::connect(&link, &QToolButton::clicked, [&opened] { ++opened; });
    auto press = [&link](int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent down(QEvent::KeyPress, key, mods, key == Qt::Key_Space ? QStringLiteral(" ") : QString());
        QApplication::sendEvent(&link, &down);
        QKeyEvent up(QEvent::KeyRelease, key, mods, key == Qt::Key_Space ? QStringLiteral(" ") : QString());
        QApplication::sendEvent(&link, &up);
    };
    const struct {
        int key;
        Qt::KeyboardModifiers mods;
        int opens;
    } cases[] = {
        {Qt::Key_Return, Qt::NoModifier, 1}, {Qt::Key_Enter, Qt::KeypadModifier, 1},
        {Qt::Key_Space, Qt::NoModifier, 1},  {Qt::Key_A, Qt::NoModifier, 0},
        {Qt::Key_Escape, Qt::NoModifier, 0},
    };
    for (const auto& c : cases) {
        opened = 0;
        press(c.key, c.mods);
        EXPECT_EQ(opened, c.opens) << "key " << c.key;
    }
}

// The keyboard's focus shows on a menu link and on a picture button: the same
// control looks different with and without it.
TEST(FocusFrame, ShowsOnLinksAndPictureButtons) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* other = new QLineEdit(&window);
    auto* link = new ui::LinkLabel(QStringLiteral("خروج"), QIcon(), &window);
    QToolButton* picture = ui::pictureButton(
        QApplication::style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("خروج"), &window);
    layout->addWidget(other);
    layout->addWidget(link);
    layout->addWidget(picture);
    window.show();
    window.activateWindow();
    QApplication::processEvents();
    for (QWidget* w : {static_cast<QWidget*>(link), static_cast<QWidget*>(picture)}) {
        other->setFocus();
        QApplication::processEvents();
        const QImage without = w->grab().toImage();
        w->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_TRUE(w->hasFocus());
        EXPECT_NE(w->grab().toImage(), without) << w->metaObject()->className();
    }
}

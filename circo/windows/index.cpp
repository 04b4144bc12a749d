/*
 * Builds the main window, keeps its menu locked until the login succeeds, and shows the clock, the
 * office's identity and the totals. The constructor lays everything out, then folds and disables
 * the menu groups. Tpasse::admitted later calls unlock(), which opens them and puts the official
 * header in place of the greeting. refresh() reads the identity and the counts from the store
 * again and is called after other windows change it, while the clock is refreshed separately by a
 * timer.
 */
#include "windows/index.h"

#include <QApplication>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "consolidation/documents.h"
#include "core/tables.h"
#include "ui/checks.h"
#include "ui/frame.h"
#include "ui/menu.h"
#include "ui/password_change.h"
#include "ui/text.h"
#include "windows/app.h"
#include "windows/dialogs.h"

namespace circo {

namespace {
const QString kGreeting = QStringLiteral("تجميع إحصاءات التلاميذ للمدارس الابتدائية");
}

// Runs before App::index is set and before the dialogs exist, so it may use the application's
// store, clock and services but none of its windows. The base receives the question asked on
// leaving and the action that quits.
Tindex::Tindex(App& app)
    : ui::MainWindowBase(*app.services().messages, QStringLiteral(" هل تريد حقا الخروج من البرنامج ؟ "),
                         [&app] { app.quit(); }),
      app_(app),
      timer_(new QTimer(this)) {
    setObjectName(QStringLiteral("Tindex"));
    const QString title =
        QString::fromLatin1(App::kTitle) + QLatin1Char(' ') + QString::fromLatin1(App::kVersion);
    setWindowTitle(title);
    setLayoutDirection(Qt::RightToLeft);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* bar = new ui::HeaderBar(title, QStringLiteral("خروج من البرنامج"), QStringLiteral("تصغير"), this);
    connect(bar->exitButton(), &QToolButton::clicked, this, &Tindex::askExit);
    connect(bar->minimiseButton(), &QToolButton::clicked, this, &QWidget::showMinimized);
    outer->addWidget(bar);

    auto* top = new QFrame(this);
    top->setObjectName(QStringLiteral("topBand"));
    // The selectors name this frame, so the colours and the larger font do not spread to the rest
    // of the window.
    top->setStyleSheet(
        QStringLiteral("#topBand { background: #dfe8f6; border-bottom: 1px solid #9fb4d8; }"
                       "#topBand QLabel { font-size: 12pt; font-weight: bold; }"));
    auto* topRow = new QHBoxLayout(top);
    topRow->setContentsMargins(12, 6, 12, 6);
    date_ = ui::makeLabel(QString());
    topRow->addWidget(date_);
    topRow->addStretch(1);
    outer->addWidget(top);

    auto* body = new QHBoxLayout;
    outer->addLayout(body, 1);
    auto* side = new QWidget(this);
    side->setFixedWidth(300);
    buildMenu(side);
    body->addWidget(side);

    auto* centre = new QVBoxLayout;
    body->addLayout(centre, 1);
    greeting_ = ui::makeTitle(kGreeting, 16);
    greeting_->setStyleSheet(QStringLiteral("color: #1f4e8c;"));
    centre->addStretch(1);
    centre->addWidget(greeting_);
    header_ = new QWidget(this);
    header_->setObjectName(QStringLiteral("officialHeader"));
    header_->setStyleSheet(QStringLiteral("#officialHeader QLabel { font-size: 14pt; font-weight: bold; }"));
    auto* lines = new QVBoxLayout(header_);
    lines->setSpacing(14);
    lines->addWidget(ui::makeTitle(QStringLiteral("الجمهوريــة الجزائريـة الديمقراطيــة الشعبيــة"), 18));
    lines->addWidget(ui::makeTitle(QStringLiteral("وزارة التربيـــة الوطنـيــة"), 16));
    identity_ = ui::makeTitle(QString(), 14);
    identity_->setObjectName(QStringLiteral("identity"));
    identity_->setStyleSheet(QStringLiteral("color: #8b0000;"));
    lines->addWidget(identity_);
    counts_ = ui::makeTitle(QString(), 13);
    counts_->setObjectName(QStringLiteral("counts"));
    counts_->setStyleSheet(QStringLiteral("color: #0b3d91;"));
    lines->addWidget(counts_);
    centre->addWidget(header_);
    centre->addStretch(2);

    // Locks the menu until unlock(). This must come after buildMenu, which fills groups_.
    for (ui::MenuGroup* g : groups_) {
        g->setExpanded(false);
        g->setEnabled(false);
    }
    header_->hide();
    // The identity and counts are filled in while the header is still hidden, so unlock() has only
    // to show it. Both calls need the labels created above.
    refresh();
    refreshClock();
    connect(timer_, &QTimer::timeout, this, &Tindex::refreshClock);
    // In a scripted run the timer is not started, so the displayed time moves only when
    // refreshClock is called, as App::tick does.
    if (!app_.services().scripted) timer_->start(1000);
    if (QScreen* s = screen()) setGeometry(s->availableGeometry());
}

// Makes the groups and links from one table, then attaches an action to each link by its caption.
void Tindex::buildMenu(QWidget* side) {
    auto* layout = new QVBoxLayout(side);
    layout->setContentsMargins(6, 8, 6, 8);
    layout->setSpacing(8);
    QStyle* style = QApplication::style();
    const struct {
        const char* group;
        const char* caption;
        QStyle::StandardPixmap picture;
    } entries[] = {
        {"الاستلام", "استيراد ملف مدرسة", QStyle::SP_DialogOpenButton},
        {"الاستلام", "قائمة المدارس المعنية", QStyle::SP_FileDialogListView},
        {"الوثائق", "الوثائق الإحصائية", QStyle::SP_FileDialogInfoView},
        {"الوثائق", "تصدير ملف التجميع", QStyle::SP_DialogSaveButton},
        {"الاعـدادات", "معلومات المفتشية", QStyle::SP_FileDialogDetailedView},
        {"الاعـدادات", "تغييـر كلمـة المـــرور", QStyle::SP_DialogResetButton},
        {"الاعـدادات", "حفـظ نسخـة احتياطيـة", QStyle::SP_DialogSaveButton},
        {"الاعـدادات", "استرجـاع نسخـة احتياطيـة", QStyle::SP_BrowserReload},
    };
    ui::MenuGroup* group = nullptr;
    for (const auto& e : entries) {
        const QString title = QString::fromUtf8(e.group);
        // A new group starts whenever the title differs from the previous entry's, so the entries
        // of a group must stand together in the table. The eight entries here give three groups,
        // of two, two and four links; an entry placed apart from its group would open a second one
        // with the same title.
        if (!group || group->title() != title) {
            group = new ui::MenuGroup(title, side);
            groups_ << group;
            layout->addWidget(group);
        }
        const QString caption = QString::fromUtf8(e.caption);
        // The caption is the key under which the action is attached, so it must be unique in the
        // table and match the text below letter for letter, elongation marks included.
        links_.insert(caption, group->addLink(caption, style->standardIcon(e.picture)));
    }
    layout->addStretch();
    // These lambdas look up the dialogs through app_ at the click, not now, when the pointers are
    // still null.
    setMenuAction(QStringLiteral("استيراد ملف مدرسة"), [this] { app_.importSchoolFile(this); });
    setMenuAction(QStringLiteral("قائمة المدارس المعنية"), [this] { app_.attendues->openFromMenu(); });
    setMenuAction(QStringLiteral("الوثائق الإحصائية"), [this] { app_.documents->openFromMenu(); });
    setMenuAction(QStringLiteral("تصدير ملف التجميع"), [this] { app_.exportConsolidation(this); });
    setMenuAction(QStringLiteral("معلومات المفتشية"), [this] { app_.inspection->openFromMenu(); });
    // The same dialog serves each time, so the passwords typed at an earlier opening are cleared
    // first.
    setMenuAction(QStringLiteral("تغييـر كلمـة المـــرور"), [this] {
        app_.modifierPasse->clearInputs();
        app_.modifierPasse->exec();
    });
    setMenuAction(QStringLiteral("حفـظ نسخـة احتياطيـة"), [this] { app_.saveBackup(this); });
    setMenuAction(QStringLiteral("استرجـاع نسخـة احتياطيـة"), [this] { app_.restoreBackup(this); });
}

// A caption that is not in links_ gives a null pointer and is passed over silently: the link would
// still show but do nothing when clicked.
void Tindex::setMenuAction(const QString& caption, std::function<void()> open) {
    if (ui::LinkLabel* link = links_.value(caption))
        connect(link, &QToolButton::clicked, this, std::move(open));
}

// Shows hours and minutes on the 24-hour clock. The timer calls this every second, so a new minute
// appears within about a second.
void Tindex::refreshClock() {
    const QDateTime now = app_.clock().now();
    ui::setLabelText(date_, now.toString(QStringLiteral("hh:mm")) + QStringLiteral("   ") +
                                now.toString(QStringLiteral("yyyy/MM/dd")));
}

void Tindex::unlock() {
    for (ui::MenuGroup* g : groups_) {
        g->setEnabled(true);
        g->setExpanded(true);
    }
    greeting_->hide();
    header_->show();
}

// Without a recorded name the identity line stays empty. A directorate is announced by its wilaya
// and any other nature by its own name; the district is added to either when there is one.
void Tindex::refresh() {
    const Identity id = readIdentity(app_.store());
    QString line;
    if (!id.nom.isEmpty()) {
        line = (id.nature == kDirectorate ? QStringLiteral("مديرية التربية لولاية ") + id.wilaya
                                          : QStringLiteral("مفتشية التعليم الابتدائي ") + id.nom);
        if (!id.departement.isEmpty()) line += QStringLiteral(" - مقاطعة ") + id.departement;
    }
    ui::setLabelText(identity_, line);
    // Each query is a count(*), whose single value is in the first column of the first row; a
    // result without rows counts as 0.
    const auto number = [this](const char* sql) {
        const store::Store::Rows r = app_.store().select(QString::fromLatin1(sql));
        return r.rows.empty() ? 0 : r.rows.front().value(0).toInt();
    };
    // The three calls to arg() fill the markers in order: schools received, schools expected,
    // pupils. The roster is counted apart from the schools received, so the first two numbers may
    // differ either way.
    ui::setLabelText(counts_,
                     QStringLiteral("المدارس المستلمة : %1   المدارس المعنية : %2   عدد التلاميذ : %3")
                         .arg(number("SELECT count(*) FROM ecoles"))
                         .arg(number("SELECT count(*) FROM attendues"))
                         .arg(number("SELECT count(*) FROM eleves")));
}

// Needs the password window that App::start creates after this one, so it cannot be called from
// the constructor.
void Tindex::login() { app_.passe->ask(this); }

Tpasse::Tpasse(App& app)
    : ui::LoginDialog(app.store(), *app.services().messages, [&app] { app.quit(); },
                      {QStringLiteral("الرجاء ادخال كلمة المرور"),
                       QStringLiteral(" كلمة المرور خاطئة, الرجاء اعادة ادخال كلمة المرور من جديد "),
                       ui::KeyRule::PasswordChars, true, false}),
      app_(app) {}

// The menu is unlocked first, then a program without a recorded identity opens the identity window
// at once. That window may be closed without saving; the menu stays usable, and the same test is
// made again at the next login.
void Tpasse::admitted() {
    app_.index->unlock();
    if (!app_.identityRecorded()) app_.inspection->openFromMenu();
}

}  // namespace circo

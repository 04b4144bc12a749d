/*
 * Builds the main window, keeps its menu and header locked until the login, and opens the other
 * windows from the menu. The constructor takes the school year, has the build methods lay out the
 * band, menu and header with mostly empty labels, then fills those labels from the store and the
 * clock. That order matters: the band shows the school year, and refreshSchool walks the labels
 * that buildHeader registered in bound_. Menu links are found by their caption text, which ties
 * each entry to its action. After construction, refreshClock, setSchoolLine, refreshSchool and
 * unlock change what is shown.
 */
#include "ind.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "core/app.h"
#include "core/autre_doc.h"
#include "core/ecol.h"
#include "core/legacy_tables.h"
#include "core/modi_pass.h"
#include "core/pass.h"
#include "core/prop.h"
#include "core/tables.h"
#include "exam/cinq.h"
#include "legacy/import_window.h"
#include "pupils/elev.h"
#include "pupils/group.h"
#include "statistics/impres.h"
#include "teachers/ensei.h"
#include "teachers/kai.h"
#include "ui/checks.h"
#include "ui/frame.h"
#include "ui/main_window.h"
#include "ui/menu.h"
#include "ui/program_menu.h"
#include "ui/text.h"

namespace school {

namespace {
// Stands in the centre while the window is locked; unlock() hides it.
const QString kGreeting = QStringLiteral(
    "السلام عليكم و رحمة الله و بركاته هذا البرنامج مجاني  لا تنسونا من صالح دعائكم لي و لوالديا ");
const QString kSchoolLinePrefix = QStringLiteral("ابتدائية : ");

// A centred line of caption/value pairs (and plain captions when the field is empty).
QHBoxLayout* centredLine() {
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    // This is the first half of the centring: each caller adds an equal stretch at the end of the
    // line, and without it the contents would be pushed to one side.
    row->addStretch(1);
    return row;
}

// Returns the empty value label, so that the caller can register it in bound_ for refreshSchool to
// fill. The object name is what the header's style sheet selects to colour the value.
QLabel* addPair(QHBoxLayout* row, const QString& caption, const char* objectName = "headerValue") {
    QLabel* cap = ui::makeLabel(caption);
    QLabel* value = ui::makeLabel(QString());
    value->setObjectName(QString::fromLatin1(objectName));
    cap->setBuddy(value);
    row->addWidget(cap);
    row->addWidget(value);
    return value;
}
}  // namespace

// The base window receives the exit question and the action that quits. The lambda and app_ both
// hold the App by reference, so it must outlive this window.
Tindex::Tindex(App& app)
    : ui::MainWindowBase(*app.services().messages, QStringLiteral(" هل تريد حقا الخروج من البرنامج ؟ "),
                         [&app] { app.quit(); }),
      app_(app),
      timer_(new QTimer(this)) {
    setObjectName(QStringLiteral("Tindex"));
    setWindowTitle(QStringLiteral("Morendil ") + App::kVersion);
    // Child widgets inherit this direction and the box layouts mirror with it: the first widget
    // added to a row stands at the right, which puts the side menu on the right too.
    setLayoutDirection(Qt::RightToLeft);
    // The number and date conventions are the process's own, fixed once by
    // ui::setUpApplication before any window exists; the school year is the
    // program's, fixed as it started.
    schoolYear_ = app_.schoolYear();

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto* bar = new ui::HeaderBar(QStringLiteral("Morendil ") + App::kVersion,
                                  QStringLiteral("خروج من البرنامج"), QStringLiteral("تصغير"), this);
    connect(bar->exitButton(), &QToolButton::clicked, this, &Tindex::askExit);
    connect(bar->minimiseButton(), &QToolButton::clicked, this, &QWidget::showMinimized);
    outer->addWidget(bar);
    outer->addWidget(buildTopBand());

    auto* body = new QHBoxLayout;
    // The stretch gives the body all the height that the title bar and the band leave.
    outer->addLayout(body, 1);
    auto* side = new QWidget(this);
    side->setFixedWidth(300);
    buildMenu(side);
    body->addWidget(side);

    auto* centre = new QVBoxLayout;
    body->addLayout(centre, 1);
    greeting_ = ui::makeTitle(kGreeting, 16);
    greeting_->setWordWrap(true);
    greeting_->setStyleSheet(QStringLiteral("color: #1f4e8c;"));
    centre->addStretch(1);
    centre->addWidget(greeting_);
    // Must come before refreshSchool and the findChild calls below, which need the labels made
    // here.
    header_ = buildHeader();
    centre->addWidget(header_);
    centre->addStretch(2);

    // Locked until the login: menu collapsed (and its titles inert, so a click
    // cannot open it), header hidden.
    for (ui::MenuGroup* g : groups_) {
        g->setExpanded(false);
        g->setEnabled(false);
    }
    header_->hide();

    counts_ = countPupils(app_.store());
    // With no school row the name is empty, and setSchoolLine then blanks the whole line.
    const QString nom = app_.ecole().eof() ? QString() : app_.ecole().text(QStringLiteral("Nom"));
    setSchoolLine(nom);
    refreshSchool();
    // The counts are read once per run: a pupil added now shows at the next start.
    findChild<QLabel*>(QStringLiteral("pupils"))
        ->setText(
            countGroupText(QStringLiteral(": عدد التلاميذ  "), counts_.all, counts_.boys, counts_.girls));
    // The label is found by the object name given in buildHeader and used without a check, so the
    // two names must stay the same in both places. The same holds for "pupils".
    findChild<QLabel*>(QStringLiteral("repeaters"))
        ->setText(countGroupText(QStringLiteral(": المعيدون"), counts_.repeaters, counts_.repeatingBoys,
                                 counts_.repeatingGirls));

    // Fills the labels at once; otherwise they would stay empty until the timer's first tick, a
    // second later.
    refreshClock();
    connect(timer_, &QTimer::timeout, this, &Tindex::refreshClock);
    // In a scripted run the timer stays stopped, so the clock labels move only when refreshClock
    // is called from outside, as Morendil::tick does.
    if (!app_.services().scripted) timer_->start(1000);
    // The available geometry leaves out the space the desktop keeps for itself, such as a task
    // bar.
    if (QScreen* s = screen()) setGeometry(s->availableGeometry());
}

// Needs schoolYear_ to be set already, since its text is copied into the label here and not
// refreshed later. The clock labels and the school line are made empty, for refreshClock and
// setSchoolLine to fill.
QWidget* Tindex::buildTopBand() {
    auto* top = new QFrame(this);
    top->setObjectName(QStringLiteral("topBand"));
    top->setStyleSheet(
        QStringLiteral("#topBand { background: #dfe8f6; border-bottom: 1px solid #9fb4d8; }"
                       "#topBand QLabel { font-size: 12pt; font-weight: bold; }"));
    auto* row = new QHBoxLayout(top);
    row->setContentsMargins(12, 6, 12, 6);
    time_ = ui::makeLabel(QString());
    day_ = ui::makeLabel(QString());
    month_ = ui::makeLabel(QString());
    year_ = ui::makeLabel(QString());
    row->addWidget(time_);
    row->addSpacing(12);
    for (QLabel* l : {day_, month_, year_}) row->addWidget(l);
    row->addSpacing(40);
    schoolYearLabel_ = ui::addValueRow(row, QStringLiteral(": السنة الدراسية "), {}, schoolYear_.text);
    row->addStretch(1);
    schoolLine_ = ui::makeLabel(QString());
    schoolLine_->setObjectName(QStringLiteral("schoolLine"));
    schoolLine_->setStyleSheet(QStringLiteral("color: #8b0000;"));
    row->addWidget(schoolLine_);
    return top;
}

// Each key put into bound_ is the name of an ECOLE.DB field, which refreshSchool passes to the
// cursor as it stands. Adding a bound field therefore takes only one more insert here.
QWidget* Tindex::buildHeader() {
    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("officialHeader"));
    // Colours go by object name. The bound values all share "headerValue", so that name cannot
    // single out one label; the two count labels have names of their own, which the constructor
    // also uses to find them.
    header->setStyleSheet(
        QStringLiteral("#officialHeader QLabel { font-size: 14pt; font-weight: bold; }"
                       "#officialHeader QLabel#headerValue { color: #8b0000; }"
                       "#officialHeader QLabel#pupils, #officialHeader QLabel#repeaters"
                       " { color: #0b3d91; }"));
    auto* lines = new QVBoxLayout(header);
    lines->setSpacing(14);
    lines->addWidget(ui::makeTitle(QStringLiteral("الجمهوريــة الجزائريـة الديمقراطيــة الشعبيــة"), 18));
    lines->addWidget(ui::makeTitle(QStringLiteral("وزارة التربيـــة الوطنـيــة"), 16));
    lines->addSpacing(10);

    QHBoxLayout* line = centredLine();
    bound_.insert(QStringLiteral("Wilaya"), addPair(line, QStringLiteral(" : مديرية التربية  لولاية  ")));
    line->addSpacing(60);
    bound_.insert(QStringLiteral("Nom"), addPair(line, QStringLiteral(" : المدرسة الابتدائية ")));
    line->addStretch(1);
    lines->addLayout(line);

    line = centredLine();
    line->addWidget(ui::makeLabel(QStringLiteral("مفتشية  التعليم الابتدائي  ")));
    bound_.insert(QStringLiteral("Lieu"), addPair(line, QStringLiteral(" : بـ ")));
    line->addStretch(1);
    lines->addLayout(line);

    line = centredLine();
    bound_.insert(QStringLiteral("Departement"), addPair(line, QStringLiteral(" : مقاطعة  ")));
    line->addSpacing(60);
    bound_.insert(QStringLiteral("Commune"), addPair(line, QStringLiteral(": بلدية  ")));
    line->addStretch(1);
    lines->addLayout(line);

    lines->addSpacing(16);
    line = centredLine();
    QLabel* pupils = ui::makeLabel(QString());
    pupils->setObjectName(QStringLiteral("pupils"));
    QLabel* repeaters = ui::makeLabel(QString());
    repeaters->setObjectName(QStringLiteral("repeaters"));
    line->addWidget(pupils);
    line->addSpacing(60);
    line->addWidget(repeaters);
    line->addStretch(1);
    lines->addLayout(line);
    return header;
}

// The caption is both the text shown and the key in links_. The captions given to setMenuAction
// must repeat those in the table character for character, with their lengthening strokes and
// leading or trailing blanks; a mismatch raises no error and leaves the entry without an action.
void Tindex::buildMenu(QWidget* side) {
    // One row per entry, in the menu's order; its action is given below.
    const ui::MenuEntry entries[] = {
        {"ملفـــات", "معلومـات المدرســة ", QStyle::SP_FileDialogDetailedView},
        {"ملفـــات", "ملــــــف المعلمـــين ", QStyle::SP_DirHomeIcon},
        {"ملفـــات", "ملــــــف الافــــواج ", QStyle::SP_DirIcon},
        {"ملفـــات", "ملــــــف التلامـــيـذ ", QStyle::SP_DirOpenIcon},
        {"خزانة المدير", "سجــــــل القـــيــــد ", QStyle::SP_FileDialogListView},
        {"خزانة المدير", " إحصاءات التلاميــذ     ", QStyle::SP_FileDialogInfoView},
        {"خزانة المدير", "نهايـة مرحلة التعليم الابتــــــــــــــدائـــي ", QStyle::SP_DialogApplyButton},
        {"خزانة المدير", "وثـــائق مختلفــــــة ", QStyle::SP_FileIcon},
        {"خزانة المدير", "الكتـــاب المدرســي", QStyle::SP_FileIcon},
        {"الاعـدادات", "تغييـر كلمـة المـــرور", QStyle::SP_DialogResetButton},
        {"الاعـدادات", "حفـظ نسخـة احتياطيـة", QStyle::SP_DialogSaveButton},
        {"الاعـدادات", "استرجـاع نسخـة احتياطيـة", QStyle::SP_BrowserReload},
        {"الاعـدادات", "استيراد بيانات البرنامج السابق", QStyle::SP_DirOpenIcon},
        {"الاعـدادات", "حـــول البرنامــــــج ؟", QStyle::SP_MessageBoxInformation},
    };
    ui::SideMenu menu = ui::buildSideMenu(side, entries, 8);
    // Kept for the constructor, which collapses and disables these groups, and for unlock(), which
    // opens them again.
    groups_ = menu.groups;
    links_ = menu.links;
    // This link has never led anywhere; it keeps its place in the menu, unseen.
    links_.value(QStringLiteral("الكتـــاب المدرســي"))->hide();

    // The window is asked for inside the lambda, so it is made at the first click and not while
    // the menu is being built.
    setMenuAction(QStringLiteral("معلومـات المدرســة "), [this] { app_.window<TEcole>().openFromMenu(); });
    setMenuAction(QStringLiteral("ملــــــف المعلمـــين "),
                  [this] { app_.window<Tenseignant>().openFromMenu(); });
    setMenuAction(QStringLiteral("ملــــــف الافــــواج "),
                  [this] { app_.window<TGroupe>().openFromMenu(); });
    setMenuAction(QStringLiteral("سجــــــل القـــيــــد "), [this] { app_.window<Tkaid>().openFromMenu(); });
    setMenuAction(QStringLiteral("ملــــــف التلامـــيـذ "),
                  [this] { app_.window<Televe>().openFromMenu(); });
    // The columns are worked out at each click, but from the school year fixed at the start of the
    // run.
    setMenuAction(QStringLiteral(" إحصاءات التلاميــذ     "), [this] {
        app_.window<Timpression>().openFromMenu(birthYearColumns(schoolYear_.year, schoolYear_.month));
    });
    setMenuAction(QStringLiteral("وثـــائق مختلفــــــة "),
                  [this] { app_.window<Tautre_document>().exec(); });
    // The calendar year is read from the clock at the click, "2024" on 15 March 2024, while the
    // school-year text stays the one taken at the start.
    setMenuAction(QStringLiteral("نهايـة مرحلة التعليم الابتــــــــــــــدائـــي "), [this] {
        app_.window<Tcinquiem>().openFromMenu(app_.clock().today().toString(QStringLiteral("yyyy")),
                                              schoolYear_.text);
    });
    setMenuAction(QStringLiteral("تغييـر كلمـة المـــرور"), [this] {
        // The window is kept between openings, so what was typed last time must be cleared before
        // it is shown again.
        app_.window<TModifier_passe>().clearInputs();
        app_.window<TModifier_passe>().exec();
    });
    setMenuAction(QStringLiteral("حفـظ نسخـة احتياطيـة"), [this] { app_.saveBackup(this); });
    setMenuAction(QStringLiteral("استرجـاع نسخـة احتياطيـة"), [this] { app_.restoreBackup(this); });
    setMenuAction(QStringLiteral("استيراد بيانات البرنامج السابق"),
                  [this] { legacy::importBooks(app_, this, legacyTables()); });
    setMenuAction(QStringLiteral("حـــول البرنامــــــج ؟"), [this] { app_.window<Tpropos>().exec(); });
}

// A caption that is not in the menu is ignored. Connections add up: a second call for the same
// caption would make one click run both actions. With this window as context, the connection ends
// when the window is destroyed.
void Tindex::setMenuAction(const QString& caption, std::function<void()> open) {
    ui::LinkLabel* link = links_.value(caption);
    if (!link) return;
    link->setEnabled(true);
    connect(link, &QToolButton::clicked, this, std::move(open));
}

void Tindex::refreshClock() {
    // The time is read once for all four labels, so that they agree even when midnight falls
    // during the refresh.
    const QDateTime now = app_.clock().now();
    ui::setLabelText(time_, now.toString(QStringLiteral("hh:mm")));
    ui::setLabelText(day_, now.toString(QStringLiteral("dd")));
    ui::setLabelText(month_, monthName(now.date().month()));
    ui::setLabelText(year_, now.toString(QStringLiteral("yyyy")));
}

// Undoes the lock set by the constructor: the groups are enabled as well as expanded, since their
// titles were inert. A second call changes nothing.
void Tindex::unlock() {
    locked_ = false;
    for (ui::MenuGroup* g : groups_) {
        g->setEnabled(true);
        g->setExpanded(true);
    }
    greeting_->hide();
    header_->show();
}

// An empty name drops the prefix too, so the caption never stands alone.
void Tindex::setSchoolLine(const QString& schoolName) {
    ui::setLabelText(schoolLine_, schoolName.isEmpty() ? QString() : kSchoolLinePrefix + schoolName);
}

// Blanks the values when ECOLE.DB has no current row. The school line in the top band is not in
// bound_, which is why Morendil::showSchool sets it separately.
void Tindex::refreshSchool() {
    store::Cursor& e = app_.ecole();
    for (auto it = bound_.cbegin(); it != bound_.cend(); ++it)
        ui::setLabelText(it.value(), e.eof() ? QString() : e.text(it.key()));
}

// The asking is left to the login window, which Morendil::start makes before this window is shown.
void Tindex::login() { app_.window<Tpasse>().ask(this); }

}  // namespace school

/*
 * Builds the main window and keeps its figures current. The constructor lays out the header,
 * clock, menu, identity panel and dashboard, and menu clicks prepare and open the other windows. A
 * one-second timer drives refresh(), which rereads the settings row through the cursor shared with
 * the rest of the program, updates the labels and stores the remainder when it has changed. Labels
 * and menu links are found by string, through the column names in bound_ and the captions in
 * links_.
 */
#include "ind.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <optional>

#include "core/app.h"
#include "core/bas.h"
#include "core/budget.h"
#include "core/change_pass.h"
#include "core/format.h"
#include "core/legacy_tables.h"
#include "core/pass.h"
#include "core/prop.h"
#include "core/tables.h"
#include "legacy/import_window.h"
#include "statements/fac.h"
#include "statements/rapport.h"
#include "stock/conso.h"
#include "stock/consumption_book.h"
#include "stock/fiche_four.h"
#include "stock/fiche_sto.h"
#include "stock/jour.h"
#include "stock/livrai.h"
#include "stock/mati.h"
#include "stock/nouv_liv.h"
#include "stock/vol.h"
#include "ui/checks.h"
#include "ui/frame.h"
#include "ui/menu.h"
#include "ui/program.h"
#include "ui/program_menu.h"
#include "ui/text.h"

namespace canteen {

namespace {
const QString kBudgetMask = QStringLiteral("### ### ### ##0.00");
// Shown when an entry that needs the settings row is clicked before that row exists.
const QString kNeedSettings = QStringLiteral("الرجاء قم بتسجيل البيانات الاولية اولا ");
}  // namespace

// The widgets must all exist before the fill functions run at the end, because those write to the
// label members without checking them.
Tindex::Tindex(App& app)
    : ui::MainWindowBase(*app.services().messages, QStringLiteral("هل تريد حقا الخروج من البرنامج ؟"),
                         [&app] { app.quit(); }),
      app_(app),
      timer_(new QTimer(this)) {
    setObjectName(QStringLiteral("Tindex"));
    setWindowTitle(QStringLiteral("Talvarin ") + App::kVersion);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto* header = new ui::HeaderBar(
        QStringLiteral("Talvarin ") + App::kVersion + QStringLiteral("  -  تسيير المطعم المدرسي"),
        QStringLiteral("خروج من البرنامج"), QStringLiteral("خفض البرنامج"), this);
    // The header button and the menu's exit entry both go through askExit(), so leaving works the
    // same way from either.
    connect(header->exitButton(), &QToolButton::clicked, this, &Tindex::askExit);
    connect(header->minimiseButton(), &QToolButton::clicked, this, &QWidget::showMinimized);
    outer->addWidget(header);

    // Top bar: the school and the date and clock.
    auto* top = new QFrame(this);
    top->setObjectName(QStringLiteral("topBar"));
    top->setStyleSheet(QStringLiteral("#topBar { background: #dfe8f6; border-bottom: 1px solid #9fb4d8; }"));
    auto* topRow = new QHBoxLayout(top);
    school_ = ui::addValueRow(topRow, QStringLiteral(" : مطعــم مدرســة "));
    topRow->addStretch();
    day_ = ui::makeLabel(QString());
    month_ = ui::makeLabel(QString());
    year_ = ui::makeLabel(QString());
    time_ = ui::makeLabel(QString());
    // Never seen on screen: it holds the month as a number, which fillClock() reads back to find
    // the month's name.
    monthNumber_ = ui::makeLabel(QString());
    monthNumber_->hide();
    for (QLabel* l : {day_, month_, year_}) topRow->addWidget(l);
    topRow->addSpacing(16);
    topRow->addWidget(time_);
    topRow->addWidget(monthNumber_);
    outer->addWidget(top);

    // Created without a parent; addLayout() gives it to the outer layout, which then owns it. The
    // nested layouts below work the same way.
    auto* body = new QHBoxLayout;
    outer->addLayout(body, 1);

    auto* side = new QWidget(this);
    side->setFixedWidth(260);
    buildMenu(side);
    body->addWidget(side);

    auto* centre = new QVBoxLayout;
    body->addLayout(centre, 1);
    centre->addSpacing(12);
    centre->addWidget(ui::makeTitle(QStringLiteral("الجمهوريــة الجزائريــة الديمقراطيــة الشعبيــة"), 16));
    centre->addWidget(ui::makeTitle(QStringLiteral("وزارة التربيــــة الوطنيـــة"), 14));
    centre->addSpacing(16);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("identity"));
    // The border is tied to the object name. A bare rule would reach the labels inside as well and
    // draw a frame around each one.
    panel->setStyleSheet(
        QStringLiteral("#identity { background: #f7f9fd; border: 1px solid #c5d3ea; border-radius: 8px; }"
                       "#identity QLabel { font-size: 11pt; }"));
    panel->setMaximumWidth(860);
    auto* identity = new QHBoxLayout(panel);
    identity->setContentsMargins(24, 12, 24, 12);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    // Added before the left column because a right-to-left layout places its first item on the
    // right.
    identity->addLayout(right, 1);
    identity->addSpacing(40);
    identity->addLayout(left, 1);
    auto* panelRow = new QHBoxLayout;
    panelRow->addStretch();
    panelRow->addWidget(panel, 4);
    panelRow->addStretch();
    centre->addLayout(panelRow);
    // Each row pairs a caption with a base.DB column. A new line here is enough to show another
    // column, since fillBoundLabels() walks the whole map.
    const struct {
        const char* caption;
        const char* field;
    } idRows[] = {{"  ولايــة  ", "wilaya"},
                  {" دائـــرة  ", "daira"},
                  {" بلديــة  ", "commune"},
                  {"بـ  ", "adresse"},
                  {" مدرســـة  ", "ecole"}};
    for (const auto& r : idRows) bound_.insert(r.field, ui::addValueRow(right, QString::fromUtf8(r.caption)));
    right->addStretch();
    // The same pairing as above, with a unit shown after the value.
    const struct {
        const char* caption;
        const char* field;
        const char* suffix;
    } figures[] = {{"  الثلاثي ", "trim", ""},
                   {"  عدد المستفيدين ", "eleve", " مستفيد  "},
                   {"   منحة الوزارة ", "prix_m", " دج "},
                   {"     دعم الولاية ", "prix_w", " دج "},
                   {"     دعم البلدية ", "prix_c", " دج "},
                   {"  امدادات اخرى ", "prix_a", " دج "},
                   {"     ثمن الوجبة ", "prix_repas", " دج "},
                   {"  عدد ايام التسيير ", "jours", " يوم  "}};
    for (const auto& r : figures)
        bound_.insert(r.field,
                      ui::addValueRow(left, QString::fromUtf8(r.caption), QString::fromUtf8(r.suffix)));
    left->addStretch();

    // Dashboard.
    auto* dash = new QFrame(this);
    dash->setObjectName(QStringLiteral("dashboard"));
    dash->setStyleSheet(
        QStringLiteral("#dashboard { background: #fff8e1; border: 2px solid #e0a800; border-radius: 8px; }"
                       "#dashboard QLabel { font-size: 13pt; font-weight: bold; } #dashboard QLabel#value { "
                       "color: #8b0000; }"));
    auto* dashRows = new QVBoxLayout(dash);
    // These starting zeros stay until the first refresh(); the constructor does not compute the
    // dashboard.
    budget_ = ui::addValueRow(dashRows, QStringLiteral("    الميزانية "), QStringLiteral(" دج "), "0.00");
    expenses_ = ui::addValueRow(dashRows, QStringLiteral("  المصاريف "), QStringLiteral(" دج "), "0.00");
    remainder_ = ui::addValueRow(dashRows, QStringLiteral("        الباقي "), QStringLiteral(" دج "), "0.00");
    daysLeft_ =
        ui::addValueRow(dashRows, QStringLiteral("  عدد الايام المتبقية "), QStringLiteral(" يوم  "), "0");
    auto* dashRow = new QHBoxLayout;
    dashRow->addStretch();
    dash->setMaximumWidth(640);
    dashRow->addWidget(dash, 2);
    dashRow->addStretch();
    centre->addSpacing(20);
    centre->addLayout(dashRow);
    centre->addStretch();

    ui::activateArabicKeyboard();
    // Filled once here so that the clock and the school details are not blank until the first
    // tick.
    fillClock();
    fillBoundLabels();
    // Ticks also arrive while a window opened with exec() is showing, as its nested event loop
    // still delivers timers. refresh() must therefore tolerate running in the middle of another
    // window's work.
    connect(timer_, &QTimer::timeout, this, &Tindex::refresh);
    // A scripted run has no ticks, so its figures change only when refresh() is called directly.
    if (!app_.services().scripted) timer_->start(1000);
}

// Creates the links first, then attaches an action to each by its caption. The caption passed to
// setMenuAction() must match the table entry character for character, including leading spaces and
// stretched letters, or the entry is left without an action.
void Tindex::buildMenu(QWidget* side) {
    // One row per entry, in the menu's order; its action is given below.
    const ui::MenuEntry entries[] = {
        {"قاعــدة البيـــانات", "بيـــانات أوليـــــة", QStyle::SP_FileDialogDetailedView},
        {"قاعــدة البيـــانات", "ملـف الممــــــون", QStyle::SP_DirOpenIcon},
        {"قاعــدة البيـــانات", "ملـف المــــــــواد", QStyle::SP_DirIcon},
        {"العمـــاليات", " ملــف الــــواردات", QStyle::SP_ArrowDown},
        {"العمـــاليات", " طباعــة الفاتــورة ", QStyle::SP_FileIcon},
        {"العمـــاليات", " ملف الصــادرات ", QStyle::SP_ArrowUp},
        {"العمـــاليات", " بطاقــة المخـزون ", QStyle::SP_FileDialogContentsView},
        {"العمـــاليات", " التقريــر الفصلـي ", QStyle::SP_FileDialogInfoView},
        {"العمـــاليات", "...ضياع ، اتلاف ", QStyle::SP_TrashIcon},
        {"الأعـــــدادات", "تغييــر كلمــة المــرور", QStyle::SP_DialogResetButton},
        {"الأعـــــدادات", "حفـظ نسخـة احتياطيـة", QStyle::SP_DialogSaveButton},
        {"الأعـــــدادات", "استرجـاع نسخـة احتياطيـة", QStyle::SP_BrowserReload},
        {"الأعـــــدادات", "استيراد بيانات البرنامج السابق", QStyle::SP_DirOpenIcon},
        {"الأعـــــدادات", "خـــروج من البرنامج", QStyle::SP_DialogCloseButton},
        {"الأعـــــدادات", "حـــــول البـــرنامــــج", QStyle::SP_MessageBoxInformation},
    };
    ui::SideMenu menu = ui::buildSideMenu(side, entries);
    links_ = menu.links;

    // Calls open() rather than exec() because Tbase overrides open() to choose insert or update
    // mode; exec() would skip that step. It needs no settings row, being the window that creates
    // it.
    setMenuAction(QStringLiteral("بيـــانات أوليـــــة"), false, [this] { app_.window<Tbase>().open(); });
    setMenuAction(QStringLiteral("ملـف الممــــــون"), false,
                  [this] { app_.window<Tfichier_fournisseur>().exec(); });
    // Available before the settings exist, so the year and quarter are passed as empty strings
    // when there is no row to read.
    setMenuAction(QStringLiteral("ملـف المــــــــواد"), false, [this] {
        store::Cursor& b = app_.base();
        app_.window<Tmatiere>().prepare(b.eof() ? QString() : b.text("annee"),
                                        b.eof() ? QString() : b.text("trim"));
        app_.window<Tmatiere>().exec();
    });
    // The row is read without an eof() test because the true flag makes setMenuAction() check that
    // it exists first. prepare() must come before exec(), which returns only once the window is
    // closed; both calls have to reach the same window object.
    setMenuAction(QStringLiteral(" ملــف الــــواردات"), true, [this] {
        store::Cursor& b = app_.base();
        app_.window<Tlivraison>().prepare(b.text("annee"), b.text("trim"));
        // A window not made yet has no filter to clear.
        if (auto* entry = app_.madeWindow<Tnouveau_livraison>()) entry->movements().clearFilter();
        app_.window<Tlivraison>().exec();
    });
    setMenuAction(QStringLiteral(" ملف الصــادرات "), true, [this] {
        store::Cursor& b = app_.base();
        app_.window<Tconsomation>().prepare(b.text("annee"), b.text("trim"));
        // Clears the filter only if the journal window has already been made, so that opening this
        // window does not create the journal.
        if (auto* journal = app_.madeWindow<Tjournal>()) journal->book().movements().clearFilter();
        app_.window<Tconsomation>().exec();
    });
    // The year comes from the clock and the quarter from the settings: with a clock in 2025 and
    // settings for 2024, the window is prepared with "2025".
    setMenuAction(QStringLiteral(" طباعــة الفاتــورة "), true, [this] {
        store::Cursor& b = app_.base();
        app_.window<Tfacture>().prepare(QString::number(app_.clock().today().year()), b.text("trim"));
        app_.window<Tfacture>().exec();
    });
    setMenuAction(QStringLiteral(" التقريــر الفصلـي "), true, [this] {
        store::Cursor& b = app_.base();
        app_.window<Trapport_trim>().prepare(b.text("annee"), b.text("trim"));
        app_.window<Trapport_trim>().exec();
    });
    // Takes only the clock's year and nothing from the settings row, which is why it can open
    // without one.
    setMenuAction(QStringLiteral(" بطاقــة المخـزون "), false, [this] {
        app_.window<Tfiche_stock>().prepare(QString::number(app_.clock().today().year()));
        app_.window<Tfiche_stock>().exec();
    });
    setMenuAction(QStringLiteral("...ضياع ، اتلاف "), true, [this] {
        store::Cursor& b = app_.base();
        app_.window<Tvole>().prepare(b.text("annee"), b.text("trim"));
        app_.window<Tvole>().exec();
    });
    setMenuAction(QStringLiteral("تغييــر كلمــة المــرور"), false,
                  [this] { app_.window<Tchange_passe>().exec(); });
    setMenuAction(QStringLiteral("حفـظ نسخـة احتياطيـة"), false, [this] { app_.saveBackup(this); });
    setMenuAction(QStringLiteral("استرجـاع نسخـة احتياطيـة"), false, [this] { app_.restoreBackup(this); });
    setMenuAction(QStringLiteral("استيراد بيانات البرنامج السابق"), false,
                  [this] { legacy::importBooks(app_, this, legacyTables()); });
    setMenuAction(QStringLiteral("خـــروج من البرنامج"), false, [this] { askExit(); });
    setMenuAction(QStringLiteral("حـــــول البـــرنامــــج"), false,
                  [this] { app_.window<Tpropos>().exec(); });
}

// Attaches an action to the link with this caption. An unknown caption is ignored without a
// message, so a new entry that does nothing when clicked most likely has a caption that differs
// from its table row.
void Tindex::setMenuAction(const QString& caption, bool needsSettings, std::function<void()> open) {
    ui::LinkLabel* link = links_.value(caption);
    if (!link) return;
    link->setEnabled(true);
    // The action is moved into the handler and lives as long as the connection, which ends with
    // this window.
    connect(link, &QToolButton::clicked, this, [this, needsSettings, open = std::move(open)] {
        // Tested at each click rather than when the menu is built, so the entries start working as
        // soon as the settings are saved, without a restart.
        if (needsSettings && !app_.settingsExist()) {
            app_.inform(this, kNeedSettings);
            return;
        }
        open();
    });
}

// The time is read once, so all the labels describe the same instant even when a tick falls at
// midnight or at the turn of a month.
void Tindex::fillClock() {
    const QDateTime now = app_.clock().now();
    time_->setText(now.toString(QStringLiteral("hh:mm")));
    year_->setText(now.toString(QStringLiteral("yyyy")));
    day_->setText(now.toString(QStringLiteral("dd")));
    monthNumber_->setText(now.toString(QStringLiteral("MM")));
    // In August the hidden label holds "08", which toInt() reads in base ten as 8, giving the
    // eighth name.
    month_->setText(monthName(monthNumber_->text().toInt()));
}

// Copies the settings row into the labels by column name. Without a row every bound label is
// emptied, which clears values left from an earlier one.
void Tindex::fillBoundLabels() {
    store::Cursor& b = app_.base();
    const bool row = !b.eof();
    for (auto it = bound_.cbegin(); it != bound_.cend(); ++it) {
        QString text;
        // A null column shows as blank, so a value never entered is not mistaken for a zero.
        if (row && !b.isNull(it.key())) {
            const QVariant v = b.value(it.key());
            // The two-decimal mask goes only to amounts whose column name starts with "prix"; an
            // amount column named otherwise would get the empty mask, as counts such as eleve and
            // jours do.
            text = core::formatValue(v, v.canConvert<core::Decimal>() && it.key().startsWith("prix")
                                            ? QStringLiteral("#0.00")
                                            : QString());
        }
        ui::setLabelText(it.value(), text);
    }
    ui::setLabelText(school_, row ? b.text(QStringLiteral("ecole")) : QString());
}

// The text lasts only until the next refresh(), which writes the figure from the settings row
// again. showExpenses() behaves the same way.
void Tindex::showBudget(const QString& text) { ui::setLabelText(budget_, text); }

void Tindex::showExpenses(const QString& text) { ui::setLabelText(expenses_, text); }

// Recomputes everything from the row on each call and keeps no figures between calls, so a change
// saved in another window appears at the next tick.
void Tindex::refresh() {
    fillClock();
    fillBoundLabels();
    const bool exists = app_.settingsExist();
    store::Cursor& b = app_.base();
    const QString entrees = exists ? core::formatNumber(b.decimal("entrees"), kBudgetMask) : "0.00";
    ui::setLabelText(budget_, entrees);
    if (!b.eof() && !b.isNull("depense")) {
        ui::setLabelText(expenses_, core::formatNumber(b.decimal("depense"), kBudgetMask));
        // With entrees 30000.00 and depense 12000.00 the remainder is 18000.00; at 50.00 a meal
        // for 60 beneficiaries a day costs 3000.00, so 6.00 days are left.
        const std::optional<core::Decimal> reste = b.decimal("entrees").minus(b.decimal("depense"));
        // Tests that the subtraction gave an amount, not that it is above zero. The isNull() test
        // below makes sure a reste never stored is written even if it compares equal to the new
        // figure.
        if (reste) {
            // Written only when it moved, so an idle program does not rewrite the
            // file every second.
            if (b.decimal("reste") != *reste || b.isNull("reste")) storeRemainder(b, *reste);
            // Reached even when the store refused the write, since storeRemainder() handles
            // StoreError itself.
            ui::setLabelText(remainder_, core::formatNumber(*reste, kBudgetMask));
            // An overspent budget gives a negative count: -3000.00 at 3000.00 a day reads as minus
            // one day.
            ui::setLabelText(daysLeft_, daysLeft(*reste, b.decimal("prix_repas"), b.integer("eleve")));
        } else {
            // Budget and expenses that no amount can subtract: nothing to show or keep.
            ui::setLabelText(remainder_, QString());
            ui::setLabelText(daysLeft_, QString());
        }
    } else {
        ui::setLabelText(expenses_, "0.00");
        ui::setLabelText(remainder_, "0.00");
        // With no expenses recorded, all the planned days remain: jours 60 shows "60".
        ui::setLabelText(daysLeft_, exists ? QString::number(b.integer("jours")) : "0");
    }
}

// Works in two layers: the inner handler puts the cursor back in order, and the outer one turns a
// store failure into a log line.
void Tindex::storeRemainder(store::Cursor& b, core::Decimal reste) {
    // The remainder is kept in the row for the quarterly report. A store that
    // refuses it (a full disk, a read-only file) must not end the program from
    // a timer. No box either: the user asked for nothing, a box would pop up
    // over whatever window is open, and the dashboard still shows the right
    // figure, computed afresh. The write is tried again on every tick until it
    // goes through, and the user's own next save meets the same store and
    // says so. The failure is logged once, not every second.
    try {
        store::Transaction t(app_.store());
        try {
            b.edit();
            b.setValue("reste", QVariant::fromValue(reste));
            b.post();
            // Committed only after post() has succeeded, so a refused row never reaches this
            // point.
            t.commit();
        } catch (...) {
            // The cursor is shared, so the unfinished edit has to be dropped here; otherwise the
            // next user of the row would find it still being edited.
            b.cancel();
            // Passed on so that the outer handler can log a StoreError; any other exception leaves
            // this function.
            throw;
        }
        // The flag remembers the last outcome. If fifty ticks fail and the next succeeds, the log
        // holds one warning and one recovery line, and a later failure is logged again.
        if (remainderRefused_) qInfo("the remainder is stored again");
        remainderRefused_ = false;
    } catch (const store::StoreError& e) {
        if (!remainderRefused_)
            qWarning("the remainder could not be stored: %s", qUtf8Printable(e.message()));
        remainderRefused_ = true;
    }
}

// The refresh follows the password window directly, so the dashboard does not keep its starting
// zeros until a tick comes, and a scripted run gets its figures at all.
void Tindex::login() {
    app_.window<Tpasse>().ask(this);
    refresh();
}

}  // namespace canteen

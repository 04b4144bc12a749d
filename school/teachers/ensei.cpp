/*
 * Shows the teachers in a searchable grid and starts the forms and papers from fourteen buttons. A
 * click, or a double click on a row, goes through run(), which finds the button's rule and action
 * by its caption, checks the rule, prepares the cursor and then calls the action. Two cursors read
 * the same table: cursor_ carries the search filter and is shared with the grid and the papers,
 * while all_ stays unfiltered to answer whether a teacher exists at all. Code that moves or
 * filters cursor_ calls grid_->sync() afterwards so that the grid follows.
 */
#include "teachers/ensei.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/app.h"
#include "core/search_terms.h"
#include "store/store.h"
#include "teachers/absen.h"
#include "teachers/autori.h"
#include "teachers/avis_arret.h"
#include "teachers/certi_ens.h"
#include "teachers/compt_r.h"
#include "teachers/etat_ens.h"
#include "teachers/etiq_ens.h"
#include "teachers/fiche_ens.h"
#include "teachers/nouv_ens.h"
#include "teachers/pv_inst.h"
#include "teachers/reprise_t.h"
#include "ui/checks.h"
#include "ui/controls.h"
#include "ui/export.h"
#include "ui/grid.h"
#include "ui/text.h"

namespace school {

namespace {
// Captions double as lookup keys, so these must match the button table in the constructor letter
// for letter. With a mismatch setAction() finds no button and returns silently, leaving that
// button disabled.
const QString kCard = QStringLiteral("البطاقة");
const QString kEntryRecord = QStringLiteral("محضر الدخول");
const QString kExitRecord = QStringLiteral("محضر الخروج");
const QString kInformation = QStringLiteral("معلومات خاصة بالمعلمين");
const QString kCards = QStringLiteral("طباعة الجذاذات");
const QString kClose = QStringLiteral("خروج");

// Grid widths are given in characters; this is one character of the window face.
constexpr int kCharPx = 9;

// Removes the filter whenever the search box takes the focus; its text stays.
class FocusWatch : public QObject {
public:
    FocusWatch(QObject* parent, std::function<void()> onFocus)
        : QObject(parent), onFocus_(std::move(onFocus)) {}
    // The callback runs before the box handles the event. The base class returns false, so the
    // focus change still reaches the box.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) onFocus_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> onFocus_;
};
}  // namespace

// The order matters: the cursor exists before the grid built on it, and the buttons are registered
// before setAction() looks them up.
Tenseignant::Tenseignant(App& app)
    : QDialog(app.mainWindow()),
      app_(app),
      cursor_(std::make_unique<store::Cursor>(app.store(), QStringLiteral("ENSEIGNANT.DB"))),
      all_(std::make_unique<store::Cursor>(app.store(), QStringLiteral("ENSEIGNANT.DB"))) {
    setObjectName(QStringLiteral("Tenseignant"));
    setWindowTitle(QStringLiteral("ملف المعلمين"));
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    setStyleSheet(QStringLiteral("QDialog#Tenseignant { background: white; }"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ui::makeTitle(QStringLiteral("ملف المعلمين")));

    // Fourteen buttons in two rows, right to left, each with the rule it needs.
    const Button rows[2][7] = {
        {{"جديد", Needs::Nothing},
         {"البطاقة", Needs::CurrentTeacher},
         {"شهادة عمل", Needs::CurrentTeacher},
         {"محضر تنصيب", Needs::CurrentTeacher},
         {"بيان إستئناف العمل", Needs::CurrentTeacher},
         {"بطاقة تنقيط شخصية", Needs::CurrentTeacher},
         {"اشعار بالتوقف عن العمل", Needs::CurrentTeacher}},
        {{"رخصة غياب", Needs::CurrentTeacher},
         {"تسوية غياب", Needs::CurrentTeacher},
         {"محضر الدخول", Needs::AnyTeacher},
         {"محضر الخروج", Needs::AnyTeacher},
         {"معلومات خاصة بالمعلمين", Needs::AnyTeacher},
         {"طباعة الجذاذات", Needs::AnyTeacher},
         {"خروج", Needs::Nothing}},
    };
    auto* buttonGrid = new QGridLayout;
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 7; ++c) {
            const QString caption = QString::fromUtf8(rows[r][c].caption);
            auto* b = new QPushButton(caption, this);
            buttons_.insert(caption, b);
            needs_.insert(caption, rows[r][c].needs);
            // Disabled until the form or document behind it is plugged in.
            b->setEnabled(caption == kClose);
            buttonGrid->addWidget(b, r, c);
            // The caption is captured by value, since the loop's variable is gone by the time of
            // the click.
            connect(b, &QPushButton::clicked, this, [this, caption] { run(caption); });
        }
    }
    layout->addLayout(buttonGrid);

    auto* searchRow = new QHBoxLayout;
    QLabel* searchCaption = ui::makeLabel(QStringLiteral("لقب المعلم"));
    search_ = new ui::Edit(this);
    search_->setEmptiesLoneBlank(true);
    search_->setFixedWidth(220);
    searchCaption->setBuddy(search_);
    searchRow->addWidget(searchCaption);
    searchRow->addWidget(search_);
    searchRow->addStretch(1);
    layout->addLayout(searchRow);
    connect(search_, &QLineEdit::textChanged, this, &Tenseignant::applySearch);
    // The box owns the watcher. After a focus change the grid lists everybody although the old
    // text is still shown; the filter returns with the next change of the text.
    search_->installEventFilter(new FocusWatch(search_, [this] {
        cursor_->clearFilter();
        grid_->sync(true);
    }));

    grid_ = new ui::Grid(*cursor_,
                         {{"Code", "الرمز", 12 * kCharPx},
                          {"Nom", "اللقب", 16 * kCharPx},
                          {"Prenom", "الاسم", 16 * kCharPx},
                          {"Date_nais", "تاريخ الميلاد", 11 * kCharPx, "yyyy/mm/dd"},
                          {"Lieu_nais", "مكان الازدياد", 16 * kCharPx},
                          {"Pere", "الاب", 14 * kCharPx}},
                         this);
    layout->addWidget(grid_, 1);
    connect(grid_, &ui::Grid::rowActivated, this, [this] { run(kCard); });
    searchRow->addWidget(ui::exportButton(this, *grid_, app_.services()));
    setFixedSize(1000, 640);

    // The entry form and the single-teacher papers, for the row under the cursor.
    setAction(QStringLiteral("جديد"), [this] { app_.window<Tnouveau_enseignant>().openNew(); });
    setAction(kCard, [this] { app_.window<Tnouveau_enseignant>().openCard(); });
    setAction(QStringLiteral("شهادة عمل"),
              [this] { printWorkCertificate(app_, *cursor_, CertificateFrom::Register, this); });
    setAction(QStringLiteral("محضر تنصيب"), [this] { printInstallationRecord(app_, *cursor_, this); });
    setAction(QStringLiteral("بيان إستئناف العمل"), [this] { printReturnToWork(app_, *cursor_, this); });
    setAction(QStringLiteral("اشعار بالتوقف عن العمل"),
              [this] { app_.window<Tavis_arret_travail>().openForCurrentTeacher(); });
    setAction(QStringLiteral("رخصة غياب"), [this] { printLeavePermit(app_, *cursor_, this); });
    setAction(QStringLiteral("تسوية غياب"), [this] { printAbsenceSettlement(app_, *cursor_, this); });
    setAction(QStringLiteral("بطاقة تنقيط شخصية"), [this] { printGradingSheet(app_, *cursor_, this); });
    setAction(kEntryRecord, [this] { printCollectiveRecord(app_, CollectiveRecord::Entry, *cursor_, this); });
    setAction(kExitRecord, [this] { printCollectiveRecord(app_, CollectiveRecord::Exit, *cursor_, this); });
    setAction(kInformation, [this] { printTeachersInformation(app_, this); });
    setAction(kCards, [this] { printTeacherCards(app_, this); });
}

// Defined here, where store::Cursor is a complete type, because the header only declares it and
// unique_ptr needs the full type to delete it.
Tenseignant::~Tenseignant() = default;

void Tenseignant::openFromMenu() {
    search_->clear();
    // clear() signals nothing when the box is already empty, so the filter is reset explicitly.
    // This matters if the box was emptied earlier but the grid is out of date.
    applySearch(QString());
    exec();
}

void Tenseignant::clearSearch() {
    search_->clear();
    applySearch(QString());
}

// Tries the cheapest way first: the current row, then the filtered rows, then the whole table. If
// a search for one surname is standing and the teacher has just been given another, the filtered
// lookup fails, all_ finds him, the search is emptied and the second lookup reaches him.
bool Tenseignant::showTeacher(const QString& code) {
    if (code.isEmpty()) return false;
    store::Cursor& c = *cursor_;
    const bool onHim = !c.isEmpty() && !c.eof() && c.text(QStringLiteral("Code")) == code;
    if (!onHim && !c.findKey({code})) {
        // all_ is asked before the search is touched, so an unknown code does not cost the user
        // his search. Without a filter the first lookup was already complete and there is nothing
        // more to try.
        if (!c.filtered() || !all_->findKey({code})) return false;
        clearSearch();
        if (!c.findKey({code})) return false;
    }
    grid_->sync();
    return true;
}

void Tenseignant::applySearch(const QString& text) {
    // A lone blank is emptied by the box itself, which calls here again.
    if (text == QLatin1String(" ")) return;
    cursor_->setFilter(surnameTerms(text));
    grid_->sync(true);
}

// A second call for the same caption replaces the earlier action.
void Tenseignant::setAction(const QString& caption, std::function<void()> action) {
    QPushButton* b = buttons_.value(caption);
    if (!b) return;
    actions_.insert(caption, std::move(action));
    b->setEnabled(true);
}

void Tenseignant::run(const QString& caption) {
    if (caption == kClose) {
        accept();
        return;
    }
    // A copy is taken, so the action stays alive while it runs even if setAction() replaces the
    // stored one.
    const auto action = actions_.value(caption);
    if (!action) return;
    switch (needs_.value(caption)) {
        case Needs::Nothing:
            break;
        case Needs::CurrentTeacher:
            // This is the filtered cursor: a search that matches nobody blocks the single-teacher
            // papers even when the table has teachers.
            if (cursor_->isEmpty() || cursor_->eof()) return;
            break;
        case Needs::AnyTeacher:
            // The unfiltered cursor is asked, because the search is emptied below anyway and must
            // not count here.
            if (all_->isEmpty()) return;
            break;
    }
    const bool collective =
        caption == kEntryRecord || caption == kExitRecord || caption == kInformation || caption == kCards;
    const bool fromFirst = caption == kEntryRecord || caption == kExitRecord;
    // Done after the checks, so a refused click leaves the search as it was.
    if (collective) clearSearch();
    // The two records read their rows from cursor_ and need it on the first one; the information
    // list and the cards open cursors of their own.
    if (fromFirst) cursor_->first();
    action();
    if (fromFirst) cursor_->first();
    // The action may have moved the cursor or changed rows through it.
    grid_->sync();
}

}  // namespace school

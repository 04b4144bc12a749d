/*
 * Runs the pupil register, a modal right-to-left dialog with a grid, a class list, a surname
 * search, six counters and the document buttons. The grid, the filter and the counters share one
 * cursor: a new choice of class or surname sets the cursor's filter, then the grid is synced and
 * the counts are taken again. A button is known by its caption, which run() either handles itself
 * or looks up among the actions given to setAction. openFromMenu calls prepare() before showing
 * the dialog, so the class list is read afresh and no filter is left from the last visit.
 */
#include "pupils/elev.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/app.h"
#include "pupils/import_elev.h"
#include "pupils/nouv_elev.h"
#include "pupils/register_filter.h"
#include "store/store.h"
#include "ui/checks.h"
#include "ui/controls.h"
#include "ui/export.h"
#include "ui/grid.h"
#include "ui/text.h"

namespace school {

namespace {
// These captions are also the keys by which run() tells the buttons apart, and they are compared
// whole: the blank at the end of the first two counts.
const QString kNewPupil = QStringLiteral("تلميذ جديد ");
const QString kCard = QStringLiteral("بطاقة التلميذ ");
const QString kClose = QStringLiteral("خروج");
const QString kChooseClass = QStringLiteral("الرجاء اختيار القسم ");

constexpr int kCharPx = 9;  // grid widths are given in characters

// One frame of the bottom bar: three caption / ":" / value triples. The frame
// is named after its first caption, so that a reader (and a script) can tell
// its "الذكور" from the other frame's.
QFrame* countFrame(QWidget* parent, const QStringList& captions, QList<QLabel*>& values) {
    auto* frame = new QFrame(parent);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setAccessibleName(captions.first());
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(10, 4, 10, 4);
    for (const QString& caption : captions) {
        QLabel* cap = ui::makeLabel(caption);
        QLabel* value = ui::makeLabel(QStringLiteral("0"));
        value->setMinimumWidth(36);
        value->setStyleSheet(QStringLiteral("color: #8b0000; font-weight: bold;"));
        cap->setBuddy(value);
        row->addWidget(cap);
        row->addWidget(ui::makeLabel(QStringLiteral(":")));
        row->addWidget(value);
        row->addSpacing(14);
        // The labels are appended, so the second frame's three land at 3 to 5, behind the first
        // frame's. The constructor picks them out by those positions.
        values << value;
    }
    return frame;
}
}  // namespace

Televe::Televe(App& app)
    : QDialog(app.mainWindow()),
      app_(app),
      cursor_(std::make_unique<store::Cursor>(app.store(), QStringLiteral("ELEVE.DB"))) {
    setObjectName(QStringLiteral("Televe"));
    setWindowTitle(QStringLiteral("ملف التلاميذ"));
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    setStyleSheet(QStringLiteral("QDialog#Televe { background: white; }"));
    cursor_->setIndex(QStringLiteral("Code_niveau"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ui::makeTitle(QStringLiteral("ملف التلاميذ")));

    // Files the button and its need under the caption, and a click hands that caption to run().
    // The button is returned so that the caller can disable it at once.
    auto addButton = [this](QBoxLayout* row, const QString& caption, Needs needs) {
        auto* b = new QPushButton(caption, this);
        buttons_.insert(caption, b);
        needs_.insert(caption, needs);
        row->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, caption] { run(caption); });
        return b;
    };

    // First row, right to left: the entry form's two buttons, the pupil documents, close.
    auto* first = new QHBoxLayout;
    addButton(first, kNewPupil, Needs::Shown);
    addButton(first, kCard, Needs::Pupil);
    first->addWidget(importSheetButton(app_, this));
    // The documents start disabled, and setAction enables each one when its action arrives; a
    // caption given no action stays grey.
    for (const char* doc : {"شهادة مدرسية", "استدعاء ولي", "إشعار بتغيب", "طلب فحص طبي"})
        addButton(first, QString::fromUtf8(doc), Needs::Pupil)->setEnabled(false);
    addButton(first, kClose, Needs::Shown);
    layout->addLayout(first);

    // Second row: the class filter, the surname search and the class and school documents.
    auto* second = new QHBoxLayout;
    QLabel* classCaption = ui::makeLabel(QStringLiteral("القسم"));
    classes_ = new ui::PickList(this);
    classes_->setMinimumWidth(230);
    classCaption->setBuddy(classes_);
    QLabel* searchCaption = ui::makeLabel(QStringLiteral("لقب التلميذ"));
    search_ = new ui::Edit(this);
    search_->setEmptiesLoneBlank(true);
    search_->setFixedWidth(170);
    searchCaption->setBuddy(search_);
    second->addWidget(classCaption);
    second->addWidget(classes_);
    second->addSpacing(12);
    second->addWidget(searchCaption);
    second->addWidget(search_);
    second->addSpacing(12);
    addButton(second, QStringLiteral("القائمة الاسمية "), Needs::Class)->setEnabled(false);
    addButton(second, QStringLiteral(" قائمة تلاميذ المدرسة"), Needs::Shown)->setEnabled(false);
    addButton(second, QStringLiteral("طباعة الجذاذات"), Needs::Class)->setEnabled(false);
    second->addStretch(1);
    layout->addLayout(second);

    grid_ = new ui::Grid(*cursor_,
                         {{"Code", " رقم التسجيل", 10 * kCharPx},
                          {"Nom", "اللقب", 15 * kCharPx},
                          {"Prenom", "الاسم", 15 * kCharPx},
                          {"Date_nais", "تاريخ الازدياد", 11 * kCharPx, "yyyy/mm/dd"},
                          {"Lieu_nais", "مكان الازدياد", 17 * kCharPx},
                          {"Pere", "اسم الاب", 14 * kCharPx},
                          {"Niveau", "القسم", 19 * kCharPx}},
                         this);
    layout->addWidget(grid_, 1);
    connect(grid_, &ui::Grid::rowActivated, this, &Televe::openCard);
    // The export button needs the grid, which is made after this row. The row's last item is the
    // stretch, so count() - 1 puts the button just before it, beside the others.
    second->insertWidget(second->count() - 1, ui::exportButton(this, *grid_, app_.services()));

    auto* bottom = new QHBoxLayout;
    QList<QLabel*> values;
    bottom->addWidget(countFrame(
        this, {QStringLiteral("عدد التلاميذ"), QStringLiteral("الذكور"), QStringLiteral("الاناث")}, values));
    bottom->addStretch(1);
    bottom->addWidget(countFrame(
        this, {QStringLiteral("المعيدون"), QStringLiteral("الذكور"), QStringLiteral("الاناث")}, values));
    layout->addLayout(bottom);
    total_ = values[0];
    boys_ = values[1];
    girls_ = values[2];
    repeaters_ = values[3];
    repeatingBoys_ = values[4];
    repeatingGirls_ = values[5];

    // quiet_ is set while prepare() and showAll() change the boxes from code, so that only the
    // user's own choices filter from here.
    connect(classes_, &QComboBox::currentIndexChanged, this, [this] {
        if (!quiet_) applyFilter();
    });
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
        // A lone blank is emptied by the box, which comes back here with "".
        if (!quiet_ && text != QLatin1String(" ")) applyFilter();
    });
    setFixedSize(1010, 660);
}

Televe::~Televe() = default;

QString Televe::classChoice() const { return classes_->chosen(); }

void Televe::openFromMenu() {
    prepare();
    exec();
}

// Clearing and refilling the list changes its index several times, and without quiet_ each change
// would filter on a half-filled list. As the signals are ignored, the filter is cleared by hand
// afterwards. The entry for every class goes in first, so index 0 stands for no class filter.
void Televe::prepare() {
    quiet_ = true;
    classes_->clear();
    classes_->addItem(kEveryClass);
    store::Cursor groups(app_.store(), QStringLiteral("GROUPE.DB"));
    for (groups.first(); !groups.eof(); groups.next()) classes_->addItem(groups.text(QStringLiteral("Nom")));
    classes_->setCurrentIndex(0);
    search_->clear();
    quiet_ = false;
    cursor_->clearFilter();
    cursor_->first();
    grid_->sync(true);
    showCounts();
}

void Televe::showAll() {
    quiet_ = true;
    // The list is empty until prepare() has run; -1 then leaves nothing selected.
    classes_->setCurrentIndex(classes_->count() > 0 ? 0 : -1);
    quiet_ = false;
    cursor_->setIndex(QStringLiteral("Code_niveau"));
    cursor_->clearFilter();
    grid_->sync(true);
    showCounts();
}

void Televe::refresh() {
    grid_->sync(true);
    showCounts();
}

// Brings the register to the pupil with this number and tells whether it could. The rows shown now
// are searched first; the filter is dropped only when the pupil exists but is hidden by it. An
// unknown number leaves the filter and the current row as they were.
bool Televe::showPupil(const QString& code) {
    if (code.isEmpty()) return false;
    store::Cursor& c = *cursor_;
    // The register's order is by level, class and surname, not by number: the
    // pupil is looked for row by row, from the current one, which he usually is.
    auto standOn = [&c, &code] {
        // The current row is tried before the scan, which reads from row 0 and may go through the
        // whole register. The scan moves the cursor, and after a failed search it stands on the
        // last row.
        if (!c.isEmpty() && c.text(QStringLiteral("Code")) == code) return true;
        const int rows = c.recordCount();
        for (int i = 0; i < rows; ++i) {
            c.moveTo(i);
            if (c.text(QStringLiteral("Code")) == code) return true;
        }
        return false;
    };
    // Kept before the search, which moves the cursor, so that the row can be restored; a negative
    // number means there was no row to go back to.
    const int at = c.recordNumber();
    if (!standOn()) {
        // A second cursor, without the dialog's filter, checks that the pupil exists before the
        // user's filter is given up.
        store::Cursor byKey(app_.store(), QStringLiteral("ELEVE.DB"));
        if (!byKey.findKey({code})) {
            if (at >= 0) c.moveTo(at);
            return false;
        }
        showAll();
        if (!standOn()) return false;
    }
    grid_->sync();
    return true;
}

void Televe::applyFilter() {
    // Both criteria are passed each time, so a change of class keeps the surname typed, and the
    // other way round.
    cursor_->setFilter(registerTerms(classes_->chosen(), search_->text()));
    grid_->sync(true);
    showCounts();
}

void Televe::showCounts() {
    // The counts are taken from the cursor as it is filtered now, so this must come after any
    // change of filter.
    counts_ = countShown(*cursor_);
    const std::pair<QLabel*, int> shown[] = {{total_, counts_.all},
                                             {boys_, counts_.boys},
                                             {girls_, counts_.girls},
                                             {repeaters_, counts_.repeaters},
                                             {repeatingBoys_, counts_.repeatingBoys},
                                             {repeatingGirls_, counts_.repeatingGirls}};
    for (const auto& [label, n] : shown) ui::setLabelText(label, QString::number(n));
}

void Televe::openCard() {
    // The button and a row activated in the grid both lead here, so this one test covers an empty
    // register for both.
    if (cursor_->isEmpty()) return;
    app_.window<Tnouveau_eleve>().openCard();
    // The card may have changed what the grid and the counters show, so both are brought up to
    // date once it returns.
    refresh();
}

// Gives a document button its action and enables it. A caption that matches no button is ignored,
// and a second call for the same caption replaces the first action. The close, new-pupil and card
// captions never reach their entry here, because run() deals with them first.
void Televe::setAction(const QString& caption, std::function<void()> action) {
    QPushButton* b = buttons_.value(caption);
    if (!b) return;
    actions_.insert(caption, std::move(action));
    b->setEnabled(true);
}

void Televe::run(const QString& caption) {
    if (caption == kClose) {
        accept();
        return;
    }
    if (caption == kNewPupil) {
        // The form opens over a register with no filter, in the order of the level index.
        showAll();
        app_.window<Tnouveau_eleve>().openNew();
        return;
    }
    if (caption == kCard) {
        openCard();
        return;
    }
    const auto action = actions_.value(caption);
    // With no row shown, an action is not run whatever its need, and no message is given.
    if (!action || cursor_->isEmpty()) return;
    // A class document needs one class: with the entry for every class chosen the user is asked to
    // pick one and the action is not run.
    if (needs_.value(caption) == Needs::Class && classes_->chosen() == kEveryClass) {
        app_.inform(this, kChooseClass);
        return;
    }
    action();
    // An action may move the shared cursor, so the grid is matched to it again.
    grid_->sync();
}

}  // namespace school

/*
 * Lets the user type, check and save one trimester's grades pupil by pupil, in a modal window
 * beside the pupil list. openForSchoolYear fills the window and runs it; showPupil and then
 * loadGrades put a pupil and the stored grades on screen, and save sends the typed ones to the
 * grade book. What is on screen is remembered in shownPupil_, shownRow_ and shownTrimester_,
 * because the list and the trimester picker may already have moved on. Changing pupil or trimester
 * and closing pass through mayLeave first, which compares the boxes with the texts kept at the
 * last load or save.
 */
#include "grades/note_elev.h"

#include <QApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "core/app.h"
#include "core/format.h"
#include "grades/grade_book.h"
#include "grades/grade_sheet.h"
#include "grades/subjects.h"
#include "store/store.h"
#include "ui/checks.h"
#include "ui/controls.h"
#include "ui/export.h"
#include "ui/frame.h"
#include "ui/grid.h"
#include "ui/text.h"

namespace school {

namespace {
const QString kPickTrimester = QStringLiteral(" الرجاء اختيار الفصل ");
const QString kFifthYearLevel = QStringLiteral("6");
const QString kNoPupil = QStringLiteral("لا يوجد تلاميذ في السنة الخامسة");
const QString kUnsaved = QStringLiteral("لم تحفظ النقاط المدخلة. هل تريد حفظها؟");
// Put in the hidden third tests of the third trimester so that the
// completeness check passes them; the save replaces it with the computed test.
const QString kHiddenThirdTest = QStringLiteral("5");
}  // namespace

Tnote::Tnote(App& app)
    : QDialog(app.mainWindow()),
      app_(app),
      pupils_(std::make_unique<store::Cursor>(app.store(), QStringLiteral("ELEVE.DB"))),
      book_(std::make_unique<grades::GradeBook>(app.store())) {
    setWindowTitle(QStringLiteral("تسجيل النتائج الفصلية لتلاميذ السنة الخامسة "));
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    pupils_->setOrderFields({QStringLiteral("Nom"), QStringLiteral("Prenom")});
    reloadPupils();

    auto* layout = new QVBoxLayout(this);

    // Caption panel: the class and school year, the trimester, the exit.
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("captionPanel"));
    panel->setStyleSheet(
        QStringLiteral("#captionPanel { background: #dfe8f6; border: 1px solid #9fb4d8; border-radius: 4px; }"
                       "#captionPanel QLabel { font-size: 12pt; font-weight: bold; }"));
    auto* top = new QHBoxLayout(panel);
    top->addWidget(ui::makeLabel(QStringLiteral(": تسجيل نتائج القسم ")));
    classCaption_ = ui::makeLabel(QString());
    classCaption_->setStyleSheet(QStringLiteral("color: #8b0000;"));
    top->addWidget(classCaption_);
    top->addSpacing(20);
    schoolYear_ = ui::makeLabel(QString());
    schoolYear_->setStyleSheet(QStringLiteral("color: #8b0000;"));
    top->addWidget(schoolYear_);
    top->addStretch(1);
    QLabel* trimCaption = ui::makeLabel(QStringLiteral("نتائج الفصل "));
    trimester_ = new ui::PickList;
    trimester_->addItems(grades::trimesters());
    trimester_->setMinimumWidth(110);
    trimCaption->setBuddy(trimester_);
    top->addWidget(trimCaption);
    top->addWidget(trimester_);
    top->addSpacing(20);
    QToolButton* exit = ui::pictureButton(QApplication::style()->standardIcon(QStyle::SP_DialogCloseButton),
                                          QStringLiteral("خروج"), panel);
    top->addWidget(exit);
    layout->addWidget(panel);

    auto* body = new QHBoxLayout;
    layout->addLayout(body, 1);
    auto* entry = new QVBoxLayout;
    body->addLayout(entry, 3);

    // The pupil and the moves through the list.
    auto* pupil = new QGroupBox(QStringLiteral("التلميذ "), this);
    auto* pupilRow = new QHBoxLayout(pupil);
    auto* names = new QVBoxLayout;
    nom_ = ui::addValueRow(names, QStringLiteral("اللقب :"));
    prenom_ = ui::addValueRow(names, QStringLiteral("الاسم :"));
    pere_ = ui::addValueRow(names, QStringLiteral("ابن (ت) :"));
    for (QLabel* l : {nom_, prenom_, pere_}) l->setMinimumWidth(180);
    pupilRow->addLayout(names, 1);
    auto* previous = new QPushButton(QStringLiteral("السابق"), pupil);
    auto* next = new QPushButton(QStringLiteral("التالي"), pupil);
    pupilRow->addWidget(previous);
    pupilRow->addWidget(next);
    entry->addWidget(pupil);

    // The eleven subjects: the three with three tests on the first row, the
    // eight others four by four.
    auto* subjectsGrid = new QGridLayout;
    subjectsGrid->setSpacing(6);
    int index = 0;
    for (const grades::Subject& s : grades::subjects()) {
        auto* group = new QGroupBox(s.caption, this);
        auto* form = new QFormLayout(group);
        form->setLabelAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
        form->setContentsMargins(6, 4, 6, 4);
        form->setVerticalSpacing(3);
        for (int b = 0; b < s.boxes.size(); ++b) {
            const grades::GradeBox& g = s.boxes[b];
            QLabel* caption = ui::makeLabel(g.caption);
            auto* edit = new ui::Edit;
            edit->setKeyRule(ui::KeyRule::Grade);
            edit->setFocusHighlight(true);
            edit->setMaximumWidth(80);
            caption->setBuddy(edit);
            form->addRow(caption, edit);
            edit->installEventFilter(this);
            // Each box is kept twice: in boxes_ by field name, to load and save, and in order_ as
            // laid out, to move with Enter.
            boxes_.insert(g.field, edit);
            order_ << edit;
            if (s.threeTests && b == 3) thirdTests_ << caption << edit;
        }
        // The placing relies on the subjects with three tests being the first three: index 3 falls
        // on row 1, column 0, index 6 on row 1, column 3, and index 7 on row 2, column 0.
        if (s.threeTests)
            subjectsGrid->addWidget(group, 0, index, 1, 1);
        else
            subjectsGrid->addWidget(group, 1 + (index - 3) / 4, (index - 3) % 4);
        ++index;
    }
    entry->addLayout(subjectsGrid);
    entry->addStretch(1);

    // The pupil list, the count, the average, the save and the note on the scales.
    auto* side = new QVBoxLayout;
    body->addLayout(side, 2);
    grid_ = new ui::Grid(*pupils_, {{"Nom", "اللقــب", 150}, {"Prenom", "الاســـم", 150}}, this);
    // The list is picked with the mouse; Tab goes from box to box and never
    // through the list, where it would move to another pupil.
    grid_->setFocusPolicy(Qt::ClickFocus);
    grid_->setTabKeyNavigation(false);
    side->addWidget(grid_, 1);
    auto* figures = new QFormLayout;
    figures->setLabelAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    count_ = new ui::Edit;
    count_->setReadOnly(true);
    count_->setMaximumWidth(90);
    QLabel* countCaption = ui::makeLabel(QStringLiteral("عدد المترشحين "));
    countCaption->setBuddy(count_);
    figures->addRow(countCaption, count_);
    average_ = new ui::Edit;
    average_->setReadOnly(true);
    average_->setMaximumWidth(90);
    average_->setStyleSheet(QStringLiteral("font-weight: bold; color: #0b3d91;"));
    QLabel* averageCaption = ui::makeLabel(QStringLiteral("معدل الفصل"));
    averageCaption->setBuddy(average_);
    figures->addRow(averageCaption, average_);
    side->addLayout(figures);
    auto* save = new QPushButton(QStringLiteral("تسجيل"), this);
    side->addWidget(save);
    // The trimester's saved grades of every pupil listed, for a spreadsheet.
    auto* exportGrades = new QPushButton(QStringLiteral("تصدير"), this);
    side->addWidget(exportGrades);
    connect(exportGrades, &QPushButton::clicked, this, [this] {
        if (trimester_->isEmptyChoice()) return;
        const QString trimester = trimester_->chosen();
        ui::exportTable(this,
                        grades::gradeSheet(*grid_, *book_, ui::plain(schoolYear_->text()), trimester,
                                           QStringLiteral("نتائج الفصل ") + trimester),
                        app_.services());
    });
    QLabel* scales = ui::makeLabel(
        QStringLiteral("ملاحظة : علامات التقويم المستمر تحسب على 20 و علامات الامتحانات تحسب على 10 "));
    scales->setWordWrap(true);
    scales->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    side->addWidget(scales);

    // Enter in a grade box goes to the next box: no button may take it, or a
    // pupil would be changed under the grades being typed.
    for (QPushButton* b : findChildren<QPushButton*>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    setTabOrder(order_.last(), save);

    // accept ends in done, as Escape and the window's close button do, so unsaved grades are asked
    // about on each of these ways out.
    connect(exit, &QToolButton::clicked, this, &QDialog::accept);
    connect(previous, &QPushButton::clicked, this, [this] { move(false); });
    connect(next, &QPushButton::clicked, this, [this] { move(true); });
    // Qt sends activated for a choice made by the user, not for an index set by program, so
    // openForSchoolYear has to set the third tests and load the grades itself.
    connect(trimester_, &QComboBox::activated, this, &Tnote::pickTrimester);
    connect(grid_, &ui::Grid::currentRowChanged, this, &Tnote::pupilPicked);
    connect(save, &QPushButton::clicked, this, &Tnote::save);
    resize(1000, 680);
}

Tnote::~Tnote() = default;

void Tnote::reloadPupils() {
    pupils_->setFilter({store::FilterTerm::equals(QStringLiteral("Code_niveau"), kFifthYearLevel)});
    pupils_->first();
}

void Tnote::openForSchoolYear(const QString& schoolYear) {
    reloadPupils();
    // The label is where the year is kept: loading, saving and exporting read it back from there,
    // so it is set before loadGrades.
    ui::setLabelText(schoolYear_, schoolYear);
    ui::setLabelText(classCaption_, QStringLiteral(" السنة الخامسة"));
    count_->setText(QString::number(pupils_->recordCount()));
    trimester_->choose(grades::trimesters().first());
    showThirdTests(true);
    grid_->sync(true);
    showPupil();
    loadGrades();
    exec();
}

// The identity is copied here and not read from the cursor at save time, so the grades go to the
// pupil on screen even after a click in the list has moved the cursor. With no pupil, the empty
// pointer and row -1 tell the other methods that nothing is shown.
void Tnote::showPupil() {
    const bool none = pupils_->isEmpty();
    if (none) {
        shownPupil_.reset();
        shownRow_ = -1;
    } else {
        shownPupil_ = std::make_unique<grades::PupilIdentity>(grades::identityOf(*pupils_));
        shownRow_ = pupils_->recordNumber();
    }
    ui::setLabelText(nom_, none ? QString() : pupils_->text(QStringLiteral("Nom")));
    ui::setLabelText(prenom_, none ? QString() : pupils_->text(QStringLiteral("Prenom")));
    ui::setLabelText(pere_, none ? QString() : pupils_->text(QStringLiteral("Pere")));
}

void Tnote::loadGrades() {
    // Kept apart from the picker, because pickTrimester runs when the picker already shows the new
    // trimester while the grades on screen still belong to this one.
    shownTrimester_ = trimester_->isEmptyChoice() ? QString() : trimester_->chosen();
    std::optional<grades::StoredTrimester> stored;
    if (shownPupil_ && !shownTrimester_.isEmpty())
        stored = book_->load(shownPupil_->code, ui::plain(schoolYear_->text()), shownTrimester_);
    for (auto it = boxes_.cbegin(); it != boxes_.cend(); ++it) {
        // With nothing stored, `grade` is a default iterator that must not be compared or read,
        // which is why the next statement tests `stored` first. A grade missing from the row
        // leaves its box empty.
        const auto grade =
            stored ? stored->grades.constFind(it.key()) : QMap<QString, double>::const_iterator();
        it.value()->setText(stored && grade != stored->grades.cend() ? grades::gradeText(*grade) : QString());
    }
    average_->setText(stored && stored->average ? core::formatAverage(*stored->average) : QString());
    keepAsSaved();
}

// In the third trimester the hidden third tests are left out, so Enter does not stop on them, and
// the filler text that save puts there does not count as an unsaved change when the save is then
// refused.
QList<ui::Edit*> Tnote::typedBoxes() const {
    QList<ui::Edit*> out;
    for (ui::Edit* box : order_)
        if (!(shownTrimester_ == grades::kThirdTrimester && thirdTests_.contains(box))) out << box;
    return out;
}

void Tnote::keepAsSaved() {
    savedTexts_.clear();
    for (auto it = boxes_.cbegin(); it != boxes_.cend(); ++it)
        savedTexts_.insert(it.key(), it.value()->text());
}

bool Tnote::unsaved() const {
    // boxes_.key searches the map from the box back to its field name, which works because each
    // box is entered under one field. Texts are compared, not numbers: "7" changed to "7.0" counts
    // as unsaved.
    for (ui::Edit* box : typedBoxes())
        if (box->text() != savedTexts_.value(boxes_.key(box))) return true;
    return false;
}

// With nothing changed, no question is asked. Otherwise save is handed over as the action, and its
// true or false tells whether the grades were written.
bool Tnote::mayLeave() {
    return !unsaved() ||
           ui::mayLeaveUnsaved(*app_.services().messages, this, kUnsaved, [this] { return save(); });
}

void Tnote::done(int result) {
    // Returning before QDialog::done keeps the window open, with the typed grades still in place.
    if (!mayLeave()) return;
    QDialog::done(result);
}

bool Tnote::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        auto* box = qobject_cast<ui::Edit*>(watched);
        // Both keys count: Return on the main keyboard and Enter on the number pad. Returning true
        // stops the key here, so the box and the dialog do not handle it as well.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && box && order_.contains(box)) {
            enterPressed(box);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Enter goes on to the next box; from the last one it saves, as "تسجيل" does.
void Tnote::enterPressed(ui::Edit* box) {
    const QList<ui::Edit*> boxes = typedBoxes();
    const qsizetype at = boxes.indexOf(box);
    if (at < 0) return;
    if (at + 1 < boxes.size()) {
        boxes[at + 1]->setFocus(Qt::TabFocusReason);
        // The grade already there is selected, so that typing replaces it.
        boxes[at + 1]->selectAll();
        return;
    }
    save();
}

void Tnote::pupilPicked() {
    // If the signal comes for the row already shown, as it may when `back` returns to it, stopping
    // here avoids a second question and keeps loadGrades from overwriting typed grades.
    if (pupils_->recordNumber() == shownRow_) return;
    // By now the cursor is on the new pupil, but a save made from this question still writes the
    // old one, through shownPupil_.
    if (!mayLeave()) {
        // The list goes back to the pupil whose grades are on screen. A row
        // picked by program moves the cursor once more after this signal: put
        // it back again once that is done.
        const auto back = [this] {
            if (shownRow_ < 0 || pupils_->recordNumber() == shownRow_) return;
            pupils_->moveTo(shownRow_);
            grid_->sync();
        };
        back();
        QTimer::singleShot(0, this, back);
        return;
    }
    showPupil();
    loadGrades();
}

void Tnote::move(bool forward) {
    if (trimester_->isEmptyChoice()) {
        app_.inform(this, kPickTrimester);
        return;
    }
    if (!mayLeave()) return;
    // The step starts from the pupil on screen, not from wherever the cursor stands by now.
    if (shownRow_ >= 0) pupils_->moveTo(shownRow_);
    // At either end the cursor stays where it is and the same pupil is reloaded.
    if (forward)
        pupils_->next();
    else
        pupils_->prior();
    grid_->sync(true);
    showPupil();
    loadGrades();
}

void Tnote::showThirdTests(bool shown) {
    for (QWidget* w : thirdTests_) w->setVisible(shown);
}

void Tnote::pickTrimester() {
    if (!mayLeave()) {
        // shownTrimester_ still names the trimester of the grades on screen, since loadGrades has
        // not run yet.
        trimester_->choose(shownTrimester_);
        return;
    }
    showThirdTests(trimester_->chosen() != grades::kThirdTrimester);
    loadGrades();
}

// Checks in turn for a pupil, a trimester, an empty box and a refused grade. Each failed check
// shows its message and returns false before anything is stored; true comes only after the write.
bool Tnote::save() {
    if (!shownPupil_) {
        app_.inform(this, kNoPupil);
        return false;
    }
    const QString trimester = shownTrimester_;
    const bool third = trimester == grades::kThirdTrimester;
    if (third) {
        // Done before the loop below reads the boxes, because an empty one there would stop the
        // save with a message about a box the user cannot see.
        for (const grades::Subject& s : grades::subjects())
            if (s.threeTests) boxes_.value(s.boxes[3].field)->setText(kHiddenThirdTest);
    }
    if (trimester.isEmpty()) {
        app_.inform(this, kPickTrimester);
        return false;
    }
    QMap<QString, QString> typed;
    for (const grades::Subject& s : grades::subjects()) {
        for (const grades::GradeBox& b : s.boxes) {
            const QString text = boxes_.value(b.field)->text();
            // An empty box is reported with its own message, so a grade of nothing has to be typed
            // as 0. A text such as "." gets past this check and is refused by readGrades.
            if (text.isEmpty()) {
                app_.inform(this, b.missing);
                return false;
            }
            typed.insert(b.field, text);
        }
    }
    // A grade that is no number, or beyond its scale, is refused with its
    // subject named; nothing is stored.
    const grades::ReadGrades read = grades::readGrades(typed);
    if (read.refused) {
        app_.inform(this, grades::refusalText(*read.refused));
        return false;
    }
    grades::GradeBook::Saved saved;
    const bool written = ui::guardedWrite(*app_.services().messages, this, [&] {
        saved = book_->save(*shownPupil_, ui::plain(schoolYear_->text()), trimester, read.grades);
    });
    if (!written) return false;
    // The filler gives way to the computed test: with first tests of 6 and 7, the hidden box goes
    // from "5" to "6.5".
    if (third) {
        for (const grades::Subject& s : grades::subjects())
            if (s.threeTests)
                boxes_.value(s.boxes[3].field)
                    ->setText(grades::gradeText(saved.grades.value(s.boxes[3].field)));
    }
    const grades::Value average = saved.averages.value(QStringLiteral("moy_g"));
    average_->setText(average ? core::formatAverage(*average) : QString());
    // Comes after the boxes have their final texts; from here unsaved answers false until a grade
    // is changed again.
    keepAsSaved();
    return true;
}

}  // namespace school

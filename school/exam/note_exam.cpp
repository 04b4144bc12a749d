/*
 * Runs the modal window in which three examination grades per candidate are typed, checked and
 * saved for the May or the June session. Each session has its own cursor and grid, and the
 * selector decides which pair candidates() and grid() return. Showing a candidate always goes
 * through showCandidate and then loadGrades, which record whose grades the boxes hold (shown_,
 * shownRow_, shownSession_) and the texts to compare with later. Since selector and cursor can
 * already have moved on when the user is asked about unsaved grades, save works from that record.
 * Every way of leaving a candidate, a session or the window passes through mayLeave.
 */
#include "exam/note_exam.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QStackedLayout>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "core/app.h"
#include "core/format.h"
#include "exam/cinq.h"
#include "exam/exam_book.h"
#include "grades/averages.h"
#include "grades/subjects.h"
#include "store/store.h"
#include "ui/checks.h"
#include "ui/controls.h"
#include "ui/frame.h"
#include "ui/grid.h"
#include "ui/text.h"

namespace school {

namespace {
const QString kTitle = QStringLiteral("تسجيل نتائج نهاية مرحلة التعليم الابتدائي ");
const QString kPickSession = QStringLiteral(" الرجاء اختيار الدورة");
const QString kMissingArabic = QStringLiteral(" الرجاء ادخال علامةاللغة العربية");
const QString kMissingMath = QStringLiteral(" الرجاء ادخال علامة الرياضيات");
const QString kMissingForeign = QStringLiteral(" الرجاء ادخال علامة الفرنسية");
const QString kMayFirst = QStringLiteral(" الرجاء قم تسجيل علامات دورة ماي اولا ");
const QString kNoCandidate = QStringLiteral("لا يوجد مترشحون لهذه الدورة");
const QString kMalformed = QStringLiteral("علامة غير صحيحة في مادة ");
const QString kUnsaved = QStringLiteral("لم تحفظ النقاط المدخلة. هل تريد حفظها؟");
const QString kNoAnnualAverage = QStringLiteral(
    "تم تسجيل العلامات. لا يوجد معدل سنوي لهذا التلميذ : لا يمكن اتخاذ القرار ولا يمكن ادراجه في قائمة "
    "مترشحي دورة "
    "جوان");
}  // namespace

Tnote_examen::Tnote_examen(App& app)
    : QDialog(app.mainWindow()),
      app_(app),
      pupils_(std::make_unique<store::Cursor>(app.store(), QStringLiteral("ELEVE.DB"))),
      juneList_(std::make_unique<store::Cursor>(app.store(), exam::kExamTable)),
      book_(std::make_unique<exam::ExamBook>(app.store())) {
    setWindowTitle(kTitle);
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    pupils_->setOrderFields({QStringLiteral("Nom"), QStringLiteral("Prenom")});
    pupils_->setFilter({store::FilterTerm::equals(QStringLiteral("Code_niveau"), Tcinquiem::kLevelCode)});
    // Only the order is set here: the June filter needs the examination year, which arrives with
    // openForYears, so pickSession sets it.
    juneList_->setOrderFields({QStringLiteral("nom"), QStringLiteral("prenom")});

    auto* layout = new QVBoxLayout(this);

    // Caption panel: the title, the session and its year, the exit.
    auto* panel = new QFrame(this);
    // The name lets the style sheet below reach this panel and its labels without touching other
    // frames in the window.
    panel->setObjectName(QStringLiteral("captionPanel"));
    panel->setStyleSheet(
        QStringLiteral("#captionPanel { background: #dfe8f6; border: 1px solid #9fb4d8; border-radius: 4px; }"
                       "#captionPanel QLabel { font-size: 12pt; font-weight: bold; }"));
    auto* top = new QHBoxLayout(panel);
    top->addWidget(ui::makeLabel(kTitle));
    top->addSpacing(16);
    QLabel* sessionCaption = ui::makeLabel(QStringLiteral(": دورة "));
    session_ = new ui::PickList;
    session_->addItems({exam::kMayWord, exam::kJuneWord});
    session_->setMinimumWidth(90);
    sessionCaption->setBuddy(session_);
    top->addWidget(sessionCaption);
    top->addWidget(session_);
    year_ = ui::makeLabel(QString());
    year_->setStyleSheet(QStringLiteral("color: #8b0000;"));
    top->addWidget(year_);
    top->addStretch(1);
    QToolButton* exitButton = ui::pictureButton(
        QApplication::style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("خروج"), panel);
    top->addWidget(exitButton);
    layout->addWidget(panel);

    auto* body = new QHBoxLayout;
    layout->addLayout(body, 1);

    // The candidate list: the fifth-year pupils in May, the June candidates in June.
    const QList<ui::GridColumn> columns{{"Nom", "اللقــب", 150}, {"Prenom", "الاســـم", 150}};
    mayGrid_ = new ui::Grid(*pupils_, columns, this);
    juneGrid_ = new ui::Grid(*juneList_, columns, this);
    // The lists are picked with the mouse; Tab goes from box to box and never
    // through a list, where it would move to another candidate.
    for (ui::Grid* g : {mayGrid_, juneGrid_}) {
        g->setFocusPolicy(Qt::ClickFocus);
        g->setTabKeyNavigation(false);
    }
    lists_ = new QStackedLayout;
    lists_->addWidget(mayGrid_);
    lists_->addWidget(juneGrid_);
    body->addLayout(lists_, 2);

    auto* entry = new QVBoxLayout;
    body->addLayout(entry, 3);
    auto* candidate = new QGroupBox(QStringLiteral("المترشح (ة)  "), this);
    auto* candidateRow = new QHBoxLayout(candidate);
    auto* names = new QVBoxLayout;
    nom_ = ui::addValueRow(names, QStringLiteral("اللقب :"));
    prenom_ = ui::addValueRow(names, QStringLiteral("الاسم :"));
    pere_ = ui::addValueRow(names, QStringLiteral("ابن (ة) :"));
    for (QLabel* l : {nom_, prenom_, pere_}) l->setMinimumWidth(180);
    candidateRow->addLayout(names, 1);
    auto* previous = new QPushButton(QStringLiteral("السابق"), candidate);
    auto* next = new QPushButton(QStringLiteral("التالي"), candidate);
    candidateRow->addWidget(previous);
    candidateRow->addWidget(next);
    entry->addWidget(candidate);

    auto* examination = new QGroupBox(QStringLiteral("الامتحــان "), this);
    auto* form = new QFormLayout(examination);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    // Builds one grade row and adds its box to boxes_. The order of the calls below is therefore
    // the order in which Enter moves through the boxes, and the one in which keepAsSaved and
    // unsaved pair boxes with texts.
    auto gradeBox = [&](const QString& caption) {
        QLabel* label = ui::makeLabel(caption);
        auto* edit = new ui::Edit;
        edit->setKeyRule(ui::KeyRule::Grade);
        edit->setFocusHighlight(true);
        edit->setMaximumWidth(90);
        label->setBuddy(edit);
        form->addRow(label, edit);
        edit->installEventFilter(this);
        boxes_ << edit;
        return edit;
    };
    arabic_ = gradeBox(QStringLiteral("اللغــة العربيــة"));
    math_ = gradeBox(QStringLiteral("الرياضيـــات"));
    foreign_ = gradeBox(QStringLiteral("اللغة الاجنبيــة"));
    // Not made by gradeBox and so not in boxes_: a change of the average does not count as
    // something typed.
    average_ = new ui::Edit;
    average_->setReadOnly(true);
    average_->setMaximumWidth(90);
    average_->setStyleSheet(QStringLiteral("font-weight: bold; color: #0b3d91;"));
    QLabel* averageCaption = ui::makeLabel(QStringLiteral("معدل الفحص"));
    averageCaption->setBuddy(average_);
    form->addRow(averageCaption, average_);
    entry->addWidget(examination);

    auto* figures = new QFormLayout;
    figures->setLabelAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    count_ = new ui::Edit;
    count_->setReadOnly(true);
    count_->setMaximumWidth(90);
    QLabel* countCaption = ui::makeLabel(QStringLiteral("عدد المترشيحن "));
    countCaption->setBuddy(count_);
    figures->addRow(countCaption, count_);
    entry->addLayout(figures);
    auto* saveButton = new QPushButton(QStringLiteral("تسجيل"), this);
    entry->addWidget(saveButton);
    entry->addStretch(1);

    // Enter in a grade box goes to the next box: no button may take it, or a
    // candidate would be changed under the grades being typed.
    for (QPushButton* b : findChildren<QPushButton*>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    // Tab goes from the last grade straight to the save button, past the read-only average and
    // count.
    setTabOrder(foreign_, saveButton);

    connect(exitButton, &QToolButton::clicked, this, &Tnote_examen::exit);
    connect(previous, &QPushButton::clicked, this, [this] { move(false); });
    connect(next, &QPushButton::clicked, this, [this] { move(true); });
    // Qt sends activated when the user picks an entry, not when code changes the index, so setting
    // the selector back in pickSession does not start another round.
    connect(session_, &QComboBox::activated, this, &Tnote_examen::pickSession);
    // Both grids report here, the hidden one too; candidatePicked drops the signals of the one not
    // in use.
    for (ui::Grid* g : {mayGrid_, juneGrid_})
        connect(g, &ui::Grid::currentRowChanged, this, [this, g] { candidatePicked(g); });
    connect(saveButton, &QPushButton::clicked, this, &Tnote_examen::save);
    resize(860, 520);
}

// Defined here because the header only declares Cursor, ExamBook and Candidate, and unique_ptr
// needs the full types to delete them.
Tnote_examen::~Tnote_examen() = default;

// Reads the selector, not shownSession_. The two differ between the user's choice of a session and
// the moment its list is shown.
bool Tnote_examen::june() const { return session_->chosen() == exam::kJuneWord; }

store::Cursor& Tnote_examen::candidates() { return june() ? *juneList_ : *pupils_; }

ui::Grid* Tnote_examen::grid() const { return june() ? juneGrid_ : mayGrid_; }

// The years must be set before showList, because showCandidate builds the pupil's keys from them.
// Returns when the window is closed, as exec blocks.
void Tnote_examen::openForYears(const QString& examinationYear, const QString& schoolYear) {
    examinationYear_ = examinationYear;
    schoolYear_ = schoolYear;
    ui::setLabelText(year_, examinationYear);
    session_->choose(exam::kMayWord);
    pupils_->first();
    showList();
    exec();
}

// Shows the selected session's list on its first row, its count and that
// candidate's grades.
void Tnote_examen::showList() {
    // The order matters: the cursor is put on its first row before the grid follows it, and
    // showCandidate sets the key that loadGrades looks up.
    store::Cursor& list = candidates();
    list.first();
    lists_->setCurrentWidget(grid());
    count_->setText(QString::number(list.recordCount()));
    grid()->sync(true);
    showCandidate();
    loadGrades();
}

// Takes the candidate from the cursor's current row into shown_ and the name labels. On an empty
// list shown_ is null and shownRow_ is -1, which loadGrades, save and move each test before using
// them.
void Tnote_examen::showCandidate() {
    store::Cursor& list = candidates();
    const bool none = list.isEmpty();
    const bool pupil = &list == pupils_.get();
    shownRow_ = none ? -1 : list.recordNumber();
    if (none) {
        shown_.reset();
    } else if (pupil) {
        const QString code = list.text(QStringLiteral("Code"));
        // A May candidate comes from the pupil table: both keys are built from the pupil's code
        // and a year, and a copy of the pupil's data goes along. A June candidate already has an
        // examination row, so the keys are read from it and no copy is given.
        shown_ = std::make_unique<exam::Candidate>(
            exam::Candidate{exam::examinationKey(code, examinationYear_),
                            grades::summaryKey(code, schoolYear_), exam::pupilCopyOf(list)});
    } else {
        shown_ = std::make_unique<exam::Candidate>(exam::Candidate{
            list.text(QStringLiteral("code")), list.text(QStringLiteral("code2")), std::nullopt});
    }
    ui::setLabelText(nom_,
                     none ? QString() : list.text(pupil ? QStringLiteral("Nom") : QStringLiteral("nom")));
    ui::setLabelText(
        prenom_, none ? QString() : list.text(pupil ? QStringLiteral("Prenom") : QStringLiteral("prenom")));
    ui::setLabelText(pere_,
                     none ? QString() : list.text(pupil ? QStringLiteral("Pere") : QStringLiteral("pere")));
}

void Tnote_examen::loadGrades() {
    // From here on this is the session the boxes belong to, even if the selector changes.
    shownSession_ = session_->isEmptyChoice() ? QString() : session_->chosen();
    std::optional<exam::StoredSession> stored;
    if (shown_ && !shownSession_.isEmpty())
        stored = book_->load(shownSession_ == exam::kJuneWord ? exam::Session::June : exam::Session::May,
                             shown_->examinationKey);
    arabic_->setText(stored ? grades::gradeText(stored->grades.arabic) : QString());
    math_->setText(stored ? grades::gradeText(stored->grades.math) : QString());
    foreign_->setText(stored ? grades::gradeText(stored->grades.foreign) : QString());
    average_->setText(stored && stored->average ? core::formatAverage(*stored->average) : QString());
    // Must come after the boxes are filled: the texts just loaded, or blanks when nothing is
    // stored, become the state that unsaved compares with.
    keepAsSaved();
}

void Tnote_examen::keepAsSaved() {
    savedTexts_.clear();
    for (ui::Edit* box : boxes_) savedTexts_ << box->text();
}

// Compares texts, not numbers: changing "7.5" to "7" and back leaves nothing unsaved, while
// retyping the same grade in another form does. value(i) gives an empty string when no text is
// kept for a box.
bool Tnote_examen::unsaved() const {
    for (int i = 0; i < boxes_.size(); ++i)
        if (boxes_[i]->text() != savedTexts_.value(i)) return true;
    return false;
}

bool Tnote_examen::mayLeave() {
    // Without changes the user is not asked. Otherwise save is passed along, so that its result
    // tells whether the grades could be stored.
    return !unsaved() ||
           ui::mayLeaveUnsaved(*app_.services().messages, this, kUnsaved, [this] { return save(); });
}

bool Tnote_examen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // -1 when the watched object is not a grade box; its keys then take the normal way. With
        // three boxes, 0 and 1 move on and 2 saves.
        const qsizetype at = boxes_.indexOf(qobject_cast<ui::Edit*>(watched));
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && at >= 0) {
            // Enter goes on to the next box; from the last one it saves, as "تسجيل" does.
            if (at + 1 < boxes_.size()) {
                boxes_[at + 1]->setFocus(Qt::TabFocusReason);
                boxes_[at + 1]->selectAll();
            } else {
                save();
            }
            // The key stops here, so QDialog does not act on Enter as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// June cannot be worked on before any May grade is saved: the selector goes
// back to May.
bool Tnote_examen::juneRefused() {
    if (!book_->isEmpty()) return false;
    session_->choose(exam::kMayWord);
    return true;
}

void Tnote_examen::pickSession() {
    // Tested before mayLeave: a refused June leaves the boxes as they are, so there is nothing to
    // ask about.
    if (june() && juneRefused()) {
        app_.inform(this, kMayFirst);
        return;
    }
    if (!mayLeave()) {
        // The user stays with the grades on screen, so the selector must name their session again.
        session_->choose(shownSession_);
        return;
    }
    if (june()) {
        // Set at each switch to June, before showList counts the rows and goes to the first: the
        // year may differ from one opening of the window to the next.
        juneList_->setFilter({store::FilterTerm::equals(QStringLiteral("annee"), examinationYear_),
                              store::FilterTerm::below(QStringLiteral("moy_m"), exam::kBelowPass),
                              store::FilterTerm::below(QStringLiteral("moy_a_m"), exam::kBelowPass)});
    } else {
        pupils_->setFilter({store::FilterTerm::equals(QStringLiteral("Code_niveau"), Tcinquiem::kLevelCode)});
    }
    showList();
}

void Tnote_examen::candidatePicked(ui::Grid* from) {
    if (from != grid()) return;
    const store::Cursor& list = candidates();
    // The row is already on screen. This also ends the signals caused by the window's own moves,
    // such as the return below: with row 4 shown and row 7 refused, the cursor goes back to 4 and
    // the next signal stops here.
    if (list.recordNumber() == shownRow_) return;
    if (!mayLeave()) {
        // The list goes back to the candidate whose grades are on screen. A row
        // picked by program moves the cursor once more after this signal: put
        // it back again once that is done.
        const auto back = [this, from] {
            // Checked again because the second call runs later, when the session may have changed,
            // the list may be empty or the cursor may already be in place.
            if (from != grid() || shownRow_ < 0 || candidates().recordNumber() == shownRow_) return;
            candidates().moveTo(shownRow_);
            from->sync();
        };
        back();
        // A zero delay runs the function once control is back in the event loop; with this as
        // context it is dropped if the window is destroyed first.
        QTimer::singleShot(0, this, back);
        return;
    }
    showCandidate();
    loadGrades();
}

void Tnote_examen::move(bool forward) {
    if (!mayLeave()) return;
    if (june() && juneRefused()) {
        // juneRefused has set the selector to May, so the list and the grades must follow it
        // before any step is made.
        showList();
        return;
    }
    store::Cursor& list = candidates();
    // Steps from the candidate on screen, not from wherever the cursor happens to be.
    if (shownRow_ >= 0) list.moveTo(shownRow_);
    // At either end the cursor stays where it is.
    if (forward)
        list.next();
    else
        list.prior();
    grid()->sync(true);
    showCandidate();
    loadGrades();
}

// Checks in turn the session, blank boxes, the candidate, then the form and limit of each grade,
// and stops at the first failure with one message. Nothing is written until all three grades have
// passed.
bool Tnote_examen::save() {
    // Holds references to the message constants above, which outlive the call; a temporary string
    // must not be put here.
    const struct {
        ui::Edit* box;
        const QString& missing;
    } boxes[] = {{arabic_, kMissingArabic}, {math_, kMissingMath}, {foreign_, kMissingForeign}};
    if (shownSession_.isEmpty()) {
        app_.inform(this, kPickSession);
        return false;
    }
    for (const auto& b : boxes) {
        if (b.box->text().isEmpty()) {
            app_.inform(this, b.missing);
            return false;
        }
    }
    if (!shown_) {
        app_.inform(this, kNoCandidate);
        return false;
    }
    const QString subjects[] = {QStringLiteral("اللغة العربية"), QStringLiteral("الرياضيات"),
                                QStringLiteral("الفرنسية")};
    double values[3] = {};
    for (int i = 0; i < 3; ++i) {
        const QString text = boxes[i].box->text();
        const std::optional<double> v = grades::parseGrade(text);
        if (!v) {
            app_.inform(this, text + QStringLiteral(" : ") + kMalformed + subjects[i]);
            return false;
        }
        // Each grade is out of 10: one beyond it would pass a pupil on nothing.
        if (*v > exam::kGradeScale) {
            app_.inform(this, text + QStringLiteral(" : علامة ") + subjects[i] + QStringLiteral(" أكبر من ") +
                                  QString::number(exam::kGradeScale));
            return false;
        }
        values[i] = *v;
    }
    // Taken from the session the grades were loaded for: when pickSession asks about unsaved
    // grades, the selector already shows the other one.
    const exam::Session session = shownSession_ == exam::kJuneWord ? exam::Session::June : exam::Session::May;
    exam::ExamBook::Saved saved;
    const bool written = ui::guardedWrite(*app_.services().messages, this, [&] {
        saved = book_->save(session, *shown_, examinationYear_, {values[0], values[1], values[2]});
    });
    // keepAsSaved is not reached, so the grades still count as unsaved and remain in the boxes.
    if (!written) return false;
    grid()->sync(true);
    average_->setText(saved.average ? core::formatAverage(*saved.average) : QString());
    keepAsSaved();
    // Without an annual average a pupil below 5 in May can be neither passed by
    // the combined average nor sent to June: say so rather than leave him
    // silently undecided.
    if (session == exam::Session::May && !saved.annual && !exam::reaches(saved.average))
        app_.inform(this, kNoAnnualAverage);
    // Also after the notice above: the grades are stored, only the decision is lacking.
    return true;
}

// QDialog brings accept, reject and Escape through here. Returning without calling the base class
// keeps the window open.
void Tnote_examen::done(int result) {
    if (!mayLeave()) return;
    // Whichever way the window closes, it opens again on May.
    session_->choose(exam::kMayWord);
    QDialog::done(result);
}

void Tnote_examen::exit() { accept(); }

}  // namespace school

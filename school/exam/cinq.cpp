/*
 * Builds a modal menu of captioned links and ties them to the fifth-year documents and grade
 * windows. The constructor creates the links disabled, files them by caption, and then enables
 * those given an action. openFromMenu stores the two years before showing the window, and the
 * actions read them at the moment of the click. Most print methods hand a freshly built document
 * straight to the preview; those that rest on derived tables first rewrite them through a guarded
 * write and stop if it fails.
 */
#include "exam/cinq.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "core/app.h"
#include "core/paper.h"
#include "exam/bita.h"
#include "exam/bult.h"
#include "exam/etat_admi.h"
#include "exam/etat_moy_g_5.h"
#include "exam/exam_book.h"
#include "exam/liste_cinq.h"
#include "exam/liste_cinq_bour.h"
#include "exam/note_exam.h"
#include "exam/platforme_g.h"
#include "exam/platforme_m.h"
#include "exam/resul_exam.h"
#include "exam/resul_final.h"
#include "grades/note_elev.h"
#include "report/preview.h"
#include "store/store.h"
#include "ui/checks.h"
#include "ui/controls.h"
#include "ui/text.h"

namespace school {

namespace {
// Serves both as the window's title and as the heading inside it.
const QString kTitle = QStringLiteral("كل ما يخص نهايـة مرحلة التعليم الابتدائـــي ");
// The entry captions below are lookup keys as well as text. They must equal the captions in the
// tables further down to the last character, leading and trailing spaces included, or
// setEntryAction finds no link and leaves the entry disabled without a word.
const QString kNameList = QStringLiteral("القائمة الاسمية لتلاميذ السنة الخامسة ");
const QString kGradeEntry = QStringLiteral("تسجيل النتائج الفصلية لتلاميذ السنة الخامسة ");
const QString kAnnualAverages = QStringLiteral("المعدل السنوي لمترشحي امتحان نهاية مرحلة التعليم الابتدائي ");
const QString kStatement = QStringLiteral("طباعة البطاقة التركبية ");
const QString kExamEntry = QStringLiteral("تسجيل نتائج نهاية مرحلة التعليم الابتدائي ");
const QString kNotices = QStringLiteral("إشعار بالقبول اللتلاميذ المنتقلين إلى السنة الاول متوسط ");
const QString kScholarship = QStringLiteral("المنتقلون إلى السنة الأولى متوسط المستفيدون من المنحة ");
// The heading of the framed block, not an entry: no link carries it and no action is tied to it.
const QString kFollowUp = QStringLiteral("أرضية عمل لمتابعة نتائج تلاميذ السنة الخامسة ");
const QString kMayResults = QStringLiteral("عرض نتائج نهاية مرحلة التعليم الابتدائي دورة ماي ");
const QString kJuneResults = QStringLiteral("عرض نتائج نهاية مرحلة التعليم الابتدائي دورة جوان ");
const QString kGeneralFollowUp = QStringLiteral(" المعدل العام ");
const QString kArabicFollowUp = QStringLiteral("لغة عربية ");
const QString kMathFollowUp = QStringLiteral(" رياضيات ");
const QString kFrenchFollowUp = QStringLiteral(" فرنسية ");
const QString kCards = QStringLiteral("بطاقة التقويم والمتابعـة ");
const QString kAdmitted = QStringLiteral("قائمة التلاميذ المنتقلون الى السنة الاولى متوسط ");

// One line of the menu. The caption is what the user reads and also the key under which the link
// is kept in entries_, so two entries must not share one.
struct Entry {
    const char* caption;
    QStyle::StandardPixmap picture;
};
// Top to bottom, with the follow-up block (side by side) between the two runs.
constexpr Entry kBefore[] = {
    {"القائمة الاسمية لتلاميذ السنة الخامسة ", QStyle::SP_FileDialogDetailedView},
    {"طباعة بطاقة التعريف المدرسية ", QStyle::SP_FileDialogInfoView},
    {"تسجيل النتائج الفصلية لتلاميذ السنة الخامسة ", QStyle::SP_FileDialogContentsView},
    {"المعدل السنوي لمترشحي امتحان نهاية مرحلة التعليم الابتدائي ", QStyle::SP_FileDialogListView},
    {"طباعة البطاقة التركبية ", QStyle::SP_FileIcon},
    {"تسجيل نتائج نهاية مرحلة التعليم الابتدائي ", QStyle::SP_FileDialogContentsView},
    {"عرض نتائج نهاية مرحلة التعليم الابتدائي دورة ماي ", QStyle::SP_FileDialogListView},
    {"عرض نتائج نهاية مرحلة التعليم الابتدائي دورة جوان ", QStyle::SP_FileDialogListView},
};
// These go side by side inside the frame; the tables before and after it run downwards.
constexpr Entry kFollowUpEntries[] = {
    {" المعدل العام ", QStyle::SP_ArrowLeft},
    {"لغة عربية ", QStyle::SP_ArrowLeft},
    {" رياضيات ", QStyle::SP_ArrowLeft},
    {" فرنسية ", QStyle::SP_ArrowLeft},
};
constexpr Entry kAfter[] = {
    {"بطاقة التقويم والمتابعـة ", QStyle::SP_FileIcon},
    {"إشعار بالقبول اللتلاميذ المنتقلين إلى السنة الاول متوسط ", QStyle::SP_FileIcon},
    {"قائمة التلاميذ المنتقلون الى السنة الاولى متوسط ", QStyle::SP_FileDialogListView},
    {"المنتقلون إلى السنة الأولى متوسط المستفيدون من المنحة ", QStyle::SP_FileDialogListView},
};
}  // namespace

// The order matters: the links are created first, then the actions are attached, since
// setEntryAction looks its link up in entries_. The dialog is the parent of what it creates, so Qt
// frees the children with it.
Tcinquiem::Tcinquiem(App& app) : QDialog(app.mainWindow()), app_(app) {
    setWindowTitle(kTitle);
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(4);
    QLabel* title = ui::makeTitle(kTitle, 15);
    title->setStyleSheet(QStringLiteral("color: #1f4e8c;"));
    layout->addWidget(title);
    layout->addSpacing(8);

    QStyle* style = QApplication::style();
    // Makes one link, files it under its caption and puts it in the given layout. The same lambda
    // thus serves the vertical runs and the horizontal block.
    auto add = [&](const Entry& e, QBoxLayout* into) {
        const QString caption = QString::fromUtf8(e.caption);
        auto* link = new ui::LinkLabel(caption, style->standardIcon(e.picture), this);
        link->setEnabled(false);  // until its window exists
        entries_.insert(caption, link);
        into->addWidget(link);
    };
    for (const Entry& e : kBefore) add(e, layout);

    auto* followUp = new QFrame(this);
    // The name is what the #followUp selector in the style sheet matches. It keeps the border and
    // background on the frame itself and off the labels and links inside it.
    followUp->setObjectName(QStringLiteral("followUp"));
    followUp->setStyleSheet(
        QStringLiteral("#followUp { background: #eef3fb; border: 1px solid #9fb4d8; border-radius: 6px; }"));
    auto* block = new QVBoxLayout(followUp);
    block->setContentsMargins(8, 6, 8, 6);
    QLabel* heading = ui::makeLabel(kFollowUp);
    heading->setStyleSheet(QStringLiteral("font-weight: bold; color: #1f4e8c;"));
    block->addWidget(heading);
    // Created without a parent; addLayout further down hands it to the block, which then owns it.
    auto* side = new QHBoxLayout;
    // The dialog runs right to left, so the first entry stands at the right and the stretch takes
    // the free space at the left.
    for (const Entry& e : kFollowUpEntries) add(e, side);
    side->addStretch();
    block->addLayout(side);
    layout->addSpacing(4);
    layout->addWidget(followUp);
    layout->addSpacing(4);
    for (const Entry& e : kAfter) add(e, layout);

    layout->addSpacing(8);
    auto* buttons = new QHBoxLayout;
    auto* exit = new QPushButton(QStringLiteral("خروج"), this);
    buttons->addStretch();
    buttons->addWidget(exit);
    layout->addLayout(buttons);
    // accept ends the exec() in openFromMenu and gives control back to the caller.
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);

    // The lambdas capture this and not the years, which are still empty while the constructor
    // runs. They read the members on the click, after openFromMenu has set them.
    setEntryAction(kNameList, [this] { printNameList(); });
    // The emptiness check stands before window<Tnote>(), so with no pupils the grade window is not
    // even asked for.
    setEntryAction(kGradeEntry, [this] {
        if (pupilsExist()) app_.window<Tnote>().openForSchoolYear(schoolYear_);
    });
    setEntryAction(kAnnualAverages, [this] { printAnnualAverages(); });
    setEntryAction(kStatement, [this] { printStatement(); });
    // This window takes both years, the examination year first. They are both strings, so the
    // compiler would not notice a swap.
    setEntryAction(kExamEntry, [this] {
        if (pupilsExist()) app_.window<Tnote_examen>().openForYears(examinationYear_, schoolYear_);
    });
    setEntryAction(kNotices, [this] { printAdmissionNotices(); });
    setEntryAction(kScholarship, [this] { printScholarshipList(); });
    // The flag chooses the session: false for May, true for June.
    setEntryAction(kMayResults, [this] { printSessionResults(false); });
    setEntryAction(kJuneResults, [this] { printSessionResults(true); });
    setEntryAction(kGeneralFollowUp, [this] { printGeneralFollowUp(); });
    // The argument is a subject's field prefix, as in the subject table of the evaluation card,
    // and not a caption.
    setEntryAction(kArabicFollowUp, [this] { printSubjectFollowUp(QStringLiteral("arabe")); });
    setEntryAction(kMathFollowUp, [this] { printSubjectFollowUp(QStringLiteral("math")); });
    setEntryAction(kFrenchFollowUp, [this] { printSubjectFollowUp(QStringLiteral("fran")); });
    setEntryAction(kCards, [this] { printEvaluationCards(); });
    setEntryAction(kAdmitted, [this] { printAdmittedList(); });
    // Keeps the dialog at the size its layout asks for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// An unknown caption gives a null link and the call does nothing. Connections add up: calling this
// twice for one caption makes a click run both actions, the earlier one first.
void Tcinquiem::setEntryAction(const QString& caption, std::function<void()> action) {
    ui::LinkLabel* link = entries_.value(caption);
    if (!link) return;
    link->setEnabled(true);
    // With this as context object, Qt drops the connection when the dialog is destroyed, so an
    // action cannot run on a dead window.
    connect(link, &QToolButton::clicked, this, std::move(action));
}

// exec() blocks until the window closes, so the years have to be stored before it. They stay in
// place afterwards, until the next opening replaces them.
void Tcinquiem::openFromMenu(const QString& year, const QString& schoolYear) {
    examinationYear_ = year;
    schoolYear_ = schoolYear;
    exec();
}

// Opens a new cursor at each call, so pupils added since the last click are seen. It asks whether
// the table holds any row at all, not whether there is a fifth-year pupil.
bool Tcinquiem::pupilsExist() const {
    store::Cursor pupils(app_.store(), QStringLiteral("ELEVE.DB"));
    return !pupils.isEmpty();
}

// Silently does nothing without pupils. The school's details are fetched anew for the print, as in
// the other print methods, so a change to them shows on the next document.
void Tcinquiem::printNameList() {
    if (!pupilsExist()) return;
    app_.services().preview->preview(
        fifthYearNameList(app_.store(), schoolPaper(app_.ecole()), examinationYear_, app_.clock().today()),
        this);
}

// The school year chooses the rows and the examination year is printed in the title; the order of
// the two arguments decides which is which.
void Tcinquiem::printAnnualAverages() {
    app_.services().preview->preview(
        annualAverageList(app_.store(), schoolPaper(app_.ecole()), schoolYear_, examinationYear_), this);
}

void Tcinquiem::printStatement() {
    app_.services().preview->preview(
        continuousAssessmentStatement(app_.store(), schoolPaper(app_.ecole()), schoolYear_), this);
}

// Gives true only when the list was rebuilt. On failure the caller's counts keep what they held,
// because they are assigned after the build has returned. Callers that need no counts pass
// nothing, hence the null check.
bool Tcinquiem::buildAdmittedList(std::array<int, 4>* counts) {
    return ui::guardedWrite(*app_.services().messages, this, [&] {
        const std::array<int, 4> built = exam::buildAdmittedList(app_.store(), examinationYear_);
        if (counts) *counts = built;
    });
}

// Both admission papers rebuild the admitted list first, so they follow the
// latest grades.
void Tcinquiem::printAdmissionNotices() {
    // Leaving here on failure keeps an outdated or missing list from being printed as if it were
    // current.
    if (!buildAdmittedList()) return;
    app_.services().preview->preview(
        admissionNotices(app_.store(), schoolPaper(app_.ecole()), schoolYear_, app_.clock().today()), this);
}

void Tcinquiem::printScholarshipList() {
    if (!buildAdmittedList()) return;
    app_.services().preview->preview(
        scholarshipList(app_.store(), schoolPaper(app_.ecole()), schoolYear_, app_.clock().today()), this);
}

// Rebuilds nothing: the cards are read from the yearly summaries and the examination table, not
// from the admitted list.
void Tcinquiem::printEvaluationCards() {
    app_.services().preview->preview(
        evaluationCards(app_.store(), schoolPaper(app_.ecole()), schoolYear_, app_.clock().today()), this);
}

// The combined averages and the decisions follow the latest annual averages
// before they are listed; a failed write leaves them as they were and prints
// nothing.
void Tcinquiem::printSessionResults(bool june) {
    // Turns the menu's flag into the session type that the results list expects.
    const exam::Session session = june ? exam::Session::June : exam::Session::May;
    // The refresh must finish before sessionResultsList is called, since the list is built from
    // the stored results. It runs for either session.
    if (!ui::guardedWrite(*app_.services().messages, this, [this] { exam::refreshResults(app_.store()); }))
        return;
    app_.services().preview->preview(sessionResultsList(app_.store(), schoolPaper(app_.ecole()), session,
                                                        examinationYear_, app_.clock().today()),
                                     this);
}

void Tcinquiem::printAdmittedList() {
    // Filled by the rebuild and passed on to the document, so the figures printed belong to the
    // same build as the rows listed.
    std::array<int, 4> counts{};
    if (!buildAdmittedList(&counts)) return;
    app_.services().preview->preview(
        admittedList(app_.store(), schoolPaper(app_.ecole()), schoolYear_, counts, app_.clock().today()),
        this);
}

// Needs both years, as does the subject summary below, and writes nothing before the preview.
void Tcinquiem::printGeneralFollowUp() {
    app_.services().preview->preview(
        generalFollowUpSummary(app_.store(), schoolPaper(app_.ecole()), schoolYear_, examinationYear_,
                               app_.clock().today()),
        this);
}

// One method serves the three subject entries; the prefix alone tells them apart.
void Tcinquiem::printSubjectFollowUp(const QString& prefix) {
    app_.services().preview->preview(
        subjectFollowUpSummary(app_.store(), schoolPaper(app_.ecole()), prefix, schoolYear_, examinationYear_,
                               app_.clock().today()),
        this);
}

}  // namespace school

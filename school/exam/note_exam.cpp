#include "exam/note_exam.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedLayout>
#include <QStyle>
#include <QVBoxLayout>

#include "core/app.h"
#include "core/format.h"
#include "exam/cinq.h"
#include "exam/exam_book.h"
#include "grades/averages.h"
#include "grades/subjects.h"
#include "store/store.h"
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
    juneList_->setOrderFields({QStringLiteral("nom"), QStringLiteral("prenom")});

    auto* layout = new QVBoxLayout(this);

    // Caption panel: the title, the session and its year, the exit.
    auto* panel = new QFrame(this);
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
    auto gradeBox = [&](const QString& caption) {
        QLabel* label = ui::makeLabel(caption);
        auto* edit = new ui::Edit;
        edit->setKeyRule(ui::KeyRule::Grade);
        edit->setFocusHighlight(true);
        edit->setMaximumWidth(90);
        label->setBuddy(edit);
        form->addRow(label, edit);
        return edit;
    };
    arabic_ = gradeBox(QStringLiteral("اللغــة العربيــة"));
    math_ = gradeBox(QStringLiteral("الرياضيـــات"));
    foreign_ = gradeBox(QStringLiteral("اللغة الاجنبيــة"));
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

    connect(exitButton, &QToolButton::clicked, this, &Tnote_examen::exit);
    connect(previous, &QPushButton::clicked, this, [this] { move(false); });
    connect(next, &QPushButton::clicked, this, [this] { move(true); });
    connect(session_, &QComboBox::activated, this, &Tnote_examen::pickSession);
    for (ui::Grid* g : {mayGrid_, juneGrid_})
        connect(g, &ui::Grid::currentRowChanged, this, [this, g] {
            if (g != grid()) return;
            showCandidate();
            loadGrades();
        });
    connect(saveButton, &QPushButton::clicked, this, &Tnote_examen::save);
    resize(860, 520);
}

Tnote_examen::~Tnote_examen() = default;

bool Tnote_examen::june() const { return session_->chosen() == exam::kJuneWord; }

store::Cursor& Tnote_examen::candidates() { return june() ? *juneList_ : *pupils_; }

ui::Grid* Tnote_examen::grid() const { return june() ? juneGrid_ : mayGrid_; }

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
    store::Cursor& list = candidates();
    list.first();
    lists_->setCurrentWidget(grid());
    count_->setText(QString::number(list.recordCount()));
    grid()->sync(true);
    showCandidate();
    loadGrades();
}

void Tnote_examen::showCandidate() {
    store::Cursor& list = candidates();
    const bool none = list.isEmpty();
    const bool pupil = &list == pupils_.get();
    ui::setLabelText(nom_,
                     none ? QString() : list.text(pupil ? QStringLiteral("Nom") : QStringLiteral("nom")));
    ui::setLabelText(
        prenom_, none ? QString() : list.text(pupil ? QStringLiteral("Prenom") : QStringLiteral("prenom")));
    ui::setLabelText(pere_,
                     none ? QString() : list.text(pupil ? QStringLiteral("Pere") : QStringLiteral("pere")));
}

void Tnote_examen::loadGrades() {
    std::optional<exam::StoredSession> stored;
    store::Cursor& list = candidates();
    if (!list.isEmpty() && !session_->isEmptyChoice()) {
        const QString key = june()
                                ? list.text(QStringLiteral("code"))
                                : exam::examinationKey(list.text(QStringLiteral("Code")), examinationYear_);
        stored = book_->load(june() ? exam::Session::June : exam::Session::May, key);
    }
    arabic_->setText(stored ? grades::gradeText(stored->grades.arabic) : QString());
    math_->setText(stored ? grades::gradeText(stored->grades.math) : QString());
    foreign_->setText(stored ? grades::gradeText(stored->grades.foreign) : QString());
    average_->setText(stored && stored->average ? core::formatAverage(*stored->average) : QString());
}

// June cannot be worked on before any May grade is saved: the selector goes
// back to May.
bool Tnote_examen::juneRefused() {
    if (!book_->isEmpty()) return false;
    session_->choose(exam::kMayWord);
    return true;
}

void Tnote_examen::pickSession() {
    if (june()) {
        if (juneRefused()) {
            app_.inform(this, kMayFirst);
            return;
        }
        juneList_->setFilter({store::FilterTerm::equals(QStringLiteral("annee"), examinationYear_),
                              store::FilterTerm::below(QStringLiteral("moy_m"), exam::kBelowPass),
                              store::FilterTerm::below(QStringLiteral("moy_a_m"), exam::kBelowPass)});
    } else {
        pupils_->setFilter({store::FilterTerm::equals(QStringLiteral("Code_niveau"), Tcinquiem::kLevelCode)});
    }
    showList();
}

void Tnote_examen::move(bool forward) {
    if (june() && juneRefused()) {
        showList();
        return;
    }
    store::Cursor& list = candidates();
    // At either end the cursor stays where it is.
    if (forward)
        list.next();
    else
        list.prior();
    grid()->sync(true);
    showCandidate();
    loadGrades();
}

void Tnote_examen::save() {
    const struct {
        ui::Edit* box;
        const QString& missing;
    } boxes[] = {{arabic_, kMissingArabic}, {math_, kMissingMath}, {foreign_, kMissingForeign}};
    if (session_->isEmptyChoice()) {
        app_.inform(this, kPickSession);
        return;
    }
    for (const auto& b : boxes) {
        if (b.box->text().isEmpty()) {
            app_.inform(this, b.missing);
            return;
        }
    }
    store::Cursor& list = candidates();
    if (list.isEmpty()) {
        app_.inform(this, kNoCandidate);
        return;
    }
    const QString subjects[] = {QStringLiteral("اللغة العربية"), QStringLiteral("الرياضيات"),
                                QStringLiteral("الفرنسية")};
    double values[3] = {};
    for (int i = 0; i < 3; ++i) {
        const std::optional<double> v = grades::parseGrade(boxes[i].box->text());
        if (!v) {
            app_.inform(this, boxes[i].box->text() + QStringLiteral(" : ") + kMalformed + subjects[i]);
            return;
        }
        values[i] = *v;
    }
    const exam::Session session = june() ? exam::Session::June : exam::Session::May;
    exam::Candidate candidate;
    if (session == exam::Session::June) {
        candidate.examinationKey = list.text(QStringLiteral("code"));
        candidate.summaryKey = list.text(QStringLiteral("code2"));
    } else {
        const QString code = list.text(QStringLiteral("Code"));
        candidate.examinationKey = exam::examinationKey(code, examinationYear_);
        candidate.summaryKey = grades::summaryKey(code, schoolYear_);
        candidate.pupil = exam::pupilCopyOf(list);
    }
    exam::ExamBook::Saved saved;
    try {
        saved = book_->save(session, candidate, examinationYear_, {values[0], values[1], values[2]});
    } catch (const store::StoreError& e) {
        app_.inform(this, e.message());
        return;
    }
    grid()->sync(true);
    average_->setText(saved.average ? core::formatAverage(*saved.average) : QString());
    // Without an annual average a pupil below 5 in May can be neither passed by
    // the combined average nor sent to June: say so rather than leave him
    // silently undecided.
    if (session == exam::Session::May && !saved.annual &&
        saved.decision.kind == exam::Decision::Kind::Undecided)
        app_.inform(this, kNoAnnualAverage);
}

void Tnote_examen::exit() {
    session_->choose(exam::kMayWord);
    accept();
}

}  // namespace school

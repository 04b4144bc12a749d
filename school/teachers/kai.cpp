/*
 * Shows two registers in one modal dialog, pupils above teachers, each with its own cursor, search
 * box, grid and certificate button. Typing in a search box narrows that register's cursor by a
 * filter and then refreshes its grid; the other register is not touched. The certificate buttons
 * work on the row where the matching cursor stands. The work certificate is printed directly from
 * here, while the school certificate runs an action handed in from outside, which must be set
 * before its button can be used.
 */
#include "teachers/kai.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/app.h"
#include "core/search_terms.h"
#include "store/store.h"
#include "teachers/certi_ens.h"
#include "ui/checks.h"
#include "ui/controls.h"
#include "ui/export.h"
#include "ui/grid.h"
#include "ui/text.h"

namespace school {

namespace {
// Grid widths are given in characters; this is one character of the window face.
constexpr int kCharPx = 9;
}  // namespace

Tkaid::Tkaid(App& app)
    : QDialog(app.mainWindow()),
      app_(app),
      pupils_(std::make_unique<store::Cursor>(app.store(), QStringLiteral("kaid.db"))),
      teachers_(std::make_unique<store::Cursor>(app.store(), QStringLiteral("kaid_enseignant.db"))) {
    // The style sheet below selects the dialog by this name, so the two must stay the same or the
    // white background is lost.
    setObjectName(QStringLiteral("Tkaid"));
    setWindowTitle(QStringLiteral("سجل القيد "));
    // Child widgets inherit this direction, so the first widget added to a row stands on its
    // right.
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    setStyleSheet(QStringLiteral("QDialog#Tkaid { background: white; }"));

    auto* layout = new QVBoxLayout(this);
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(ui::makeTitle(QStringLiteral("سجل القيد ")), 1);
    auto* close = new QPushButton(QStringLiteral("خروج"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    titleRow->addWidget(close);
    layout->addLayout(titleRow);

    // One strip per register: its search box and its certificate button over its grid.
    auto strip = [this, layout](const QString& title, const QString& searchCaption, const QString& button,
                                ui::Edit*& search, QPushButton*& print) {
        // Hands back three things: the search box and the button through the reference parameters,
        // and the box's layout as the result, so that the caller can put the grid under the row.
        auto* box = new QGroupBox(title, this);
        auto* boxLayout = new QVBoxLayout(box);
        auto* row = new QHBoxLayout;
        QLabel* caption = ui::makeLabel(searchCaption);
        search = new ui::Edit(box);
        search->setEmptiesLoneBlank(true);
        search->setFixedWidth(220);
        caption->setBuddy(search);
        row->addWidget(caption);
        row->addWidget(search);
        row->addStretch(1);
        print = new QPushButton(button, box);
        row->addWidget(print);
        // This row has to remain the first item of the box, because the export buttons are added
        // later through itemAt(0).
        boxLayout->addLayout(row);
        // Equal stretch makes the two registers share the height left under the title.
        layout->addWidget(box, 1);
        return boxLayout;
    };

    // A local is enough for this button, which is needed again only for its connection below. The
    // school certificate's button is a member because it is enabled later.
    QPushButton* workCertificate = nullptr;
    QVBoxLayout* pupilBox = strip(QStringLiteral("التلاميذ "), QStringLiteral("لقب التلميذ"),
                                  QStringLiteral("شهادة مدرسية"), pupilSearch_, schoolCertificate_);
    // Each column gives a field name, its caption, a width and, for dates, a display format; 10
    // characters make 10 * 9 = 90 pixels. The departure date is Date_sotie here and Date_sortie in
    // the teachers' grid, so the two lists are not interchangeable.
    pupilGrid_ = new ui::Grid(*pupils_,
                              {{"Code", "رقم التسجيل", 10 * kCharPx},
                               {"Nom", "اللقب", 14 * kCharPx},
                               {"Prenom", "الاسم", 14 * kCharPx},
                               {"Date_nais", "تاريخ الازدياد", 11 * kCharPx, "yyyy/mm/dd"},
                               {"Pere", "اسم الاب", 12 * kCharPx},
                               {"Mere", "لقب و اسم الام", 18 * kCharPx},
                               {"Date_sotie", "تاريخ الخروج", 11 * kCharPx, "yyyy/mm/dd"},
                               {"Annee_scolaire", "السنة الدراسية", 11 * kCharPx},
                               {"Cause_sortie", "سبب الخروج", 18 * kCharPx},
                               {"Fonc_pere", "مهنة الاب", 12 * kCharPx},
                               {"Lieu_nais", "مكان الازدياد", 14 * kCharPx},
                               {"Sexe", "الجنس", 6 * kCharPx},
                               {"Nationalite", "الجنسية", 9 * kCharPx},
                               {"Fonc_mere", "مهنة الام", 12 * kCharPx},
                               {"Date_entree", "تاريخ الدخول", 11 * kCharPx, "yyyy/mm/dd"},
                               {"Niveau", "المستوى", 18 * kCharPx},
                               {"Adresse", "العنوان", 24 * kCharPx}},
                              this);
    pupilBox->addWidget(pupilGrid_, 1);
    pupilBox->itemAt(0)->layout()->addWidget(ui::exportButton(this, *pupilGrid_, app_.services()));

    QVBoxLayout* teacherBox = strip(QStringLiteral("المعلمين "), QStringLiteral("لقب المعلم"),
                                    QStringLiteral("شهادة عمل"), teacherSearch_, workCertificate);
    teacherGrid_ = new ui::Grid(*teachers_,
                                {{"Code", "رمز الموظف", 12 * kCharPx},
                                 {"Nom", "اللقب", 14 * kCharPx},
                                 {"Prenom", "الاسم", 14 * kCharPx},
                                 {"Date_nais", "تاريخ الازدياد", 11 * kCharPx, "yyyy/mm/dd"},
                                 {"Pere", "اسم الاب", 12 * kCharPx},
                                 {"Date_entree", "تاريخ الدخول", 11 * kCharPx, "yyyy/mm/dd"},
                                 {"Date_sortie", "تاريخ الخروج", 11 * kCharPx, "yyyy/mm/dd"},
                                 {"Cadre", "الاطار", 10 * kCharPx},
                                 {"Lieu_nais", "مكان الازدياد", 14 * kCharPx},
                                 {"Mere", "اسم ولقب الام", 18 * kCharPx},
                                 {"Adresse", "العنوان", 24 * kCharPx},
                                 {"Etat", "الصفة", 8 * kCharPx}},
                                this);
    teacherBox->addWidget(teacherGrid_, 1);
    teacherBox->itemAt(0)->layout()->addWidget(ui::exportButton(this, *teacherGrid_, app_.services()));

    connect(pupilSearch_, &QLineEdit::textChanged, this,
            [this](const QString& text) { applySearch(*pupils_, pupilGrid_, text); });
    connect(teacherSearch_, &QLineEdit::textChanged, this,
            [this](const QString& text) { applySearch(*teachers_, teacherGrid_, text); });

    // Until the pupil documents plug the school certificate in, its button waits.
    schoolCertificate_->setEnabled(false);
    connect(schoolCertificate_, &QPushButton::clicked, this, [this] {
        pupilGrid_->sync();
        // The action is tested as well as the row, since setSchoolCertificateAction enables the
        // button whatever it is given, and calling an empty std::function throws.
        if (pupils_->isEmpty() || pupils_->eof() || !schoolCertificateAction_) return;
        schoolCertificateAction_();
    });
    connect(workCertificate, &QPushButton::clicked, this, [this] {
        teacherGrid_->sync();
        // The last but one argument has to agree with the cursor passed, which here reads
        // kaid_enseignant.db.
        printWorkCertificate(app_, *teachers_, CertificateFrom::StaffRegister, this);
    });
    resize(1100, 720);
}

// Defined here rather than in the header, where store::Cursor is only declared: unique_ptr needs
// the complete type to delete it.
Tkaid::~Tkaid() = default;

// Both grids are refreshed before the dialog appears, as the tables may have changed since it was
// last open. The filters are left alone, so they still agree with the texts in the search boxes.
void Tkaid::openFromMenu() {
    pupilGrid_->sync(true);
    teacherGrid_->sync(true);
    exec();
}

void Tkaid::setSchoolCertificateAction(std::function<void()> action) {
    schoolCertificateAction_ = std::move(action);
    schoolCertificate_->setEnabled(true);
}

void Tkaid::applySearch(store::Cursor& cursor, ui::Grid* grid, const QString& text) {
    // A lone blank is emptied by the box itself, which calls here again.
    if (text == QLatin1String(" ")) return;
    // The filter must be in place before the grid is refreshed, or the grid would show the
    // previous selection. An emptied box takes this same path, with no branch of its own.
    cursor.setFilter(surnameTerms(text));
    grid->sync(true);
}

}  // namespace school

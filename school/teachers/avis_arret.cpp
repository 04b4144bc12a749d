/*
 * Asks for the length and first day of a teacher's leave, then previews the work-stoppage notice.
 * openForCurrentTeacher prepares the fields and runs the dialog; ok checks the input, builds the
 * document and closes. The teacher is not stored here: both methods read the cursor of the
 * Tenseignant window.
 */
#include "teachers/avis_arret.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/app.h"
#include "report/preview.h"
#include "store/store.h"
#include "teachers/arret_tra.h"
#include "teachers/ensei.h"
#include "teachers/teacher_text.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/frame.h"

namespace school {

Tavis_arret_travail::Tavis_arret_travail(App& app) : QDialog(app.mainWindow()), app_(app) {
    setObjectName(QStringLiteral("Tavis_arret_travail"));
    setWindowTitle(QStringLiteral("اشعار بالتوقف عن العمل"));
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    auto* layout = new QVBoxLayout(this);

    auto* nameRow = new QHBoxLayout;
    name_ = ui::addValueRow(nameRow, QStringLiteral(": المعلم "));
    name_->setMinimumWidth(300);
    nameRow->addStretch();
    layout->addLayout(nameRow);

    QFormLayout* form = ui::makeForm();
    days_ = ui::addRow(form, QStringLiteral(": مدة الإجازة "), new ui::Edit(this), QStringLiteral("يوم "));
    days_->setKeyRule(ui::KeyRule::Digits);
    days_->setFixedWidth(80);
    from_ = ui::addRow(form, QStringLiteral(": ابتدءا من "), new ui::DatePicker(this));
    from_->setFixedWidth(140);
    layout->addLayout(form);

    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("موافق"), this);
    auto* cancel = new QPushButton(QStringLiteral("إلغاء الامر"), this);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &Tavis_arret_travail::ok);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The dialog keeps the size its layout asks for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void Tavis_arret_travail::openForCurrentTeacher() {
    const store::Cursor& t = app_.window<Tenseignant>().teachers();
    if (t.isEmpty() || t.eof()) return;
    ui::setLabelText(name_,
                     teacher::fullName(t.text(QStringLiteral("Nom")), t.text(QStringLiteral("Prenom"))));
    // The fields are reset at each opening so that nothing typed for a previous teacher carries
    // over.
    days_->clear();
    from_->setDate(app_.clock().today());
    days_->setFocus();
    exec();
}

void Tavis_arret_travail::ok() {
    // The digits rule restricts what is typed but still allows an empty field, so that case is
    // caught here and the dialog stays open.
    if (days_->text().isEmpty()) {
        app_.inform(this, QStringLiteral(" الرجاء ادخال مدة الاجازة "));
        return;
    }
    // The dialog is modal, so the user cannot pick another teacher in the main window meanwhile,
    // and this is still the one named at the top.
    const store::Cursor& t = app_.window<Tenseignant>().teachers();
    const report::Document doc = workStoppageNotice(schoolPaper(app_.ecole()), paper::teacherOf(t),
                                                    days_->text(), from_->date(), app_.clock().today());
    app_.services().preview->preview(doc, this);
    QDialog::accept();
}

}  // namespace school

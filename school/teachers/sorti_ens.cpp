/*
 * Asks for a leaving date and records a teacher's departure. openFor keeps the code and blocks in
 * exec while the dialog is shown; the save button runs record, which writes the date to the staff
 * register and deletes the teacher in one transaction. The dialog is accepted only after that
 * write succeeded, so the result of openFor tells the caller whether the departure was recorded.
 */
#include "teachers/sorti_ens.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/app.h"
#include "store/store.h"
#include "teachers/ensei.h"
#include "teachers/nouv_ens.h"
#include "ui/checks.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/grid.h"

namespace school {

Tsortie_enseignant::Tsortie_enseignant(App& app) : QDialog(app.mainWindow()), app_(app) {
    setObjectName(QStringLiteral("Tsortie_enseignant"));
    setWindowTitle(QStringLiteral("تسجيل خروج المعلم من المؤسسة "));
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ui::makeTitle(QStringLiteral("تسجيل خروج المعلم من المؤسسة ")));
    QFormLayout* form = ui::makeForm();
    date_ = ui::addRow(form, QStringLiteral("تاريخ الخروج"), new ui::DatePicker(this));
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    auto* save = new QPushButton(QStringLiteral("تسجيل"), this);
    auto* cancel = new QPushButton(QStringLiteral("إلغاء الامر"), this);
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, &Tsortie_enseignant::record);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The dialog keeps the size its layout asks for and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

bool Tsortie_enseignant::openFor(const QString& code) {
    code_ = code;
    // Set at each opening, so a date picked for an earlier teacher does not carry over.
    date_->setDate(app_.clock().today());
    return exec() == QDialog::Accepted;
}

void Tsortie_enseignant::record() {
    if (!app_.confirm(this, QStringLiteral("هل تريد حقا حذف هذا المعلم و تسجل خروجه ؟"))) return;
    // This is the teacher form's own cursor, taken by reference: findKey and edit below act on the
    // form's position, not on a copy.
    store::Cursor& staff = app_.window<Tnouveau_enseignant>().staffRegister();
    // Without his staff register row the departure cannot be kept: the teacher stays.
    if (!staff.findKey({code_})) return;
    const bool written = ui::guardedWrite(*app_.services().messages, this, [this, &staff] {
        // The leaving date and the deletion are one change. The teacher is found
        // by his code, whatever the register's search shows.
        store::Cursor teachers(app_.store(), QStringLiteral("ENSEIGNANT.DB"));
        // Both tables are changed between here and commit, so a failure in either write skips the
        // commit.
        store::Transaction t(app_.store());
        staff.edit();
        staff.setValue(QStringLiteral("Date_sortie"), date_->date());
        staff.post();
        // A teacher already absent from the register is no error: the leaving date is still
        // committed.
        if (teachers.findKey({code_})) teachers.remove();
        t.commit();
    });
    if (!written) {
        // The failure may have come between edit and post; cancelling drops the pending edit from
        // the shared cursor. The dialog stays open for another try.
        staff.cancel();
        return;
    }
    // The row was deleted through a separate cursor, so the register's grid has to be brought up
    // to date explicitly.
    app_.window<Tenseignant>().grid()->sync(true);
    accept();
}

}  // namespace school

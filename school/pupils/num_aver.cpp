/*
 * Holds one pupil between opening and printing: openFor stores him and runs the dialog, and the
 * preview button combines that pupil with the chosen day into a notice. The same form serves
 * whichever pupil is passed in, so openFor must come before a preview.
 */
#include "pupils/num_aver.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/app.h"
#include "pupils/averti.h"
#include "report/preview.h"
#include "ui/checks.h"
#include "ui/controls.h"
#include "ui/form.h"

namespace school {

Tnumero_averti::Tnumero_averti(App& app) : QDialog(app.mainWindow()), app_(app) {
    setObjectName(QStringLiteral("Tnumero_averti"));
    setWindowTitle(QStringLiteral("إشعار بتغيب"));
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ui::makeTitle(QStringLiteral("إشعار بتغيب")));
    QFormLayout* form = ui::makeForm();
    date_ = ui::addRow(form, QStringLiteral("تاريخ الغياب"), new ui::DatePicker(this));
    date_->setMinimumWidth(170);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    auto* show = new QPushButton(QStringLiteral("معاينة"), this);
    auto* cancel = new QPushButton(QStringLiteral("إلغاء الأمر"), this);
    buttons->addWidget(show);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    // Without this, Enter in the date field would press one of the buttons.
    show->setAutoDefault(false);
    cancel->setAutoDefault(false);
    connect(show, &QPushButton::clicked, this, &Tnumero_averti::preview);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void Tnumero_averti::openFor(const PupilPaper& pupil) {
    pupil_ = pupil;
    // Set at each opening, so a day picked for an earlier pupil is not carried over.
    date_->setDate(app_.clock().today());
    exec();
}

void Tnumero_averti::preview() {
    const SchoolPaper school = schoolPaper(app_.ecole());
    // The letter itself is dated today; the picked day goes just into the absence date.
    LetterFill fill = letterForPupil(pupil_, app_.clock().today(), school.lieu);
    fill.absenceDate = paperDate(date_->date());
    app_.services().preview->preview(absenceNotice(school, fill), this);
    accept();
}

}  // namespace school

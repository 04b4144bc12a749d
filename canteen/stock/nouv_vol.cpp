/*
 * Takes in one loss and passes it to the LossBook owned by the Tvole register; the dialog keeps no
 * cursor of its own. openNew() lists the items of that book and blocks in exec(), and choosing an
 * item shows its unit. save() joins the inputs with the register's period in one LossInput. The
 * dialog is accepted only once the book has saved: a missing input, a failed write or a loss
 * already recorded leaves it open.
 */
#include "stock/nouv_vol.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

#include "core/amounts.h"
#include "core/app.h"
#include "stock/loss_book.h"
#include "stock/vol.h"
#include "store/store.h"
#include "ui/checks.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/text.h"

namespace canteen {

Tnouveau_vole::Tnouveau_vole(App& app) : QDialog(app.mainWindow()), app_(app) {
    setWindowTitle(QStringLiteral("اضــــــافــــة"));
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    resize(460, 260);
    auto* layout = new QVBoxLayout(this);

    QFormLayout* form = ui::makeForm();
    date_ = ui::addRow(form, QStringLiteral(": التاريــــخ "), new ui::DatePicker);
    item_ = ui::addRow(form, QStringLiteral(": المـــــــادة "), new ui::PickList);
    item_->setMinimumWidth(240);
    quantity_ = new ui::Edit;
    quantity_->setKeyRule(ui::KeyRule::Quantity);
    unit_ = ui::makeLabel(QString());
    unit_->setMinimumWidth(60);
    {
        QLabel* caption = ui::makeLabel(QStringLiteral(": الكميــــــة "));
        // Set by hand, since QFormLayout does not link a caption to a row that is a layout.
        caption->setBuddy(quantity_);
        auto* row = new QHBoxLayout;
        row->addWidget(quantity_, 1);
        row->addWidget(unit_);
        form->addRow(caption, row);
    }
    reason_ = ui::addRow(form, QStringLiteral(": السبب "), new ui::PickList);
    // The reasons are loaded once, whereas openNew() rebuilds the item list each time.
    reason_->addItems(lossReasons());
    reason_->clearChoice();
    layout->addLayout(form);
    layout->addStretch();

    auto* buttons = new QHBoxLayout;
    auto* save = new QPushButton(QStringLiteral("تسجيــل"), this);
    auto* cancel = new QPushButton(QStringLiteral("الغاء الأمـر"), this);
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    connect(item_, &QComboBox::activated, this, &Tnouveau_vole::chooseItem);
    connect(save, &QPushButton::clicked, this, &Tnouveau_vole::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void Tnouveau_vole::openNew() {
    date_->setDate(app_.clock().today());
    item_->clear();
    store::Cursor& items = app_.window<Tvole>().book().items();
    for (items.first(); !items.eof(); items.next()) item_->addItem(items.text(QStringLiteral("Matiere")));
    // Cleared after filling, because adding to an empty combo box can select its first entry.
    item_->clearChoice();
    ui::setLabelText(unit_, QString());
    reason_->clearChoice();
    exec();
}

void Tnouveau_vole::chooseItem() {
    store::Cursor& items = app_.window<Tvole>().book().items();
    // Moves the book's items cursor to the chosen item, which is where the unit is read from.
    if (items.findKey({item_->chosen()})) ui::setLabelText(unit_, items.text(QStringLiteral("Unite")));
    quantity_->setFocus();
}

void Tnouveau_vole::save() {
    if (!ui::passes(*app_.services().messages, this,
                    {{item_->isEmptyChoice(), " الرجاء اختيار المادة "},
                     {reason_->isEmptyChoice(), " الرجاء اختيار السبب"},
                     {quantity_->text().isEmpty(), " الرجاء ادخال الكمية"}}))
        return;
    // Text can be present and still not be a number; it is refused here, before the book is
    // called.
    const std::optional<core::Decimal> quantity = core::Decimal::parse(quantity_->text());
    if (!quantity) {
        app_.inform(this, badQuantityMessage(quantity_->text()));
        return;
    }
    // Year and quarter come from the register's labels, not from the date picked above.
    Tvole& reg = app_.window<Tvole>();
    const LossInput loss{date_->date(), item_->chosen(), *quantity,        reason_->chosen(),
                         reg.year(),    reg.quarter(),   reg.quarterCode()};
    LossBook::SaveResult result = LossBook::SaveResult::Saved;
    // The lambda brings out the book's answer, as guardedWrite() returns only whether the write
    // succeeded.
    if (!app_.guardedWrite(this, [&] { result = reg.book().save(loss); })) return;
    if (result == LossBook::SaveResult::AlreadyRecorded) {
        app_.inform(this, QStringLiteral(" هذه المعلومات مسجلة من قبل"));
        return;
    }
    accept();
}

}  // namespace canteen

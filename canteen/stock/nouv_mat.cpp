#include "stock/nouv_mat.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/app.h"
#include "core/format.h"
#include "core/tables.h"
#include "stock/mati.h"
#include "store/store.h"
#include "ui/checks.h"
#include "ui/controls.h"
#include "ui/form.h"

namespace canteen {

namespace {
core::Decimal decimalOf(const ui::Edit* e) {
    return core::Decimal::parse(e->text()).value_or(core::Decimal());
}
}  // namespace

Tnouveau_matiere::Tnouveau_matiere(App& app) : QDialog(app.mainWindow()), app_(app) {
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    title_ = ui::makeTitle(QString());
    layout->addWidget(title_);
    QFormLayout* form = ui::makeForm();
    name_ = ui::addRow(form, QStringLiteral(": اســم المـــــادة "), new ui::Edit);
    name_->setEmptiesLoneBlank(true);
    name_->setMaxLength(30);
    unit_ = ui::addRow(form, QStringLiteral(": الوحـــــــــــــدة "), new ui::Edit);
    unit_->setEmptiesLoneBlank(true);
    unit_->setMaxLength(6);
    price_ = ui::addRow(form, QStringLiteral(": سعــر الوحــدة "), new ui::Edit, QStringLiteral("دج"));
    price_->setKeyRule(ui::KeyRule::Money);
    group_ = ui::addRow(form, QStringLiteral(": المجموعــة "), new ui::PickList);
    group_->addItems(foodGroups());
    carried_ = ui::addRow(form, QStringLiteral(": مخـزون الثلاثــي السابــق "), new ui::Edit);
    carried_->setKeyRule(ui::KeyRule::Quantity);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    insert_ = new QPushButton(QStringLiteral("تسجيـل"), this);
    update_ = new QPushButton(QStringLiteral("تحديث"), this);
    delete_ = new QPushButton(QStringLiteral("حــذف"), this);
    auto* cancel = new QPushButton(QStringLiteral("الغاء الامــر"), this);
    for (QPushButton* b : {insert_, update_, delete_, cancel}) buttons->addWidget(b);
    layout->addLayout(buttons);
    connect(insert_, &QPushButton::clicked, this, &Tnouveau_matiere::save);
    connect(update_, &QPushButton::clicked, this, &Tnouveau_matiere::update);
    connect(delete_, &QPushButton::clicked, this, &Tnouveau_matiere::remove);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    setMinimumWidth(420);
}

void Tnouveau_matiere::openNew() {
    const QString caption = QStringLiteral("اضافـــة مــــادة جديــــدة ");
    setWindowTitle(caption);
    ui::setLabelText(title_, caption);
    for (ui::Edit* e : {name_, unit_, price_, carried_}) e->clear();
    group_->clearChoice();
    name_->setEnabled(true);
    insert_->show();
    update_->hide();
    delete_->hide();
    exec();
}

void Tnouveau_matiere::openSelected() {
    store::Cursor& c = app_.itemRegister->items();
    if (c.isEmpty()) return;
    setWindowTitle(QStringLiteral("بطــــاقة المـــادة  "));
    ui::setLabelText(title_, QStringLiteral("بطـــاقة المـــادة  "));
    name_->setText(c.text("Matiere"));
    carried_->setText(c.text("Stock_pre"));
    unit_->setText(c.text("Unite"));
    group_->choose(c.text("Groupe"));
    price_->setText(core::formatNumber(c.decimal("Prix_u"), QStringLiteral("#0.00")));
    name_->setEnabled(false);
    insert_->hide();
    update_->show();
    delete_->show();
    exec();
}

bool Tnouveau_matiere::checkRequired(bool group) {
    return ui::passes(*app_.services().messages, this,
                      {{name_->text().isEmpty(), "الرجاء ادخال اسم المادة "},
                       {unit_->text().isEmpty(), "الرجاء ادخال الوحدة "},
                       {price_->text().isEmpty(), "الرجاء ادخال سعر الوحدة "},
                       {group && group_->isEmptyChoice(), "الرجاء اختيار المجموعة الغذائية  "}});
}

void Tnouveau_matiere::save() {
    store::Cursor& c = app_.itemRegister->items();
    if (c.findKey({name_->text()})) {
        app_.inform(this, QStringLiteral("هذه المادة موجودة  "));
        return;
    }
    if (!checkRequired(false)) return;
    const core::Decimal carried = decimalOf(carried_);
    store::Transaction t(app_.store());
    c.insert();
    c.setValue("Code", name_->text());
    c.setValue("Matiere", name_->text());
    c.setValue("Unite", unit_->text());
    c.setValue("Groupe", group_->chosen());
    c.setValue("Prix_u", QVariant::fromValue(decimalOf(price_)));
    for (const char* zero : {"Qt", "Qt_sortie", "Vole"})
        c.setValue(zero, QVariant::fromValue(core::Decimal()));
    c.setValue("Stock_pre", QVariant::fromValue(carried));
    c.setValue("Stock", QVariant::fromValue(carried));
    c.post();
    t.commit();
    accept();
}

void Tnouveau_matiere::update() {
    if (!checkRequired(true)) return;
    store::Cursor& c = app_.itemRegister->items();
    const core::Decimal carried = decimalOf(carried_);
    store::Transaction t(app_.store());
    c.edit();
    c.setValue("Code", name_->text());
    c.setValue("Matiere", name_->text());
    c.setValue("Unite", unit_->text());
    c.setValue("Prix_u", QVariant::fromValue(decimalOf(price_)));
    c.setValue("Groupe", group_->chosen());
    // A corrected carried-over stock moves the current stock by the difference.
    const core::Decimal stock = c.decimal("Stock") - c.decimal("Stock_pre") + carried;
    c.setValue("Stock_pre", QVariant::fromValue(carried));
    c.setValue("Stock", QVariant::fromValue(stock));
    c.post();
    t.commit();
    app_.inform(this, QStringLiteral("تمت عملية التحديث"));
    accept();
}

void Tnouveau_matiere::remove() {
    store::Cursor& c = app_.itemRegister->items();
    if (!c.decimal("Stock").isZero()) {
        app_.inform(this, QStringLiteral("لا يمكنك حذف هذه المادة لانه ما زال هنك مخزون "));
        return;
    }
    if (!app_.confirm(this, QStringLiteral("هل تريد حقا حذف هذه المادة ؟"))) return;
    store::Transaction t(app_.store());
    c.remove();
    t.commit();
    accept();
}

}  // namespace canteen

/*
 * Edits one row of the items register through a card that serves both a new item and the selected
 * one. The cursor belongs to the Tmatiere window, so the card works on the row that register
 * stands on: openSelected() shows it, update() and remove() change it, and save() inserts another.
 * Required inputs and amounts are checked before a save or update starts writing. Each write then
 * runs in a store transaction inside guardedWrite(), and the card is accepted only when that
 * succeeds.
 */
#include "stock/nouv_mat.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/amounts.h"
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
const QString kPriceField = QStringLiteral("سعر الوحدة");
const QString kCarriedField = QStringLiteral("مخزون الثلاثي السابق");

// Only digits and one "." pass the edit's keys: text of those alone that does
// not read as an amount is too long for one.
bool onlyDigitsAndPoint(const QString& text) {
    int points = 0;
    for (QChar c : text) {
        if (c == QLatin1Char('.'))
            ++points;
        else if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    // "123.45" has one point and passes; "1.2.3" has two and fails, so readAmount() reports it as
    // a bad value and not as an amount out of range.
    return points <= 1;
}
}  // namespace

// The three action buttons are members because the open methods show and hide them; cancel serves
// both cases and can stay local.
Tnouveau_matiere::Tnouveau_matiere(App& app) : QDialog(app.mainWindow()), app_(app) {
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    title_ = ui::makeTitle(QString());
    layout->addWidget(title_);
    QFormLayout* form = ui::makeForm();
    name_ = ui::addRow(form, QStringLiteral(": اســم المـــــادة "), new ui::Edit);
    name_->setEmptiesLoneBlank(true);
    // The name is written to both Code and Matiere, so this limit holds for the two fields.
    name_->setMaxLength(30);
    unit_ = ui::addRow(form, QStringLiteral(": الوحـــــــــــــدة "), new ui::Edit);
    unit_->setEmptiesLoneBlank(true);
    unit_->setMaxLength(6);
    price_ = ui::addRow(form, QStringLiteral(": سعــر الوحــدة "), new ui::Edit, QStringLiteral("دج"));
    price_->setKeyRule(ui::KeyRule::Money);
    group_ = ui::addRow(form, QStringLiteral(": المجموعــة "), new ui::PickList);
    // Filled once here; the open methods only change which group is chosen.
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
    // openSelected() disables the name, so it has to be enabled again when the same window is
    // reused for a new item.
    name_->setEnabled(true);
    insert_->show();
    update_->hide();
    delete_->hide();
    exec();
}

void Tnouveau_matiere::openSelected() {
    store::Cursor& c = app_.window<Tmatiere>().items();
    // With no row in the register there is nothing to load, and the card is not opened.
    if (c.isEmpty()) return;
    setWindowTitle(QStringLiteral("بطــــاقة المـــادة  "));
    ui::setLabelText(title_, QStringLiteral("بطـــاقة المـــادة  "));
    name_->setText(c.text("Matiere"));
    carried_->setText(c.text("Stock_pre"));
    unit_->setText(c.text("Unite"));
    group_->choose(c.text("Groupe"));
    price_->setText(core::formatNumber(c.decimal("Prix_u"), QStringLiteral("#0.00")));
    // The name identifies the item: save() searches for it with findKey() and stores it as Code.
    // Locking it keeps an existing item from being renamed through update().
    name_->setEnabled(false);
    insert_->hide();
    update_->show();
    delete_->show();
    exec();
}

// An empty result means the user has already been told, so callers just return. The empty text is
// handled before parsing and counts as 0; in practice this concerns the carried-over stock, since
// checkRequired() has already refused an empty price.
std::optional<core::Decimal> Tnouveau_matiere::readAmount(const ui::Edit* edit, const QString& field) {
    if (edit->text().isEmpty()) return core::Decimal();
    if (const std::optional<core::Decimal> amount = core::Decimal::parse(edit->text())) return amount;
    // Never a silent 0: every later delivery and meal of the item would be
    // costed at it.
    app_.inform(this, onlyDigitsAndPoint(edit->text()) ? AmountOverflow(field).message()
                                                       : badValueMessage(field, edit->text()));
    return std::nullopt;
}

// With `group` false the last condition is false whatever the list shows: save() accepts an item
// without a group, while update() insists on one.
bool Tnouveau_matiere::checkRequired(bool group) {
    return ui::passes(*app_.services().messages, this,
                      {{name_->text().isEmpty(), "الرجاء ادخال اسم المادة "},
                       {unit_->text().isEmpty(), "الرجاء ادخال الوحدة "},
                       {price_->text().isEmpty(), "الرجاء ادخال سعر الوحدة "},
                       {group && group_->isEmptyChoice(), "الرجاء اختيار المجموعة الغذائية  "}});
}

void Tnouveau_matiere::save() {
    store::Cursor& c = app_.window<Tmatiere>().items();
    // Tested before the required inputs, so a known name is reported even if the rest is empty. A
    // hit also leaves the register's cursor on that item.
    if (c.findKey({name_->text()})) {
        app_.inform(this, QStringLiteral("هذه المادة موجودة  "));
        return;
    }
    if (!checkRequired(false)) return;
    const std::optional<core::Decimal> price = readAmount(price_, kPriceField);
    if (!price) return;
    // Both amounts are read before the transaction starts, so a refused one leaves no half-filled
    // row behind.
    const std::optional<core::Decimal> carried = readAmount(carried_, kCarriedField);
    if (!carried) return;
    const bool saved = app_.guardedWrite(this, [&] {
        store::Transaction t(app_.store());
        try {
            c.insert();
            c.setValue("Code", name_->text());
            c.setValue("Matiere", name_->text());
            c.setValue("Unite", unit_->text());
            c.setValue("Groupe", group_->chosen());
            c.setValue("Prix_u", QVariant::fromValue(*price));
            // A new item has no movements yet, so these quantities start at zero.
            for (const char* zero : {"Qt", "Qt_sortie", "Vole"})
                c.setValue(zero, QVariant::fromValue(core::Decimal()));
            c.setValue("Stock_pre", QVariant::fromValue(*carried));
            // The current stock starts equal to the carried-over stock: 15 carried gives 15 in
            // both fields. update() relies on the difference between the two being what has moved
            // since.
            c.setValue("Stock", QVariant::fromValue(*carried));
            c.post();
            t.commit();
        } catch (...) {
            // The register's cursor must not keep the row the store refused.
            c.cancel();
            // Rethrown so that guardedWrite() learns of the failure and returns false, which keeps
            // the card open with its inputs.
            throw;
        }
    });
    if (saved) accept();
}

// Writes to the row openSelected() loaded. It does not search for it again, so the register's
// cursor must not move while the card is open.
void Tnouveau_matiere::update() {
    if (!checkRequired(true)) return;
    store::Cursor& c = app_.window<Tmatiere>().items();
    const std::optional<core::Decimal> price = readAmount(price_, kPriceField);
    if (!price) return;
    const std::optional<core::Decimal> carried = readAmount(carried_, kCarriedField);
    if (!carried) return;
    const bool saved = app_.guardedWrite(this, [&] {
        // A corrected carried-over stock moves the current stock by the difference.
        const std::optional<core::Decimal> moved = c.decimal("Stock").minus(c.decimal("Stock_pre"));
        // With Stock 40 and Stock_pre 10, 30 has moved; correcting the carried stock to 12 gives
        // 42. If either step leaves the range, within() receives no value and throws. That happens
        // before edit(), so the row is still untouched.
        const core::Decimal stock = within(moved ? moved->plus(*carried) : std::nullopt, stockField());
        store::Transaction t(app_.store());
        try {
            c.edit();
            c.setValue("Code", name_->text());
            c.setValue("Matiere", name_->text());
            c.setValue("Unite", unit_->text());
            c.setValue("Prix_u", QVariant::fromValue(*price));
            c.setValue("Groupe", group_->chosen());
            c.setValue("Stock_pre", QVariant::fromValue(*carried));
            c.setValue("Stock", QVariant::fromValue(stock));
            c.post();
            t.commit();
        } catch (...) {
            // Takes the shared cursor out of edit mode, so the register does not keep the values
            // that were not stored.
            c.cancel();
            throw;
        }
    });
    if (!saved) return;
    app_.inform(this, QStringLiteral("تمت عملية التحديث"));
    accept();
}

void Tnouveau_matiere::remove() {
    store::Cursor& c = app_.window<Tmatiere>().items();
    // Only a stock of exactly zero allows removal: 0.5 is refused, and so is -2.
    if (!c.decimal("Stock").isZero()) {
        app_.inform(this, QStringLiteral("لا يمكنك حذف هذه المادة لانه ما زال هنك مخزون "));
        return;
    }
    if (!app_.confirm(this, QStringLiteral("هل تريد حقا حذف هذه المادة ؟"))) return;
    const bool removed = app_.guardedWrite(this, [&] {
        store::Transaction t(app_.store());
        // No row is being edited here, so a failure leaves no pending values to cancel, unlike in
        // save() and update().
        c.remove();
        t.commit();
    });
    if (removed) accept();
}

}  // namespace canteen

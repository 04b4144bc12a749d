/*
 * Asks for a financial year and an item, then previews that item's stock card. prepare() fills the
 * item list and sets the year, so it has to run before the user chooses. Printing first rewrites
 * the stored balances and then builds the document from them.
 */
#include "stock/fiche_sto.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/app.h"
#include "core/tables.h"
#include "report/preview.h"
#include "stock/etat_stock.h"
#include "stock/stock_card.h"
#include "store/store.h"
#include "ui/checks.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/text.h"

namespace canteen {

Tfiche_stock::Tfiche_stock(App& app)
    : QDialog(app.mainWindow()),
      app_(app),
      items_(std::make_unique<store::Cursor>(app.store(), QStringLiteral("matiere.db"))) {
    setWindowTitle(QStringLiteral("بطاقــــــة المخــــزون "));
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    resize(480, 240);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ui::makeTitle(QStringLiteral(" طباعـــة بطاقـــــة المخـــــزون للمــــواد "), 13));

    QFormLayout* form = ui::makeForm();
    year_ = ui::addRow(form, QStringLiteral(": السنة "), new ui::PickList);
    // The list of years is built once, from the clock's date when the window is created; prepare()
    // only picks from it.
    year_->addItems(financialYears(app.clock().today().year()));
    item_ = ui::addRow(form, QStringLiteral(": المادة "), new ui::PickList);
    item_->setMinimumWidth(240);
    layout->addLayout(form);
    layout->addStretch();

    auto* buttons = new QHBoxLayout;
    auto* print = new QPushButton(QStringLiteral("طباعــة"), this);
    auto* cancel = new QPushButton(QStringLiteral("الغاء الامــر"), this);
    buttons->addWidget(print);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    // The activated signal comes from the user's choice alone, so filling the list in prepare()
    // does not move the item cursor.
    connect(item_, &QComboBox::activated, this, &Tfiche_stock::chooseItem);
    connect(print, &QPushButton::clicked, this, &Tfiche_stock::print);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

Tfiche_stock::~Tfiche_stock() = default;

void Tfiche_stock::prepare(const QString& year) {
    // Emptying the list first keeps a second call from doubling the names. The choice is cleared
    // afterwards, so the user has to pick an item each time.
    item_->clear();
    for (items_->first(); !items_->eof(); items_->next())
        item_->addItem(items_->text(QStringLiteral("Matiere")));
    item_->clearChoice();
    year_->choose(year);
}

void Tfiche_stock::chooseItem() { items_->findKey({item_->chosen()}); }

void Tfiche_stock::print() {
    if (!ui::passes(*app_.services().messages, this,
                    {{year_->isEmptyChoice(), " الرجاء اختيار السنة المالية "},
                     {item_->isEmptyChoice(), " الرجاء اختيار المادة "}}))
        return;
    const QString item = item_->chosen();
    // The card prints stored balances, so they are brought up to date first. If the write fails,
    // nothing is previewed, as the figures might not match the movements.
    if (!app_.guardedWrite(this, [&] { writeStockBalances(app_.store(), year_->chosen(), item); })) return;
    // The item is looked up again because filling the list leaves the cursor past its last row. An
    // item no longer found still gets its card, with the unit blank.
    const QString unit = items_->findKey({item}) ? items_->text(QStringLiteral("Unite")) : QString();
    app_.services().preview->preview(stockCardDocument(app_.store(), year_->chosen(), item, unit), this);
}

}  // namespace canteen

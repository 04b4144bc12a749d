/*
 * Lets the user choose a year, quarter and supplier, then gathers the matching delivery lines and
 * previews them as an invoice. The window has to be prepared before it opens, since that fills the
 * supplier list and resets the fields. A preview checks the input, copies the lines into the work
 * table temp.DB, reads them back through a separate cursor sorted by date, and hands them to the
 * report with the heading. Total and amount in words both come from the sum returned by the
 * copying step.
 */
#include "statements/fac.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/app.h"
#include "core/format.h"
#include "core/tables.h"
#include "report/preview.h"
#include "statements/amount_words.h"
#include "statements/etat_fac.h"
#include "statements/invoice_lines.h"
#include "store/store.h"
#include "ui/checks.h"
#include "ui/controls.h"
#include "ui/form.h"

namespace canteen {

Tfacture::Tfacture(App& app)
    : QDialog(app.mainWindow()),
      app_(app),
      lines_(std::make_unique<store::Cursor>(app.store(), QStringLiteral("bon_livraison.db"))),
      suppliers_(std::make_unique<store::Cursor>(app.store(), QStringLiteral("client.db"))),
      work_(std::make_unique<store::Cursor>(app.store(), QStringLiteral("temp.DB"))) {
    setWindowTitle(QStringLiteral("طباعـــة الفاتـــورة"));
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    resize(520, 300);
    // Lines of the same day keep the order they were copied in.
    work_->setOrderFields({QStringLiteral("date_livr")});

    auto* layout = new QVBoxLayout(this);
    QFormLayout* form = ui::makeForm();
    year_ = ui::addRow(form, QStringLiteral(": السنة المالية "), new ui::PickList);
    // The years are listed once, from the date at construction; prepare() later picks among them.
    year_->addItems(financialYears(app.clock().today().year()));
    quarter_ = ui::addRow(form, QStringLiteral(": الثلاثي "), new ui::PickList);
    quarter_->addItems(quarters());
    supplier_ = ui::addRow(form, QStringLiteral(": الممـــــــــون "), new ui::PickList);
    supplier_->setMinimumWidth(260);
    date_ = ui::addRow(form, QStringLiteral(": التاريخ "), new ui::DatePicker);
    number_ = ui::addRow(form, QStringLiteral(": رقم الفاتورة "), new ui::Edit);
    layout->addLayout(form);
    layout->addStretch();

    auto* buttons = new QHBoxLayout;
    auto* preview = new QPushButton(QStringLiteral("معاينة الفاتورة"), this);
    auto* close = new QPushButton(QStringLiteral("الغاء الأمــر"), this);
    buttons->addWidget(preview);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    // activated is emitted for a choice made by the user, so refilling the list in prepare() does
    // not set off a search.
    connect(supplier_, &QComboBox::activated, this, &Tfacture::chooseSupplier);
    connect(preview, &QPushButton::clicked, this, &Tfacture::preview);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

// Defined here, where store::Cursor is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
Tfacture::~Tfacture() = default;

void Tfacture::prepare(const QString& year, const QString& quarter) {
    year_->choose(year);
    quarter_->choose(quarter);
    number_->clear();
    supplier_->clear();
    for (suppliers_->first(); !suppliers_->eof(); suppliers_->next())
        supplier_->addItem(suppliers_->text(QStringLiteral("client")));
    // A combo box selects the first item added to an empty list, so the choice is cleared again;
    // otherwise the check for a missing supplier would pass without the user having chosen one.
    supplier_->clearChoice();
    date_->setDate(app_.clock().today());
}

void Tfacture::chooseSupplier() { suppliers_->findKey({supplier_->chosen()}); }

void Tfacture::preview() {
    if (!ui::passes(*app_.services().messages, this,
                    {{year_->isEmptyChoice(), " الرجاء اختيار السنة المالية"},
                     {quarter_->isEmptyChoice(), " الرجاء اختيار الثلاثي"},
                     {supplier_->isEmptyChoice(), " الرجاء اختيار الممون"},
                     {number_->text().isEmpty(), " الرجاء ادخال رقم الفاتورة"}}))
        return;
    std::optional<core::Decimal> sum;
    // Each successful run replaces the contents of temp.DB with this invoice's lines. When the
    // write fails, the method stops here and no preview opens.
    if (!app_.guardedWrite(this, [&] {
            sum = gatherInvoiceLines(app_.store(), *lines_,
                                     invoiceKey(supplier_->chosen(), quarter_->chosen(), year_->chosen()));
        }))
        return;
    // Without any line the sum is absent and the total stays blank, whereas lines adding up to
    // zero print 0.00; the preview opens in both cases.
    const QString total = sum ? core::formatNumber(*sum, QStringLiteral("#0.00")) : QString();

    // The header prints the chosen supplier's row: find it again in case the
    // list was refilled since it was chosen.
    InvoiceHeading heading;
    // If the row is no longer found, the supplier's fields stay empty and the invoice is still
    // built.
    if (suppliers_->findKey({supplier_->chosen()})) {
        heading.client = suppliers_->text(QStringLiteral("client"));
        heading.activite = suppliers_->text(QStringLiteral("activite"));
        heading.commune = suppliers_->text(QStringLiteral("commune"));
        heading.nRegistre = suppliers_->text(QStringLiteral("n_registre"));
        heading.nImpot = suppliers_->text(QStringLiteral("n_impot"));
        heading.nBank = suppliers_->text(QStringLiteral("n_bank"));
        heading.bank = suppliers_->text(QStringLiteral("bank"));
    }
    heading.number = number_->text();
    heading.date = date_->date();
    heading.school = app_.base().text(QStringLiteral("ecole"));
    const report::Document doc = supplierInvoice(heading, *work_, total, invoiceAmountLine(sum));
    app_.services().preview->preview(doc, this);
}

}  // namespace canteen

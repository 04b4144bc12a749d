/*
 * Runs the entry of one delivery note: the widgets hold what is typed, while the DeliveryBook
 * owned by the dialog holds the header, the lines and the amount. Both open methods fill the
 * lists, ready the book and load the widgets before they block in exec(). A save checks the
 * inputs, packs them into one DeliveryLineInput and gives it to the book inside a guarded write,
 * then refreshes the total, the expenses and the grid. Once the dialog has run, its end goes
 * through done(), which closes the book.
 */
#include "stock/nouv_liv.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

#include "core/amounts.h"
#include "core/app.h"
#include "core/format.h"
#include "report/preview.h"
#include "stock/bon_livr.h"
#include "stock/delivery_book.h"
#include "stock/livrai.h"
#include "store/store.h"
#include "ui/checks.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/frame.h"
#include "ui/grid.h"
#include "ui/text.h"

namespace canteen {

namespace {
// Shared by the money columns of the grid and the total label, so both show amounts with the same
// two decimals.
const QString kAmountMask = QStringLiteral("#0.00");
}  // namespace

// The book is made in the initializer list because the grid built further down needs its lines()
// cursor.
Tnouveau_livraison::Tnouveau_livraison(App& app)
    : QDialog(app.mainWindow()), app_(app), book_(std::make_unique<DeliveryBook>(app.store(), app.base())) {
    setWindowTitle(QStringLiteral("استــلام مــواد جديــدة"));
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    resize(820, 600);
    auto* layout = new QVBoxLayout(this);

    QFormLayout* form = ui::makeForm();
    supplier_ = ui::addRow(form, QStringLiteral(": الممـــــــون "), new ui::PickList);
    supplier_->setMinimumWidth(260);
    date_ = ui::addRow(form, QStringLiteral(": التاريــــخ "), new ui::DatePicker);
    number_ = ui::addRow(form, QStringLiteral(": رقــم السنــــد "), new ui::Edit);
    number_->setEmptiesLoneBlank(true);
    item_ = ui::addRow(form, QStringLiteral(": المـــــادة "), new ui::PickList);
    quantity_ = new ui::Edit;
    // The key rule only limits what can be typed; save() still parses the text and refuses what is
    // no number.
    quantity_->setKeyRule(ui::KeyRule::Quantity);
    unit_ = ui::makeLabel(QString());
    unit_->setObjectName(QStringLiteral("unit"));
    unit_->setMinimumWidth(60);
    {
        QLabel* caption = ui::makeLabel(QStringLiteral(": الكميـــــة "));
        // QFormLayout links a caption by itself only when it gets plain text and one field widget.
        // This row is a layout of two widgets, so the buddy is set by hand.
        caption->setBuddy(quantity_);
        auto* row = new QHBoxLayout;
        row->addWidget(quantity_, 1);
        row->addWidget(unit_);
        form->addRow(caption, row);
    }
    auto* inputs = new QHBoxLayout;
    inputs->addLayout(form);
    inputs->addStretch();
    layout->addLayout(inputs);

    grid_ = new ui::Grid(book_->lines(),
                         {{"Matiere", "المــــــادة", 220},
                          {"Qt", "الكميــة", 90},
                          {"Ut", "الوحــدة", 80},
                          {"Prix_u", "سعــر الوحــدة", 110, kAmountMask},
                          {"Tt", "المبلـــغ", 120, kAmountMask}},
                         this);
    layout->addWidget(grid_, 1);
    auto* totalRow = new QHBoxLayout;
    totalRow->addStretch();
    total_ = ui::addValueRow(totalRow, QStringLiteral(": المجمــــوع "), QStringLiteral("دج "), "0.00");
    layout->addLayout(totalRow);

    auto* buttons = new QHBoxLayout;
    auto* save = new QPushButton(QStringLiteral("تسجيل"), this);
    auto* remove = new QPushButton(QStringLiteral("حذف"), this);
    auto* print = new QPushButton(QStringLiteral("طباعة"), this);
    auto* cancel = new QPushButton(QStringLiteral("الغاء الامـر"), this);
    for (QPushButton* b : {save, remove, print, cancel}) buttons->addWidget(b);
    layout->addLayout(buttons);

    // activated is emitted for a choice made by the user, not for changes made in code, so
    // refilling or clearing the list does not run chooseItem().
    connect(item_, &QComboBox::activated, this, &Tnouveau_livraison::chooseItem);
    connect(save, &QPushButton::clicked, this, &Tnouveau_livraison::save);
    connect(remove, &QPushButton::clicked, this, &Tnouveau_livraison::removeLine);
    connect(print, &QPushButton::clicked, this, &Tnouveau_livraison::print);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Defined here, where DeliveryBook is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
Tnouveau_livraison::~Tnouveau_livraison() = default;

store::Cursor& Tnouveau_livraison::movements() { return book_->movements(); }

// Runs at each opening, so the lists follow the current tables. The suppliers get a cursor that
// lives only for this call, but the items are walked with the book's own cursor, which is left
// past its last row; chooseItem() therefore looks its row up by key.
void Tnouveau_livraison::refillLists() {
    supplier_->clear();
    store::Cursor suppliers(app_.store(), QStringLiteral("client.db"));
    for (suppliers.first(); !suppliers.eof(); suppliers.next()) supplier_->addItem(suppliers.text("client"));
    // Adding to an empty combo box can make the first entry current, so the choice is cleared
    // after the loop. Done earlier, save() could take a supplier nobody picked.
    supplier_->clearChoice();
    item_->clear();
    store::Cursor& items = book_->items();
    for (items.first(); !items.eof(); items.next()) item_->addItem(items.text("Matiere"));
    item_->clearChoice();
}

void Tnouveau_livraison::openNew() {
    ui::setLabelText(unit_, QString());
    number_->clear();
    quantity_->clear();
    ui::setLabelText(total_, QStringLiteral("0.00"));
    refillLists();
    date_->setDate(app_.clock().today());
    book_->startNew();
    grid_->sync(true);
    exec();
}

void Tnouveau_livraison::openSelected(const QString& headerCode) {
    refillLists();
    // When the book cannot open the header, the window is not shown. The lists are filled before
    // this because choose() below needs the supplier's entry to be there.
    if (!book_->open(headerCode)) return;
    const store::Cursor& h = book_->headers();
    ui::setLabelText(total_, core::formatNumber(book_->amount(), kAmountMask));
    number_->setText(h.text("n_bon"));
    supplier_->choose(h.text("fournisseur"));
    date_->setDate(h.date("date_livr"));
    ui::setLabelText(unit_, QString());
    quantity_->clear();
    grid_->sync(true);
    exec();
}

void Tnouveau_livraison::chooseItem() {
    store::Cursor& items = book_->items();
    // The found row supplies the unit that save() later stores with the line. A name that is not
    // found leaves the label as it was.
    if (items.findKey({item_->chosen()})) ui::setLabelText(unit_, items.text("Unite"));
}

void Tnouveau_livraison::showTotal() {
    ui::setLabelText(total_, core::formatNumber(book_->amount(), kAmountMask));
}

void Tnouveau_livraison::save() {
    // Each pair is a condition that means "missing" and the message for it, so a true condition
    // stops the save.
    if (!ui::passes(*app_.services().messages, this,
                    {{supplier_->isEmptyChoice(), " الرجاء اختيار الممون"},
                     {number_->text().isEmpty(), "الرجاء ادخال رقم السند "},
                     {item_->isEmptyChoice(), "الرجاء اختيار المادة "},
                     {quantity_->text().isEmpty(), "الرجاء ادخال الكمية"}}))
        return;
    const std::optional<core::Decimal> quantity = core::Decimal::parse(quantity_->text());
    if (!quantity) {
        app_.inform(this, badQuantityMessage(quantity_->text()));
        return;
    }
    // The unit has no input of its own: it is read back from the label chooseItem() filled.
    const DeliveryLineInput line{supplier_->chosen(), date_->date(), number_->text(),
                                 item_->chosen(),     *quantity,     ui::plain(unit_->text())};
    // Declared outside the lambda because guardedWrite() only tells whether the write went
    // through, not what the book decided. The starting value is never acted on: the switch is
    // reached only after saveLine() has returned its own.
    DeliveryBook::SaveResult result = DeliveryBook::SaveResult::Saved;
    if (!app_.guardedWrite(this, [&] {
            result = book_->saveLine(line, app_.window<Tlivraison>().year(), app_.clock().now());
        })) {
        // The inputs are kept so that the user can try again; only the grid is brought back in
        // line with the cursor.
        grid_->sync(true);
        return;
    }
    // Both refusals return before the inputs are cleared, so the user can correct the item or the
    // note number and save again.
    switch (result) {
        case DeliveryBook::SaveResult::AlreadyReceived:
            app_.inform(this, QStringLiteral("هذه المادة مسجلة من قبل "));
            return;
        case DeliveryBook::SaveResult::DuplicateNote:
            app_.inform(this, QStringLiteral("هذا السند موجود"));
            grid_->sync(true);
            return;
        case DeliveryBook::SaveResult::Saved:
            break;
    }
    showTotal();
    const store::Cursor& b = app_.base();
    // Read after the write, so that the figure shown is the one the base record holds once the
    // line is in.
    app_.showExpenses(core::formatNumber(b.decimal("depense"), QStringLiteral("### ### ### #0.00")));
    // Only the item's inputs are emptied. Supplier, date and number stay, ready for the next line
    // of the same note.
    quantity_->clear();
    item_->clearChoice();
    ui::setLabelText(unit_, QString());
    grid_->sync(true);
}

void Tnouveau_livraison::removeLine() {
    const store::Cursor& lines = book_->lines();
    if (book_->pending() || lines.isEmpty()) return;
    if (!app_.confirm(this, QStringLiteral("هل تريد حقا حذف هذه المادة من هذا السند ؟"))) return;
    // The total and the grid are refreshed whether or not the write succeeded, so they follow what
    // the book holds.
    app_.guardedWrite(this, [this] { book_->removeLine(); });
    showTotal();
    grid_->sync(true);
}

void Tnouveau_livraison::print() {
    store::Cursor& lines = book_->lines();
    lines.first();
    if (lines.eof()) return;
    const store::Cursor& b = app_.base();
    const report::Document doc = deliveryNote(book_->headers(), lines, b.text("ecole"));
    app_.services().preview->preview(doc, this);
    // The lines cursor is shared by the report and the grid, so it is put back on the first line;
    // the line selected before printing is not kept.
    lines.first();
    grid_->sync(true);
}

void Tnouveau_livraison::done(int result) {
    // The book is closed before QDialog::done() ends exec(), so the caller of the open method
    // resumes with the header already dealt with.
    app_.guardedWrite(this, [this] { book_->close(); });
    QDialog::done(result);
}

}  // namespace canteen

/*
 * Runs the entry screen of one meal day and leaves the records and the sums to ConsumptionBook.
 * openNew or openDay puts the book and the inputs into a matching state before exec(); each save
 * then checks one food-group row, passes the day and the line to the book, and refreshes the
 * totals and the grid. The grid shows the book's own lines cursor, so code that changes or walks
 * those lines ends with a sync. Leaving the dialog goes through done(), which closes the book.
 */
#include "stock/jour.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

#include "core/amounts.h"
#include "core/app.h"
#include "core/format.h"
#include "core/tables.h"
#include "report/preview.h"
#include "stock/conso.h"
#include "stock/consumption_book.h"
#include "stock/etat_jour.h"
#include "store/store.h"
#include "ui/checks.h"
#include "ui/controls.h"
#include "ui/export.h"
#include "ui/form.h"
#include "ui/frame.h"
#include "ui/grid.h"
#include "ui/text.h"

namespace canteen {

namespace {
const QString kAmountMask = QStringLiteral("#0.00");
const QString kChooseItem = QStringLiteral("اختــار المــــادة");
// Panel captions of the six food-group rows, in screen order.
const char* const kGroupCaptions[] = {" المجموعة الأولى ",  " المجموعة الثانية ", " المجموعة الثالثة",
                                      " المجموعة الرابعة ", " المجموعة الخامسة ", " خارج المجموعة "};
}  // namespace

// The book is built in the initializer list because the grid created further down is bound to its
// lines cursor.
Tjournal::Tjournal(App& app)
    : QDialog(app.mainWindow()),
      app_(app),
      book_(std::make_unique<ConsumptionBook>(app.store(), app.base())),
      groupItems_(std::make_unique<store::Cursor>(app.store(), QStringLiteral("matiere.db"))) {
    setWindowTitle(QStringLiteral("الدفتــــر اليومــــي"));
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    resize(900, 820);
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    QFormLayout* kindForm = ui::makeForm();
    kind_ = ui::addRow(kindForm, QStringLiteral(": نوع الغذاء "), new ui::PickList);
    kind_->addItems({QStringLiteral("بارد"), QStringLiteral("ساخن")});
    kind_->setMinimumWidth(90);
    QFormLayout* menuForm = ui::makeForm();
    menu_ = ui::addRow(menuForm, QStringLiteral(": الوجبة "), new ui::Edit);
    menu_->setMinimumWidth(260);
    QFormLayout* dateForm = ui::makeForm();
    date_ = ui::addRow(dateForm, QStringLiteral(": يوم "), new ui::DatePicker);
    auto* exit = new QPushButton(QStringLiteral("خــروج"), this);
    top->addLayout(kindForm);
    top->addSpacing(12);
    top->addLayout(menuForm, 1);
    top->addSpacing(12);
    top->addLayout(dateForm);
    top->addSpacing(12);
    top->addWidget(exit);
    layout->addLayout(top);

    // The six food-group rows, one under the other.
    auto* groups = new QVBoxLayout;
    groups->setSpacing(2);
    for (int k = 0; k < 6; ++k) {
        auto* box = new QGroupBox(QString::fromUtf8(kGroupCaptions[k]), this);
        auto* row = new QHBoxLayout(box);
        // The index k ties the parts of a row together: the caption in kGroupCaptions, the group
        // name in foodGroups() and the entry in rows_. Changing the order of one means changing
        // the others.
        GroupRow& r = rows_[size_t(k)];
        r.items = new ui::PickList(box);
        r.items->setPlaceholderText(kChooseItem);
        r.items->setMinimumWidth(260);
        r.quantity = new ui::Edit(box);
        r.quantity->setKeyRule(ui::KeyRule::Quantity);
        r.quantity->setMaximumWidth(80);
        QLabel* caption = ui::makeLabel(QStringLiteral("الكمية"), box);
        caption->setBuddy(r.quantity);
        r.unit = ui::makeLabel(QString(), box);
        r.unit->setMinimumWidth(44);
        auto* saveButton = new QPushButton(QStringLiteral("سجل"), box);
        row->addWidget(r.items);
        row->addWidget(caption);
        row->addWidget(r.quantity);
        row->addWidget(r.unit);
        row->addWidget(saveButton);
        row->setContentsMargins(8, 2, 8, 2);
        row->addStretch(1);
        groups->addWidget(box);
        // k is captured by value because the loop variable is gone by the time of the click. The
        // activated signal comes from a choice by the user and not from changes made in code, so
        // refilling or clearing a list does not run chooseItem.
        connect(r.items, &QComboBox::activated, this, [this, k] { chooseItem(k); });
        connect(saveButton, &QPushButton::clicked, this, [this, k] { save(k); });
    }
    layout->addLayout(groups);

    grid_ = new ui::Grid(book_->lines(),
                         {{"Matiere", "المـــادة", 260},
                          {"Qt", "الكمية", 100},
                          {"Ut", "الوحدة", 80},
                          {"Prix_u", "سعر الوحدة", 110, kAmountMask},
                          {"Tt", "المبلــغ", 120, kAmountMask}},
                         this);
    layout->addWidget(grid_, 1);
    auto* remove = new QPushButton(QStringLiteral("حذف"), this);
    auto* removeRow = new QHBoxLayout;
    removeRow->addWidget(remove);
    removeRow->addStretch();
    layout->addLayout(removeRow);

    auto* bottom = new QHBoxLayout;
    total_ = ui::addValueRow(bottom, QStringLiteral(": مجموع المصاريف  "), QStringLiteral(" دج "), "0.00");
    cost_ = ui::addValueRow(bottom, QStringLiteral(": ثمن الوجبـــة "), QStringLiteral(" دج "), "0.00");
    auto* print = new QPushButton(QStringLiteral("طباعــة"), this);
    bottom->addWidget(print);
    bottom->addWidget(ui::exportButton(this, *grid_, app_.services()));
    layout->addLayout(bottom);

    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    connect(remove, &QPushButton::clicked, this, &Tjournal::removeLine);
    connect(print, &QPushButton::clicked, this, &Tjournal::print);
}

// Defined here because the header only forward-declares ConsumptionBook and store::Cursor, and
// unique_ptr needs the complete types to delete them.
Tjournal::~Tjournal() = default;

// Clears the choice, the quantity and the unit but keeps the entries of the list, so the row is
// ready for another item without a refill.
void Tjournal::resetRow(GroupRow& row) {
    row.items->clearChoice();
    row.quantity->clear();
    ui::setLabelText(row.unit, QString());
}

// Runs at each opening, so items added or regrouped since the last time show up in the right
// lists. One cursor serves the six rows in turn, with its filter replaced for each group.
void Tjournal::refillGroups() {
    const QStringList& groups = foodGroups();
    for (int k = 0; k < 6; ++k) {
        GroupRow& r = rows_[size_t(k)];
        r.items->clear();
        groupItems_->clearFilter();
        groupItems_->setFilter({store::FilterTerm::prefix(QStringLiteral("groupe"), groups.at(k))});
        for (groupItems_->first(); !groupItems_->eof(); groupItems_->next())
            r.items->addItem(groupItems_->text(QStringLiteral("Matiere")));
        r.items->clearChoice();
    }
    // The cursor lives as long as the dialog, so the last group's filter is taken off once the
    // lists are full.
    groupItems_->clearFilter();
}

void Tjournal::openNew() {
    refillGroups();
    kind_->clearChoice();
    menu_->clear();
    for (GroupRow& r : rows_) resetRow(r);
    ui::setLabelText(total_, QStringLiteral("0.00"));
    ui::setLabelText(cost_, QStringLiteral("0.00"));
    date_->setDate(app_.clock().today());
    // The book has to start the new day before the sync, or the grid would still show the lines of
    // the day opened before.
    book_->startNew();
    grid_->sync(true);
    exec();
}

// Lines already saved appear in the grid only; the six entry rows start empty, ready for further
// items of the same day.
void Tjournal::openDay(const QDate& day) {
    refillGroups();
    // When the book cannot open the day, the dialog is not shown at all.
    if (!book_->open(day)) return;
    const store::Cursor& d = book_->days();
    kind_->choose(d.text(QStringLiteral("repas")));
    menu_->setText(d.text(QStringLiteral("menu")));
    showTotals();
    date_->setDate(d.date(QStringLiteral("date_operation")));
    for (GroupRow& r : rows_) resetRow(r);
    grid_->sync(true);
    exec();
}

// Both figures are read from the book and not added up here, so this has to run after the book has
// changed.
void Tjournal::showTotals() {
    ui::setLabelText(total_, core::formatNumber(book_->total(), kAmountMask));
    ui::setLabelText(cost_, core::formatNumber(book_->mealCost(), kAmountMask));
}

// Looks the item up by name in the book's items cursor, as groupItems_ is only there to fill the
// lists. The focus goes to the quantity whether or not the item is found, since that is the next
// thing to type.
void Tjournal::chooseItem(int row) {
    GroupRow& r = rows_[size_t(row)];
    store::Cursor& items = book_->items();
    if (items.findKey({r.items->chosen()})) ui::setLabelText(r.unit, items.text(QStringLiteral("Unite")));
    r.quantity->setFocus();
}

// Takes the zero-based screen row. Whatever stops the save leaves that row's inputs as typed; only
// success clears them.
void Tjournal::save(int row) {
    GroupRow& r = rows_[size_t(row)];
    // The first two checks differ: one catches a list with no selection, the other a selected
    // entry whose text is empty.
    if (!ui::passes(*app_.services().messages, this,
                    {{r.items->currentIndex() < 0, "الرجاء اختيار المادة "},
                     {r.items->chosen().isEmpty(), "الرجاء اختيار المادة  "},
                     {r.quantity->text().isEmpty(), "الرجاء ادخال الكمية "},
                     {menu_->text().isEmpty(), "الرجاء ادخال الوجبة "},
                     {kind_->isEmptyChoice(), "الرجاء اختيار نوع الغذاء  "}}))
        return;
    // A text that is not empty may still not be a number; parse then gives no value, and the
    // message quotes what was typed.
    const std::optional<core::Decimal> quantity = core::Decimal::parse(r.quantity->text());
    if (!quantity) {
        app_.inform(this, badQuantityMessage(r.quantity->text()));
        return;
    }
    // The year, the quarter and its code come from the consumption register's window, not from the
    // date picker. The day is therefore filed under the period open in the register, whichever
    // date is chosen.
    Tconsomation& reg = app_.window<Tconsomation>();
    const ConsumptionDay day{date_->date(), kind_->chosen(), menu_->text(),
                             reg.year(),    reg.quarter(),   reg.quarterCode()};
    // Filled in by the lambda and read only when guardedWrite reports success, so the starting
    // value never decides the outcome.
    ConsumptionBook::SaveResult result = ConsumptionBook::SaveResult::Saved;
    if (!app_.guardedWrite(this, [&] {
            // The book counts groups from 1: screen row 0 is passed as 1 and row 5 as 6.
            result = book_->saveLine(day, {row + 1, r.items->chosen(), *quantity});
        })) {
        // A failed write may have disturbed the lines cursor, so the grid is brought back in step
        // with it before returning.
        grid_->sync(true);
        return;
    }
    switch (result) {
        // The two refusals are ordinary results and not store errors, so guardedWrite has
        // succeeded and the user has to be told here.
        case ConsumptionBook::SaveResult::DayTaken:
            app_.inform(this, QStringLiteral("هذا اليوم مسجل من قبل "));
            grid_->sync(true);
            return;
        case ConsumptionBook::SaveResult::ItemTaken:
            app_.inform(this, QStringLiteral("هذه المادة مسجلة من قبل "));
            return;
        case ConsumptionBook::SaveResult::Saved:
            break;
    }
    showTotals();
    // Only the saved row is emptied. The meal kind, the menu and the date stay, so the next item
    // goes to the same day.
    resetRow(r);
    grid_->sync(true);
}

void Tjournal::removeLine() {
    const store::Cursor& lines = book_->lines();
    // With no line to delete, or while the book is pending, the method returns before asking for
    // confirmation.
    if (book_->pending() || lines.isEmpty()) return;
    if (!app_.confirm(this, QStringLiteral("هل تريد حقا حذف هذه المادة؟ "))) return;
    app_.guardedWrite(this, [this] { book_->removeLine(); });
    // Runs whether the removal succeeded or not, so the screen follows what the book holds in both
    // cases.
    showTotals();
    grid_->sync(true);
}

void Tjournal::print() {
    store::Cursor& lines = book_->lines();
    if (book_->pending() || lines.isEmpty()) return;
    // The sheet is built from the very cursor the grid displays. It is set to the first line
    // beforehand so that the sheet starts at the top, and again afterwards so that the grid does
    // not stay wherever the reading ended.
    lines.first();
    const report::Document doc = daySheet(book_->days(), lines, app_.base());
    app_.services().preview->preview(doc, this);
    lines.first();
    grid_->sync(true);
}

// QDialog sends accept() and reject() through done(), and the close box ends in reject(), so this
// one override covers the ways out. The book is closed first, and the dialog goes away even if
// that write fails.
void Tjournal::done(int result) {
    app_.guardedWrite(this, [this] { book_->close(); });
    QDialog::done(result);
}

}  // namespace canteen

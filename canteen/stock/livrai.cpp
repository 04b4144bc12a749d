/*
 * Lists the delivery notes of one year and quarter and opens the note window for a new note or the
 * selected one. prepare() has to run before the dialog is shown, because it sets the period that
 * the labels, the filter, year() and quarter() all depend on. The note window may change the table
 * behind the grid, so the grid is synced each time it returns.
 */
#include "stock/livrai.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/app.h"
#include "core/tables.h"
#include "stock/nouv_liv.h"
#include "store/store.h"
#include "ui/checks.h"
#include "ui/controls.h"
#include "ui/export.h"
#include "ui/frame.h"
#include "ui/grid.h"
#include "ui/text.h"

namespace canteen {

// The cursor starts without a filter; until prepare() is called it covers the whole delivery
// table.
Tlivraison::Tlivraison(App& app)
    : QDialog(app.mainWindow()),
      app_(app),
      cursor_(std::make_unique<store::Cursor>(app.store(), QStringLiteral("livraison.db"))) {
    setWindowTitle(QStringLiteral("ملــف الــــواردات"));
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    resize(760, 560);
    auto* layout = new QVBoxLayout(this);
    QLabel* title = ui::makeTitle(QStringLiteral(" ملـــف التسليـــم "));
    layout->addWidget(title);

    auto* period = new QHBoxLayout;
    yearLabel_ = ui::addValueRow(period, QStringLiteral(": السنة "));
    quarterLabel_ = ui::addValueRow(period, QStringLiteral(": الثلاثي "));
    // The filter and the saved headers take the year and quarter from these lists,
    // which the user never sees.
    years_ = new ui::PickList(this);
    // The list of years is built once, from the calendar year at the moment the dialog is
    // constructed.
    years_->addItems(financialYears(app.clock().today().year()));
    years_->hide();
    quarters_ = new ui::PickList(this);
    quarters_->addItems(canteen::quarters());
    quarters_->hide();
    layout->addLayout(period);

    grid_ = new ui::Grid(*cursor_,
                         {{"N_bon", "رقــم السنــد", 120},
                          {"Date_livr", "التاريـــخ", 110},
                          {"Fournisseur", "الممـــــون", 240},
                          {"Montant", "المبلـــغ", 120, "#0.00"}},
                         this);
    layout->addWidget(grid_, 1);

    auto* buttons = new QHBoxLayout;
    auto* add = new QPushButton(QStringLiteral("استــلام مــواد جديــدة"), this);
    auto* open = new QPushButton(QStringLiteral("معاينــة سنــد التسليــم"), this);
    QPushButton* exportRows = ui::exportButton(this, *grid_, app_.services());
    auto* close = new QPushButton(QStringLiteral("خـــروج"), this);
    for (QPushButton* b : {add, open, exportRows, close}) buttons->addWidget(b);
    layout->addLayout(buttons);
    connect(add, &QPushButton::clicked, this, &Tlivraison::openNew);
    connect(open, &QPushButton::clicked, this, &Tlivraison::openSelected);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

Tlivraison::~Tlivraison() = default;

// The lists are set first because the filter below reads its values back from them. The labels
// take the arguments directly and are for display only.
void Tlivraison::prepare(const QString& year, const QString& quarter) {
    years_->choose(year);
    quarters_->choose(quarter);
    ui::setLabelText(yearLabel_, year);
    ui::setLabelText(quarterLabel_, quarter);
    // The same dialog is prepared again for other periods, so the previous filter is dropped
    // before the new one is set. Both terms apply together: a note has to match the year and the
    // quarter.
    cursor_->clearFilter();
    cursor_->setFilter({store::FilterTerm::prefix(QStringLiteral("annee"), years_->chosen()),
                        store::FilterTerm::prefix(QStringLiteral("trim"), quarters_->chosen())});
    grid_->sync(true);
}

// Read from the hidden list, the same source as the filter, so a caller gets the period by which
// the rows were selected.
QString Tlivraison::year() const { return years_->chosen(); }

QString Tlivraison::quarter() const { return quarters_->chosen(); }

void Tlivraison::openNew() {
    app_.window<Tnouveau_livraison>().openNew();
    // A note saved in that window belongs in this list, and the grid shows it only after a sync.
    grid_->sync(true);
}

void Tlivraison::openSelected() {
    if (cursor_->isEmpty()) return;
    // The note is handed over by its code, a column the grid does not show, so the other window
    // can find it without relying on this cursor's position. An empty register has no code to
    // give, hence the return above.
    app_.window<Tnouveau_livraison>().openSelected(cursor_->text(QStringLiteral("code")));
    grid_->sync(true);
}

}  // namespace canteen

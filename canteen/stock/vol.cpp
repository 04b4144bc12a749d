/*
 * Shows the losses of one period and leads to their entry and removal. prepare() writes the year
 * and quarter into two labels and filters the book's losses by them; the labels are the window's
 * only record of the period, and the getters read it back from there. Tnouveau_vole uses both this
 * window's book and its period, so prepare() has to come before a loss is entered.
 */
#include "stock/vol.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/app.h"
#include "core/tables.h"
#include "stock/loss_book.h"
#include "stock/nouv_vol.h"
#include "store/store.h"
#include "ui/checks.h"
#include "ui/export.h"
#include "ui/frame.h"
#include "ui/grid.h"
#include "ui/text.h"

namespace canteen {

// The book comes first because the grid is built on its losses() cursor.
Tvole::Tvole(App& app)
    : QDialog(app.mainWindow()), app_(app), book_(std::make_unique<LossBook>(app.store())) {
    setWindowTitle(QStringLiteral("ضيـــاع ، اتــــــلاف أو سرقــــــــة"));
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    resize(700, 520);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ui::makeTitle(QStringLiteral("ضيـــاع ، اتــــــلاف أو سرقــــــــة")));

    auto* period = new QHBoxLayout;
    yearLabel_ = ui::addValueRow(period, QStringLiteral(": السنة "));
    quarterLabel_ = ui::addValueRow(period, QStringLiteral(": الثلاثي "));
    layout->addLayout(period);

    grid_ = new ui::Grid(book_->losses(),
                         {{"Date_operation", "التاريــخ", 110},
                          {"Matiere", "المــــــــــادة", 240},
                          {"Motif", "السبـــــب", 110},
                          {"Qt", "الكمية", 100}},
                         this);
    layout->addWidget(grid_, 1);

    auto* buttons = new QHBoxLayout;
    auto* add = new QPushButton(QStringLiteral("اضافــــة"), this);
    auto* remove = new QPushButton(QStringLiteral("حــذف"), this);
    // Needs the finished grid, since it exports from it.
    QPushButton* exportRows = ui::exportButton(this, *grid_, app_.services());
    auto* close = new QPushButton(QStringLiteral("خـــروج"), this);
    for (QPushButton* b : {add, remove, exportRows, close}) buttons->addWidget(b);
    layout->addLayout(buttons);
    connect(add, &QPushButton::clicked, this, &Tvole::openNew);
    connect(remove, &QPushButton::clicked, this, &Tvole::removeSelected);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

// Placed where LossBook is complete, as its unique_ptr requires.
Tvole::~Tvole() = default;

void Tvole::prepare(const QString& year, const QString& quarter) {
    ui::setLabelText(yearLabel_, year);
    ui::setLabelText(quarterLabel_, quarter);
    store::Cursor& losses = book_->losses();
    losses.clearFilter();
    losses.setFilter({store::FilterTerm::prefix(QStringLiteral("annee"), year),
                      store::FilterTerm::prefix(QStringLiteral("trim"), quarter)});
    grid_->sync(true);
}

QString Tvole::year() const { return ui::plain(yearLabel_->text()); }

QString Tvole::quarter() const { return ui::plain(quarterLabel_->text()); }

// The names are compared as whole text, hence the plain label text. The third name has index 2 and
// gives 3; an unknown one has index -1 and gives 0.
int Tvole::quarterCode() const { return int(quarters().indexOf(quarter())) + 1; }

void Tvole::openNew() {
    app_.window<Tnouveau_vole>().openNew();
    // The entry window blocks until it closes, so the grid is refreshed after any new loss is
    // stored.
    grid_->sync(true);
}

void Tvole::removeSelected() {
    if (book_->losses().isEmpty()) return;
    if (!app_.confirm(this, QStringLiteral("هل تريد حقا حذف هذا التسجيل ؟"))) return;
    // Acts on the row the losses cursor stands on, which is why an empty register is turned away
    // first.
    app_.guardedWrite(this, [this] { book_->removeCurrent(); });
    grid_->sync(true);
}

}  // namespace canteen

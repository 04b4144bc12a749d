/*
 * Lists the meal days of one year and quarter in a grid and leads from there to the journal window
 * and to the printed meals table. prepare() has to run before the window is used, since it sets
 * the state the rest depends on: the hidden lists hold the chosen year and quarter, and the cursor
 * filter, the accessors and the printed header take them from there. The grid is built on the same
 * cursor that openSelected() reads to find the day to open.
 */
#include "stock/conso.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/app.h"
#include "core/tables.h"
#include "report/preview.h"
#include "stock/etat_rep.h"
#include "stock/jour.h"
#include "store/store.h"
#include "ui/checks.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/frame.h"
#include "ui/grid.h"
#include "ui/text.h"

namespace canteen {

Tconsomation::Tconsomation(App& app)
    : QDialog(app.mainWindow()),
      app_(app),
      cursor_(std::make_unique<store::Cursor>(app.store(), QStringLiteral("consomation.db"))) {
    setWindowTitle(QStringLiteral("مـــــلف الصــــادرات"));
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    resize(860, 580);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ui::makeTitle(QStringLiteral(" مـــــلف الصــــادرات ")));

    auto* period = new QHBoxLayout;
    yearLabel_ = ui::addValueRow(period, QStringLiteral(": السنة "));
    quarterLabel_ = ui::addValueRow(period, QStringLiteral(": الثلاثي "));
    // The saved days take the year and quarter from these lists, which the user
    // never sees.
    years_ = new ui::PickList(this);
    // The list is built from the clock's year when the window is constructed; prepare() chooses an
    // entry in it and adds none.
    years_->addItems(financialYears(app.clock().today().year()));
    years_->hide();
    quarters_ = new ui::PickList(this);
    quarters_->addItems(canteen::quarters());
    quarters_->hide();
    layout->addLayout(period);

    auto* range = new QHBoxLayout;
    QFormLayout* fromForm = ui::makeForm();
    from_ = ui::addRow(fromForm, QStringLiteral(": من "), new ui::DatePicker);
    QFormLayout* toForm = ui::makeForm();
    to_ = ui::addRow(toForm, QStringLiteral(": إلى "), new ui::DatePicker);
    range->addLayout(fromForm);
    range->addSpacing(24);
    range->addLayout(toForm);
    range->addStretch();
    layout->addLayout(range);
    // A school week: the second date follows the first.
    connect(from_, &QDateEdit::dateChanged, this, [this](const QDate& d) { to_->setDate(d.addDays(4)); });

    grid_ = new ui::Grid(*cursor_,
                         {{"Date_operation", "التاريــــخ", 110},
                          {"Repas", "الغـــذاء", 80},
                          {"Menu", "الوجبــــــــــــة", 320},
                          {"Tt", "مجموع المصاريف", 120, "#0.00"},
                          {"Prix_repas", "معدل الوجبـــة", 110, "#0.00"}},
                         this);
    layout->addWidget(grid_, 1);

    auto* buttons = new QHBoxLayout;
    auto* add = new QPushButton(QStringLiteral("صــــادرات جديـــدة"), this);
    auto* open = new QPushButton(QStringLiteral("تحديث الصادرات"), this);
    auto* print = new QPushButton(QStringLiteral("طباعـــة"), this);
    auto* close = new QPushButton(QStringLiteral("خــــروج"), this);
    for (QPushButton* b : {add, open, print, close}) buttons->addWidget(b);
    layout->addLayout(buttons);
    connect(add, &QPushButton::clicked, this, &Tconsomation::openNew);
    connect(open, &QPushButton::clicked, this, &Tconsomation::openSelected);
    connect(print, &QPushButton::clicked, this, &Tconsomation::print);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

Tconsomation::~Tconsomation() = default;

void Tconsomation::prepare(const QString& year, const QString& quarter) {
    years_->choose(year);
    quarters_->choose(quarter);
    ui::setLabelText(yearLabel_, year);
    ui::setLabelText(quarterLabel_, quarter);
    cursor_->clearFilter();
    // The filter uses what the lists report as chosen, not the arguments, so the days shown agree
    // with what year() and quarter() return.
    cursor_->setFilter({store::FilterTerm::prefix(QStringLiteral("annee"), years_->chosen()),
                        store::FilterTerm::prefix(QStringLiteral("trim"), quarters_->chosen())});
    const QDate today = app_.clock().today();
    // Changing the first date fires the handler that puts the second one four days later, so the
    // second must be set after it. With today on the 10th, to_ goes to the 14th and is then
    // brought back to the 10th; in the other order the range would open as 10th to 14th.
    from_->setDate(today);
    to_->setDate(today);
    grid_->sync(true);
}

QString Tconsomation::year() const { return years_->chosen(); }

QString Tconsomation::quarter() const { return quarters_->chosen(); }

int Tconsomation::quarterCode() const { return quarters_->currentIndex() + 1; }

void Tconsomation::openNew() {
    app_.window<Tjournal>().openNew();
    // Synced after the journal call, so that a day entered there can appear in the register.
    grid_->sync(true);
}

void Tconsomation::openSelected() {
    if (cursor_->isEmpty()) return;
    // The code field holds the day's date and is its key, so a date is enough to name the day to
    // the journal.
    app_.window<Tjournal>().openDay(cursor_->date(QStringLiteral("code")));
    grid_->sync(true);
}

void Tconsomation::print() {
    // The check looks at the filtered register, while the table is made from the store with the
    // dates in the header. A year and quarter without days therefore prints nothing, whatever
    // range is chosen.
    if (cursor_->isEmpty()) return;
    const store::Cursor& b = app_.base();
    const MealsTableHeader header{b.text("wilaya"), b.text("ecole"), year(),
                                  quarter(),        from_->date(),   to_->date()};
    app_.services().preview->preview(mealsTable(app_.store(), header), this);
}

}  // namespace canteen

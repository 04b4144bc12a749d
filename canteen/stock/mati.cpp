/*
 * Shows the items with their quantities, gives access to their cards, prints the list and carries
 * the stock over into a new quarter. A single cursor feeds the grid, the printed list and the
 * carry-over, so the methods that walk it put it back on the first row and sync the grid. The year
 * and the quarter are held only in the two labels: prepare() writes them and print() reads them
 * back.
 */
#include "stock/mati.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/app.h"
#include "report/preview.h"
#include "stock/etat_mat.h"
#include "stock/nouv_mat.h"
#include "store/store.h"
#include "ui/checks.h"
#include "ui/export.h"
#include "ui/frame.h"
#include "ui/grid.h"
#include "ui/text.h"

namespace canteen {

// The cursor gets no filter in this class, so the grid, the printout and the new quarter cover the
// whole item table.
Tmatiere::Tmatiere(App& app)
    : QDialog(app.mainWindow()),
      app_(app),
      cursor_(std::make_unique<store::Cursor>(app.store(), "matiere.db")) {
    setWindowTitle(QStringLiteral("ملـــــف المــــــواد"));
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    resize(980, 600);
    auto* layout = new QVBoxLayout(this);
    QLabel* title = ui::makeTitle(QStringLiteral("ملف المـــواد "));
    layout->addWidget(title);
    auto* period = new QHBoxLayout;
    year_ = ui::addValueRow(period, QStringLiteral(": السنة "));
    quarter_ = ui::addValueRow(period, QStringLiteral(": الثلاتي "));
    layout->addLayout(period);
    grid_ = new ui::Grid(*cursor_,
                         {{"Matiere", "المـــــــادة", 200},
                          {"Unite", "الوحدة", 70},
                          {"Prix_u", "سعر الوحدة", 90, "#0.00"},
                          {"Stock_pre", "مخزون سابق", 90},
                          {"Qt_sortie", "الكمية الصادرة", 100},
                          {"Qt", "الكمية الواردة", 100},
                          {"Vole", "ضيــاع", 80},
                          {"Stock", "المخـــزون", 90}},
                         this);
    layout->addWidget(grid_, 1);
    auto* buttons = new QHBoxLayout;
    auto* add = new QPushButton(QStringLiteral("اضافــة مـــادة جديـــدة"), this);
    auto* card = new QPushButton(QStringLiteral("بطاقـــــة المـــــادة"), this);
    auto* print = new QPushButton(QStringLiteral("طباعـــــة"), this);
    QPushButton* exportRows = ui::exportButton(this, *grid_, app_.services());
    auto* quarter = new QPushButton(QStringLiteral("ثلاثـــي جديـــد"), this);
    auto* close = new QPushButton(QStringLiteral("خـــروج"), this);
    for (QPushButton* b : {add, card, print, exportRows, quarter, close}) buttons->addWidget(b);
    layout->addLayout(buttons);
    connect(add, &QPushButton::clicked, this, [this] {
        app_.window<Tnouveau_matiere>().openNew();
        grid_->sync();
    });
    connect(card, &QPushButton::clicked, this, &Tmatiere::openCard);
    // Activating a row in the grid and pressing the card button lead to the same method.
    connect(grid_, &ui::Grid::rowActivated, this, &Tmatiere::openCard);
    connect(print, &QPushButton::clicked, this, &Tmatiere::print);
    connect(quarter, &QPushButton::clicked, this, &Tmatiere::newQuarter);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

Tmatiere::~Tmatiere() = default;

// The period changes only the labels; the rows are the same for any year and quarter.
void Tmatiere::prepare(const QString& year, const QString& quarter) {
    cursor_->first();
    ui::setLabelText(year_, year);
    ui::setLabelText(quarter_, quarter);
    grid_->sync(true);
}

void Tmatiere::openCard() {
    app_.window<Tnouveau_matiere>().openSelected();
    grid_->sync();
}

void Tmatiere::print() {
    cursor_->first();
    // Being at the end right after first() means the table is empty, and no preview is opened.
    if (cursor_->eof()) return;
    // The labels hold display text, so it passes through ui::plain before going into the document;
    // the quarter comes before the year in this call.
    const report::Document doc = itemList(*cursor_, ui::plain(quarter_->text()), ui::plain(year_->text()));
    app_.services().preview->preview(doc, this);
    cursor_->first();
    grid_->sync();
}

// Each item's present stock becomes its previous stock, and the received, issued and lost
// quantities go back to zero. An item with previous stock 5, received 20, issued 12, lost 1 and
// stock 12 ends with previous stock 12, three zeros and stock still 12. Running it again straight
// away changes nothing, as the previous stock already equals the stock.
void Tmatiere::newQuarter() {
    if (cursor_->isEmpty()) return;
    if (!app_.confirm(this, QStringLiteral("سيتم اعادة كل الكميات الى الصفر و المخزون  سينقل الي المخزون "
                                           "المتبقي. هل تريد المواصلة ؟")))
        return;
    app_.guardedWrite(this, [this] {
        // One transaction spans the whole loop. If the fortieth item is refused, the thirty-nine
        // before it are rolled back too, and the table never mixes two quarters.
        store::Transaction t(app_.store());
        const core::Decimal zero;
        try {
            for (cursor_->first(); !cursor_->eof(); cursor_->next()) {
                cursor_->edit();
                cursor_->setValue("Stock_pre", QVariant::fromValue(cursor_->decimal("Stock")));
                for (const char* field : {"Qt", "Qt_sortie", "Vole"})
                    cursor_->setValue(field, QVariant::fromValue(zero));
                // Each row is posted before the cursor moves on, so no edit is left open when
                // next() is called.
                cursor_->post();
            }
            t.commit();
        } catch (...) {
            // Every item stays as it was: the cursor must not keep the row the
            // store refused, or the next move would try it again.
            cursor_->cancel();
            // Thrown on so that guardedWrite learns of the failure; swallowed here, it would pass
            // for a finished quarter.
            throw;
        }
    });
    // Reached after success and failure alike, since the loop leaves the cursor at the end or on
    // the row that failed.
    cursor_->first();
    grid_->sync();
}

}  // namespace canteen

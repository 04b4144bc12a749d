/*
 * Shows the suppliers in a grid over a cursor this window owns, with buttons to add one, open a
 * card, export the rows or leave. Adding and editing are left to the supplier card window, which
 * is fetched through the application object. After either call returns, the grid is synchronised
 * so that it shows what the card left behind.
 */
#include "stock/fiche_four.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/app.h"
#include "stock/four.h"
#include "store/store.h"
#include "ui/checks.h"
#include "ui/export.h"
#include "ui/grid.h"
#include "ui/text.h"

namespace canteen {

Tfichier_fournisseur::Tfichier_fournisseur(App& app)
    : QDialog(app.mainWindow()),
      app_(app),
      cursor_(std::make_unique<store::Cursor>(app.store(), "client.db")) {
    setWindowTitle(QStringLiteral("ملـــــف الممــــــون"));
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    resize(1000, 560);
    auto* layout = new QVBoxLayout(this);
    QLabel* title = ui::makeTitle(QStringLiteral(" ملف الممــــون "));
    layout->addWidget(title);
    // The widths add up to 1340 in a window 1000 wide. The first string of each entry names a
    // field of the cursor, so it must stay as the table spells it.
    grid_ = new ui::Grid(*cursor_,
                         // Wide enough for a company's name, a bank's full name, a
                         // twenty-digit account; the grid scrolls sideways for the rest.
                         {{"Client", "الممــــــون", 170},
                          {"Activite", "طبيعـــة النشــــاط", 150},
                          {"Commune", "البلديــــــة", 100},
                          {"N_registre", "رقــــم السجــــل التجــــاري", 180},
                          {"N_impot", "الرقــــم الجبائــــــي", 135},
                          {"N_bank", "رقــــم الحســــاب البنكـــــي", 180},
                          {"Bank", "البنـــــك", 160},
                          {"Tel", "الهاتــــف", 95},
                          {"Adresse", "العنـــــوان", 170}},
                         this);
    layout->addWidget(grid_, 1);
    auto* buttons = new QHBoxLayout;
    auto* add = new QPushButton(QStringLiteral("اضافـــة ممــــون جديـــد"), this);
    auto* card = new QPushButton(QStringLiteral("بطاقـــــة الممــــون"), this);
    // The export button works on the grid, so it can be made only after grid_ is set.
    QPushButton* exportRows = ui::exportButton(this, *grid_, app_.services());
    auto* close = new QPushButton(QStringLiteral("خـــــروج"), this);
    for (QPushButton* b : {add, card, exportRows, close}) buttons->addWidget(b);
    layout->addLayout(buttons);
    connect(add, &QPushButton::clicked, this, [this] {
        app_.window<Tfournisseur>().openNew();
        grid_->sync();
    });
    connect(card, &QPushButton::clicked, this, [this] { openCard(true); });
    connect(grid_, &ui::Grid::rowActivated, this, [this] { openCard(false); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

// Defined here because the header only declares store::Cursor, and unique_ptr needs the full type
// to delete it.
Tfichier_fournisseur::~Tfichier_fournisseur() = default;

// The flag tells the card whether the button or a row activated in the grid asked for it.
void Tfichier_fournisseur::openCard(bool fromButton) {
    app_.window<Tfournisseur>().openSelected(fromButton);
    grid_->sync();
}

}  // namespace canteen

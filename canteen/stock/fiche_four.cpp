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
    : QDialog(app.mainWindow()), app_(app), cursor_(std::make_unique<store::Cursor>(app.store(), "client.db")) {
    setWindowTitle(QStringLiteral("ملـــــف الممــــــون"));
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    resize(1000, 560);
    auto* layout = new QVBoxLayout(this);
    QLabel* title = ui::makeTitle(QStringLiteral(" ملف الممــــون "));
    layout->addWidget(title);
    grid_ = new ui::Grid(*cursor_,
                         {{"Client", "الممــــــون", 150},
                          {"Activite", "طبيعـــة النشــــاط", 110},
                          {"Commune", "البلديــــــة", 90},
                          {"N_registre", "رقــــم السجــــل التجــــاري", 110},
                          {"N_impot", "الرقــــم الجبائــــــي", 110},
                          {"N_bank", "رقــــم الحســــاب البنكـــــي", 120},
                          {"Bank", "البنـــــك", 80},
                          {"Tel", "الهاتــــف", 80},
                          {"Adresse", "العنـــــوان", 120}},
                         this);
    layout->addWidget(grid_, 1);
    auto* buttons = new QHBoxLayout;
    auto* add = new QPushButton(QStringLiteral("اضافـــة ممــــون جديـــد"), this);
    auto* card = new QPushButton(QStringLiteral("بطاقـــــة الممــــون"), this);
    QPushButton* exportRows = ui::exportButton(this, *grid_, app_.services());
    auto* close = new QPushButton(QStringLiteral("خـــــروج"), this);
    for (QPushButton* b : {add, card, exportRows, close}) buttons->addWidget(b);
    layout->addLayout(buttons);
    connect(add, &QPushButton::clicked, this, [this] {
        app_.supplierCard->openNew();
        grid_->sync();
    });
    connect(card, &QPushButton::clicked, this, [this] { openCard(true); });
    connect(grid_, &ui::Grid::rowActivated, this, [this] { openCard(false); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

Tfichier_fournisseur::~Tfichier_fournisseur() = default;

void Tfichier_fournisseur::openCard(bool fromButton) {
    app_.supplierCard->openSelected(fromButton);
    grid_->sync();
}

}  // namespace canteen

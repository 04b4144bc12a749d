#include "core/app.h"

#include <QDir>

#include "core/amounts.h"
#include "core/bas.h"
#include "core/change_pass.h"
#include "core/ind.h"
#include "core/pass.h"
#include "core/prop.h"
#include "core/tables.h"
#include "statements/fac.h"
#include "statements/rapport.h"
#include "stock/conso.h"
#include "stock/fiche_four.h"
#include "stock/fiche_sto.h"
#include "stock/four.h"
#include "stock/jour.h"
#include "stock/livrai.h"
#include "stock/mati.h"
#include "stock/nouv_liv.h"
#include "stock/nouv_mat.h"
#include "stock/nouv_vol.h"
#include "stock/vol.h"
#include "ui/checks.h"

namespace canteen {

App::App(const QString& dataDir, ui::Services services)
    : ui::Program(std::move(services), dataDir, QStringLiteral("talvarin.sqlite"), schema()),
      base_(std::make_unique<store::Cursor>(store(), QStringLiteral("base.DB"))) {}

App::~App() {
    // Windows are owned by the main window's widget tree or deleted here, before the store.
    delete propos;
    delete lossEntry;
    delete lossRegister;
    delete quarterlyReport;
    delete stockCard;
    delete journal;
    delete consumptionRegister;
    delete invoice;
    delete deliveryEntry;
    delete deliveryRegister;
    delete itemCard;
    delete itemRegister;
    delete supplierRegister;
    delete supplierCard;
    delete settings;
    delete changePasse;
    delete passe;
    delete index;
}

void App::start() {
    index = new Tindex(*this);
    passe = new Tpasse(*this);
    changePasse = new Tchange_passe(*this);
    settings = new Tbase(*this);
    supplierCard = new Tfournisseur(*this);
    supplierRegister = new Tfichier_fournisseur(*this);
    itemRegister = new Tmatiere(*this);
    itemCard = new Tnouveau_matiere(*this);
    deliveryRegister = new Tlivraison(*this);
    deliveryEntry = new Tnouveau_livraison(*this);
    invoice = new Tfacture(*this);
    consumptionRegister = new Tconsomation(*this);
    journal = new Tjournal(*this);
    stockCard = new Tfiche_stock(*this);
    quarterlyReport = new Trapport_trim(*this);
    lossRegister = new Tvole(*this);
    lossEntry = new Tnouveau_vole(*this);
    propos = new Tpropos(*this);
    index->showOverScreen();
}

QWidget* App::mainWindow() { return index; }

void App::tick() {
    if (index) index->refresh();
}

bool App::guardedWrite(QWidget* parent, const std::function<void()>& work) {
    // ui::guardedWrite answers store failures and unnamed overflows; a figure
    // the books named goes past it and is answered here with its name.
    try {
        return ui::guardedWrite(*services().messages, parent, work);
    } catch (const AmountOverflow& e) {
        qWarning("write refused: %s beyond the books' range", qUtf8Printable(e.field()));
        inform(parent, e.message());
        return false;
    }
}

store::Cursor& App::base() {
    base_->first();
    return *base_;
}

bool App::settingsExist() {
    store::Cursor& b = base();
    return !b.eof() && !b.text(QStringLiteral("wilaya")).isEmpty();
}

}  // namespace canteen

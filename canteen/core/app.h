#pragma once
// Talvarin's application object: it owns the store and every window, created
// once at start in a fixed order; windows reach each other through it.
#include <QString>
#include <functional>
#include <memory>

#include "store/store.h"
#include "ui/program.h"
#include "ui/services.h"

namespace canteen {

class Tindex;
class Tpasse;
class Tchange_passe;
class Tbase;
class Tpropos;
class Tfournisseur;
class Tfichier_fournisseur;
class Tmatiere;
class Tnouveau_matiere;
class Tlivraison;
class Tnouveau_livraison;
class Tfacture;
class Trapport_trim;
class Tconsomation;
class Tjournal;
class Tfiche_stock;
class Tvole;
class Tnouveau_vole;

class App final : public ui::Program {
public:
    static constexpr const char* kVersion = "1.1";

    // Opens (or creates) the store in `dataDir`; throws store::StoreError when it
    // is locked by another run or unreadable.
    App(const QString& dataDir, ui::Services services);
    ~App() override;

    void start() override;
    QWidget* mainWindow() override;
    void tick() override;

    // Runs one button's writes or one document's figures. A store failure, an
    // amount beyond range (AmountOverflow, named in its box) or any other
    // out-of-range amount ends the action with a box and returns false; the
    // window stays open with its inputs as typed.
    bool guardedWrite(QWidget* parent, const std::function<void()>& work);

    // The settings row exists when its wilaya is not empty.
    bool settingsExist();
    // The settings window's cursor on base.DB, positioned on the one row.
    store::Cursor& base();

    // Windows, in creation order (each created once by start()).
    Tindex* index = nullptr;
    Tpasse* passe = nullptr;
    Tchange_passe* changePasse = nullptr;
    Tbase* settings = nullptr;
    Tfournisseur* supplierCard = nullptr;
    Tfichier_fournisseur* supplierRegister = nullptr;
    Tmatiere* itemRegister = nullptr;
    Tnouveau_matiere* itemCard = nullptr;
    Tlivraison* deliveryRegister = nullptr;
    Tnouveau_livraison* deliveryEntry = nullptr;
    Tfacture* invoice = nullptr;
    Trapport_trim* quarterlyReport = nullptr;
    Tconsomation* consumptionRegister = nullptr;
    Tjournal* journal = nullptr;
    Tfiche_stock* stockCard = nullptr;
    Tvole* lossRegister = nullptr;
    Tnouveau_vole* lossEntry = nullptr;
    Tpropos* propos = nullptr;

private:
    std::unique_ptr<store::Cursor> base_;
};

}  // namespace canteen

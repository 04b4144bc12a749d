#pragma once
// Morendil's application object: it owns the store and every window, created
// once at start in a fixed order; windows reach each other through it.
#include <QString>
#include <memory>

#include "core/school_year.h"
#include "store/store.h"
#include "ui/program.h"
#include "ui/services.h"

namespace school {

class Tindex;
class Tpasse;
class TModifier_passe;
class TEcole;
class Tenseignant;
class TGroupe;
class Tnouveau_groupe;
class Tnouveau_enseignant;
class Tsortie_enseignant;
class Tavis_arret_travail;
class Televe;
class Tnouveau_eleve;
class Tnote;
class Tsortie_eleve;
class Tnumero_averti;
class Tcinquiem;
class Tnote_examen;
class Timpression;
class Tautre_document;
class Tpropos;
class Tkaid;

class App final : public ui::Program {
public:
    // The version the main window's title shows; the About box names its own.
    static constexpr const char* kVersion = "1.4";

    // Opens (or creates) the store in `dataDir`; throws store::StoreError when it
    // is locked by another run or unreadable. The office documents are looked for
    // in the folder `doc` beside `dataDir`.
    App(const QString& dataDir, ui::Services services);
    ~App() override;

    void start() override;
    QWidget* mainWindow() override;
    void tick() override;

    QString docDir() const { return docDir_; }

    // The settings window's cursor on ECOLE.DB, on its first row (the one every
    // reader takes).
    store::Cursor& ecole();
    // The school has a name (the first ECOLE.DB row holds a `Nom`).
    bool schoolNamed();
    // The current school year, computed when the main window was created.
    const SchoolYear& schoolYear() const;

    // Windows, in creation order (each created once by start()).
    Tindex* index = nullptr;
    Tpasse* passe = nullptr;
    TModifier_passe* modifierPasse = nullptr;
    TEcole* ecoleWindow = nullptr;
    Tenseignant* enseignant = nullptr;
    TGroupe* groupe = nullptr;
    Tnouveau_groupe* nouveauGroupe = nullptr;
    Tnouveau_enseignant* nouveauEnseignant = nullptr;
    Televe* eleve = nullptr;
    Tnouveau_eleve* nouveauEleve = nullptr;
    Tnote* note = nullptr;
    Tsortie_eleve* sortieEleve = nullptr;
    Tsortie_enseignant* sortieEnseignant = nullptr;
    Timpression* impression = nullptr;
    Tnumero_averti* numeroAverti = nullptr;
    Tautre_document* autreDocument = nullptr;
    Tcinquiem* cinquiem = nullptr;
    Tpropos* propos = nullptr;
    Tnote_examen* noteExamen = nullptr;
    Tavis_arret_travail* avisArretTravail = nullptr;
    Tkaid* kaid = nullptr;

private:
    QString docDir_;
    std::unique_ptr<store::Cursor> ecole_;
};

}  // namespace school

#include "core/app.h"

#include <QDir>
#include <QFileInfo>

#include "core/autre_doc.h"
#include "core/ecol.h"
#include "core/ind.h"
#include "core/modi_pass.h"
#include "core/pass.h"
#include "core/prop.h"
#include "core/tables.h"
#include "exam/cinq.h"
#include "exam/note_exam.h"
#include "grades/note_elev.h"
#include "pupils/elev.h"
#include "pupils/group.h"
#include "pupils/nouv_elev.h"
#include "pupils/nouv_groupe.h"
#include "pupils/num_aver.h"
#include "pupils/pupil_documents.h"
#include "pupils/sotie_elev.h"
#include "statistics/impres.h"
#include "teachers/avis_arret.h"
#include "teachers/ensei.h"
#include "teachers/info_ensei.h"
#include "teachers/kai.h"
#include "teachers/nouv_ens.h"
#include "teachers/sorti_ens.h"

namespace school {

App::App(const QString& dataDir, ui::Services services)
    : ui::Program(std::move(services), dataDir, QStringLiteral("morendil.sqlite"), schema()),
      docDir_(QFileInfo(dataDir).absoluteDir().filePath(QStringLiteral("doc"))),
      ecole_(std::make_unique<store::Cursor>(store(), QStringLiteral("ECOLE.DB"))) {}

App::~App() {
    // The dialogs are children of the main window; the login has no parent. All go
    // before the store.
    delete passe;
    delete index;
}

void App::start() {
    // Windows of the other modules join this order, between the settings and the
    // other documents, as they are written.
    index = new Tindex(*this);
    passe = new Tpasse(*this);
    modifierPasse = new TModifier_passe(*this);
    ecoleWindow = new TEcole(*this);
    enseignant = new Tenseignant(*this);
    groupe = new TGroupe(*this);
    nouveauGroupe = new Tnouveau_groupe(*this);
    nouveauEnseignant = new Tnouveau_enseignant(*this);
    nouveauEnseignant->setPrintAction(
        [this] { printInformationCard(*this, enseignant->teachers(), nouveauEnseignant); });
    eleve = new Televe(*this);
    nouveauEleve = new Tnouveau_eleve(*this);
    note = new Tnote(*this);
    sortieEleve = new Tsortie_eleve(*this);
    sortieEnseignant = new Tsortie_enseignant(*this);
    impression = new Timpression(*this);
    numeroAverti = new Tnumero_averti(*this);
    autreDocument = new Tautre_document(*this);
    cinquiem = new Tcinquiem(*this);
    propos = new Tpropos(*this);
    noteExamen = new Tnote_examen(*this);
    avisArretTravail = new Tavis_arret_travail(*this);
    kaid = new Tkaid(*this);
    connectPupilDocuments(*this);
    index->showOverScreen();
}

QWidget* App::mainWindow() { return index; }

void App::tick() {
    if (index) index->refreshClock();
}

store::Cursor& App::ecole() {
    ecole_->first();
    return *ecole_;
}

bool App::schoolNamed() {
    store::Cursor& e = ecole();
    return !e.eof() && !e.text(QStringLiteral("Nom")).isEmpty();
}

const SchoolYear& App::schoolYear() const { return index->schoolYear(); }

}  // namespace school

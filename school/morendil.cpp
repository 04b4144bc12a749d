/*
 * Starts the program and joins windows of different subsystems. start() makes the main window,
 * then the login, plugs in the shared actions and only then shows the main window. unlockMenu and
 * showSchool pass straight to index_, so they need start() to have run.
 */
#include "morendil.h"

#include "core/pass.h"
#include "ind.h"
#include "pupils/pupil_documents.h"
#include "teachers/ensei.h"
#include "teachers/info_ensei.h"
#include "teachers/nouv_ens.h"

namespace school {

Morendil::Morendil(const QString& dataDir, ui::Services services) : App(dataDir, std::move(services)) {}

void Morendil::start() {
    // Tindex copies the school year in its constructor, so it must be fixed first.
    fixSchoolYear();
    index_ = setMainWindow(std::make_unique<Tindex>(*this));
    window<Tpasse>();
    // What one subsystem's window offers of another's, plugged in as each is made.
    whenMade<Tnouveau_enseignant>([this](Tnouveau_enseignant& card) {
        card.setPrintAction(
            [this, &card] { printInformationCard(*this, window<Tenseignant>().teachers(), &card); });
    });
    connectPupilDocuments(*this);
    index_->showOverScreen();
}

void Morendil::tick() {
    // A tick before start() finds no window and does nothing.
    if (index_) index_->refreshClock();
}

void Morendil::unlockMenu() { index_->unlock(); }

void Morendil::showSchool(const QString& schoolName) {
    index_->setSchoolLine(schoolName);
    index_->refreshSchool();
}

std::unique_ptr<ui::Program> makeMorendil(const QString& dataDir, const ui::Services& services) {
    return std::make_unique<Morendil>(dataDir, services);
}

}  // namespace school

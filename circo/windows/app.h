#pragma once
// The consolidation program's application object: it owns the store and every
// window; windows reach each other through it.
#include <QString>

#include "ui/program.h"
#include "ui/services.h"

namespace ui {
class PasswordChangeDialog;
}

namespace circo {

class Tindex;
class Tpasse;
class Tinspection;
class Tattendues;
class Tdocuments;

class App final : public ui::Program {
public:
    static constexpr const char* kTitle = "Circo";
    static constexpr const char* kVersion = "1.0";

    App(const QString& dataDir, ui::Services services);
    ~App() override;

    void start() override;
    void tick() override;

    // The menu's actions that need no window of their own.
    void importSchoolFile(QWidget* parent);
    void exportConsolidation(QWidget* parent);
    bool identityRecorded();

    Tindex* index = nullptr;
    Tpasse* passe = nullptr;
    ui::PasswordChangeDialog* modifierPasse = nullptr;
    Tinspection* inspection = nullptr;
    Tattendues* attendues = nullptr;
    Tdocuments* documents = nullptr;
};

}  // namespace circo

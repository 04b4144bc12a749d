#pragma once
// What every window of Morendil stands on: the store, the school's settings row,
// the school year, and the windows themselves, each made when first asked for.
// The program's root (morendil.h, above every subsystem) derives from it: it
// makes the main window, wires the windows of several subsystems together and
// answers the few things the windows ask of the main window.
#include <QString>
#include <memory>

#include "core/school_year.h"
#include "store/store.h"
#include "ui/program.h"
#include "ui/services.h"

namespace school {

class App : public ui::Program {
public:
    // The version the main window's title shows; the About box names its own.
    static constexpr const char* kVersion = "1.4";

    ~App() override;

    QString docDir() const { return docDir_; }

    // The settings window's cursor on ECOLE.DB, on its first row (the one every
    // reader takes).
    store::Cursor& ecole();
    // The school has a name (the first ECOLE.DB row holds a `Nom`).
    bool schoolNamed();
    // The current school year, fixed when the program started.
    const SchoolYear& schoolYear() const { return schoolYear_; }

    // The window of class W (constructed from this App), made on its first use
    // and kept for the rest of the run: its inputs stay as the user left them.
    template <class W>
    W& window() {
        return windows().get<W>([this] { return new W(*this); });
    }

    // What the windows ask of the main window.
    // The right password was given: the menu opens and the header shows.
    virtual void unlockMenu() = 0;
    // The settings were saved: the school line and the header read them again.
    virtual void showSchool(const QString& schoolName) = 0;

protected:
    // Opens (or creates) the store in `dataDir`; throws store::StoreError when it
    // is locked by another run or unreadable. The office documents are looked for
    // in the folder `doc` beside `dataDir`.
    App(const QString& dataDir, ui::Services services);
    // Reads the school year off the clock; the root does so as it starts.
    void fixSchoolYear();

private:
    QString docDir_;
    std::unique_ptr<store::Cursor> ecole_;
    SchoolYear schoolYear_;
};

}  // namespace school

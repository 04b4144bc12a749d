#pragma once
// Morendil's root, above every subsystem: the program object that makes the main
// window with its menu and wires the windows of several subsystems together.
// The launcher and the scenario runner start the program through it.
#include <QString>
#include <memory>

#include "core/app.h"
#include "ui/program.h"
#include "ui/services.h"

namespace school {

class Tindex;

class Morendil final : public App {
public:
    // Throws store::StoreError when the store in `dataDir` is locked or unreadable.
    Morendil(const QString& dataDir, ui::Services services);

    // Makes the main window and the login and shows the main window; every
    // other window is made when first opened.
    void start() override;
    void tick() override;

    void unlockMenu() override;
    void showSchool(const QString& schoolName) override;

    Tindex* index() const { return index_; }

private:
    Tindex* index_ = nullptr;  // owned by ui::Program
};

// Throws store::StoreError when the store in `dataDir` is locked or unreadable.
std::unique_ptr<ui::Program> makeMorendil(const QString& dataDir, const ui::Services& services);

}  // namespace school

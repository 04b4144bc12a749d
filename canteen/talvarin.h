#pragma once
// Talvarin's root, above every subsystem: the program object that makes the
// main window with its menu. The launcher and the scenario runner start the
// program through it.
#include <QString>
#include <memory>

#include "core/app.h"
#include "ui/program.h"
#include "ui/services.h"

namespace canteen {

class Tindex;

class Talvarin final : public App {
public:
    // Throws store::StoreError when the store in `dataDir` is locked or unreadable.
    Talvarin(const QString& dataDir, ui::Services services);

    // Makes the main window and the login and shows the main window; every
    // other window is made when first opened.
    void start() override;
    void tick() override;

    void showBudget(const QString& text) override;
    void showExpenses(const QString& text) override;

    Tindex* index() const { return index_; }

private:
    Tindex* index_ = nullptr;  // owned by ui::Program
};

// Throws store::StoreError when the store in `dataDir` is locked or unreadable.
std::unique_ptr<ui::Program> makeTalvarin(const QString& dataDir, const ui::Services& services);

}  // namespace canteen

/*
 * Opens the main window at start and passes ticks and figure texts on to it.
 */
#include "talvarin.h"

#include "core/pass.h"
#include "ind.h"

namespace canteen {

Talvarin::Talvarin(const QString& dataDir, ui::Services services) : App(dataDir, std::move(services)) {}

void Talvarin::start() {
    index_ = setMainWindow(std::make_unique<Tindex>(*this));
    window<Tpasse>();
    index_->showOverScreen();
}

void Talvarin::tick() {
    // Null until start() has run, so an earlier tick does nothing; showBudget and showExpenses
    // need start() first.
    if (index_) index_->refresh();
}

void Talvarin::showBudget(const QString& text) { index_->showBudget(text); }

void Talvarin::showExpenses(const QString& text) { index_->showExpenses(text); }

std::unique_ptr<ui::Program> makeTalvarin(const QString& dataDir, const ui::Services& services) {
    return std::make_unique<Talvarin>(dataDir, services);
}

}  // namespace canteen

#pragma once
// What every window of Talvarin stands on: the store, the settings row, the
// guarded write, and the windows themselves, each made when first asked for.
// The program's root (talvarin.h, above every subsystem) derives from it: it
// makes the main window and answers the few things the windows ask of it.
#include <QString>
#include <functional>
#include <memory>

#include "store/store.h"
#include "ui/program.h"
#include "ui/services.h"

namespace canteen {

class App : public ui::Program {
public:
    static constexpr const char* kVersion = "1.1";

    ~App() override;

    // Runs one button's writes or one document's figures. A store failure, an
    // amount beyond range (AmountOverflow, named in its box) or any other
    // out-of-range amount ends the action with a box and returns false; the
    // window stays open with its inputs as typed.
    bool guardedWrite(QWidget* parent, const std::function<void()>& work);

    // The settings row exists when its wilaya is not empty.
    bool settingsExist();
    // The settings window's cursor on base.DB, positioned on the one row.
    store::Cursor& base();

    // The window of class W (constructed from this App), made on its first use
    // and kept for the rest of the run: its inputs stay as the user left them.
    template <class W>
    W& window() {
        return windows().get<W>([this] { return new W(*this); });
    }

    // What the windows ask of the main window: a budget figure shown at once
    // (after the settings were saved), the expenses shown at once (a delivery
    // line moved them).
    virtual void showBudget(const QString& text) = 0;
    virtual void showExpenses(const QString& text) = 0;

protected:
    // Opens (or creates) the store in `dataDir`; throws store::StoreError when it
    // is locked by another run or unreadable.
    App(const QString& dataDir, ui::Services services);

private:
    std::unique_ptr<store::Cursor> base_;
};

}  // namespace canteen

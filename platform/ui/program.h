#pragma once
// A running program as its launcher and the scenario runner see it: it owns its
// store and its windows. The main window and the login are made at start; every
// other window when it is first opened, and kept from then on (its inputs stay as
// the user left them).
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "store/store.h"
#include "ui/services.h"

namespace ui {

// The windows a program has made so far, one of each class, made on first use.
// A window may be made by another one's handler, so the first use can come from
// anywhere; the hooks registered for a class (what the program's root wires into
// it) run once, right after it is made.
class WindowShelf {
public:
    WindowShelf() = default;
    WindowShelf(const WindowShelf&) = delete;
    WindowShelf& operator=(const WindowShelf&) = delete;
    ~WindowShelf() { clear(); }

    template <class W, class Make>
    W& get(Make&& make) {
        // cppcheck-suppress constVariable ; the window is handed out for change
        if (W* w = find<W>()) return *w;
        W* w = make();
        made_.emplace(std::type_index(typeid(W)), w);
        order_.emplace_back(w);
        const auto hooks = hooks_.find(std::type_index(typeid(W)));
        if (hooks != hooks_.end())
            for (const auto& hook : hooks->second) hook(w);
        return *w;
    }
    // The window of class W when it was made already, else null.
    template <class W>
    W* find() const {
        const auto it = made_.find(std::type_index(typeid(W)));
        return it == made_.end() ? nullptr : static_cast<W*>(it->second);
    }
    template <class W>
    void whenMade(std::function<void(W&)> hook) {
        hooks_[std::type_index(typeid(W))].push_back(
            [hook = std::move(hook)](QWidget* w) { hook(*static_cast<W*>(w)); });
    }
    // Deletes the windows, the last made first (a window may hold on to one made
    // before it). Call before their parent goes.
    void clear() {
        while (!order_.empty()) order_.pop_back();
        made_.clear();
    }

private:
    std::unordered_map<std::type_index, QWidget*> made_;
    std::vector<std::unique_ptr<QWidget>> order_;
    std::unordered_map<std::type_index, std::vector<std::function<void(QWidget*)>>> hooks_;
};

class Program {
public:
    virtual ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Makes the main window and shows it; the login follows when it first comes
    // up. The other windows are made when first opened.
    virtual void start() = 0;
    QWidget* mainWindow() const { return mainWindow_.get(); }
    // One period of the program's one-second timer.
    virtual void tick() = 0;

    store::Store& store() { return *store_; }
    const Services& services() const { return services_; }
    Clock& clock() const { return *services_.clock; }
    void inform(QWidget* parent, const QString& text) const { services_.messages->inform(parent, text); }
    bool confirm(QWidget* parent, const QString& text) const {
        return services_.messages->confirm(parent, text);
    }
    void quit() const { services_.quit(); }

    // The settings menu's backup entries: a copy of the books in a folder the
    // user picks, and the books replaced by such a copy (the program then ends,
    // to be started again on the restored books).
    void saveBackup(QWidget* parent);
    void restoreBackup(QWidget* parent);
    // A normal exit: a copy in data/backups when the books changed since the last
    // such copy, so that a store damaged later can go back to the state of the
    // last exit. The ten copies made last are kept (by the order they were made,
    // not by the clock); the copies kept before a restore are never removed.
    // Returns the new copy's path (empty when none was needed or it failed).
    QString closeDown();
    // A copy of the books as they are now in data/backups, kept for good, made
    // before they are replaced (a restore, an import). On failure the path is
    // empty and `failure` says why, in Arabic.
    struct KeptCopy {
        QString path;
        QString failure;
    };
    KeptCopy keepCopyBefore(const QString& suffix);
    QString dataDir() const { return dataDir_; }
    // The program's short name, as its store file and its backups are named.
    QString name() const { return name_; }

    // The window of class W when it was made already, else null.
    template <class W>
    W* madeWindow() const {
        return windows_.find<W>();
    }
    // Runs `hook` on the window of class W as soon as it is made (the root wires
    // one subsystem's window into another's this way).
    template <class W>
    void whenMade(std::function<void(W&)> hook) {
        windows_.whenMade<W>(std::move(hook));
    }

protected:
    // Opens (or creates) the program's store file in `dataDir`; throws
    // store::StoreError when another run holds it or it is unreadable.
    Program(Services services, const QString& dataDir, const QString& fileName, const store::Schema& schema);
    // The windows made so far; each program's window<W>() makes them here.
    WindowShelf& windows() { return windows_; }
    // Deletes the windows made so far, the last made first (the main window, their
    // parent, stays).
    void dropWindows() { windows_.clear(); }
    // The main window, which the program owns from now on; its dialogs go before it.
    template <class M>
    M* setMainWindow(std::unique_ptr<M> window) {
        M* shown = window.get();
        mainWindow_ = std::move(window);
        // cppcheck-suppress returnDanglingLifetime ; the window lives on in mainWindow_
        return shown;
    }

private:
    QString backupName(const QString& folder, const QString& suffix = {}) const;

    Services services_;
    QString dataDir_;
    QString name_;
    std::unique_ptr<store::Store> store_;
    // After the store, so they go before it: the dialogs first, then the main window.
    std::unique_ptr<QWidget> mainWindow_;
    WindowShelf windows_;
};

// The box a program shows when its store cannot be opened at start: in Arabic,
// what happened and what to do; the store's own (technical) text goes to the log.
QString startFailureMessage(const store::StoreError& error, const QString& dataDir);

// Makes a program on the store in `dataDir`; throws store::StoreError when the
// store cannot be opened.
using ProgramMaker =
    std::function<std::unique_ptr<Program>(const QString& dataDir, const Services& services)>;

// Opens a program as both launchers (and the scenario runner) do. A store found
// damaged, when copies of it lie in data/backups, is answered by offering them
// (newest first, with the time each was made); the one chosen takes the damaged
// file's place (which is kept aside in data/, never deleted) and the program
// opens on it. Throws store::StoreError when the store cannot be opened and no
// copy was chosen or restored: the caller shows startFailureMessage.
std::unique_ptr<Program> openProgram(const ProgramMaker& make, const QString& dataDir,
                                     const Services& services, const QString& storeFile);

// The whole run of a program from its main(): the process settings, the log in
// data/logs, the store opened in ./data (a refusal shown in a box, exit status
// 1), the main window, the event loop, and the copy kept at a normal exit.
// `title` is the program's name as its windows show it, `name` its short name
// (store file, log, icon).
int runProgram(int argc, char** argv, const QString& title, const QString& name, const ProgramMaker& make);

// Process-wide settings shared by both programs: right-to-left layout, the
// interface font, the number conventions ("." decimals, no currency symbol),
// Qt's Arabic button texts. Call once after the QApplication exists.
void setUpApplication(const QString& name);

// Switches the keyboard to the Arabic (Algeria) layout (language 0x1401). A
// Windows setting; elsewhere the desktop's own layout switcher is used and this
// does nothing.
void activateArabicKeyboard();

}  // namespace ui

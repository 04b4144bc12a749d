#pragma once
// A running program as its launcher and the scenario runner see it: it owns its
// store and every window, created once at start.
#include <QString>
#include <QWidget>
#include <memory>

#include "store/store.h"
#include "ui/services.h"

namespace ui {

class Program {
public:
    virtual ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Creates the windows and shows the main window; the login follows when it
    // first comes up.
    virtual void start() = 0;
    virtual QWidget* mainWindow() = 0;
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

protected:
    // Opens (or creates) the program's store file in `dataDir`; throws
    // store::StoreError when another run holds it or it is unreadable.
    Program(Services services, const QString& dataDir, const QString& fileName, const store::Schema& schema);

private:
    QString backupName(const QString& folder, const QString& suffix = {}) const;

    Services services_;
    QString dataDir_;
    QString name_;
    std::unique_ptr<store::Store> store_;
};

// The box a program shows when its store cannot be opened at start: in Arabic,
// what happened and what to do; the store's own (technical) text goes to the log.
QString startFailureMessage(const store::StoreError& error, const QString& dataDir);

// Process-wide settings shared by both programs: right-to-left layout, the
// interface font, the number conventions ("." decimals, no currency symbol),
// Qt's Arabic button texts. Call once after the QApplication exists.
void setUpApplication(const QString& name);

// Switches the keyboard to the Arabic (Algeria) layout (language 0x1401). A
// Windows setting; elsewhere the desktop's own layout switcher is used and this
// does nothing.
void activateArabicKeyboard();

}  // namespace ui

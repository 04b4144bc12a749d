#pragma once
// A running program as its launcher and the scenario runner see it: it owns its
// store and every window, created once at start.
#include <QString>
#include <QWidget>

namespace store {
class Store;
}

namespace ui {

struct Services;

class Program {
public:
    virtual ~Program() = default;
    // Creates the windows and shows the main window; the login follows when it
    // first becomes active.
    virtual void start() = 0;
    virtual store::Store& store() = 0;
    virtual QWidget* mainWindow() = 0;
    // One period of the program's one-second timer.
    virtual void tick() = 0;
};

// Process-wide settings shared by both programs: right-to-left layout, the
// interface font, the number conventions ("." decimals, no currency symbol),
// Qt's Arabic button texts. Call once after the QApplication exists.
void setUpApplication(const QString& name);

// Switches the keyboard to the Arabic (Algeria) layout (language 0x1401). A
// Windows setting; elsewhere the desktop's own layout switcher is used and this
// does nothing.
void activateArabicKeyboard();

}  // namespace ui

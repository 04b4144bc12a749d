#pragma once
// The program's own picture, for its windows and the desktop's task bar.
#include <QIcon>
#include <QString>

namespace ui {

// The icon compiled into the program as ":/icons/<name>-<size>.png", every size it has.
QIcon programIcon(const QString& name);

// Gives every window the program's icon once the first dialog of the run (the
// login, as a rule) has been drawn, or after a second if none comes: decoding
// each size and handing them to the window system is not worth delaying the
// login for, and until then the desktop shows the program file's own icon.
void setProgramIconSoon(const QString& name);

}  // namespace ui

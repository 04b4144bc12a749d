#pragma once
// The program's own picture, for its windows and the desktop's task bar.
#include <QIcon>
#include <QString>

namespace ui {

// The icon compiled into the program as ":/icons/<name>-<size>.png", every size it has.
QIcon programIcon(const QString& name);

}  // namespace ui

#pragma once
// Entry point of Morendil for its launcher and the scenario runner.
#include <QString>
#include <memory>

#include "ui/program.h"
#include "ui/services.h"

namespace school {
// Throws store::StoreError when the store in `dataDir` is locked or unreadable.
std::unique_ptr<ui::Program> makeMorendil(const QString& dataDir, const ui::Services& services);
}  // namespace school

#pragma once
// Entry point of the consolidation program for its launcher and the scenario runner.
#include <QString>
#include <memory>

#include "ui/program.h"
#include "ui/services.h"

namespace circo {
// Throws store::StoreError when the store in `dataDir` is locked or unreadable.
std::unique_ptr<ui::Program> makeCirco(const QString& dataDir, const ui::Services& services);
}  // namespace circo

#pragma once
// Entry point of the consolidation program for its launcher and the scenario runner.
#include <QString>
#include <memory>

#include "ui/program.h"
#include "ui/services.h"

namespace inspectorate {
// Throws store::StoreError when the store in `dataDir` is locked or unreadable.
std::unique_ptr<ui::Program> makeInspectorate(const QString& dataDir, const ui::Services& services);
}  // namespace inspectorate

/*
 * Gives the caller ownership of the program through its base, ui::Program.
 */
#include "morendil.h"

#include "core/app.h"

namespace school {
std::unique_ptr<ui::Program> makeMorendil(const QString& dataDir, const ui::Services& services) {
    return std::make_unique<App>(dataDir, services);
}
}  // namespace school

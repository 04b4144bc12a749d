/*
 * Creates the App and hands its ownership over as a ui::Program.
 */
#include "talvarin.h"

#include "core/app.h"

namespace canteen {
std::unique_ptr<ui::Program> makeTalvarin(const QString& dataDir, const ui::Services& services) {
    return std::make_unique<App>(dataDir, services);
}
}  // namespace canteen

// The consolidation program: an inspectorate's (or a directorate's) sum of its
// schools' pupil statistics. Its data live in ./data, created on first start.
#include "inspectorate.h"

int main(int argc, char** argv) {
    return ui::runProgram(argc, argv, QStringLiteral("Inspectorate"), QStringLiteral("inspectorate"),
                          inspectorate::makeInspectorate);
}

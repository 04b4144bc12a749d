// The consolidation program: a district office's (or a directorate's) sum of its
// schools' pupil statistics. Its data live in ./data, created on first start.
#include "circo.h"

int main(int argc, char** argv) {
    return ui::runProgram(argc, argv, QStringLiteral("Circo"), QStringLiteral("circo"), circo::makeCirco);
}

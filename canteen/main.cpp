// Talvarin: the school canteen. Its data live in ./data, created on first start.
#include "talvarin.h"

int main(int argc, char** argv) {
    return ui::runProgram(argc, argv, QStringLiteral("Talvarin"), QStringLiteral("talvarin"),
                          canteen::makeTalvarin);
}

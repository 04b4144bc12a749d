// Morendil: the school program. Its data live in ./data, created on first start;
// the office documents it opens are in ./doc.
#include "morendil.h"

int main(int argc, char** argv) {
    return ui::runProgram(argc, argv, QStringLiteral("Morendil"), QStringLiteral("morendil"),
                          school::makeMorendil);
}

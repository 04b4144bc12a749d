#pragma once
// The two faces compiled into the programs: Amiri for printed documents, an
// Arabic interface face for windows. Both come from the resources of this
// library, so every machine shows and prints the same letters.
#include <QString>

namespace core {

struct FontFamilies {
    QString document;   // Amiri (regular and bold)
    QString interface;  // the windows' face
};

// Registers the faces with the font database on the first call (a QGuiApplication
// must exist) and returns their family names; later calls return the same.
const FontFamilies& loadFonts();

}  // namespace core

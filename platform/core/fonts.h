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

// Registers the interface face with the font database on the first call (a
// QGuiApplication must exist) and returns its family name. Start-up needs this
// face only; the document face waits for the first document.
const QString& interfaceFamily();

// Registers both faces on the first call and returns their family names; later
// calls return the same.
const FontFamilies& loadFonts();

}  // namespace core

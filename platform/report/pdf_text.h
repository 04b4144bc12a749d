#pragma once
// The text behind the glyphs of a PDF. Qt's PDF writer maps each glyph of a font
// back to a character through the font's character table, which knows only the
// standalone letter shapes: an Arabic word, drawn with joined shapes and
// ligatures, reads back empty, so a saved document can be neither searched nor
// copied from. The painter knows what it shaped (which characters gave which
// glyph) and in which order it drew the glyphs; with that, the writer's
// character map of each font is written anew.
#include <QByteArray>
#include <QList>
#include <QString>
#include <vector>

namespace report::pdf {

// One font of the file: the PostScript name the writer gives it, and for each of
// its character identifiers (the writer numbers the glyphs 1, 2, ... in the order
// they are first drawn, 0 being the font's missing glyph) the text it stands for
// (empty: none, such as a vowel mark's glyph) and its advance in thousandths of
// the letter size, which the file states too and must agree with.
struct FontText {
    QByteArray postscriptName;
    std::vector<QString> texts;  // index: character identifier
    std::vector<double> widths;  // same index
    // Same index: how wide readers should take the glyph's box, when wider than
    // its advance. The face kerns some letters apart (after a reh or a waw), and
    // a reader that sees room between two letters' boxes takes it for a blank
    // and cuts the word; the boxes are widened over that room. Every glyph is
    // placed by its own position, so the picture does not change.
    std::vector<double> reach;
};

// The file with the character map (and the widths, where `reach` asks) of each
// listed font replaced. A file laid out
// otherwise than the writer lays it out, or a font whose stated widths disagree
// with the glyphs listed, is left as it was: a character map that is wrong is
// worse than one that is missing.
QByteArray withFontTexts(const QByteArray& file, const QList<FontText>& fonts);

}  // namespace report::pdf

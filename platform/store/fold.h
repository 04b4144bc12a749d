#pragma once
// Names as people type them: Arabic writers often leave out the hamza and the
// dots of the tied t, and names are stored with or without elongation strokes.
// A search compares the typed text and the stored text in one folded form.
#include <QString>

namespace store {

// One character's folded form; 0 for a character that folds away.
//   أ إ آ -> ا,  ة -> ه,  ى -> ي,  ـ (elongation, U+0640) -> nothing,
//   Latin a-z -> A-Z; every other character is itself.
char32_t foldForSearch(char32_t c);

// `text` with every character folded (see above).
QString foldForSearch(const QString& text);

// True when the folded `stored` (UTF-8) begins with `foldedPrefix`, which is
// already folded (UTF-8). Stops at the first difference, allocates nothing.
bool foldedStartsWith(const char* stored, int storedBytes, const char* foldedPrefix, int prefixBytes);

}  // namespace store

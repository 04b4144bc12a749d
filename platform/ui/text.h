#pragma once
// Texts are shown with a left-to-right base direction and right alignment:
// the captions were written for that ("(المديــر (ة" reads "المدير (ة)"),
// and a right-to-left base direction would move colons and brackets.
#include <QLabel>
#include <QString>

namespace ui {

// The text inside a left-to-right embedding (U+202A ... U+202C).
QString ltr(const QString& text);
// The text without bidi marks and embeddings, as a reader compares it.
QString plain(const QString& text);
// Sets a label's text in a left-to-right embedding, right aligned.
void setLabelText(QLabel* label, const QString& text);
// A new label showing `text` that way.
QLabel* makeLabel(const QString& text, QWidget* parent = nullptr);

}  // namespace ui

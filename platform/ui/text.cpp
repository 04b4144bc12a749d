/*
 * Wraps interface text in a left-to-right embedding for labels and strips such marks again, so
 * that plain(ltr(s)) gives back s when s held none.
 */
#include "ui/text.h"

#include <QLabel>

namespace ui {

QString ltr(const QString& text) { return QChar(0x202A) + text + QChar(0x202C); }

QString plain(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const ushort u = c.unicode();
        if ((u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069) || u == 0x200E || u == 0x200F)
            continue;
        out.append(c);
    }
    return out;
}

void setLabelText(QLabel* label, const QString& text) {
    label->setText(ltr(text));
    // AlignAbsolute keeps this the physical right: without it Qt would mirror AlignRight in a
    // right-to-left widget.
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter | Qt::AlignAbsolute);
}

QLabel* makeLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    setLabelText(label, text);
    return label;
}

}  // namespace ui

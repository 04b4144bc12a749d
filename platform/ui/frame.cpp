/*
 * Builds small styled widgets out of Qt parts: flat picture buttons, a header strip and
 * caption/value rows. The header strip makes its two buttons with the same helper that other
 * windows call, so hover and focus look alike everywhere it is used. No click is connected here;
 * callers take the returned or exposed widgets and wire them up themselves.
 */
#include "ui/frame.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QStyle>

#include "ui/text.h"

namespace ui {

// The transparent two-pixel border reserves the room that the focus colour fills later, so the
// picture does not shift when the button gains focus.
QToolButton* pictureButton(const QIcon& icon, const QString& hint, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setIcon(icon);
    b->setIconSize(QSize(24, 24));
    b->setToolTip(hint);
    b->setAccessibleName(hint);  // a picture alone says nothing to a screen reader
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    // Reached by Tab like any button, so the focus must show on the picture.
    b->setStyleSheet(
        QStringLiteral("QToolButton { border: 2px solid transparent; border-radius: 3px; padding: 1px; }"
                       "QToolButton:hover { background: rgba(255, 255, 255, 60); }"
                       "QToolButton:focus { border-color: #ffc107; }"));
    return b;
}

HeaderBar::HeaderBar(const QString& title, const QString& exitHint, const QString& minimiseHint,
                     QWidget* parent)
    : QFrame(parent) {
    // The style sheet below selects by this name; change one and the other must follow.
    setObjectName(QStringLiteral("headerBar"));
    setStyleSheet(QStringLiteral(
        "#headerBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #2c5aa0, stop:1 #173a6e); }"
        "#headerBar QLabel { color: white; font-size: 15pt; font-weight: bold; }"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 4, 10, 4);
    layout->addWidget(makeLabel(title, this));
    // The stretch takes the spare width and keeps the buttons at the end opposite the title.
    layout->addStretch();
    QStyle* style = QApplication::style();
    minimise_ = pictureButton(style->standardIcon(QStyle::SP_TitleBarMinButton), minimiseHint, this);
    exit_ = pictureButton(style->standardIcon(QStyle::SP_TitleBarCloseButton), exitHint, this);
    layout->addWidget(minimise_);
    layout->addWidget(exit_);
}

QLabel* addValueRow(QBoxLayout* layout, const QString& caption, const QString& suffix,
                    const QString& initial) {
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    QLabel* cap = makeLabel(caption);
    QLabel* value = makeLabel(initial);
    // Value labels from different rows share this name, so it suits styling but does not identify
    // one row.
    value->setObjectName(QStringLiteral("value"));
    cap->setBuddy(value);
    row->addWidget(cap);
    row->addWidget(value);
    if (!suffix.isEmpty()) row->addWidget(makeLabel(suffix));
    row->addStretch();
    layout->addLayout(row);
    return value;
}

}  // namespace ui

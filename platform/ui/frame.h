#pragma once
// Pieces of the full-screen main windows: the header bar with the program's
// title, exit and minimise pictures, and caption/value rows.
#include <QFrame>
#include <QLabel>
#include <QToolButton>

class QBoxLayout;

namespace ui {

class HeaderBar : public QFrame {
    Q_OBJECT
public:
    HeaderBar(const QString& title, const QString& exitHint, const QString& minimiseHint,
              QWidget* parent = nullptr);
    QToolButton* exitButton() const { return exit_; }
    QToolButton* minimiseButton() const { return minimise_; }

private:
    QToolButton* exit_;
    QToolButton* minimise_;
};

// A picture button found by its hint (tool tip).
QToolButton* pictureButton(const QIcon& icon, const QString& hint, QWidget* parent = nullptr);

// Adds to `layout` a caption label, a value label and an optional suffix label,
// right to left; the caption's buddy is the value, so it is found by its caption.
QLabel* addValueRow(QBoxLayout* layout, const QString& caption, const QString& suffix = {},
                    const QString& initial = {});

}  // namespace ui

#pragma once
// Every window fits the screen it opens on. Windows are laid out for an ordinary
// office screen, but schools also have 1024x768 screens and laptops scaled to
// 150 %: a window that would not fit is given the screen's available room, and
// one whose content needs more than that shows its content in a scroll area, so
// that no input or button is ever beyond the edge.
#include <QRect>

class QWidget;

namespace ui {

// Watches every window of the process as it is shown (installed once by
// setUpApplication).
void installScreenFit();

// The room a window's outer frame may take on `window`'s screen.
QRect availableRoom(const QWidget* window);

// Makes `window` fit: scrolls its content if needed, then limits its size and
// moves it inside the available room. Safe to call again.
void fitToScreen(QWidget* window);

}  // namespace ui

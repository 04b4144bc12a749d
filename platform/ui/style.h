#pragma once
// The process's widget style: the platform's own, with the few changes a
// right-to-left Arabic interface needs.
namespace ui {

// Installs the style once (called by setUpApplication).
void installStyle();

}  // namespace ui

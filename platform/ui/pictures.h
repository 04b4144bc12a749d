#pragma once
// The small pictures on the programs' buttons and menu links, drawn by the
// program itself at whatever size they are shown. The platform style would look
// each one up in the desktop's icon theme first (parsing the theme's index and
// searching its folders) and decode an image file: that took a good part of the
// time before the login appeared, and Windows, which has no icon theme, shows
// the style's own images anyway.
#include <QIcon>
#include <QStyle>

namespace ui {

// The drawn picture for `kind`, or a null icon when the program draws none for it.
QIcon drawnPicture(QStyle::StandardPixmap kind);

}  // namespace ui

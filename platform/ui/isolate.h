#pragma once
// A value embedded in a right-to-left message (a path, a file name, a typed
// value such as "1x2") takes its own direction from its first strong letter
// instead of pulling the words around it to its side.
#include <QString>

namespace ui {

// `value` inside a first-strong isolate (U+2068 ... U+2069).
QString isolate(const QString& value);

}  // namespace ui

/*
 * Brackets a value, even an empty one, with direction-isolating characters.
 */
#include "ui/isolate.h"

namespace ui {

QString isolate(const QString& value) { return QChar(0x2068) + value + QChar(0x2069); }

}  // namespace ui

#include "core/fonts.h"

#include <QFontDatabase>
#include <QStringList>

// The resource file sits in a static library: without this call the linker drops it.
// Q_INIT_RESOURCE may not be used inside a namespace.
static void initFontResources() { Q_INIT_RESOURCE(fonts); }

namespace core {

namespace {

QString addFont(const QString& path, const QString& fallback) {
    const int id = QFontDatabase::addApplicationFont(path);
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? fallback : families.first();
}

FontFamilies registerFonts() {
    initFontResources();
    FontFamilies f;
    f.document = addFont(QStringLiteral(":/fonts/Amiri-Regular.ttf"), QStringLiteral("Amiri"));
    addFont(QStringLiteral(":/fonts/Amiri-Bold.ttf"), f.document);
    f.interface = addFont(QStringLiteral(":/fonts/NotoSansArabicUI-Regular.ttf"),
                          QStringLiteral("Noto Sans Arabic UI"));
    addFont(QStringLiteral(":/fonts/NotoSansArabicUI-Bold.ttf"), f.interface);
    return f;
}

}  // namespace

const FontFamilies& loadFonts() {
    // Registration is process-wide in the font database anyway; doing it once keeps
    // the family list from growing with duplicate entries.
    static const FontFamilies families = registerFonts();
    return families;
}

}  // namespace core

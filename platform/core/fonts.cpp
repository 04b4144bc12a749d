#include "core/fonts.h"

#include <QFontDatabase>
#include <QResource>
#include <QStringList>

// The resource file sits in a static library: without this call the linker drops it.
// Q_INIT_RESOURCE may not be used inside a namespace.
static void initFontResources() { Q_INIT_RESOURCE(fonts); }

namespace core {

namespace {

QString addFont(const QString& path, const QString& fallback) {
    initFontResources();
    // The faces are stored uncompressed in the program: the font database reads
    // them where they lie, with no inflating and no copy on the heap.
    const QResource resource(path);
    int id = -1;
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression)
        id = QFontDatabase::addApplicationFontFromData(
            QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), int(resource.size())));
    else
        id = QFontDatabase::addApplicationFont(path);
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? fallback : families.first();
}

QString registerInterface() {
    const QString family = addFont(QStringLiteral(":/fonts/NotoSansArabicUI-Regular.ttf"),
                                   QStringLiteral("Noto Sans Arabic UI"));
    addFont(QStringLiteral(":/fonts/NotoSansArabicUI-Bold.ttf"), family);
    return family;
}

FontFamilies registerBoth() {
    FontFamilies f;
    f.interface = interfaceFamily();
    f.document = addFont(QStringLiteral(":/fonts/Amiri-Regular.ttf"), QStringLiteral("Amiri"));
    addFont(QStringLiteral(":/fonts/Amiri-Bold.ttf"), f.document);
    return f;
}

}  // namespace

// Registration is process-wide in the font database anyway; doing it once keeps
// the family list from growing with duplicate entries.
const QString& interfaceFamily() {
    static const QString family = registerInterface();
    return family;
}

const FontFamilies& loadFonts() {
    static const FontFamilies families = registerBoth();
    return families;
}

}  // namespace core

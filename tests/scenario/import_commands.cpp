/*
 * Builds an earlier program's data folder from the test fixtures, then cuts the files named as
 * damaged. Problems come back as text, and an empty string means success, so the caller decides
 * how to report them.
 */
#include "import_commands.h"

#include <QDir>
#include <QFile>

#include "../support/legacy_books.h"

// Each program's header of its own would clash with the other's by name.
namespace canteen {
store::Schema schema();
}  // namespace canteen
#ifdef HAVE_MORENDIL
namespace school {
store::Schema schema();
}  // namespace school
#endif

QString writeOldInstallation(const QStringList& args,
                             const std::function<QString(const QString&)>& inFolder) {
    // NAME and PATH come first and options follow in pairs, so the count is even: 4 arguments mean
    // one option, 5 are refused.
    if (args.size() < 2 || args.size() % 2 != 0)
        return QStringLiteral("old-installation NAME PATH [without FILE] [damaged FILE]");
    QStringList leaveOut, damaged;
    for (int i = 2; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("without"))
            leaveOut << args[i + 1];
        else if (args[i] == QLatin1String("damaged"))
            damaged << args[i + 1];
        else
            return QStringLiteral("without FILE or damaged FILE, not ") + args[i];
    }
    const QString dir = inFolder(args[1]);
    try {
        if (args[0] == QLatin1String("talvarin")) {
            legacy_books::writeInstallation(dir, canteen::schema(), legacy_books::canteenInstallation(),
                                            leaveOut);
#ifdef HAVE_MORENDIL
        } else if (args[0] == QLatin1String("morendil")) {
            legacy_books::writeInstallation(dir, school::schema(), legacy_books::schoolInstallation(),
                                            leaveOut);
#endif
        } else {
            return QStringLiteral("unknown program ") + args[0];
        }
    } catch (const std::exception& e) {
        // An exception from the fixture writer becomes a message here, so callers have one way to
        // learn of a failure.
        return QStringLiteral("the old installation was not written: ") + QString::fromUtf8(e.what());
    }
    // Cutting comes after the writing because it works on finished files: one of 4096 bytes keeps
    // its first 2048.
    for (const QString& name : damaged) {
        QFile f(QDir(dir).filePath(name));
        if (!f.open(QIODevice::ReadWrite) || !f.resize(f.size() / 2))
            return QStringLiteral("cannot cut ") + name;
    }
    return {};
}

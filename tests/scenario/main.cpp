// The scenario runner's program: sets the screen the scenario asks for, then
// runs the script from the event loop (see runner.cpp for the commands).
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <cstdio>

#include "runner.h"

namespace {
// The screen a scenario asks for with its first command, "screen WxH [SCALE]", or
// failing that the environment's SCENARIO_SCREEN ("WxH [SCALE]", so that one
// scenario runs on several screens), must be set before the application exists.
bool applyScreen(const QString& screen, const char* path, QTemporaryDir& dir) {
    const QStringList words = screen.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QStringList size = words.value(0).split(QLatin1Char('x'));
    bool okW = false, okH = false, okScale = true;
    const int width = size.value(0).toInt(&okW), height = size.value(1).toInt(&okH);
    const double scale = words.size() > 1 ? words[1].toDouble(&okScale) : 1.0;
    if (!okW || !okH || !okScale || words.size() > 2 || width < 320 || height < 240 || scale < 1 ||
        scale > 4) {
        std::fprintf(stderr, "%s: screen WxH [SCALE], e.g. screen 1366x768 1.5\n", path);
        return false;
    }
    if (qgetenv("QT_QPA_PLATFORM").startsWith("offscreen")) {
        const QString config = dir.filePath(QStringLiteral("screen.json"));
        QFile out(config);
        if (!out.open(QIODevice::WriteOnly) ||
            out.write(QStringLiteral("{\"screens\":[{\"name\":\"screen\",\"x\":0,\"y\":0,\"width\":%1,"
                                     "\"height\":%2,\"logicalDpi\":96,\"logicalBaseDpi\":96,\"dpr\":1}]}")
                          .arg(width)
                          .arg(height)
                          .toUtf8()) < 0)
            return false;
        out.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
    }
    if (scale != 1.0) qputenv("QT_SCALE_FACTOR", QByteArray::number(scale));
    return true;
}

bool setScreen(const char* path, QTemporaryDir& dir) {
    QFile f(QString::fromLocal8Bit(path));
    if (f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream in(&f);
        while (!in.atEnd()) {
            const QString line = in.readLine().trimmed();
            if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
            if (line.startsWith(QLatin1String("screen ")))
                return applyScreen(line.mid(7).trimmed(), path, dir);
            break;
        }
    }
    const QString fromEnvironment = qEnvironmentVariable("SCENARIO_SCREEN");
    return fromEnvironment.isEmpty() || applyScreen(fromEnvironment, path, dir);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir screenDir;
    if (argc == 2 && !setScreen(argv[1], screenDir)) return 2;
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: scenario_runner FILE.scn\n");
        return 2;
    }
    scenario::Runner runner(QString::fromLocal8Bit(argv[1]));
    if (!runner.load()) return 2;
    QApplication::setQuitOnLastWindowClosed(false);
    QTimer::singleShot(0, [&runner] { runner.step(); });
    QApplication::exec();
    // The runner ends the process itself; an event loop that returns lost the script.
    std::fprintf(stderr, "FAIL %s\n  the event loop ended before the script did\n", argv[1]);
    return 1;
}
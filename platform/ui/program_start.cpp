// The start of both programs: one sequence from main() to the event loop, and
// the answer to a store found damaged at start.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <algorithm>

#if defined(Q_OS_LINUX)
#include <fontconfig/fontconfig.h>

#include <thread>
#endif

#include "report/preview.h"
#include "ui/guarded_application.h"
#include "ui/isolate.h"
#include "ui/log.h"
#include "ui/program.h"
#include "ui/program_icon.h"
#include "ui/text.h"

namespace ui {

namespace {

const QString kChooseCopy =
    QStringLiteral("ملف البيانات تالف. اختر نسخة احتياطية لاسترجاعها، ويحفظ الملف التالف جانبا");
const QString kRestoredAtStart =
    QStringLiteral("تم استرجاع البيانات من النسخة الاحتياطية : %1\nحفظ ملف البيانات التالف في الملف : %2");
const QString kNotRestoredAtStart = QStringLiteral("تعذر استرجاع النسخة الاحتياطية : %1");

// The companions SQLite may keep beside a store: a journal left by a commit cut
// short would be played into whatever file next takes the store's name.
const QStringList kCompanions = {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"),
                                 QStringLiteral("-shm")};

// The program's copies in data/backups, the one made last first.
QList<FileChooser::Copy> copiesIn(const QString& folder, const QString& program) {
    QFileInfoList files = QDir(folder).entryInfoList({program + QStringLiteral("-*.sqlite")}, QDir::Files);
    std::sort(files.begin(), files.end(), [](const QFileInfo& a, const QFileInfo& b) {
        const QDateTime ma = a.lastModified(), mb = b.lastModified();
        return ma != mb ? ma > mb : a.fileName() > b.fileName();
    });
    QList<FileChooser::Copy> copies;
    for (const QFileInfo& f : files)
        copies.push_back(
            {f.absoluteFilePath(), f.lastModified().toString(QStringLiteral("yyyy/MM/dd  hh:mm")) +
                                       QStringLiteral("   ") + isolate(f.fileName())});
    return copies;
}

// A free name in `folder` for the damaged store kept aside.
QString asideName(const QString& folder, const QString& program, const QDateTime& now) {
    const QString stamp = now.toString(QStringLiteral("yyyy-MM-dd-hhmmss"));
    const QDir dir(folder);
    QString name = program + QStringLiteral("-damaged-") + stamp + QStringLiteral(".sqlite");
    for (int n = 2; dir.exists(name); ++n)
        name = program + QStringLiteral("-damaged-") + stamp + QLatin1Char('-') + QString::number(n) +
               QStringLiteral(".sqlite");
    return dir.filePath(name);
}

// Moves the store and its companions to `to` (same folder); undoes what it
// moved when one of them cannot be moved.
bool moveStore(const QString& from, const QString& to) {
    QStringList moved;
    for (const QString& suffix : kCompanions) {
        if (!QFile::exists(from + suffix)) continue;
        if (!QFile::rename(from + suffix, to + suffix)) {
            for (const QString& back : moved) QFile::rename(to + back, from + back);
            return false;
        }
        moved << suffix;
    }
    return true;
}

// Puts the copy `copy` in the store's place, the damaged store kept at `aside`.
// Returns an empty text on success, else what went wrong; nothing is lost.
QString putCopyInPlace(const QString& copy, const QString& storePath, const QString& aside) {
    if (!moveStore(storePath, aside)) return QStringLiteral("cannot move %1 aside").arg(storePath);
    // The copy is written under a passing name and renamed when complete, so a
    // failure never leaves half a store under the store's name.
    const QString partial = storePath + QStringLiteral(".partial");
    QFile::remove(partial);
    if (QFile::copy(copy, partial) && QFile::rename(partial, storePath)) return {};
    QFile::remove(partial);
    moveStore(aside, storePath);
    return QStringLiteral("cannot copy %1 to %2").arg(copy, storePath);
}

}  // namespace

std::unique_ptr<Program> openProgram(const ProgramMaker& make, const QString& dataDir,
                                     const Services& services, const QString& storeFile) {
    try {
        return make(dataDir, services);
    } catch (const store::StoreError& e) {
        if (e.kind() != store::StoreError::Kind::Corrupt || !services.files) throw;
        const QString program = QFileInfo(storeFile).completeBaseName();
        const QList<FileChooser::Copy> copies =
            copiesIn(QDir(dataDir).filePath(QStringLiteral("backups")), program);
        if (copies.isEmpty()) throw;
        qCritical("start: the store is damaged (%s); offering %lld copies", qUtf8Printable(e.message()),
                  qlonglong(copies.size()));
        const QString chosen = services.files->chooseCopy(nullptr, kChooseCopy, copies);
        if (chosen.isEmpty()) throw;

        const QString storePath = QDir(dataDir).filePath(storeFile);
        const QString aside = asideName(dataDir, program, services.clock->now());
        const QString failure = putCopyInPlace(chosen, storePath, aside);
        if (!failure.isEmpty()) {
            qCritical("start: restoring %s failed: %s", qUtf8Printable(chosen), qUtf8Printable(failure));
            services.messages->inform(nullptr,
                                      kNotRestoredAtStart.arg(isolate(QFileInfo(chosen).fileName())));
            throw;
        }
        std::unique_ptr<Program> opened;
        try {
            opened = make(dataDir, services);
        } catch (const store::StoreError& again) {
            // The copy did not open either: the damaged store goes back where it
            // was (the copy is still in data/backups), as if nothing was chosen.
            qCritical("start: the copy %s did not open: %s", qUtf8Printable(chosen),
                      qUtf8Printable(again.message()));
            for (const QString& suffix : kCompanions) QFile::remove(storePath + suffix);
            moveStore(aside, storePath);
            services.messages->inform(nullptr,
                                      kNotRestoredAtStart.arg(isolate(QFileInfo(chosen).fileName())));
            throw;
        }
        qWarning("start: restored %s, the damaged store kept as %s", qUtf8Printable(chosen),
                 qUtf8Printable(aside));
        services.messages->inform(nullptr, kRestoredAtStart.arg(isolate(QFileInfo(chosen).fileName()),
                                                                isolate(QDir::toNativeSeparators(aside))));
        return opened;
    }
}

int runProgram(int argc, char** argv, const QString& title, const QString& name, const ProgramMaker& make) {
#if defined(Q_OS_LINUX)
    // The system's font configuration (every file of it parsed, the font caches
    // read) is the first thing the interface font needs; it is read on a second
    // thread while the application connects to the display, which is mostly
    // waiting for the display's answers.
    std::thread fontConfiguration([] { FcInit(); });
#endif
    GuardedApplication application(argc, argv);
#if defined(Q_OS_LINUX)
    fontConfiguration.join();
#endif
    setUpApplication(title);
    setProgramIconSoon(name);

    SystemClock clock;
    DialogMessageService messages;
    DialogFileChooser files;
    report::DialogPreviewService preview;
    const Services services{&clock, &messages, &preview, [] { QApplication::exit(0); }, false, &files};
    const QString dataDir = QDir::current().filePath(QStringLiteral("data"));
    installLog(QDir(dataDir).filePath(QStringLiteral("logs")), name);
    std::unique_ptr<Program> program;
    try {
        program = openProgram(make, dataDir, services, name + QStringLiteral(".sqlite"));
    } catch (const store::StoreError& e) {
        qCritical("start refused: %s", qUtf8Printable(e.message()));
        QMessageBox box(QMessageBox::Critical, title, ltr(startFailureMessage(e, dataDir)), QMessageBox::Ok);
        box.setLayoutDirection(Qt::RightToLeft);
        box.exec();
        return 1;
    }
    program->start();
    const int status = QApplication::exec();
    program->closeDown();
    return status;
}

}  // namespace ui

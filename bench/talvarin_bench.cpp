// Talvarin's start-up, memory and dashboard figures, measured on the real windows:
//   1. process start to the login window shown, and to its first drawing (cold
//      start: run it right after dropping caches, or compare several runs); the
//      installation (password, settings) is made by a first process, and a second
//      one, started afresh on it, is measured, so hashing the password is not
//      counted as start-up,
//   2. resident memory at idle after the login,
//   3. the mean time of one dashboard refresh (clock, bound labels, figures,
//      the remainder written back when it moved).
// Usage: talvarin_bench [FOLDER]   (a fresh temporary folder by default)
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <ctime>

#include "auth/password.h"
#include "ind.h"
#include "report/preview.h"
#include "store/store.h"
#include "talvarin.h"

namespace {

// Seconds since this process started, from the kernel's own record.
double secondsSinceProcessStart() {
    QFile stat("/proc/self/stat");
    if (!stat.open(QIODevice::ReadOnly)) return -1;
    const QList<QByteArray> f = stat.readAll().split(' ');
    const double startTicks = f.value(21).toDouble();
    timespec boot{};
    clock_gettime(CLOCK_BOOTTIME, &boot);
    return double(boot.tv_sec) + boot.tv_nsec / 1e9 - startTicks / double(sysconf(_SC_CLK_TCK));
}

long residentKb() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Reports the first paint of the login (the modal window of the start).
struct FirstDrawing final : QObject {
    bool done = false;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!done && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == QApplication::activeModalWidget()) {
            done = true;
            std::printf("start to login window drawn: %.3f s (goal 0.1 s)\n", secondsSinceProcessStart());
        }
        return false;
    }
};

struct Clock final : ui::Clock {
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};
struct Quiet final : ui::MessageService {
    void inform(QWidget*, const QString&) override {}
    bool confirm(QWidget*, const QString&) override { return false; }
    Unsaved askUnsaved(QWidget*, const QString&) override { return Unsaved::Stay; }
};

}  // namespace

// Makes the installation in `folder`: a password and a settings row, as an
// installation in use has them.
void install(const QString& folder, const ui::Services& services) {
    canteen::Talvarin app(folder + "/data", services);
    auth::PasswordRow(app.store()).set(QStringLiteral("bench"));
    store::Cursor base(app.store(), "base.DB");
    base.first();
    if (!base.eof()) return;
    store::Transaction t(app.store());
    base.insert();
    base.setValue("wilaya", QStringLiteral("بجاية"));
    base.setValue("ecole", QStringLiteral("مدرسة"));
    base.setValue("eleve", 300);
    base.setValue("jours", 20);
    base.setValue("prix_repas", QStringLiteral("50"));
    base.setValue("entrees", QStringLiteral("300000"));
    base.setValue("depense", QStringLiteral("41250.5"));
    base.post();
    t.commit();
}

int main(int argc, char** argv) {
    const bool measuring = argc > 2 && QByteArray(argv[1]) == "--measure";
    if (!measuring) {
        // The installation, then the measured start in a process of its own.
        QTemporaryDir temp;
        const QByteArray folder = argc > 1 ? QByteArray(argv[1]) : temp.path().toLocal8Bit();
        {
            QApplication application(argc, argv);
            Clock clock;
            Quiet messages;
            report::DialogPreviewService preview;
            install(QString::fromLocal8Bit(folder), ui::Services{&clock, &messages, &preview, [] {}, false});
        }
        std::fflush(stdout);
        const pid_t child = fork();
        if (child == 0) {
            execl("/proc/self/exe", argv[0], "--measure", folder.constData(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
    }

    // The measured start is the program's own, from main() to the event loop; the
    // bench only adds its watchers once the application exists.
    if (!QDir::setCurrent(QString::fromLocal8Bit(argv[2]))) return 2;
    static FirstDrawing drawing;
    static QTimer poll;
    static bool loginSeen = false;
    static bool typed = false;
    static canteen::Talvarin* app = nullptr;
    const ui::ProgramMaker make = [](const QString& dataDir, const ui::Services& services) {
        qApp->installEventFilter(&drawing);
        std::unique_ptr<ui::Program> made = canteen::makeTalvarin(dataDir, services);
        app = static_cast<canteen::Talvarin*>(made.get());
        QObject::connect(&poll, &QTimer::timeout, [] {
            QWidget* login = QApplication::activeModalWidget();
            if (typed || !login || !login->isVisible()) return;
            if (!loginSeen) {
                loginSeen = true;
                std::printf("start to login window: %.3f s (goal 0.1 s)\n", secondsSinceProcessStart());
            }
            // The password is given once the login is on the screen.
            if (!drawing.done) return;
            typed = true;
            auto* edit = login->findChild<QLineEdit*>();
            edit->setText(QStringLiteral("bench"));
            QMetaObject::invokeMethod(edit, "returnPressed");
            QTimer::singleShot(1500, [] {
                std::printf("resident memory at idle after login: %.1f MB (goal 45 MB)\n",
                            residentKb() / 1024.0);
                const int rounds = 2000;
                QElapsedTimer t;
                t.start();
                for (int i = 0; i < rounds; ++i) app->index()->refresh();
                std::printf("dashboard refresh: %.3f ms each over %d rounds (goal 1 ms)\n",
                            double(t.nsecsElapsed()) / 1e6 / rounds, rounds);
                std::fflush(stdout);
                ::_exit(0);
            });
        });
        poll.start(1);
        return made;
    };
    char* measuredArgv[] = {argv[0], nullptr};
    int measuredArgc = 1;
    return ui::runProgram(measuredArgc, measuredArgv, QStringLiteral("Talvarin"), QStringLiteral("talvarin"),
                          make);
}

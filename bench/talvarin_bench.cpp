// Talvarin's start-up, memory and dashboard figures, measured on the real windows:
//   1. process start to the login window shown (cold start: run it right after
//      dropping caches, or compare several runs); the installation (password,
//      settings) is made by a first process, and a second one, started afresh on
//      it, is measured, so hashing the password is not counted as start-up,
//   2. resident memory at idle after the login,
//   3. the mean time of one dashboard refresh (clock, bound labels, figures,
//      the remainder written back when it moved).
// Usage: talvarin_bench [FOLDER]   (a fresh temporary folder by default)
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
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

    QApplication application(argc, argv);
    ui::setUpApplication(QStringLiteral("Talvarin"));
    const QString folder = QString::fromLocal8Bit(argv[2]);
    Clock clock;
    Quiet messages;
    report::DialogPreviewService preview;
    ui::Services services{&clock, &messages, &preview, [] {}, false};
    canteen::Talvarin app(folder + "/data", services);
    app.start();

    QTimer poll;
    bool loginSeen = false;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* login = QApplication::activeModalWidget();
        if (!loginSeen && login && login->isVisible()) {
            loginSeen = true;
            std::printf("start to login window: %.3f s (goal 0.1 s)\n", secondsSinceProcessStart());
            auto* edit = login->findChild<QLineEdit*>();
            edit->setText(QStringLiteral("bench"));
            QMetaObject::invokeMethod(edit, "returnPressed");
            QTimer::singleShot(1500, [&] {
                std::printf("resident memory at idle after login: %.1f MB (goal 45 MB)\n",
                            residentKb() / 1024.0);
                const int rounds = 2000;
                QElapsedTimer t;
                t.start();
                for (int i = 0; i < rounds; ++i) app.index()->refresh();
                std::printf("dashboard refresh: %.3f ms each over %d rounds (goal 1 ms)\n",
                            double(t.nsecsElapsed()) / 1e6 / rounds, rounds);
                std::fflush(stdout);
                ::_exit(0);
            });
        }
    });
    poll.start(1);
    return QApplication::exec();
}

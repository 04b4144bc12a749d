// The consolidation program: an inspectorate's (or a directorate's) sum of its
// schools' pupil statistics. Its data live in ./data, created on first start.
#include <QApplication>
#include <QDir>
#include <QMessageBox>

#include "report/preview.h"
#include "ui/guarded_application.h"
#include "ui/log.h"
#include "ui/program_icon.h"
#include "ui/text.h"
#include "windows/app.h"

int main(int argc, char** argv) {
    ui::GuardedApplication application(argc, argv);
    ui::setUpApplication(QStringLiteral("Inspectorate"));
    QApplication::setWindowIcon(ui::programIcon(QStringLiteral("inspectorate")));

    ui::SystemClock clock;
    ui::DialogMessageService messages;
    ui::DialogFileChooser files;
    report::DialogPreviewService preview;
    ui::Services services{&clock, &messages, &preview, [] { QApplication::exit(0); }, false, &files};
    const QString dataDir = QDir::current().filePath(QStringLiteral("data"));
    ui::installLog(QDir(dataDir).filePath(QStringLiteral("logs")), QStringLiteral("inspectorate"));
    std::unique_ptr<inspectorate::App> app;
    try {
        app = std::make_unique<inspectorate::App>(dataDir, services);
    } catch (const store::StoreError& e) {
        qCritical("start refused: %s", qUtf8Printable(e.message()));
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Inspectorate"),
                        ui::ltr(ui::startFailureMessage(e, dataDir)), QMessageBox::Ok);
        box.setLayoutDirection(Qt::RightToLeft);
        box.exec();
        return 1;
    }
    app->start();
    const int status = QApplication::exec();
    app->closeDown();
    return status;
}

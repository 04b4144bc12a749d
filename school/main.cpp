// Morendil: the school program. Its data live in ./data, created on first start;
// the office documents it opens are in ./doc.
#include <QApplication>
#include <QDir>
#include <QMessageBox>

#include "core/app.h"
#include "report/preview.h"
#include "ui/guarded_application.h"
#include "ui/log.h"
#include "ui/program_icon.h"
#include "ui/text.h"

int main(int argc, char** argv) {
    ui::GuardedApplication application(argc, argv);
    ui::setUpApplication(QStringLiteral("Morendil"));
    QApplication::setWindowIcon(ui::programIcon(QStringLiteral("morendil")));

    ui::SystemClock clock;
    ui::DialogMessageService messages;
    ui::DialogFileChooser files;
    report::DialogPreviewService preview;
    ui::Services services{&clock, &messages, &preview, [] { QApplication::exit(0); }, false, &files};
    const QString dataDir = QDir::current().filePath(QStringLiteral("data"));
    ui::installLog(QDir(dataDir).filePath(QStringLiteral("logs")), QStringLiteral("morendil"));
    std::unique_ptr<school::App> app;
    try {
        app = std::make_unique<school::App>(dataDir, services);
    } catch (const store::StoreError& e) {
        qCritical("start refused: %s", qUtf8Printable(e.message()));
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Morendil"),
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

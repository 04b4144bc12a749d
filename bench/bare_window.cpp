// The least a Qt program can show: a main window over the screen and an empty
// modal dialog on it, started the way the programs start. Timed beside them by
// morendil_startup.sh, for the pace of the machine at that moment.
#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window(nullptr, Qt::FramelessWindowHint);
    if (QScreen* screen = QGuiApplication::primaryScreen()) window.setGeometry(screen->availableGeometry());
    window.show();
    QDialog dialog(nullptr, Qt::FramelessWindowHint | Qt::Dialog);
    dialog.resize(360, 90);
    QTimer::singleShot(0, &dialog, &QDialog::exec);
    return QApplication::exec();
}

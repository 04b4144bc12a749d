/*
 * Loads the program's icon from its resources and can delay setting it. The delayed way uses an
 * application-wide event filter that waits for a modal window's paint or a one-second timer, then
 * sets the icon once and deletes itself.
 */
#include "ui/program_icon.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>

namespace ui {

namespace {

// Watches the events until a dialog's first paint, then sets the icon.
class IconWhenDrawn final : public QObject {
public:
    explicit IconWhenDrawn(QString name) : QObject(qApp), name_(std::move(name)) {
        qApp->installEventFilter(this);
        QTimer::singleShot(1000, this, &IconWhenDrawn::set);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // A paint in a window that is not modal, such as a plain main window, does not count.
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window()->isModal()) {
            qApp->removeEventFilter(this);
            // After the paint is handed to the screen, not during it.
            QTimer::singleShot(0, this, &IconWhenDrawn::set);
        }
        return false;
    }

private:
    void set() {
        // Both timers may fire before deleteLater takes effect; only the first does the work.
        if (done_) return;
        done_ = true;
        qApp->removeEventFilter(this);
        QApplication::setWindowIcon(programIcon(name_));
        deleteLater();
    }

    QString name_;
    bool done_ = false;
};

}  // namespace

QIcon programIcon(const QString& name) {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QString path = QStringLiteral(":/icons/%1-%2.png").arg(name).arg(size);
        // Absent sizes are skipped; with none found the icon stays null.
        if (QFile::exists(path)) icon.addFile(path, QSize(size, size));
    }
    return icon;
}

void setProgramIconSoon(const QString& name) { new IconWhenDrawn(name); }

}  // namespace ui

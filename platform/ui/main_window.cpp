#include "ui/main_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include "ui/services.h"

namespace ui {

MainWindowBase::MainWindowBase(MessageService& messages, QString exitQuestion, std::function<void()> quit)
    : QWidget(nullptr, Qt::FramelessWindowHint),
      messages_(messages),
      exitQuestion_(std::move(exitQuestion)),
      quit_(std::move(quit)) {
    setLayoutDirection(Qt::RightToLeft);
}

bool MainWindowBase::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) QTimer::singleShot(0, this, &MainWindowBase::loginOnce);
    return QWidget::event(event);
}

void MainWindowBase::showEvent(QShowEvent* event) {
    // Without a window manager the window may never be activated; the login must
    // come all the same, or the program would be open to anyone.
    QTimer::singleShot(0, this, &MainWindowBase::loginOnce);
    QWidget::showEvent(event);
}

void MainWindowBase::loginOnce() {
    if (loginShown_) return;
    loginShown_ = true;
    login();
}

void MainWindowBase::showOverScreen() {
    if (QScreen* screen = QGuiApplication::primaryScreen()) setGeometry(screen->availableGeometry());
    showMaximized();
    activateWindow();
}

void MainWindowBase::askExit() {
    if (messages_.confirm(this, exitQuestion_)) {
        leaving_ = true;
        quit_();
    }
}

void MainWindowBase::closeEvent(QCloseEvent* event) {
    // The window never closes without the exit question.
    if (leaving_) {
        event->accept();
        return;
    }
    event->ignore();
    askExit();
}

}  // namespace ui

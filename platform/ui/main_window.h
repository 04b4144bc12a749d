#pragma once
// What both programs' full-screen main windows share: the login shown once when
// the window first comes up, and leaving only after the exit question.
#include <QWidget>

namespace ui {

class MessageService;

class MainWindowBase : public QWidget {
    Q_OBJECT
public:
    MainWindowBase(MessageService& messages, QString exitQuestion, std::function<void()> quit);
    // Asks the exit question; Yes ends the program.
    void askExit();
    // Shows the window over the whole screen. Without a window manager a maximise
    // request is ignored and nothing activates the window, so the screen's
    // geometry and the activation are asked for as well.
    void showOverScreen();

protected:
    // The program's login, called once per run.
    virtual void login() = 0;
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void loginOnce();

    MessageService& messages_;
    QString exitQuestion_;
    std::function<void()> quit_;
    bool loginShown_ = false;
    bool leaving_ = false;
};

}  // namespace ui

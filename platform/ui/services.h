#pragma once
// What a program asks of its surroundings: the time, message boxes, the
// document preview and ending the run. The programs get real ones; the
// scenario runner gives scripted ones, so every "now" and every box is
// reproducible.
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

class QWidget;

namespace report {
class PreviewService;
}

namespace ui {

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    QDate today() const { return now().date(); }
};

class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

class MessageService {
public:
    virtual ~MessageService() = default;
    // An information box with one OK button.
    virtual void inform(QWidget* parent, const QString& text) = 0;
    // A question with Yes and No; true for Yes.
    virtual bool confirm(QWidget* parent, const QString& text) = 0;
    // Work typed and not saved: save it, throw it away, or stay where it is.
    enum class Unsaved { Save, Discard, Stay };
    virtual Unsaved askUnsaved(QWidget* parent, const QString& text) = 0;
};

// Real boxes, right to left, with Qt's Arabic button texts.
class DialogMessageService final : public MessageService {
public:
    void inform(QWidget* parent, const QString& text) override;
    bool confirm(QWidget* parent, const QString& text) override;
    Unsaved askUnsaved(QWidget* parent, const QString& text) override;
};

// Folder and file choices. The real one shows the desktop's dialogs; a scripted
// one answers from the script. An empty answer means the user cancelled.
class FileChooser {
public:
    virtual ~FileChooser() = default;
    virtual QString chooseFolder(QWidget* parent, const QString& title, const QString& start) = 0;
    virtual QString chooseFile(QWidget* parent, const QString& title, const QString& start,
                               const QString& filter) = 0;
    // One of the copies of the books offered (newest first, each with the text
    // shown for it); returns the chosen one's path.
    struct Copy {
        QString path;
        QString shown;
    };
    virtual QString chooseCopy(QWidget* parent, const QString& title, const QList<Copy>& copies) = 0;
    // A file to write: `suggested` is the proposed path; `chosenFilter` receives
    // the filter the user picked.
    virtual QString saveFile(QWidget* parent, const QString& title, const QString& suggested,
                             const QString& filter, QString* chosenFilter) = 0;
};

class DialogFileChooser final : public FileChooser {
public:
    QString chooseFolder(QWidget* parent, const QString& title, const QString& start) override;
    QString chooseFile(QWidget* parent, const QString& title, const QString& start,
                       const QString& filter) override;
    QString chooseCopy(QWidget* parent, const QString& title, const QList<Copy>& copies) override;
    QString saveFile(QWidget* parent, const QString& title, const QString& suggested, const QString& filter,
                     QString* chosenFilter) override;
};

struct Services {
    Clock* clock = nullptr;
    MessageService* messages = nullptr;
    report::PreviewService* preview = nullptr;
    // Ends the program (the event loop of the real program, the run of a scenario).
    std::function<void()> quit;
    // Under the scenario runner timers do not run by themselves: the script ticks them.
    bool scripted = false;
    FileChooser* files = nullptr;
};

}  // namespace ui

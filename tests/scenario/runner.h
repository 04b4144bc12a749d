// The scenario runner's pieces shared by its files: the runner itself, what it
// answers in the program's place, and the table of commands (see runner.cpp for
// the commands a scenario writes).
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <memory>
#include <vector>

#include "report/document.h"
#include "report/preview.h"
#include "ui/program.h"
#include "ui/services.h"

class QAbstractButton;
class QWidget;
namespace ui {
class Grid;
}  // namespace ui

namespace scenario {

// A text as the scenario compares it: bidi marks dropped, a no-break space read as a blank.
QString normal(const QString& text);
QString quoted(const QString& s);

struct Command {
    int line = 0;
    QString name;
    QStringList args;
};

class FixedClock final : public ui::Clock {
public:
    QDateTime now() const override { return now_; }
    QDateTime now_{QDate(2026, 1, 15), QTime(10, 0)};
};

struct Box {
    QString text;
    bool question = false;
};

class Runner;

class ScriptedFiles final : public ui::FileChooser {
public:
    explicit ScriptedFiles(Runner& r) : runner_(r) {}
    QString chooseFolder(QWidget*, const QString&, const QString&) override { return next(); }
    QString chooseFile(QWidget*, const QString&, const QString&, const QString&) override { return next(); }
    QString saveFile(QWidget*, const QString&, const QString&, const QString&, QString*) override {
        return next();
    }
    QString chooseCopy(QWidget*, const QString&, const QList<Copy>& copies) override;
    std::deque<QString> answers;

private:
    QString next();
    Runner& runner_;
};

class ScriptedMessages final : public ui::MessageService {
public:
    explicit ScriptedMessages(Runner& r) : runner_(r) {}
    void inform(QWidget*, const QString& text) override { boxes.push_back({text, false}); }
    bool confirm(QWidget*, const QString& text) override;
    Unsaved askUnsaved(QWidget*, const QString& text) override;
    std::deque<Box> boxes;
    // "yes", "no", "save", "discard" or "stay", in the order the questions come
    std::deque<QString> answers;

private:
    Runner& runner_;
};

class RecordingPreview final : public report::PreviewService {
public:
    void preview(const report::Document& document, QWidget*) override {
        last = std::make_unique<report::Document>(document);
        ++count;
    }
    std::unique_ptr<report::Document> last;
    int count = 0;
};

enum class Outcome { Done, Wait };

// The runner: reads the script, runs one command per turn of the event loop, and
// holds what the commands share (the program, its folder, the scripted answers).
class Runner {
public:
    explicit Runner(QString path) : files(*this), messages(*this), path_(std::move(path)) {}

    bool load();
    void step();
    [[noreturn]] void fail(const QString& why);

    // For the commands.
    // Counts the command done and schedules the next one; an acting command calls
    // it before it acts (a click that opens a modal window returns only when that
    // window closes).
    void advance();
    // Whether `ready`; if not, the command waits another turn, and fails with `why`
    // once the timeout is spent.
    bool ready(bool ready, const QString& why);
    bool isFirst(const Command& c) const { return &c == &commands_.front(); }
    std::unique_ptr<ui::Program> makeProgram();  // throws store::StoreError
    void ensureProgram();
    void startProgram();
    QWidget* activeWindow() const;
    QWidget* findInput(const QString& caption, QWidget* root) const;
    ui::Grid* activeGrid(QWidget* win) const;
    QList<QAbstractButton*> buttonsReading(const QString& text, QWidget* root) const;
    QAbstractButton* findButton(const QString& text, QWidget* root, bool visibleOnly = true) const;
    QString shownText(QWidget* w) const;
    void typeText(QWidget* w, const QString& text);
    void sendKey(QWidget* w, int key, const QString& text = {});
    void noteGridGroup(QWidget* w);
    // A PATH or DIR of the script: "{folder}" is replaced already; a relative one
    // is taken inside the scenario's folder.
    QString inFolder(const QString& path) const;

    QString programName;
    std::unique_ptr<QTemporaryDir> folder;
    FixedClock clock;
    ScriptedFiles files;
    ScriptedMessages messages;
    RecordingPreview preview;
    std::unique_ptr<ui::Program> program;
    bool started = false;
    bool ended = false;
    QString gridGroup;  // the group whose grid the grid commands act on

private:
    QWidget* uncaptionedInput(const QString& title, QWidget* root) const;
    void finish();
    void scheduleNext(int delayMs = 0);

    QString path_;
    std::vector<Command> commands_;
    size_t next_ = 0;
    int waitedMs_ = 0;
    const Command* current_ = nullptr;
};

// One command as it runs: its arguments and, for a command that acts on or
// expects a window, the active window.
struct Call {
    Runner& r;
    const Command& command;
    const QStringList& args;
    QWidget* win = nullptr;

    [[noreturn]] void fail(const QString& why) const { r.fail(why); }
    bool ready(bool ok, const QString& why) const { return r.ready(ok, why); }
    // A check that holds: on to the next command.
    Outcome done() const {
        r.advance();
        return Outcome::Done;
    }
};

// A command of the scenario language. Adding one is a function and a row in the
// table of the file its kind belongs to (commands_*.cpp), and its line in the
// list at the top of runner.cpp.
enum CommandFlags : unsigned {
    kNoFlags = 0,
    // Starts the program first and fails when it has ended; the call gets the
    // active window.
    kOnWindow = 1u << 0,
    // May run while a box is not yet expected (it takes or answers boxes).
    kTakesBox = 1u << 1,
};
constexpr int kAnyCount = -1;  // no limit to the number of arguments

struct CommandDef {
    const char* name;
    int minArgs;  // "wrong number of arguments" outside [minArgs, maxArgs]
    int maxArgs;  // or kAnyCount: the command checks its arguments itself
    unsigned flags;
    Outcome (*run)(Call&);
};

struct CommandTable {
    const CommandDef* begin;
    const CommandDef* end;
};

// The tables, one per file of commands.
CommandTable programCommands();  // the program, its clock, boxes and answers
CommandTable storeCommands();    // fixture rows, files and the store's state
CommandTable reportCommands();   // the documents previewed
CommandTable windowCommands();   // the active window's controls
CommandTable exportCommands();   // grids and documents written as spreadsheets, read back

template <size_t N>
CommandTable tableOf(const CommandDef (&defs)[N]) {
    return {defs, defs + N};
}

}  // namespace scenario

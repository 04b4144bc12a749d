// Scenario runner: drives a real program (offscreen) in a fresh folder, with a
// fixed clock and scripted answers, through the captions a user reads.
//
// Usage: scenario_runner FILE.scn
//
// A line is a command and its arguments; an argument with blanks is quoted whole
// ("..."; \" is a quote inside, \n a line break). '#' starts a comment line. Texts compare exactly,
// except that a no-break space matches a blank and bidi marks are ignored.
//
//   screen WxH [SCALE]      the offscreen screen's size in pixels and the desktop's
//                           scale (1.5 for 150 %); only as the file's first command.
//                           Without it, the environment's SCENARIO_SCREEN ("WxH [SCALE]")
//                           sets the screen, else the platform's default (800x800)
//   expect-fits             the active window's frame lies inside the screen's
//                           available room, and each of its buttons is inside the
//                           window or in a part of it that scrolls
//   program NAME [same-folder]   a fresh empty folder for NAME (talvarin, morendil,
//                           circo); the program starts at the first command that
//                           acts on or expects a window. same-folder: the folder of the
//                           program before, whose files the new program may then read
//   restart                 ends the program and starts it again on the same folder
//   today DATE [TIME]       fixed clock; DATE as yyyy/mm/dd, TIME as hh:mm[:ss]
//   tick                    one period of the program's one-second timer
//   password "text"         the installation's password row, stored directly
//   insert TABLE f=v ...    a fixture row, stored directly
//   click "text"            button, menu link, picture by its hint, check box
//   fill "caption" "text"   replaces the input's text, typing key by key through its
//                           key rules ("" empties it)
//   key "caption" Enter|Backspace
//   pick "caption" "item"   chooses an item of a drop-down list
//   date "caption" DATE     sets a date picker
//   select ROW              selects row ROW (1 = first) of the active window's grid
//   select "text"           selects the first grid row with a cell reading exactly this
//                           (an argument of digits only is a row number)
//   double-click ROW|"text" selects that row and double-clicks it
//   expect-grid N           the active window's grid shows N rows
//   use-grid "group title"  in a window with several grids, the grid commands act on
//                           the grid of that group from now on ("" goes back to the
//                           first grid); filling an input of a group that holds a
//                           grid does the same
//   expect-cell ROW "column title" "text"   the grid's cell of row ROW (1 = first)
//                           under that column title reads exactly this
//   answer yes|no           the answer to the next question
//   answer save|discard|stay   the answer to the next question about work not saved
//   close                   the active window's close box
//   expect-message "text"   the oldest box not yet expected reads exactly this;
//                           a box that no expect-message takes fails the scenario
//   expect-message *        takes the oldest box whatever it reads (texts of our own)
//   expect-window "caption" the active window's caption
//   expect "caption" "text" an input's or a value label's shown text
//   expect-display "caption" "text"  an input's text as the screen shows it (a masked
//                           input shows "*" for each character; `expect` reads its text)
//   expect-shown "text"     some visible label of the active window reads this
//   expect-not-shown "text" no visible label of the active window reads this
//   expect-visible "text"   a button or link reading this is shown
//   expect-hidden "text"    no button or link reading this is shown
//   expect-disabled "text"  a button or link reading this is shown but disabled
//   expect-checked "text" yes|no   the check box reading this is ticked (yes) or clear (no)
//   expect-enabled "caption" yes|no   the input (or value label) of that caption, or
//                           the button or check box reading it, takes input (yes) or
//                           is greyed out (no)
//   expect-rows TABLE N [field=value ...]   N rows of TABLE hold these values
//                           (numbers compare as numbers, dates as yyyy/mm/dd)
//   expect-ended            the program has ended
//   expect-start-refused "text"   starting the program now fails with the message
//                           its launcher shows (a line break in it is written \n),
//                           and every file of data/ but the lock is left byte for
//                           byte as it was
//   expect-report-text "text"  some item of the document last previewed reads this
//   expect-no-report-text "text"  no item of the document last previewed reads this
//   expect-pages N          the document last previewed has N pages
//   expect-report-sequence "a" "b" ...  these item texts occur in this reading order
//                           (right to left, then top to bottom, page after page) in
//                           the document last previewed; other texts may come between
//   expect-report-fits      no item of the document last previewed was cut (its value
//                           ended by an ellipsis, a number shown as ###) or drawn outside
//                           its box, its copy (side-by-side copies) or the part of the
//                           page a printer reaches; names each item that was
//   save-pdf PATH           writes the document last previewed to PATH
//   screenshot PATH         saves a picture of the active window (for looking, not checking);
//                           like save-pdf, makes its folder
//   screenshot-screen PATH  saves a picture of the whole screen (under a real display)
//   expect-previews N       N documents have been previewed since the program started
//   choose PATH             the answer to the next folder or file choice ("" cancels),
//                           or to the offer of backup copies a damaged store makes at
//                           start (PATH must be one of the copies offered); a file to
//                           write (the "تصدير" buttons) included
//   export-grid PATH        writes the active window's grid (see use-grid) as the
//                           "تصدير" button does, XLSX or CSV by PATH's extension
//   export-report PATH      writes the rows of the list document last previewed as
//                           the preview's "تصدير" does
//   expect-export-rows PATH N   the XLSX or CSV file at PATH reads back as N rows,
//                           its title row included
//   expect-export-cell PATH ROW COLUMN "text" [KIND]   the file's cell of row ROW
//                           (1 = the titles) under COLUMN (its title, or its number,
//                           1 = the first) reads exactly this (amounts with two
//                           decimals, dates yyyy/mm/dd); KIND, when given, is its
//                           type: text, number, amount, date or empty
//   store-file NAME PATH    writes an empty store of program NAME's tables at PATH
//   write-file PATH "text"  writes a plain file holding the text
//   damage-file PATH        overwrites a database file past its first page with garbage
//   expect-files DIR PATTERN N   N files of the folder DIR match PATTERN (e.g. "*.sqlite")
//   old-installation NAME PATH [without FILE] [damaged FILE]   writes an earlier
//                           installation's data folder of program NAME at PATH:
//                           Paradox tables of the tests' own books, FILE left out or
//                           cut short (import_commands.cpp)
//   store-fault full|read-only|off   from now on the running program's store cannot
//                           grow (as on a full disk: a write that needs a new page
//                           fails), refuses every write (as a read-only file), or
//                           works again
//
// In every argument "{folder}" stands for the scenario's own folder (the one
// holding data/); relative PATHs and DIRs are taken inside it too.
// The folder goes when the scenario ends; with SCENARIO_KEEP set in the
// environment it stays, its path printed, with the pictures and PDFs saved in it.
//
// A caption that appears twice in one window is qualified by its group's title:
// "group title|caption" (a frame without a title is named by its accessible
// name, e.g. "المعيدون|الذكور"). A list or input without a caption of its own is named
// by its group's title alone ("group title"), when it is the one such input of
// the group. A list with nothing chosen reads as the hint it shows. TABLE is the
// table's name with or without ".db", any case. Dates in insert and expect-rows
// are written yyyy/mm/dd.
//
// Commands run from the event loop. A command that acts schedules the next one
// before it runs, because a click that opens a modal window returns only when
// that window closes: the window's own loop then runs the next command. A command
// whose window or control is not there yet waits for it, up to a timeout.
//
// Each command is one function and one row of the table of its kind, in
// commands_program.cpp (the program, its clock, boxes and answers),
// commands_store.cpp (fixture rows, files, the store's state),
// commands_report.cpp (the documents previewed), commands_window.cpp (the
// active window's controls) and export_commands.cpp (spreadsheets written and read
// back); a new command is documented in the list above.

#include "runner.h"

#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QTextStream>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <optional>

#include "core/format.h"
#include "store/store.h"
#include "talvarin.h"
#include "ui/program.h"
#include "ui/text.h"
#ifdef HAVE_MORENDIL
#include "circo.h"
#include "morendil.h"
#endif

namespace scenario {

QString normal(const QString& text) {
    QString t = ui::plain(text);
    t.replace(core::kNoBreakSpace, QLatin1Char(' '));
    return t;
}

QString quoted(const QString& s) { return QLatin1Char('"') + s + QLatin1Char('"'); }

namespace {

std::optional<QStringList> tokenize(const QString& line) {
    QStringList out;
    int i = 0;
    const int n = line.size();
    while (i < n) {
        while (i < n && line.at(i).isSpace()) ++i;
        if (i >= n) break;
        QString token;
        if (line.at(i) == QLatin1Char('"')) {
            ++i;
            bool closed = false;
            while (i < n) {
                const QChar c = line.at(i);
                if (c == QLatin1Char('\\') && i + 1 < n && line.at(i + 1) == QLatin1Char('"')) {
                    token += QLatin1Char('"');
                    i += 2;
                } else if (c == QLatin1Char('\\') && i + 1 < n && line.at(i + 1) == QLatin1Char('n')) {
                    token += QLatin1Char('\n');  // a box's second line
                    i += 2;
                } else if (c == QLatin1Char('"')) {
                    closed = true;
                    ++i;
                    break;
                } else {
                    token += c;
                    ++i;
                }
            }
            if (!closed) return std::nullopt;
        } else {
            while (i < n && !line.at(i).isSpace()) {
                // key="value with blanks" keeps its quotes' content
                if (line.at(i) == QLatin1Char('"')) {
                    ++i;
                    while (i < n && line.at(i) != QLatin1Char('"')) token += line.at(i++);
                    ++i;
                } else {
                    token += line.at(i++);
                }
            }
        }
        out << token;
    }
    return out;
}

constexpr int kTimeoutMs = 5000;
constexpr int kPollMs = 10;

// Every command by its name, from the tables of commands_*.cpp.
const QHash<QString, const CommandDef*>& commandsByName() {
    static const QHash<QString, const CommandDef*> byName = [] {
        QHash<QString, const CommandDef*> out;
        for (const CommandTable& table :
             {programCommands(), storeCommands(), reportCommands(), windowCommands(), exportCommands()})
            for (const CommandDef* d = table.begin; d != table.end; ++d) {
                Q_ASSERT(!out.contains(QLatin1String(d->name)));
                out.insert(QLatin1String(d->name), d);
            }
        return out;
    }();
    return byName;
}

}  // namespace

QString ScriptedFiles::next() {
    if (answers.empty()) runner_.fail("a choice of file or folder with no scripted answer");
    QString path = answers.front();
    answers.pop_front();
    return path;
}

// The copy answered must be one of those offered: the offer is what is checked.
QString ScriptedFiles::chooseCopy(QWidget*, const QString&, const QList<Copy>& copies) {
    const QString path = next();
    if (!path.isEmpty() &&
        std::none_of(copies.begin(), copies.end(), [&path](const Copy& c) { return c.path == path; }))
        runner_.fail("the copy " + path + " was not offered");
    return path;
}

QString Runner::inFolder(const QString& path) const {
    if (path.isEmpty() || !folder) return path;
    return QDir::cleanPath(QDir(folder->path()).absoluteFilePath(path));
}

bool ScriptedMessages::confirm(QWidget*, const QString& text) {
    boxes.push_back({text, true});
    if (answers.empty()) runner_.fail("a question with no scripted answer: " + quoted(text));
    const QString answer = answers.front();
    answers.pop_front();
    if (answer != QLatin1String("yes") && answer != QLatin1String("no"))
        runner_.fail("a yes-or-no question answered " + answer + ": " + quoted(text));
    return answer == QLatin1String("yes");
}

ui::MessageService::Unsaved ScriptedMessages::askUnsaved(QWidget*, const QString& text) {
    boxes.push_back({text, true});
    if (answers.empty()) runner_.fail("a question with no scripted answer: " + quoted(text));
    const QString answer = answers.front();
    answers.pop_front();
    if (answer == QLatin1String("save")) return Unsaved::Save;
    if (answer == QLatin1String("discard")) return Unsaved::Discard;
    if (answer != QLatin1String("stay"))
        runner_.fail("a question about unsaved work answered " + answer + ": " + quoted(text));
    return Unsaved::Stay;
}

bool Runner::load() {
    QFile f(path_);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path_));
        return false;
    }
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    int number = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        ++number;
        const QString t = line.trimmed();
        if (t.isEmpty() || t.startsWith(QLatin1Char('#'))) continue;
        auto tokens = tokenize(line);
        if (!tokens || tokens->isEmpty()) {
            std::fprintf(stderr, "%s:%d: unclosed quote\n", qPrintable(path_), number);
            return false;
        }
        Command c;
        c.line = number;
        c.name = tokens->takeFirst();
        c.args = *tokens;
        commands_.push_back(c);
    }
    return true;
}

void Runner::fail(const QString& why) {
    const QString where = current_ ? QStringLiteral("%1:%2: %3 %4")
                                         .arg(path_)
                                         .arg(current_->line)
                                         .arg(current_->name, current_->args.join(' '))
                                   : path_;
    std::fprintf(stderr, "FAIL %s\n  %s\n", qPrintable(where), qPrintable(why));
    std::fflush(stderr);
    if (folder) {
        if (qEnvironmentVariableIsSet("SCENARIO_KEEP")) {
            folder->setAutoRemove(false);
            std::fprintf(stderr, "  folder kept: %s\n", qPrintable(folder->path()));
        } else {
            folder->remove();
        }
    }
    std::fflush(stdout);
    ::_exit(1);
}

void Runner::finish() {
    if (!messages.boxes.empty())
        fail("a box that no expect-message took: " + quoted(messages.boxes.front().text));
    if (!messages.answers.empty()) fail("an answer that no question took");
    if (!files.answers.empty()) fail("a choice that no window asked for");
    std::printf("ok %s (%zu commands)\n", qPrintable(path_), commands_.size());
    if (folder && qEnvironmentVariableIsSet("SCENARIO_KEEP")) {
        folder->setAutoRemove(false);
        std::printf("  folder kept: %s\n", qPrintable(folder->path()));
    } else if (folder) {
        folder->remove();
    }
    std::fflush(stdout);
    ::_exit(0);
}

void Runner::scheduleNext(int delayMs) {
    QTimer::singleShot(delayMs, [this] { step(); });
}

void Runner::advance() {
    ++next_;
    waitedMs_ = 0;
    scheduleNext();
}

bool Runner::ready(bool ready, const QString& why) {
    if (ready) return true;
    if (waitedMs_ + kPollMs > kTimeoutMs) fail(why);
    return false;
}

void Runner::step() {
    if (next_ >= commands_.size()) {
        if (!messages.boxes.empty()) {
            // A box recorded by the last action: give it no chance to be missed.
            current_ = &commands_.back();
        }
        finish();
    }
    Command& c = commands_[next_];
    if (folder)
        for (QString& arg : c.args) arg.replace(QLatin1String("{folder}"), folder->path());
    current_ = &c;
    const CommandDef* def = commandsByName().value(c.name);
    if (!def) fail("unknown command " + c.name);
    if (!(def->flags & kTakesBox) && !messages.boxes.empty())
        fail("a box that no expect-message took: " + quoted(messages.boxes.front().text));
    Call call{*this, c, c.args};
    if (def->flags & kOnWindow) {
        // Everything of this kind acts on or expects a window.
        startProgram();
        if (ended) fail("the program has ended");
        call.win = activeWindow();
        if (!call.win) fail("no window");
    }
    if (def->maxArgs != kAnyCount && (c.args.size() < def->minArgs || c.args.size() > def->maxArgs))
        fail("wrong number of arguments");
    if (def->run(call) == Outcome::Wait) {
        waitedMs_ += kPollMs;
        if (waitedMs_ > kTimeoutMs) fail("timed out waiting");
        scheduleNext(kPollMs);
    }
}

std::unique_ptr<ui::Program> Runner::makeProgram() {
    if (programName.isEmpty()) fail("no program named yet (program NAME)");
    ui::Services services{&clock, &messages, &preview, [this] { ended = true; }, true, &files};
    // Through the launchers' own opening, so a damaged store offers its copies here too.
    const QString data = folder->filePath("data");
    if (programName == QLatin1String("talvarin"))
        return ui::openProgram(canteen::makeTalvarin, data, services, QStringLiteral("talvarin.sqlite"));
#ifdef HAVE_MORENDIL
    if (programName == QLatin1String("morendil"))
        return ui::openProgram(school::makeMorendil, data, services, QStringLiteral("morendil.sqlite"));
    if (programName == QLatin1String("circo"))
        return ui::openProgram(circo::makeCirco, data, services, QStringLiteral("circo.sqlite"));
#endif
    fail("unknown program " + programName);
}

void Runner::ensureProgram() {
    if (program) return;
    try {
        program = makeProgram();
    } catch (const store::StoreError& e) {
        fail("the store did not open: " + e.message());
    }
}

void Runner::startProgram() {
    ensureProgram();
    if (started) return;
    started = true;
    program->start();
    if (QWidget* w = program->mainWindow()) {
        w->activateWindow();
        w->raise();
    }
}

QWidget* Runner::activeWindow() const {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return program ? program->mainWindow() : nullptr;
}

}  // namespace scenario

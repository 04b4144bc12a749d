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
//   program NAME            a fresh empty folder for NAME (talvarin, morendil); the
//                           program starts at the first command that acts on or
//                           expects a window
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
//   choose PATH             the answer to the next folder or file choice ("" cancels)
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
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <cstdio>
#include <deque>
#include <memory>
#include <optional>

#include "auth/password.h"
#include "import_commands.h"
#include "core/format.h"
#include "report/document.h"
#include "report/paint.h"
#include "report/preview.h"
#include "store/store.h"
#include "talvarin.h"
#include "ui/controls.h"
#include "ui/grid.h"
#include "ui/menu.h"
#include "ui/screen_fit.h"
#include "ui/program.h"
#include "ui/services.h"
#include "ui/text.h"
#ifdef HAVE_MORENDIL
#include "morendil.h"
#endif

// The programs' tables, for store files made by the script (each program's
// header of its own would clash with the other's by name).
namespace canteen {
store::Schema schema();
}  // namespace canteen
#ifdef HAVE_MORENDIL
namespace school {
store::Schema schema();
}  // namespace school
#endif

namespace {

QString normal(const QString& text) {
    QString t = ui::plain(text);
    t.replace(core::kNoBreakSpace, QLatin1Char(' '));
    return t;
}

QString quoted(const QString& s) { return QLatin1Char('"') + s + QLatin1Char('"'); }

struct Command {
    int line = 0;
    QString name;
    QStringList args;
};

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

class Runner {
public:
    explicit Runner(QString path) : path_(std::move(path)), files_(*this), messages_(*this) {}

    bool load();
    void step();
    [[noreturn]] void fail(const QString& why);

private:
    enum class Outcome { Done, Wait };
    Outcome run(const Command& c);
    Outcome needProgramStarted();
    std::unique_ptr<ui::Program> makeProgram();  // throws store::StoreError
    void ensureProgram();
    void startProgram();
    QWidget* activeWindow() const;
    QWidget* findInput(const QString& caption, QWidget* root) const;
    QWidget* uncaptionedInput(const QString& title, QWidget* root) const;
    ui::Grid* activeGrid(QWidget* win) const;
    QList<QAbstractButton*> buttonsReading(const QString& text, QWidget* root) const;
    QAbstractButton* findButton(const QString& text, QWidget* root, bool visibleOnly = true) const;
    QString shownText(QWidget* w) const;
    void typeText(QWidget* w, const QString& text);
    void sendKey(QWidget* w, int key, const QString& text = {});
    int countRows(const QString& table, const QStringList& conditions);
    void finish();
    void scheduleNext(int delayMs = 0);

    QString path_;
    std::vector<Command> commands_;
    size_t next_ = 0;
    int waitedMs_ = 0;

    QString programName_;
    std::unique_ptr<QTemporaryDir> folder_;
    FixedClock clock_;
    ScriptedFiles files_;
    ScriptedMessages messages_;
    RecordingPreview preview_;
    std::unique_ptr<ui::Program> program_;
    bool started_ = false;
    bool ended_ = false;
    const Command* current_ = nullptr;
    QString gridGroup_;  // the group whose grid the grid commands act on
    void noteGridGroup(QWidget* w);

    friend class ScriptedMessages;
    friend class ScriptedFiles;
    QString inFolder(const QString& path) const;
};

QString ScriptedFiles::next() {
    if (answers.empty()) runner_.fail("a choice of file or folder with no scripted answer");
    QString path = answers.front();
    answers.pop_front();
    return path;
}

// Remembers the group of `w` when that group holds a grid, so the grid commands
// that follow act on the grid beside the input or button just used.
void Runner::noteGridGroup(QWidget* w) {
    for (QWidget* p = w; p; p = p->parentWidget()) {
        auto* box = qobject_cast<QGroupBox*>(p);
        if (!box) continue;
        if (!box->findChildren<ui::Grid*>().isEmpty()) gridGroup_ = normal(box->title());
        return;
    }
}

QString Runner::inFolder(const QString& path) const {
    if (path.isEmpty() || !folder_) return path;
    return QDir::cleanPath(QDir(folder_->path()).absoluteFilePath(path));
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

constexpr int kTimeoutMs = 5000;
constexpr int kPollMs = 10;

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
    if (folder_) {
        if (qEnvironmentVariableIsSet("SCENARIO_KEEP")) {
            folder_->setAutoRemove(false);
            std::fprintf(stderr, "  folder kept: %s\n", qPrintable(folder_->path()));
        } else {
            folder_->remove();
        }
    }
    std::fflush(stdout);
    ::_exit(1);
}

void Runner::finish() {
    if (!messages_.boxes.empty())
        fail("a box that no expect-message took: " + quoted(messages_.boxes.front().text));
    if (!messages_.answers.empty()) fail("an answer that no question took");
    if (!files_.answers.empty()) fail("a choice that no window asked for");
    if (folder_) folder_->remove();
    std::printf("ok %s (%zu commands)\n", qPrintable(path_), commands_.size());
    std::fflush(stdout);
    ::_exit(0);
}

void Runner::scheduleNext(int delayMs) {
    QTimer::singleShot(delayMs, [this] { step(); });
}

std::unique_ptr<ui::Program> Runner::makeProgram() {
    if (programName_.isEmpty()) fail("no program named yet (program NAME)");
    ui::Services services{&clock_, &messages_, &preview_, [this] { ended_ = true; }, true, &files_};
    if (programName_ == QLatin1String("talvarin"))
        return canteen::makeTalvarin(folder_->filePath("data"), services);
#ifdef HAVE_MORENDIL
    if (programName_ == QLatin1String("morendil"))
        return school::makeMorendil(folder_->filePath("data"), services);
#endif
    fail("unknown program " + programName_);
}

void Runner::ensureProgram() {
    if (program_) return;
    try {
        program_ = makeProgram();
    } catch (const store::StoreError& e) {
        fail("the store did not open: " + e.message());
    }
}

void Runner::startProgram() {
    ensureProgram();
    if (started_) return;
    started_ = true;
    program_->start();
    if (QWidget* w = program_->mainWindow()) {
        w->activateWindow();
        w->raise();
    }
}

QWidget* Runner::activeWindow() const {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return program_ ? program_->mainWindow() : nullptr;
}

// Scopes "group|caption" to the group box or menu group of that title.
static QWidget* scopeOf(QString& caption, QWidget* root) {
    const int bar = caption.indexOf(QLatin1Char('|'));
    if (bar < 0) return root;
    const QString title = caption.left(bar);
    caption = caption.mid(bar + 1);
    for (QGroupBox* g : root->findChildren<QGroupBox*>())
        if (normal(g->title()) == title) return g;
    for (ui::MenuGroup* g : root->findChildren<ui::MenuGroup*>())
        if (normal(g->title()) == title) return g;
    // A frame without a title of its own is named by its accessible name.
    for (QFrame* f : root->findChildren<QFrame*>())
        if (!f->accessibleName().isEmpty() && normal(f->accessibleName()) == title) return f;
    return nullptr;
}

QWidget* Runner::findInput(const QString& captionArg, QWidget* root) const {
    QString caption = captionArg;
    QWidget* scope = scopeOf(caption, root);
    if (!scope) return nullptr;
    QWidget* found = nullptr;
    for (QLabel* l : scope->findChildren<QLabel*>()) {
        if (!l->buddy() || normal(l->text()) != caption) continue;
        if (!l->isVisibleTo(root)) continue;
        if (found) return nullptr;  // ambiguous: the scenario must name the group
        found = l->buddy();
    }
    if (!found && scope == root) found = uncaptionedInput(caption, root);
    return found;
}

// The one list or edit of the group titled `title` that no label captions.
QWidget* Runner::uncaptionedInput(const QString& title, QWidget* root) const {
    QWidget* group = nullptr;
    for (QGroupBox* g : root->findChildren<QGroupBox*>())
        if (normal(g->title()) == title && g->isVisibleTo(root)) group = g;
    if (!group) return nullptr;
    QList<QWidget*> buddies;
    for (QLabel* l : group->findChildren<QLabel*>())
        if (l->buddy()) buddies << l->buddy();
    QWidget* found = nullptr;
    for (QWidget* w : group->findChildren<QWidget*>()) {
        if (!qobject_cast<QComboBox*>(w) && !qobject_cast<QLineEdit*>(w) && !qobject_cast<QDateEdit*>(w)) continue;
        // the line edit inside an editable list or a date picker is part of it
        if (qobject_cast<QComboBox*>(w->parentWidget()) || qobject_cast<QDateEdit*>(w->parentWidget())) continue;
        if (buddies.contains(w) || !w->isVisibleTo(root)) continue;
        if (found) return nullptr;
        found = w;
    }
    return found;
}

ui::Grid* Runner::activeGrid(QWidget* win) const {
    // A window with several grids: the one named by "use-grid", else the grid of
    // the group last typed or clicked in, else the first.
    if (!gridGroup_.isEmpty())
        for (QGroupBox* box : win->findChildren<QGroupBox*>())
            if (normal(box->title()) == gridGroup_)
                for (ui::Grid* g : box->findChildren<ui::Grid*>())
                    if (g->isVisibleTo(win)) return g;
    for (ui::Grid* g : win->findChildren<ui::Grid*>())
        if (g->isVisibleTo(win)) return g;
    return nullptr;
}

QList<QAbstractButton*> Runner::buttonsReading(const QString& textArg, QWidget* root) const {
    QString text = textArg;
    QWidget* scope = scopeOf(text, root);
    QList<QAbstractButton*> out;
    if (!scope) return out;
    for (QAbstractButton* b : scope->findChildren<QAbstractButton*>()) {
        QString shown = normal(b->text());
        shown.remove(QLatin1Char('&'));
        if (auto* link = qobject_cast<ui::LinkLabel*>(b)) shown = normal(link->caption());
        if (shown == text || (!b->toolTip().isEmpty() && normal(b->toolTip()) == text)) out << b;
    }
    return out;
}

QAbstractButton* Runner::findButton(const QString& text, QWidget* root, bool visibleOnly) const {
    for (QAbstractButton* b : buttonsReading(text, root))
        if (!visibleOnly || b->isVisibleTo(root)) return b;
    return nullptr;
}

QString Runner::shownText(QWidget* w) const {
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentIndex() < 0 && !c->isEditable() ? c->placeholderText() : c->currentText();
    if (auto* d = qobject_cast<QDateEdit*>(w)) return d->text();
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
    return {};
}

void Runner::sendKey(QWidget* w, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

void Runner::typeText(QWidget* w, const QString& text) {
    QWidget* target = w;
    if (auto* c = qobject_cast<QComboBox*>(w); c && c->isEditable()) target = c->lineEdit();
    auto* edit = qobject_cast<QLineEdit*>(target);
    if (!edit) fail("not an input that takes typing");
    edit->setFocus();
    edit->clear();
    for (QChar ch : text) {
        const int key = ch.unicode() < 128 ? int(QChar(ch).toUpper().unicode()) : int(Qt::Key_unknown);
        sendKey(edit, key, QString(ch));
    }
}

int Runner::countRows(const QString& table, const QStringList& conditions) {
    store::Store& s = program_->store();
    const store::TableDef* def = nullptr;
    try {
        def = &s.table(table);
    } catch (const store::StoreError&) {
        fail("no table " + table);
    }
    struct Cond {
        QString field;
        QString value;
        store::FieldType type;
    };
    std::vector<Cond> conds;
    for (const QString& c : conditions) {
        const int eq = c.indexOf(QLatin1Char('='));
        if (eq <= 0) fail("a condition is field=value: " + c);
        const QString field = c.left(eq);
        auto it = std::find_if(def->fields.cbegin(), def->fields.cend(), [&](const store::FieldDef& f) {
            return f.name.compare(field, Qt::CaseInsensitive) == 0;
        });
        if (it == def->fields.cend()) fail("no field " + field + " in " + table);
        conds.push_back({it->name, c.mid(eq + 1), it->type});
    }
    store::Cursor cur(s, table);
    int n = 0;
    for (cur.first(); !cur.eof(); cur.next()) {
        bool all = true;
        for (const Cond& c : conds) {
            bool same = false;
            switch (c.type) {
                case store::FieldType::Decimal: {
                    const auto want = core::Decimal::parse(c.value);
                    same = want ? (!cur.isNull(c.field) && cur.decimal(c.field) == *want)
                                : c.value.isEmpty() && cur.isNull(c.field);
                    break;
                }
                case store::FieldType::Integer:
                    same = c.value.isEmpty()
                               ? cur.isNull(c.field)
                               : (!cur.isNull(c.field) && cur.integer(c.field) == c.value.toLongLong());
                    break;
                case store::FieldType::Float:
                    same = c.value.isEmpty()
                               ? cur.isNull(c.field)
                               : (!cur.isNull(c.field) &&
                                  qFuzzyCompare(cur.real(c.field) + 1.0, c.value.toDouble() + 1.0));
                    break;
                case store::FieldType::Date:
                    same = core::formatDate(cur.date(c.field), QStringLiteral("yyyy/mm/dd")) == c.value;
                    break;
                case store::FieldType::Text:
                    same = normal(cur.text(c.field)) == c.value;
                    break;
            }
            if (!same) {
                all = false;
                break;
            }
        }
        if (all) ++n;
    }
    return n;
}

void Runner::step() {
    if (next_ >= commands_.size()) {
        if (!messages_.boxes.empty()) {
            // A box recorded by the last action: give it no chance to be missed.
            current_ = &commands_.back();
        }
        finish();
    }
    Command& c = commands_[next_];
    if (folder_)
        for (QString& arg : c.args) arg.replace(QLatin1String("{folder}"), folder_->path());
    current_ = &c;
    const bool takesBox = c.name == QLatin1String("expect-message") || c.name == QLatin1String("answer");
    if (!takesBox && !messages_.boxes.empty())
        fail("a box that no expect-message took: " + quoted(messages_.boxes.front().text));
    Outcome o = Outcome::Done;
    o = run(c);
    if (o == Outcome::Wait) {
        waitedMs_ += kPollMs;
        if (waitedMs_ > kTimeoutMs) fail("timed out waiting");
        scheduleNext(kPollMs);
    }
}

Runner::Outcome Runner::needProgramStarted() {
    startProgram();
    if (ended_) fail("the program has ended");
    return Outcome::Done;
}

Runner::Outcome Runner::run(const Command& c) {
    const QString& n = c.name;
    const QStringList& a = c.args;
    auto argc = [&](int min, int max) {
        if (a.size() < min || a.size() > max) fail("wrong number of arguments");
    };
    // Acting commands: advance and schedule the next command first (see above).
    auto advance = [&] {
        ++next_;
        waitedMs_ = 0;
        scheduleNext();
    };
    auto waitOr = [&](bool ready, const QString& why) -> bool {
        if (ready) return true;
        if (waitedMs_ + kPollMs > kTimeoutMs) fail(why);
        return false;
    };

    if (n == QLatin1String("screen")) {
        if (current_ != &commands_.front()) fail("screen comes first, before the program starts");
        advance();
        return Outcome::Done;
    }
    if (n == QLatin1String("program")) {
        argc(1, 1);
        programName_ = a[0].toLower();
        program_.reset();  // before its folder goes: the store's lock lives there
        folder_ = std::make_unique<QTemporaryDir>();
        if (!folder_->isValid()) fail("no temporary folder");
        started_ = ended_ = false;
        preview_.last.reset();  // expect-previews counts from this program's start
        preview_.count = 0;
        ui::setUpApplication(programName_ == QLatin1String("talvarin") ? "Talvarin" : "Morendil");
        advance();
        return Outcome::Done;
    }
    if (n == QLatin1String("restart")) {
        argc(0, 0);
        if (QApplication::activeModalWidget()) fail("restart with a window still open");
        // A normal exit, with what the programs do at every exit.
        if (program_ && started_) program_->closeDown();
        program_.reset();
        started_ = ended_ = false;
        preview_.last.reset();
        preview_.count = 0;
        advance();
        return Outcome::Done;
    }
    if (n == QLatin1String("today")) {
        argc(1, 2);
        const QDate d = QDate::fromString(a[0], QStringLiteral("yyyy/MM/dd"));
        if (!d.isValid()) fail("a date is yyyy/mm/dd");
        QTime t =
            a.size() > 1 ? QTime::fromString(a[1], a[1].size() > 5 ? "hh:mm:ss" : "hh:mm") : QTime(10, 0);
        if (!t.isValid()) fail("a time is hh:mm[:ss]");
        clock_.now_ = QDateTime(d, t);
        advance();
        return Outcome::Done;
    }
    if (n == QLatin1String("password")) {
        argc(1, 1);
        ensureProgram();
        store::Store& s = program_->store();
        store::Cursor cur(s, QStringLiteral("PASSE.DB"));
        cur.first();
        store::Transaction t(s);
        if (cur.eof())
            cur.insert();
        else
            cur.edit();
        cur.setValue(QStringLiteral("passe"), auth::hashPassword(a[0]));
        cur.post();
        t.commit();
        advance();
        return Outcome::Done;
    }
    if (n == QLatin1String("insert")) {
        if (a.size() < 2) fail("insert TABLE field=value ...");
        ensureProgram();
        store::Store& s = program_->store();
        try {
            store::Cursor cur(s, a[0]);
            store::Transaction t(s);
            cur.insert();
            for (int i = 1; i < a.size(); ++i) {
                const int eq = a[i].indexOf(QLatin1Char('='));
                if (eq <= 0) fail("a field is field=value: " + a[i]);
                QString value = a[i].mid(eq + 1);
                const QDate d = QDate::fromString(value, QStringLiteral("yyyy/MM/dd"));
                if (d.isValid())
                    cur.setValue(a[i].left(eq), d);
                else
                    cur.setValue(a[i].left(eq), value);
            }
            cur.post();
            t.commit();
        } catch (const store::StoreError& e) {
            fail("insert refused: " + e.message());
        }
        advance();
        return Outcome::Done;
    }
    if (n == QLatin1String("expect-rows")) {
        if (a.size() < 2) fail("expect-rows TABLE N [field=value ...]");
        ensureProgram();
        const int want = a[1].toInt();
        const int got = countRows(a[0], a.mid(2));
        if (got != want) fail(QStringLiteral("expected %1 rows, found %2").arg(want).arg(got));
        advance();
        return Outcome::Done;
    }
    if (n == QLatin1String("answer")) {
        argc(1, 1);
        static const QStringList kAnswers{QStringLiteral("yes"), QStringLiteral("no"), QStringLiteral("save"),
                                          QStringLiteral("discard"), QStringLiteral("stay")};
        if (!kAnswers.contains(a[0])) fail("answer yes|no|save|discard|stay");
        messages_.answers.push_back(a[0]);
        advance();
        return Outcome::Done;
    }
    if (n == QLatin1String("expect-message")) {
        argc(1, 1);
        if (!waitOr(!messages_.boxes.empty(), "no box was shown; expected " + quoted(a[0])))
            return Outcome::Wait;
        const Box box = messages_.boxes.front();
        messages_.boxes.pop_front();
        if (a[0] != QLatin1String("*") && normal(box.text) != a[0])
            fail("the box reads " + quoted(box.text) + ", expected " + quoted(a[0]));
        advance();
        return Outcome::Done;
    }
    if (n == QLatin1String("expect-previews")) {
        argc(1, 1);
        if (preview_.count != a[0].toInt())
            fail(QStringLiteral("%1 documents were previewed").arg(preview_.count));
        advance();
        return Outcome::Done;
    }
    if (n == QLatin1String("choose")) {
        argc(1, 1);
        files_.answers.push_back(inFolder(a[0]));
        advance();
        return Outcome::Done;
    }
    if (n == QLatin1String("store-fault")) {
        argc(1, 1);
        ensureProgram();
        QSqlQuery q(program_->store().db());
        bool ok = true;
        if (a[0] == QLatin1String("full")) {
            ok = q.exec(QStringLiteral("PRAGMA page_count")) && q.next();
            const qint64 pages = ok ? q.value(0).toLongLong() : 0;
            ok = ok && q.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(pages)) &&
                 q.exec(QStringLiteral("PRAGMA query_only = 0"));
        } else if (a[0] == QLatin1String("read-only")) {
            ok = q.exec(QStringLiteral("PRAGMA query_only = 1"));
        } else if (a[0] == QLatin1String("off")) {
            ok = q.exec(QStringLiteral("PRAGMA query_only = 0")) &&
                 q.exec(QStringLiteral("PRAGMA max_page_count = 4294967294"));
        } else {
            fail("store-fault full|read-only|off");
        }
        if (!ok) fail("the store's fault could not be set");
        advance();
        return Outcome::Done;
    }
    if (n == QLatin1String("store-file")) {
        argc(2, 2);
        const QString target = inFolder(a[1]);
        QDir().mkpath(QFileInfo(target).absolutePath());
        try {
            if (a[0] == QLatin1String("talvarin")) {
                store::Store::open(target, canteen::schema());
#ifdef HAVE_MORENDIL
            } else if (a[0] == QLatin1String("morendil")) {
                store::Store::open(target, school::schema());
#endif
            } else {
                fail("unknown program " + a[0]);
            }
        } catch (const store::StoreError& e) {
            fail("the store was not written: " + e.message());
        }
        advance();
        return Outcome::Done;
    }
    if (n == QLatin1String("write-file") || n == QLatin1String("damage-file")) {
        argc(n == QLatin1String("write-file") ? 2 : 1, n == QLatin1String("write-file") ? 2 : 1);
        QFile f(inFolder(a[0]));
        if (n == QLatin1String("write-file")) {
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(a[1].toUtf8()) < 0)
                fail("cannot write " + a[0]);
        } else {
            constexpr qint64 kFirstPage = 4096;
            if (!f.open(QIODevice::ReadWrite) || f.size() <= kFirstPage)
                fail("no database to damage at " + a[0]);
            f.seek(kFirstPage);
            f.write(QByteArray(int(f.size() - kFirstPage), char(0x5a)));
        }
        advance();
        return Outcome::Done;
    }
    if (n == QLatin1String("old-installation")) {
        const QString error = writeOldInstallation(a, [this](const QString& p) { return inFolder(p); });
        if (!error.isEmpty()) fail(error);
        advance();
        return Outcome::Done;
    }
    if (n == QLatin1String("expect-files")) {
        argc(3, 3);
        const QStringList found = QDir(inFolder(a[0])).entryList({a[1]}, QDir::Files);
        if (found.size() != a[2].toInt())
            fail(QStringLiteral("%1 files match: %2").arg(found.size()).arg(found.join(QLatin1String(", "))));
        advance();
        return Outcome::Done;
    }
    if (n == QLatin1String("expect-start-refused")) {
        argc(1, 1);
        if (program_) fail("the program is running already");
        const QString dataDir = folder_->filePath("data");
        // What the refused start may not change.
        auto contents = [&dataDir] {
            QMap<QString, QByteArray> files;
            const QDir dir(dataDir);
            for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) {
                if (name.endsWith(QLatin1String(".lock"))) continue;
                QFile f(dir.filePath(name));
                files.insert(name, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)"));
            }
            return files;
        };
        const auto before = contents();
        QString message;
        try {
            program_ = makeProgram();
            fail("the program started");
        } catch (const store::StoreError& e) {
            message = ui::startFailureMessage(e, dataDir);
        }
        QString want = a[0];
        want.replace(QLatin1String("\\n"), QLatin1String("\n"));
        if (normal(message) != want)
            fail("the start is refused with " + quoted(message) + ", expected " + quoted(want));
        const auto after = contents();
        if (after != before)
            fail("the refused start changed data/: " + QStringList(after.keys()).join(QLatin1String(", ")));
        advance();
        return Outcome::Done;
    }
    if (n == QLatin1String("expect-ended")) {
        argc(0, 0);
        if (!waitOr(ended_, "the program is still running")) return Outcome::Wait;
        advance();
        return Outcome::Done;
    }
    if (n == QLatin1String("expect-report-sequence")) {
        if (a.isEmpty()) fail("expect-report-sequence \"text\" ...");
        if (!preview_.last) fail("no document was previewed");
        const QStringList texts = preview_.last->allTexts();
        qsizetype at = 0;
        for (const QString& want : a) {
            while (at < texts.size() && normal(texts[at]) != want) ++at;
            if (at == texts.size()) fail("no item reads " + quoted(want) + " after the texts before it");
            ++at;
        }
        advance();
        return Outcome::Done;
    }
    if (n == QLatin1String("expect-report-fits")) {
        argc(0, 0);
        if (!preview_.last) fail("no document was previewed");
        const QStringList faults = preview_.last->fitFaults();
        if (!faults.isEmpty())
            fail("the document does not fit its paper:\n  " + faults.join(QStringLiteral("\n  ")));
        advance();
        return Outcome::Done;
    }
    if (n == QLatin1String("expect-report-text") || n == QLatin1String("expect-no-report-text") ||
        n == QLatin1String("expect-pages") || n == QLatin1String("save-pdf")) {
        argc(1, 1);
        if (!preview_.last) fail("no document was previewed");
        if (n == QLatin1String("expect-pages")) {
            if (preview_.last->pageCount() != a[0].toInt())
                fail(QStringLiteral("the document has %1 pages").arg(preview_.last->pageCount()));
        } else if (n == QLatin1String("save-pdf")) {
            QDir().mkpath(QFileInfo(a[0]).absolutePath());
            if (!report::writePdf(*preview_.last, a[0])) fail("could not write " + a[0]);
        } else {
            bool found = false;
            for (const QString& t : preview_.last->allTexts())
                if (normal(t) == a[0]) found = true;
            if (n == QLatin1String("expect-no-report-text")) {
                if (found) fail("an item of the document reads " + quoted(a[0]));
            } else if (!found) {
                fail("no item of the document reads " + quoted(a[0]));
            }
        }
        advance();
        return Outcome::Done;
    }

    // Everything below acts on or expects a window.
    needProgramStarted();
    QWidget* win = activeWindow();
    if (!win) fail("no window");

    if (n == QLatin1String("tick")) {
        argc(0, 0);
        advance();
        program_->tick();
        return Outcome::Done;
    }
    if (n == QLatin1String("click")) {
        argc(1, 1);
        QAbstractButton* b = findButton(a[0], win);
        if (!waitOr(b != nullptr, "nothing to click reads " + quoted(a[0]))) return Outcome::Wait;
        if (!b->isEnabled()) fail(quoted(a[0]) + " is disabled");
        advance();
        noteGridGroup(b);
        QPointer<QAbstractButton> guard(b);
        b->click();
        return Outcome::Done;
    }
    if (n == QLatin1String("fill") || n == QLatin1String("key") || n == QLatin1String("pick") ||
        n == QLatin1String("date") || n == QLatin1String("expect") || n == QLatin1String("expect-display")) {
        argc(2, 2);
        QWidget* input = findInput(a[0], win);
        if (!waitOr(input != nullptr, "no input or value is captioned " + quoted(a[0]))) return Outcome::Wait;
        if (n == QLatin1String("expect") || n == QLatin1String("expect-display")) {
            auto* edit = qobject_cast<QLineEdit*>(input);
            const QString shown = normal(n == QLatin1String("expect-display") && edit ? edit->displayText()
                                                                                       : shownText(input));
            if (!waitOr(shown == a[1],
                        quoted(a[0]) + " shows " + quoted(shown) + ", expected " + quoted(a[1])))
                return Outcome::Wait;
            advance();
            return Outcome::Done;
        }
        if (!input->isEnabled()) fail(quoted(a[0]) + " is disabled");
        advance();
        noteGridGroup(input);
        if (n == QLatin1String("fill")) {
            typeText(input, a[1]);
        } else if (n == QLatin1String("key")) {
            QWidget* target = input;
            if (auto* c = qobject_cast<QComboBox*>(input); c && c->isEditable()) target = c->lineEdit();
            target->setFocus();
            if (a[1] == QLatin1String("Enter"))
                sendKey(target, Qt::Key_Return, "\r");
            else if (a[1] == QLatin1String("Backspace"))
                sendKey(target, Qt::Key_Backspace, "\b");
            else
                fail("key Enter|Backspace");
        } else if (n == QLatin1String("pick")) {
            auto* combo = qobject_cast<QComboBox*>(input);
            if (!combo) fail(quoted(a[0]) + " is not a list");
            int index = -1;
            for (int i = 0; i < combo->count(); ++i)
                if (normal(combo->itemText(i)) == a[1]) index = i;
            if (index < 0) fail("the list " + quoted(a[0]) + " has no item " + quoted(a[1]));
            combo->setCurrentIndex(index);
            emit combo->activated(index);
        } else {
            auto* picker = qobject_cast<QDateEdit*>(input);
            if (!picker) fail(quoted(a[0]) + " is not a date picker");
            const QDate d = QDate::fromString(a[1], QStringLiteral("yyyy/MM/dd"));
            if (!d.isValid()) fail("a date is yyyy/mm/dd");
            picker->setDate(d);
        }
        return Outcome::Done;
    }
    if (n == QLatin1String("select") || n == QLatin1String("double-click")) {
        argc(1, 1);
        ui::Grid* grid = activeGrid(win);
        if (!waitOr(grid != nullptr, "no grid in the active window")) return Outcome::Wait;
        grid->sync(true);
        const ui::GridModel* model = grid->gridModel();
        bool number = false;
        int row = a[0].toInt(&number) - 1;
        if (number && !a[0].isEmpty() && a[0].at(0).isDigit()) {
            if (row < 0 || row >= model->rowCount())
                fail(QStringLiteral("the grid has %1 rows").arg(model->rowCount()));
        } else {
            row = -1;
            for (int r = 0; r < model->rowCount() && row < 0; ++r)
                for (int col = 0; col < model->columnCount(); ++col)
                    if (normal(model->cell(r, col)) == a[0]) {
                        row = r;
                        break;
                    }
            if (row < 0) fail("no row of the grid has a cell reading " + quoted(a[0]));
        }
        advance();
        grid->selectRow(row);
        if (n == QLatin1String("double-click")) emit grid->doubleClicked(grid->gridModel()->index(row, 0));
        return Outcome::Done;
    }
    if (n == QLatin1String("use-grid")) {
        argc(1, 1);
        advance();
        gridGroup_ = a[0];
        return Outcome::Done;
    }
    if (n == QLatin1String("expect-grid")) {
        argc(1, 1);
        ui::Grid* grid = activeGrid(win);
        if (!waitOr(grid != nullptr, "no grid in the active window")) return Outcome::Wait;
        grid->sync(true);
        const int rows = grid->gridModel()->rowCount();
        if (!waitOr(rows == a[0].toInt(), QStringLiteral("the grid shows %1 rows").arg(rows))) return Outcome::Wait;
        advance();
        return Outcome::Done;
    }
    if (n == QLatin1String("expect-cell")) {
        argc(3, 3);
        ui::Grid* grid = activeGrid(win);
        if (!waitOr(grid != nullptr, "no grid in the active window")) return Outcome::Wait;
        grid->sync(true);
        const ui::GridModel* model = grid->gridModel();
        int column = -1;
        for (int i = 0; i < model->columns().size(); ++i)
            if (normal(model->columns().at(i).title) == a[1]) column = i;
        if (column < 0) fail("the grid has no column titled " + quoted(a[1]));
        const int row = a[0].toInt() - 1;
        if (row < 0 || row >= model->rowCount())
            fail(QStringLiteral("the grid has %1 rows").arg(model->rowCount()));
        const QString shown = normal(model->cell(row, column));
        if (!waitOr(shown == a[2], "the cell reads " + quoted(shown) + ", expected " + quoted(a[2])))
            return Outcome::Wait;
        advance();
        return Outcome::Done;
    }
    if (n == QLatin1String("screenshot") || n == QLatin1String("screenshot-screen")) {
        argc(1, 1);
        advance();
        const QPixmap picture =
            n == QLatin1String("screenshot") ? win->grab() : QGuiApplication::primaryScreen()->grabWindow(0);
        // As save-pdf does: a fresh machine has no folder for the pictures yet.
        QDir().mkpath(QFileInfo(a[0]).absolutePath());
        if (!picture.save(a[0])) fail("could not write " + a[0]);
        return Outcome::Done;
    }
    if (n == QLatin1String("close")) {
        argc(0, 0);
        advance();
        win->close();
        return Outcome::Done;
    }
    if (n == QLatin1String("expect-fits")) {
        argc(0, 0);
        const QRect room = ui::availableRoom(win);
        const QRect frame = win->frameGeometry();
        if (!room.contains(frame))
            fail(QStringLiteral("the window %1 lies at %2,%3 %4x%5, the screen's room is %6,%7 %8x%9")
                     .arg(quoted(normal(win->windowTitle())))
                     .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())
                     .arg(room.x()).arg(room.y()).arg(room.width()).arg(room.height()));
        const QRect inside = win->rect();
        for (QAbstractButton* b : win->findChildren<QAbstractButton*>()) {
            if (!b->isVisibleTo(win) || b->inherits("QScrollBar")) continue;
            bool scrolls = false;
            for (QWidget* p = b->parentWidget(); p && p != win; p = p->parentWidget())
                if (qobject_cast<QScrollArea*>(p)) scrolls = true;
            const QRect at(b->mapTo(win, QPoint(0, 0)), b->size());
            if (!scrolls && !inside.contains(at))
                fail("the button " + quoted(normal(b->text().isEmpty() ? b->toolTip() : b->text())) +
                     " lies outside its window");
        }
        advance();
        return Outcome::Done;
    }
    if (n == QLatin1String("expect-window")) {
        argc(1, 1);
        if (!waitOr(normal(win->windowTitle()) == a[0],
                    "the active window is " + quoted(normal(win->windowTitle()))))
            return Outcome::Wait;
        advance();
        return Outcome::Done;
    }
    if (n == QLatin1String("expect-shown") || n == QLatin1String("expect-not-shown")) {
        argc(1, 1);
        bool found = false;
        for (QLabel* l : win->findChildren<QLabel*>())
            if (l->isVisibleTo(win) && normal(l->text()) == a[0]) found = true;
        const bool wanted = n == QLatin1String("expect-shown");
        if (!waitOr(found == wanted,
                    (wanted ? "no visible label reads " : "a visible label reads ") + quoted(a[0])))
            return Outcome::Wait;
        advance();
        return Outcome::Done;
    }
    if (n == QLatin1String("expect-visible") || n == QLatin1String("expect-hidden") ||
        n == QLatin1String("expect-disabled")) {
        argc(1, 1);
        const QList<QAbstractButton*> all = buttonsReading(a[0], win);
        if (all.isEmpty()) fail("nothing reads " + quoted(a[0]));
        bool visible = false, enabled = false;
        for (QAbstractButton* b : all) {
            if (b->isVisibleTo(win)) {
                visible = true;
                enabled = enabled || b->isEnabled();
            }
        }
        bool ok = n == QLatin1String("expect-visible")  ? visible
                  : n == QLatin1String("expect-hidden") ? !visible
                                                        : (visible && !enabled);
        if (!waitOr(ok, quoted(a[0]) +
                            (visible ? (enabled ? " is shown and enabled" : " is disabled") : " is hidden")))
            return Outcome::Wait;
        advance();
        return Outcome::Done;
    }
    if (n == QLatin1String("expect-checked")) {
        argc(2, 2);
        if (a[1] != QLatin1String("yes") && a[1] != QLatin1String("no"))
            fail("expect-checked \"text\" yes|no");
        QCheckBox* box = nullptr;
        for (QAbstractButton* b : buttonsReading(a[0], win))
            if (auto* c = qobject_cast<QCheckBox*>(b); c && c->isVisibleTo(win)) box = c;
        if (!waitOr(box != nullptr, "no check box reads " + quoted(a[0]))) return Outcome::Wait;
        const bool want = a[1] == QLatin1String("yes");
        if (!waitOr(box->isChecked() == want, quoted(a[0]) + (box->isChecked() ? " is ticked" : " is clear")))
            return Outcome::Wait;
        advance();
        return Outcome::Done;
    }
    if (n == QLatin1String("expect-enabled")) {
        argc(2, 2);
        if (a[1] != QLatin1String("yes") && a[1] != QLatin1String("no"))
            fail("expect-enabled \"caption\" yes|no");
        QWidget* target = findInput(a[0], win);
        if (!target) target = findButton(a[0], win);
        if (!waitOr(target != nullptr, "no input or button is captioned " + quoted(a[0])))
            return Outcome::Wait;
        const bool want = a[1] == QLatin1String("yes");
        if (!waitOr(target->isEnabled() == want,
                    quoted(a[0]) + (target->isEnabled() ? " is enabled" : " is disabled")))
            return Outcome::Wait;
        advance();
        return Outcome::Done;
    }
    fail("unknown command " + n);
}

}  // namespace

// The screen a scenario asks for with its first command, "screen WxH [SCALE]", or
// failing that the environment's SCENARIO_SCREEN ("WxH [SCALE]", so that one
// scenario runs on several screens), must be set before the application exists.
bool applyScreen(const QString& spec, const char* path, QTemporaryDir& dir) {
    const QStringList words = spec.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QStringList size = words.value(0).split(QLatin1Char('x'));
    bool okW = false, okH = false, okScale = true;
    const int width = size.value(0).toInt(&okW), height = size.value(1).toInt(&okH);
    const double scale = words.size() > 1 ? words[1].toDouble(&okScale) : 1.0;
    if (!okW || !okH || !okScale || words.size() > 2 || width < 320 || height < 240 || scale < 1 || scale > 4) {
        std::fprintf(stderr, "%s: screen WxH [SCALE], e.g. screen 1366x768 1.5\n", path);
        return false;
    }
    if (qgetenv("QT_QPA_PLATFORM").startsWith("offscreen")) {
        const QString config = dir.filePath(QStringLiteral("screen.json"));
        QFile out(config);
        if (!out.open(QIODevice::WriteOnly) ||
            out.write(QStringLiteral("{\"screens\":[{\"name\":\"screen\",\"x\":0,\"y\":0,\"width\":%1,"
                                     "\"height\":%2,\"logicalDpi\":96,\"logicalBaseDpi\":96,\"dpr\":1}]}")
                          .arg(width)
                          .arg(height)
                          .toUtf8()) < 0)
            return false;
        out.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
    }
    if (scale != 1.0) qputenv("QT_SCALE_FACTOR", QByteArray::number(scale));
    return true;
}

bool setScreen(const char* path, QTemporaryDir& dir) {
    QFile f(QString::fromLocal8Bit(path));
    if (f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream in(&f);
        while (!in.atEnd()) {
            const QString line = in.readLine().trimmed();
            if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
            if (line.startsWith(QLatin1String("screen ")))
                return applyScreen(line.mid(7).trimmed(), path, dir);
            break;
        }
    }
    const QString fromEnvironment = qEnvironmentVariable("SCENARIO_SCREEN");
    return fromEnvironment.isEmpty() || applyScreen(fromEnvironment, path, dir);
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir screenDir;
    if (argc == 2 && !setScreen(argv[1], screenDir)) return 2;
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: scenario_runner FILE.scn\n");
        return 2;
    }
    Runner runner(QString::fromLocal8Bit(argv[1]));
    if (!runner.load()) return 2;
    QApplication::setQuitOnLastWindowClosed(false);
    QTimer::singleShot(0, [&runner] { runner.step(); });
    QApplication::exec();
    // The runner ends the process itself; an event loop that returns lost the script.
    std::fprintf(stderr, "FAIL %s\n  the event loop ended before the script did\n", argv[1]);
    return 1;
}

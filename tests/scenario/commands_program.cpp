// Scenario commands about the program itself: which one runs, its clock, its
// start and end, and the boxes it shows and the answers it gets.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMap>

#include "runner.h"
#include "store/store.h"
#include "ui/program.h"

namespace scenario {
namespace {

// Read before the application exists (main.cpp); here it only has to come first.
Outcome screen(Call& c) {
    if (!c.r.isFirst(c.command)) c.fail("screen comes first, before the program starts");
    return c.done();
}

// Chooses the program and its folder without building it. r.program stays null afterwards, which
// is the state expect-start-refused asks for.
Outcome program(Call& c) {
    Runner& r = c.r;
    // same-folder is the one word allowed as second argument, and it needs the folder of an
    // earlier program command. The new program then starts on the files the previous one left.
    if (c.args.size() == 2 && (c.args[1] != QLatin1String("same-folder") || !r.folder))
        c.fail("program NAME [same-folder]");
    r.programName = c.args[0].toLower();
    r.program.reset();  // before its folder goes: the store's lock lives there
    // Replacing the pointer destroys the former QTemporaryDir, which deletes its files, so a
    // program named alone begins with an empty folder.
    if (c.args.size() == 1) r.folder = std::make_unique<QTemporaryDir>();
    if (!r.folder->isValid()) c.fail("no temporary folder");
    r.started = r.ended = false;
    r.preview.last.reset();  // expect-previews counts from this program's start
    r.preview.count = 0;
    // The name was lowered above, so Talvarin and talvarin lead to the same setup.
    ui::setUpApplication(r.programName == QLatin1String("talvarin") ? "Talvarin"
                         : r.programName == QLatin1String("circo")  ? "Circo"
                                                                    : "Morendil");
    return c.done();
}

// Ends the program but keeps its name and its folder, so the next start finds the data this one
// wrote.
Outcome restart(Call& c) {
    Runner& r = c.r;
    // The program is destroyed below, so the script has to close a modal window first.
    if (QApplication::activeModalWidget()) c.fail("restart with a window still open");
    // A normal exit, with what the programs do at every exit.
    if (r.program && r.started) r.program->closeDown();
    r.program.reset();
    r.started = r.ended = false;
    r.preview.last.reset();
    r.preview.count = 0;
    return c.done();
}

Outcome today(Call& c) {
    const QStringList& a = c.args;
    const QDate d = QDate::fromString(a[0], QStringLiteral("yyyy/MM/dd"));
    if (!d.isValid()) c.fail("a date is yyyy/mm/dd");
    // "hh:mm" is five characters long, so a longer text is read with seconds: 08:30 takes the
    // short form, 08:30:15 the long one. With no time given the clock stands at 10:00.
    QTime t = a.size() > 1 ? QTime::fromString(a[1], a[1].size() > 5 ? "hh:mm:ss" : "hh:mm") : QTime(10, 0);
    if (!t.isValid()) c.fail("a time is hh:mm[:ss]");
    c.r.clock.now_ = QDateTime(d, t);
    return c.done();
}

Outcome tick(Call& c) {
    // The next command is scheduled before the tick, since a tick that opens a modal box would not
    // return until that box is closed.
    c.r.advance();
    c.r.program->tick();
    return Outcome::Done;
}

Outcome expectEnded(Call& c) {
    if (!c.ready(c.r.ended, "the program is still running")) return Outcome::Wait;
    return c.done();
}

Outcome expectStartRefused(Call& c) {
    Runner& r = c.r;
    // The start is made here, inside the try, so this command has to follow program or restart,
    // which both leave r.program null.
    if (r.program) c.fail("the program is running already");
    const QString dataDir = r.folder->filePath("data");
    // What the refused start may not change.
    auto contents = [&dataDir] {
        // Keyed by name, so the two snapshots compare equal whatever order the folder is listed
        // in. Hidden files count; subfolders are not entered.
        QMap<QString, QByteArray> files;
        const QDir dir(dataDir);
        for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) {
            // A lock comes and goes with an attempt to start, so it is no change to the data.
            if (name.endsWith(QLatin1String(".lock"))) continue;
            QFile f(dir.filePath(name));
            // A file that cannot be read keeps an entry, so its disappearance would still show in
            // the comparison.
            files.insert(name, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)"));
        }
        return files;
    };
    const auto before = contents();
    QString message;
    try {
        r.program = r.makeProgram();
        // Reached only when makeProgram returned without throwing.
        c.fail("the program started");
    } catch (const store::StoreError& e) {
        message = ui::startFailureMessage(e, dataDir);
    }
    QString want = c.args[0];
    // A script argument writes a line break as a backslash and an n; the message holds a real one.
    want.replace(QLatin1String("\\n"), QLatin1String("\n"));
    if (normal(message) != want)
        c.fail("the start is refused with " + quoted(message) + ", expected " + quoted(want));
    const auto after = contents();
    if (after != before)
        c.fail("the refused start changed data/: " + QStringList(after.keys()).join(QLatin1String(", ")));
    return c.done();
}

Outcome answer(Call& c) {
    static const QStringList kAnswers{QStringLiteral("yes"), QStringLiteral("no"), QStringLiteral("save"),
                                      QStringLiteral("discard"), QStringLiteral("stay")};
    if (!kAnswers.contains(c.args[0])) c.fail("answer yes|no|save|discard|stay");
    // Added at the back, so several answers given in advance keep the order of the script.
    c.r.messages.answers.push_back(c.args[0]);
    return c.done();
}

Outcome expectMessage(Call& c) {
    std::deque<Box>& boxes = c.r.messages.boxes;
    const QString& want = c.args[0];
    if (!c.ready(!boxes.empty(), "no box was shown; expected " + quoted(want))) return Outcome::Wait;
    // Copied before pop_front, which would leave a reference dangling. The box is used up even
    // when its text is wrong, so successive expect-message commands read the boxes oldest first;
    // "*" accepts whatever text it has.
    const Box box = boxes.front();
    boxes.pop_front();
    if (want != QLatin1String("*") && normal(box.text) != want)
        c.fail("the box reads " + quoted(box.text) + ", expected " + quoted(want));
    return c.done();
}

Outcome choose(Call& c) {
    c.r.files.answers.push_back(c.r.inFolder(c.args[0]));
    return c.done();
}

// Each row holds the command's name, its fewest and most arguments, its flags and its handler. The
// handlers index c.args on the strength of these counts: today reads a[0] unchecked but tests the
// size before a[1].
const CommandDef kCommands[] = {
    {"screen", 0, kAnyCount, kNoFlags, screen},
    {"program", 1, 2, kNoFlags, program},
    {"restart", 0, 0, kNoFlags, restart},
    {"today", 1, 2, kNoFlags, today},
    {"tick", 0, 0, kOnWindow, tick},
    {"expect-ended", 0, 0, kNoFlags, expectEnded},
    {"expect-start-refused", 1, 1, kNoFlags, expectStartRefused},
    {"answer", 1, 1, kTakesBox, answer},
    {"expect-message", 1, 1, kTakesBox, expectMessage},
    {"choose", 1, 1, kNoFlags, choose},
};

}  // namespace

CommandTable programCommands() { return tableOf(kCommands); }

}  // namespace scenario

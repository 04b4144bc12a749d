// Hard kills during book-keeping: a child process saves and deletes delivery
// lines until it is killed (SIGKILL) at a random moment; after every kill the
// store opens through our own layer, passes SQLite's integrity check, holds every
// save the child finished, and its books balance exactly. A copy taken by the
// online backup right after the kill holds the same books.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <random>
#include <set>

#include "canteen_books.h"
#include "core/tables.h"
#include "store/backup.h"

using canteen::DeliveryBook;
using canteen_books::kItems;

namespace {

constexpr core::Decimal kStartExpenses = core::Decimal::fromRaw(100000000);  // 10000

// The child's work: random saves, deletes and header switches, each finished
// one written to `log` only after it returned (a kill between the two loses at
// most the last entry of the log, never a save).
[[noreturn]] void runUntilKilled(const QString& storePath, const QString& logPath, unsigned seed, int round) {
    try {
        auto s = store::Store::open(storePath, canteen::schema());
        store::Cursor base(*s, "base.DB");
        DeliveryBook book(*s, base);
        QFile logFile(logPath);
        if (!logFile.open(QIODevice::Append | QIODevice::Unbuffered)) ::_exit(3);
        auto log = [&logFile](const char* what, const QString& code) {
            logFile.write(QByteArray(what) + ' ' + code.toUtf8() + '\n');
        };
        std::mt19937 random(seed);
        auto pick = [&random](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(random)); };
        // Each round has its own hours, so line keys (the time to the second) never repeat.
        QDateTime now(QDate(2026, 10, 1), QTime(0, 0));
        now = now.addSecs(qint64(round) * 86400);
        book.startNew();
        for (int step = 0; step < 100000; ++step) {
            now = now.addSecs(1);
            const int roll = pick(100);
            if (roll < 60) {
                const QString item = QString::fromUtf8(kItems[pick(int(std::size(kItems)))].name);
                canteen::DeliveryLineInput line{QStringLiteral("شركة الوفاء"),
                                                QDate(2026, 10, 1).addDays(pick(60)),
                                                QString::number(1 + pick(8)),
                                                item,
                                                core::Decimal::fromRaw(qint64(1 + pick(5000)) * 100),
                                                QStringLiteral("كغ")};
                if (book.saveLine(line, QStringLiteral("2026"), now) == DeliveryBook::SaveResult::Saved)
                    log("S", canteen::deliveryLineCode(now));
            } else if (roll < 90) {
                store::Cursor& lines = book.lines();
                if (!book.pending() && !lines.isEmpty()) {
                    lines.moveTo(pick(lines.recordCount()));
                    const QString code = lines.text("code");
                    if (book.removeLine()) log("D", code);
                }
            } else {
                book.close();
                store::Cursor headers(*s, "livraison.db");
                if (headers.isEmpty() || pick(2) == 0) {
                    book.startNew();
                } else {
                    headers.moveTo(pick(headers.recordCount()));
                    book.open(headers.text("code"));
                }
            }
        }
    } catch (...) {
        ::_exit(2);
    }
    ::_exit(0);
}

// Lines the log says exist: saved and not deleted since.
std::set<QString> loggedLines(const QString& logPath) {
    std::set<QString> lines;
    QFile f(logPath);
    if (!f.open(QIODevice::ReadOnly)) return lines;
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
        const QString entry = in.readLine();
        if (entry.size() < 3) continue;  // the last entry may be cut by the kill
        const QString code = entry.mid(2);
        if (entry.startsWith(QLatin1Char('S')))
            lines.insert(code);
        else
            lines.erase(code);
    }
    return lines;
}

std::set<QString> storedLines(store::Store& s) {
    std::set<QString> lines;
    store::Cursor c(s, "bon_livraison.db");
    for (c.first(); !c.eof(); c.next()) lines.insert(c.text("code"));
    return lines;
}

}  // namespace

TEST(CrashSafety, KilledBookKeepingLeavesBalancedBooksAndEveryFinishedSave) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString storePath = dir.filePath("data/talvarin.sqlite");
    const QString logPath = dir.filePath("saves.log");
    {
        auto s = store::Store::open(storePath, canteen::schema());
        canteen_books::seed(*s, kStartExpenses);
    }
    const int kills =
        qEnvironmentVariableIntValue("CRASH_KILLS") > 0 ? qEnvironmentVariableIntValue("CRASH_KILLS") : 30;
    std::mt19937 random(20261215);
    int killedWhileRunning = 0;
    size_t mostLines = 0;
    for (int round = 0; round < kills; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) runUntilKilled(storePath, logPath, unsigned(random()), round);
        ::usleep(useconds_t(std::uniform_int_distribution<int>(20, 120)(random)) * 1000);
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        if (WIFSIGNALED(status))
            ++killedWhileRunning;
        else
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child failed on its own";

        auto s = store::Store::open(storePath, canteen::schema());
        const store::Store::Rows check = s->select("PRAGMA integrity_check");
        ASSERT_EQ(check.rows.size(), 1u);
        EXPECT_EQ(check.rows[0].value(0).toString(), "ok");
        canteen_books::expectGoodsInBalanced(*s, kStartExpenses);

        // The log may lack only the very last operation (committed, killed before logging).
        const std::set<QString> stored = storedLines(*s);
        const std::set<QString> logged = loggedLines(logPath);
        std::vector<QString> differ;
        std::set_symmetric_difference(stored.begin(), stored.end(), logged.begin(), logged.end(),
                                      std::back_inserter(differ));
        EXPECT_LE(differ.size(), 1u) << "finished saves or deletes were lost";
        mostLines = std::max(mostLines, stored.size());
        // The next child goes on from the books as they are.
        QFile relog(logPath);
        ASSERT_TRUE(relog.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const QString& code : stored) relog.write("S " + code.toUtf8() + '\n');
        relog.close();

        // The copy a backup takes now holds the same books.
        if (round % 10 == 0) {
            const QString copy = dir.filePath(QStringLiteral("copy-%1.sqlite").arg(round));
            ASSERT_TRUE(store::backupTo(*s, copy).ok());
            auto c = store::Store::open(copy, canteen::schema());
            EXPECT_EQ(storedLines(*c), stored);
            canteen_books::expectGoodsInBalanced(*c, kStartExpenses);
        }
        if (HasFailure()) return;
    }
    EXPECT_GT(killedWhileRunning, kills / 2) << "the kills must land while the books are moving";
    EXPECT_GT(mostLines, 5u) << "the child must have written lines between kills";
}
#endif

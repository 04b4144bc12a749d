// Scenario commands on the store and the files of the scenario's folder: fixture
// rows written directly, rows counted, store files written or damaged, and the
// store's faults.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <algorithm>

#include "auth/password.h"
#include "core/format.h"
#include "import_commands.h"
#include "runner.h"
#include "store/store.h"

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

namespace scenario {
namespace {

// The rows of `table` that hold every field=value of `conditions`.
int countRows(Runner& r, const QString& table, const QStringList& conditions) {
    // The program must exist by now; expect-rows calls ensureProgram before it counts.
    store::Store& s = r.program->store();
    const store::TableDef* def = nullptr;
    try {
        def = &s.table(table);
    } catch (const store::StoreError&) {
        // A table name the store does not know becomes a failure of the scenario, with the name as
        // the script wrote it.
        r.fail("no table " + table);
    }
    struct Cond {
        QString field;
        QString value;
        store::FieldType type;
    };
    std::vector<Cond> conds;
    for (const QString& c : conditions) {
        const int eq = c.indexOf(QLatin1Char('='));
        // Splits at the first equals sign: nom=a=b asks for the value a=b in nom. An index of -1
        // means there is no sign, 0 that the field name is empty; both are refused.
        if (eq <= 0) r.fail("a condition is field=value: " + c);
        const QString field = c.left(eq);
        auto it = std::find_if(def->fields.cbegin(), def->fields.cend(), [&](const store::FieldDef& f) {
            return f.name.compare(field, Qt::CaseInsensitive) == 0;
        });
        if (it == def->fields.cend()) r.fail("no field " + field + " in " + table);
        // The schema's spelling of the field is kept, as the script may write it in either case.
        // The type kept with it decides how the value is compared.
        conds.push_back({it->name, c.mid(eq + 1), it->type});
    }
    store::Cursor cur(s, table);
    int n = 0;
    // Reads the whole table and counts the rows where no condition fails. Without conditions every
    // row counts.
    for (cur.first(); !cur.eof(); cur.next()) {
        bool all = true;
        for (const Cond& c : conds) {
            bool same = false;
            switch (c.type) {
                case store::FieldType::Decimal: {
                    // A value that parses never matches a null field, so 0 and null stay apart.
                    // One that does not parse can match only when it is empty, and then only a
                    // null field.
                    const auto want = core::Decimal::parse(c.value);
                    same = want ? (!cur.isNull(c.field) && cur.decimal(c.field) == *want)
                                : c.value.isEmpty() && cur.isNull(c.field);
                    break;
                }
                case store::FieldType::Integer:
                    // An empty value asks for null. Null is tested before the number is read, so a
                    // null field is not taken for zero.
                    same = c.value.isEmpty()
                               ? cur.isNull(c.field)
                               : (!cur.isNull(c.field) && cur.integer(c.field) == c.value.toLongLong());
                    break;
                case store::FieldType::Float:
                    // qFuzzyCompare is relative and of little use against zero, so both sides are
                    // moved up by one: 0 and 1e-15 are compared as 1 and 1.000000000000001, which
                    // count as equal.
                    same = c.value.isEmpty()
                               ? cur.isNull(c.field)
                               : (!cur.isNull(c.field) &&
                                  qFuzzyCompare(cur.real(c.field) + 1.0, c.value.toDouble() + 1.0));
                    break;
                case store::FieldType::Date:
                    // Compared as text, so the script writes the date in full, as in 2024/03/05.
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

Outcome password(Call& c) {
    // The store is reached through the program, so there must be one before the first line that
    // uses it.
    c.r.ensureProgram();
    store::Store& s = c.r.program->store();
    store::Cursor cur(s, QStringLiteral("PASSE.DB"));
    // Placed on the first row before the choice below: an empty table gets a new row, otherwise
    // the first row is changed and no second one is added.
    cur.first();
    store::Transaction t(s);
    if (cur.eof())
        cur.insert();
    else
        cur.edit();
    // The script gives the password in plain text; the table receives its hash.
    cur.setValue(QStringLiteral("passe"), auth::hashPassword(c.args[0]));
    // The row is posted before the commit, so that the transaction includes it.
    cur.post();
    t.commit();
    return c.done();
}

Outcome insert(Call& c) {
    const QStringList& a = c.args;
    if (a.size() < 2) c.fail("insert TABLE field=value ...");
    c.r.ensureProgram();
    store::Store& s = c.r.program->store();
    // Opening the table, setting the fields and posting are all inside the try, so a refusal by
    // the store at whichever step is reported as this command's failure.
    try {
        store::Cursor cur(s, a[0]);
        store::Transaction t(s);
        cur.insert();
        for (int i = 1; i < a.size(); ++i) {
            const int eq = a[i].indexOf(QLatin1Char('='));
            if (eq <= 0) c.fail("a field is field=value: " + a[i]);
            QString value = a[i].mid(eq + 1);
            // The form of the text decides, not the type of the field: 2024/03/05 is handed over
            // as a date, 12/2024 as text.
            const QDate d = QDate::fromString(value, QStringLiteral("yyyy/MM/dd"));
            if (d.isValid())
                cur.setValue(a[i].left(eq), d);
            else
                cur.setValue(a[i].left(eq), value);
        }
        cur.post();
        t.commit();
    } catch (const store::StoreError& e) {
        c.fail("insert refused: " + e.message());
    }
    return c.done();
}

Outcome expectRows(Call& c) {
    const QStringList& a = c.args;
    // The command table allows any count, so the smallest one is checked here, with the usage as
    // the message.
    if (a.size() < 2) c.fail("expect-rows TABLE N [field=value ...]");
    c.r.ensureProgram();
    const int want = a[1].toInt();
    // What follows the table and the number are the conditions; with none, all the rows of the
    // table are counted.
    const int got = countRows(c.r, a[0], a.mid(2));
    if (got != want) c.fail(QStringLiteral("expected %1 rows, found %2").arg(want).arg(got));
    return c.done();
}

Outcome storeFault(Call& c) {
    const QString& kind = c.args[0];
    c.r.ensureProgram();
    QSqlQuery q(c.r.program->store().db());
    bool ok = true;
    if (kind == QLatin1String("full")) {
        ok = q.exec(QStringLiteral("PRAGMA page_count")) && q.next();
        // The limit becomes the present size: with 40 pages in the file, a write that needs a 41st
        // fails as on a full disk, while one that fits in the existing pages can still succeed.
        // The count is read out before the query object is used again. Writing is switched back
        // on, in case read-only was set before.
        const qint64 pages = ok ? q.value(0).toLongLong() : 0;
        ok = ok && q.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(pages)) &&
             q.exec(QStringLiteral("PRAGMA query_only = 0"));
    } else if (kind == QLatin1String("read-only")) {
        // Reads go on working; statements that would change the database are refused.
        ok = q.exec(QStringLiteral("PRAGMA query_only = 1"));
    } else if (kind == QLatin1String("off")) {
        // Both limits are lifted, whichever of the two faults was set.
        ok = q.exec(QStringLiteral("PRAGMA query_only = 0")) &&
             q.exec(QStringLiteral("PRAGMA max_page_count = 4294967294"));
    } else {
        c.fail("store-fault full|read-only|off");
    }
    if (!ok) c.fail("the store's fault could not be set");
    return c.done();
}

Outcome storeFile(Call& c) {
    const QString& name = c.args[0];
    const QString target = c.r.inFolder(c.args[1]);
    QDir().mkpath(QFileInfo(target).absolutePath());
    try {
        if (name == QLatin1String("talvarin")) {
            // Opened only so that the file gets written; the store returned is not kept.
            store::Store::open(target, canteen::schema());
#ifdef HAVE_MORENDIL
        } else if (name == QLatin1String("morendil")) {
            store::Store::open(target, school::schema());
#endif
        } else {
            // In a build without HAVE_MORENDIL the name morendil ends here as well.
            c.fail("unknown program " + name);
        }
    } catch (const store::StoreError& e) {
        c.fail("the store was not written: " + e.message());
    }
    return c.done();
}

Outcome writeFile(Call& c) {
    QFile f(c.r.inFolder(c.args[0]));
    // An existing file is replaced. The text is written as UTF-8 with no line end added.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(c.args[1].toUtf8()) < 0)
        c.fail("cannot write " + c.args[0]);
    return c.done();
}

Outcome damageFile(Call& c) {
    QFile f(c.r.inFolder(c.args[0]));
    constexpr qint64 kFirstPage = 4096;
    // The file must be longer than the part that is spared, or there would be nothing to
    // overwrite.
    if (!f.open(QIODevice::ReadWrite) || f.size() <= kFirstPage)
        c.fail("no database to damage at " + c.args[0]);
    f.seek(kFirstPage);
    // The first 4096 bytes, with SQLite's header, stay as they are and the length does not change.
    // In a file of 12288 bytes the last 8192 are overwritten. The file still begins like a
    // database, and the damage shows when the later pages are read.
    f.write(QByteArray(int(f.size() - kFirstPage), char(0x5a)));
    return c.done();
}

Outcome oldInstallation(Call& c) {
    Runner& r = c.r;
    // The paths go through inFolder, so they are resolved as in the other commands. An empty
    // string means success.
    const QString error = writeOldInstallation(c.args, [&r](const QString& p) { return r.inFolder(p); });
    if (!error.isEmpty()) c.fail(error);
    return c.done();
}

Outcome expectFiles(Call& c) {
    // The second argument is a wildcard pattern for file names, matched in that one folder. A
    // folder that does not exist gives an empty list, so expecting 0 files passes there.
    const QStringList found = QDir(c.r.inFolder(c.args[0])).entryList({c.args[1]}, QDir::Files);
    if (found.size() != c.args[2].toInt())
        c.fail(QStringLiteral("%1 files match: %2").arg(found.size()).arg(found.join(QLatin1String(", "))));
    return c.done();
}

// insert and expect-rows accept any count here and check their smallest number themselves, so that
// the failure shows their own usage.
const CommandDef kCommands[] = {
    {"password", 1, 1, kNoFlags, password},
    {"insert", 0, kAnyCount, kNoFlags, insert},
    {"expect-rows", 0, kAnyCount, kNoFlags, expectRows},
    {"store-fault", 1, 1, kNoFlags, storeFault},
    {"store-file", 2, 2, kNoFlags, storeFile},
    {"write-file", 2, 2, kNoFlags, writeFile},
    {"damage-file", 1, 1, kNoFlags, damageFile},
    {"expect-files", 3, 3, kNoFlags, expectFiles},
    {"old-installation", 2, 6, kNoFlags, oldInstallation},
};

}  // namespace

CommandTable storeCommands() { return tableOf(kCommands); }

}  // namespace scenario

// The pupil register's keystroke, measured with 2,000 pupils:
//   1. the surname filter and the six counts through the store's cursor,
//   2. the whole keystroke in the register window (grid re-read and counts),
//   3. the same rows and counts straight from SQLite (prepared statements,
//      bound values, the same folded surname search), for comparison.
// The machine is shared: each run measures the three one after another, and the
// figures reported are the medians over the runs (the ratio is the median of
// each run's own ratio, so a run slowed by a neighbour slows both sides).
// Usage: morendil_register_bench [ROUNDS [RUNS]]
#include <sqlite3.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/tables.h"
#include "morendil.h"
#include "pupils/elev.h"
#include "pupils/register_filter.h"
#include "store/fold.h"
#include "store/store.h"
#include "ui/controls.h"
#include "ui/text.h"

namespace {

struct Clock final : ui::Clock {
    QDateTime now() const override { return QDateTime(QDate(2012, 1, 10), QTime(10, 0)); }
};
struct Quiet final : ui::MessageService {
    void inform(QWidget*, const QString&) override {}
    bool confirm(QWidget*, const QString&) override { return false; }
    Unsaved askUnsaved(QWidget*, const QString&) override { return Unsaved::Stay; }
};

const char* const kSurnames[] = {"بلقاسم", "بن علي", "بنور",  "بوزيد",  "عمراني", "بن يوسف", "حمدي",
                                 "سعدي",   "يوسفي",  "قاسمي", "مرابط",  "بن عمر", "زروقي",   "شريف",
                                 "بوعلام", "خليفي",  "داودي", "رحماني", "طالبي",  "بن صالح"};
// What is typed, one keystroke after another, and erased again.
const char* const kKeystrokes[] = {"ب", "بن", "بن ", "بن ع", "بن", "ب", "", "ع", "عم", "ع", ""};

void fill(store::Store& s, int pupils) {
    QRandomGenerator random(42);
    const QStringList classes = school::classNameList();
    store::Cursor c(s, "ELEVE.DB");
    store::Transaction t(s);
    for (int i = 0; i < pupils; ++i) {
        const QString niveau = classes[int(random.bounded(30))];
        const bool boy = random.bounded(2) == 0;
        c.insert();
        c.setValue("Code", QString::number(10000 + i));
        c.setValue("Nom", QString::fromUtf8(kSurnames[random.bounded(20)]));
        c.setValue("Prenom", QStringLiteral("اسم %1").arg(i));
        c.setValue("Date_nais", QDate(2003 + int(random.bounded(6)), 1 + int(random.bounded(12)),
                                      1 + int(random.bounded(28))));
        c.setValue("Lieu_nais", QStringLiteral("سطيف"));
        c.setValue("Pere", QStringLiteral("علي"));
        c.setValue("Niveau", niveau);
        c.setValue("Code_niveau", school::levelCodeOfClass(niveau));
        c.setValue("Sexe", boy ? school::pupil::kBoy : school::pupil::kGirl);
        c.setValue("Annee", random.bounded(5) == 0 ? school::pupil::kRepeats : school::pupil::kDoesNotRepeat);
        c.setValue("Mere", QStringLiteral("سعدي فاطمة"));
        c.setValue("Adresse", QStringLiteral("حي 500 مسكن"));
        c.post();
    }
    t.commit();
}

// The same rows and counts through SQLite's own interface.
class Direct {
public:
    explicit Direct(const QString& file) {
        sqlite3_open_v2(file.toUtf8().constData(), &db_, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_create_function_v2(db_, "fold_prefix", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                   &foldPrefix, nullptr, nullptr, nullptr);
        const char* where = " WHERE (?1 = '' OR fold_prefix(nom, ?1))";
        rows_ =
            prepare(std::string("SELECT rowid, * FROM eleve") + where + " ORDER BY code_niveau, niveau, nom");
        boys_ = prepare(std::string("SELECT count(*) FROM eleve") + where + " AND sexe = ?2");
        repeaters_ = prepare(std::string("SELECT count(*) FROM eleve") + where + " AND annee = ?3");
        repeatingBoys_ =
            prepare(std::string("SELECT count(*) FROM eleve") + where + " AND sexe = ?2 AND annee = ?3");
    }
    ~Direct() {
        for (sqlite3_stmt* s : {rows_, boys_, repeaters_, repeatingBoys_}) sqlite3_finalize(s);
        sqlite3_close(db_);
    }
    // The shown rows read whole (as a grid reads them), then the three counts.
    school::PupilCounts keystroke(const QString& typed) {
        const QByteArray surname = store::foldForSearch(typed).toUtf8();
        school::PupilCounts c;
        bind(rows_, surname);
        while (sqlite3_step(rows_) == SQLITE_ROW) {
            for (int col = 0, n = sqlite3_column_count(rows_); col < n; ++col)
                sqlite3_column_text(rows_, col);
            ++c.all;
        }
        c.boys = count(boys_, surname);
        c.repeaters = count(repeaters_, surname);
        c.repeatingBoys = count(repeatingBoys_, surname);
        c.girls = c.all - c.boys;
        c.repeatingGirls = c.repeaters - c.repeatingBoys;
        return c;
    }

private:
    static void foldPrefix(sqlite3_context* context, int, sqlite3_value** args) {
        const auto* stored = reinterpret_cast<const char*>(sqlite3_value_text(args[0]));
        const int storedBytes = sqlite3_value_bytes(args[0]);
        const auto* prefix = reinterpret_cast<const char*>(sqlite3_value_text(args[1]));
        const int prefixBytes = sqlite3_value_bytes(args[1]);
        sqlite3_result_int(
            context, stored && prefix && store::foldedStartsWith(stored, storedBytes, prefix, prefixBytes));
    }
    sqlite3_stmt* prepare(const std::string& sql) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) != SQLITE_OK)
            std::fprintf(stderr, "%s\n", sqlite3_errmsg(db_));
        return s;
    }
    void bind(sqlite3_stmt* s, const QByteArray& surname) {
        sqlite3_reset(s);
        sqlite3_bind_text(s, 1, surname.constData(), surname.size(), SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 2, boy_.constData(), boy_.size(), SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 3, repeats_.constData(), repeats_.size(), SQLITE_TRANSIENT);
    }
    int count(sqlite3_stmt* s, const QByteArray& surname) {
        bind(s, surname);
        return sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
    }
    sqlite3* db_ = nullptr;
    sqlite3_stmt* rows_ = nullptr;
    sqlite3_stmt* boys_ = nullptr;
    sqlite3_stmt* repeaters_ = nullptr;
    sqlite3_stmt* repeatingBoys_ = nullptr;
    QByteArray boy_ = school::pupil::kBoy.toUtf8();
    QByteArray repeats_ = school::pupil::kRepeats.toUtf8();
};

bool same(const school::PupilCounts& a, const school::PupilCounts& b) {
    return a.all == b.all && a.boys == b.boys && a.girls == b.girls && a.repeaters == b.repeaters &&
           a.repeatingBoys == b.repeatingBoys && a.repeatingGirls == b.repeatingGirls;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ui::setUpApplication(QStringLiteral("Morendil"));
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 9;
    const int pupils = 2000;
    const int strokes = int(std::size(kKeystrokes));
    QTemporaryDir temp;
    Clock clock;
    Quiet messages;
    ui::Services services{&clock, &messages, nullptr, [] {}, true};
    school::Morendil app(temp.filePath("data"), services);
    fill(app.store(), pupils);
    app.start();

    store::Cursor shown(app.store(), "ELEVE.DB");
    shown.setIndex("Code_niveau");
    school::Televe& window = app.window<school::Televe>();
    window.prepare();
    QLineEdit* search = nullptr;
    for (QLabel* l : window.findChildren<QLabel*>())
        if (ui::plain(l->text()) == QStringLiteral("لقب التلميذ"))
            search = qobject_cast<QLineEdit*>(l->buddy());
    Direct direct(app.store().filePath());

    // Milliseconds per keystroke of `stroke(k)` over every keystroke, `rounds` times.
    QElapsedTimer t;
    const auto perKeystroke = [&](const auto& stroke) {
        t.start();
        for (int r = 0; r < rounds; ++r)
            for (int i = 0; i < strokes; ++i) stroke(i);
        return double(t.nsecsElapsed()) / 1e6 / (rounds * strokes);
    };
    const auto typed = [](int i) { return QString::fromUtf8(kKeystrokes[i]); };

    // The store's figures are checked against SQLite's before anything is timed.
    bool agree = true;
    for (int i = 0; i < strokes; ++i) {
        shown.setFilter(school::registerTerms(school::kEveryClass, typed(i)));
        if (!same(school::countShown(shown), direct.keystroke(typed(i)))) agree = false;
    }

    std::vector<double> storeMs, loadMs, windowMs, paintedMs, directMs, ratio;
    for (int run = 0; run < runs; ++run) {
        // 1. Through the store: the grid's cursor filtered and the six counts of its rows.
        storeMs.push_back(perKeystroke([&](int i) {
            shown.setFilter(school::registerTerms(school::kEveryClass, typed(i)));
            school::countShown(shown);
        }));
        loadMs.push_back(perKeystroke([&](int i) {
            shown.setFilter(school::registerTerms(school::kEveryClass, typed(i)));
            shown.recordCount();
        }));
        // 2. The window: typing into the search box re-reads the grid and the counts.
        windowMs.push_back(perKeystroke([&](int i) { search->setText(typed(i)); }));
        // The same, shown (offscreen) and painted as the user sees it.
        window.show();
        paintedMs.push_back(perKeystroke([&](int i) {
            search->setText(typed(i));
            window.repaint();  // no event loop: the program's start has posted its login
        }));
        window.hide();
        // 3. Straight from SQLite.
        directMs.push_back(perKeystroke([&](int i) { direct.keystroke(typed(i)); }));
        ratio.push_back(storeMs.back() / directMs.back());
    }

    const auto range = [](const std::vector<double>& v) {
        return std::make_pair(*std::min_element(v.begin(), v.end()), *std::max_element(v.begin(), v.end()));
    };
    const auto line = [&](const char* what, const std::vector<double>& v, const char* goal) {
        const auto [lo, hi] = range(v);
        std::printf("%-32s %.3f ms per keystroke (runs %.3f to %.3f)%s\n", what, median(v), lo, hi, goal);
    };
    std::printf("%d pupils, %d keystrokes x %d rounds, %d runs; medians over the runs\n", pupils, strokes,
                rounds, runs);
    line("grid cursor alone:", loadMs, "");
    line("store: filter and six counts", storeMs, " (goal 5 ms)");
    line("window: grid and six counts", windowMs, " (goal 5 ms)");
    line("window shown and painted", paintedMs, "");
    line("SQLite directly: rows, counts", directMs, "");
    const auto [lo, hi] = range(ratio);
    std::printf("store / SQLite: %.2fx (runs %.2fx to %.2fx; goal 1.5x); counts agree: %s\n", median(ratio),
                lo, hi, agree ? "yes" : "NO");
    return agree ? 0 : 1;
}

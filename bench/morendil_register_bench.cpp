// The pupil register's keystroke, measured with 2,000 pupils:
//   1. the surname filter and the six counts through the store's cursor,
//   2. the whole keystroke in the register window (grid re-read and counts),
//   3. the same rows and counts straight from SQLite (prepared statements,
//      bound values), for comparison.
// Usage: morendil_register_bench [ROUNDS]
#include <sqlite3.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "core/tables.h"
#include "morendil.h"
#include "pupils/elev.h"
#include "pupils/register_filter.h"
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
        const char* where = " WHERE (?1 = '' OR substr(nom, 1, length(?1)) = ?1)";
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
    school::PupilCounts keystroke(const QByteArray& surname) {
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

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ui::setUpApplication(QStringLiteral("Morendil"));
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 50;
    const int pupils = 2000;
    const int strokes = int(std::size(kKeystrokes));
    QTemporaryDir temp;
    Clock clock;
    Quiet messages;
    ui::Services services{&clock, &messages, nullptr, [] {}, true};
    school::Morendil app(temp.filePath("data"), services);
    fill(app.store(), pupils);
    app.start();

    // 1. Through the store: the grid's cursor filtered and the six counts of its rows.
    store::Cursor shown(app.store(), "ELEVE.DB");
    shown.setIndex("Code_niveau");
    std::vector<school::PupilCounts> viaStore;
    QElapsedTimer t;
    t.start();
    for (int r = 0; r < rounds; ++r) {
        for (const char* k : kKeystrokes) {
            const auto terms = school::registerTerms(school::kEveryClass, QString::fromUtf8(k));
            shown.setFilter(terms);
            const school::PupilCounts c = school::countShown(shown);
            if (r == 0) viaStore.push_back(c);
        }
    }
    const double storeMs = double(t.nsecsElapsed()) / 1e6 / (rounds * strokes);

    t.restart();
    for (int r = 0; r < rounds; ++r) {
        for (const char* k : kKeystrokes) {
            shown.setFilter(school::registerTerms(school::kEveryClass, QString::fromUtf8(k)));
            shown.recordCount();
        }
    }
    const double loadMs = double(t.nsecsElapsed()) / 1e6 / (rounds * strokes);
    std::printf("grid cursor alone: %.3f ms\n", loadMs);

    // 2. The window: typing into the search box re-reads the grid and the counts.
    school::Televe& window = app.window<school::Televe>();
    window.prepare();
    QLineEdit* search = nullptr;
    for (QLabel* l : window.findChildren<QLabel*>())
        if (ui::plain(l->text()) == QStringLiteral("لقب التلميذ"))
            search = qobject_cast<QLineEdit*>(l->buddy());
    t.restart();
    for (int r = 0; r < rounds; ++r)
        for (const char* k : kKeystrokes) search->setText(QString::fromUtf8(k));
    const double windowMs = double(t.nsecsElapsed()) / 1e6 / (rounds * strokes);

    // 3. Straight from SQLite.
    Direct direct(app.store().filePath());
    bool agree = true;
    t.restart();
    for (int r = 0; r < rounds; ++r) {
        for (int i = 0; i < strokes; ++i) {
            const school::PupilCounts c = direct.keystroke(QByteArray(kKeystrokes[i]));
            if (r == 0 && !same(c, viaStore[size_t(i)])) agree = false;
        }
    }
    const double directMs = double(t.nsecsElapsed()) / 1e6 / (rounds * strokes);

    std::printf("%d pupils, %d keystrokes x %d rounds\n", pupils, strokes, rounds);
    std::printf("store: filter and six counts   %.3f ms per keystroke (goal 5 ms)\n", storeMs);
    std::printf("window: grid and six counts    %.3f ms per keystroke (goal 5 ms)\n", windowMs);
    std::printf("SQLite directly: rows, counts  %.3f ms per keystroke\n", directMs);
    std::printf("store / SQLite: %.2fx (goal 1.5x); counts agree: %s\n", storeMs / directMs,
                agree ? "yes" : "NO");
    return agree ? 0 : 1;
}

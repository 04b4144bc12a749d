// The supplier register shows each column whole: its title and a typical
// supplier's values, without "…", on the screens schools have.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTemporaryDir>

#include "core/app.h"
#include "stock/fiche_four.h"
#include "store/store.h"
#include "talvarin.h"
#include "ui/grid.h"
#include "ui/program.h"

namespace {

// Time stands still at one date, so nothing in the window can vary with the day the test runs.
struct FixedClock final : ui::Clock {
    QDateTime now() const override { return QDateTime(QDate(2015, 1, 10), QTime(9, 0)); }
};
// Every question gets a fixed answer, no to confirmations and Stay for unsaved work, so a dialog
// can't hold up the run.
struct NoMessages final : ui::MessageService {
    void inform(QWidget*, const QString&) override {}
    bool confirm(QWidget*, const QString&) override { return false; }
    Unsaved askUnsaved(QWidget*, const QString&) override { return Unsaved::Stay; }
};

}  // namespace

TEST(SupplierRegister, EveryColumnHoldsItsTitleAndATypicalSupplier) {
    ui::setUpApplication(QStringLiteral("Talvarin"));  // the programs' own fonts
    QTemporaryDir dir;
    FixedClock clock;
    NoMessages messages;
    // Services holds the addresses of the clock and the messages. Both are declared before the
    // app, so they are destroyed after it.
    const ui::Services services{&clock, &messages, nullptr, [] {}, true};
    canteen::Talvarin app(dir.filePath("data"), services);
    app.start();
    {
        store::Cursor c(app.store(), "client.db");
        c.insert();
        const std::pair<const char*, const char*> typical[] = {
            {"code_client", "مؤسسة بن يوسف عبد القادر"},
            {"client", "مؤسسة بن يوسف عبد القادر"},
            {"activite", "بيع المواد الغذائية بالجملة"},
            {"commune", "عين ولمان"},
            {"n_registre", "19/00-0123456 ب 12"},
            {"n_impot", "001219012345678"},
            {"n_bank", "00300123456789012345"},
            {"bank", "بنك الفلاحة و التنمية الريفية"},
            {"tel", "036 12 34 56"},
            {"adresse", "حي 500 مسكن العلمة"},
        };
        for (const auto& [field, value] : typical) c.setValue(field, QString::fromUtf8(value));
        c.post();
    }
    canteen::Tfichier_fournisseur& window = app.window<canteen::Tfichier_fournisseur>();
    window.show();
    auto* grid = window.findChild<ui::Grid*>();
    ASSERT_NE(grid, nullptr);
    grid->sync(true);
    // Without this row sizeHintForColumn would have no value to measure, and the loop below would
    // prove nothing about a supplier's values.
    ASSERT_EQ(grid->model()->rowCount(), 1);
    QHeaderView* header = grid->horizontalHeader();
    for (int i = 0; i < grid->model()->columnCount(); ++i) {
        const QString title = grid->model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
        SCOPED_TRACE(title.toStdString());
        EXPECT_GE(header->sectionSize(i), header->sectionSizeHint(i));
        // The cast goes to the base class because sizeHintForColumn is public there but protected
        // in QTableView. The function is virtual, so the grid's own version still runs. The text
        // printed on failure is the value that did not fit.
        EXPECT_GE(grid->columnWidth(i), static_cast<QAbstractItemView*>(grid)->sizeHintForColumn(i))
            << grid->model()->index(0, i).data().toString().toStdString();
    }
    window.hide();
}

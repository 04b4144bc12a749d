/*
 * Shows the rows of GROUPE.DB in a grid and lets the user add, change, delete and print them. The
 * grid, the deletion and the card sheet all work on the one cursor_, so its current row is the
 * selected class. Whatever moves the cursor or changes the table is followed by a grid sync, and
 * the actions that need a row return at once when the table is empty.
 */
#include "pupils/group.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/app.h"
#include "pupils/etiq_group.h"
#include "pupils/nouv_groupe.h"
#include "report/preview.h"
#include "store/store.h"
#include "ui/checks.h"
#include "ui/export.h"
#include "ui/grid.h"

namespace school {

namespace {
constexpr int kCharPx = 9;  // grid widths are given in characters
}

TGroupe::TGroupe(App& app)
    : QDialog(app.mainWindow()),
      app_(app),
      cursor_(std::make_unique<store::Cursor>(app.store(), QStringLiteral("GROUPE.DB"))) {
    setObjectName(QStringLiteral("TGroupe"));
    setWindowTitle(QStringLiteral("الافواج التربوية "));
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ui::makeTitle(QStringLiteral("الافواج التربوية ")));
    // The grid is bound to the cursor, which must therefore exist already; it is created in the
    // initialiser list.
    grid_ = new ui::Grid(*cursor_,
                         {{"Nom", "الفوج", 24 * kCharPx},
                          {"Arabe", "معلم اللغة العربية", 22 * kCharPx},
                          {"Francais", "معلم اللغة الفرنسية", 22 * kCharPx}},
                         this);
    layout->addWidget(grid_, 1);
    auto* buttons = new QHBoxLayout;
    auto* add = new QPushButton(QStringLiteral("اضافة"), this);
    auto* update = new QPushButton(QStringLiteral("تحديث"), this);
    auto* remove = new QPushButton(QStringLiteral("حذف"), this);
    auto* cards = new QPushButton(QStringLiteral("طباعة الجذاذات"), this);
    QPushButton* exportRows = ui::exportButton(this, *grid_, app_.services());
    auto* close = new QPushButton(QStringLiteral("خروج"), this);
    for (QPushButton* b : {add, update, remove, cards, exportRows, close}) buttons->addWidget(b);
    layout->addLayout(buttons);
    connect(add, &QPushButton::clicked, this, &TGroupe::add);
    connect(update, &QPushButton::clicked, this, &TGroupe::update);
    connect(remove, &QPushButton::clicked, this, &TGroupe::remove);
    connect(cards, &QPushButton::clicked, this, &TGroupe::printCards);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    setFixedSize(720, 520);
}

// Defined here, where store.h is included: the header only forward-declares store::Cursor, and
// unique_ptr needs the full type to delete it.
TGroupe::~TGroupe() = default;

void TGroupe::openFromMenu() {
    grid_->sync(true);
    exec();
}

void TGroupe::add() {
    // No test for an empty table here, unlike the other actions: the first class has to be added
    // somehow.
    app_.window<Tnouveau_groupe>().openForInsert();
    grid_->sync();
}

void TGroupe::update() {
    if (cursor_->isEmpty()) return;
    app_.window<Tnouveau_groupe>().openForUpdate();
    grid_->sync();
}

void TGroupe::remove() {
    if (cursor_->isEmpty()) return;
    if (!app_.confirm(this, QStringLiteral(" هل تريد حقا حذف هذا الفوج ؟ "))) return;
    // Pupils keep their class name: only the class row goes.
    const int at = cursor_->recordNumber();
    // The commit comes last, so it isn't reached if the removal throws. The row number was taken
    // beforehand because the attempt may move the cursor.
    const bool written = ui::guardedWrite(*app_.services().messages, this, [this] {
        store::Transaction t(app_.store());
        cursor_->remove();
        t.commit();
    });
    // Refused: the class is back where it was, and stays the selected one.
    if (!written) cursor_->moveTo(at);
    grid_->sync();
}

void TGroupe::printCards() {
    if (cursor_->isEmpty()) return;
    const int at = cursor_->recordNumber();
    // Laying out the cards walks the cursor through the classes. It is put back before the preview
    // opens, so with the fourth class selected, the fourth is still selected afterwards.
    const report::Document cards = classCards(*cursor_);
    cursor_->moveTo(at);
    app_.services().preview->preview(cards, this);
    grid_->sync();
}

}  // namespace school

/*
 * Shows a modal dialog with one button per report page; each handler gathers that page's figures
 * into a struct, turns it into a document and hands it to the preview service. prepare() has to
 * run before page one is asked for, because the year and quarter live in the two labels and page
 * one reads them back from there. Pages two and three take no period from the window: they work
 * from the settings cursor, with the item cursor for page two and the clock's date for page three.
 */
#include "statements/rapport.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/app.h"
#include "report/preview.h"
#include "statements/raport_t.h"
#include "statements/raport_t1.h"
#include "statements/raport_t2.h"
#include "store/store.h"
#include "ui/checks.h"
#include "ui/frame.h"
#include "ui/text.h"

namespace canteen {

Trapport_trim::Trapport_trim(App& app)
    : QDialog(app.mainWindow()),
      app_(app),
      days_(std::make_unique<store::Cursor>(app.store(), QStringLiteral("consomation.db"))),
      items_(std::make_unique<store::Cursor>(app.store(), QStringLiteral("matiere.db"))) {
    setWindowTitle(QStringLiteral(" التقريــــــر الفصلـــــــي "));
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    resize(460, 260);
    auto* layout = new QVBoxLayout(this);
    auto* period = new QHBoxLayout;
    year_ = ui::addValueRow(period, QStringLiteral(": السنــة "));
    quarter_ = ui::addValueRow(period, QStringLiteral(": الثلاثي "));
    period->addStretch();
    layout->addLayout(period);

    auto* pages = new QVBoxLayout;
    auto* one = new QPushButton(QStringLiteral("الصفحة الأولى"), this);
    auto* two = new QPushButton(QStringLiteral("الصفحة الثانية"), this);
    auto* three = new QPushButton(QStringLiteral("الصفحة الثالثة"), this);
    auto* close = new QPushButton(QStringLiteral("خــــروج"), this);
    for (QPushButton* b : {one, two, three, close}) pages->addWidget(b);
    layout->addLayout(pages);
    layout->addStretch();

    connect(one, &QPushButton::clicked, this, &Trapport_trim::pageOne);
    connect(two, &QPushButton::clicked, this, &Trapport_trim::pageTwo);
    connect(three, &QPushButton::clicked, this, &Trapport_trim::pageThree);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

// Defined here rather than in the header, where store::Cursor is only declared: destroying the
// unique_ptr members needs the complete type.
Trapport_trim::~Trapport_trim() = default;

void Trapport_trim::prepare(const QString& year, const QString& quarter) {
    ui::setLabelText(year_, year);
    ui::setLabelText(quarter_, quarter);
}

void Trapport_trim::pageOne() {
    if (!app_.settingsExist()) return;
    // The period goes through ui::plain first, so the figures are looked up with its result and
    // not with the label's text as displayed.
    const PageOne figures =
        pageOneFigures(app_.base(), *days_, ui::plain(year_->text()), ui::plain(quarter_->text()));
    app_.services().preview->preview(quarterlyPageOne(figures), this);
}

// Pages two and three add and multiply the books' figures: one beyond range is
// named in a box and the page is not shown.
void Trapport_trim::pageTwo() {
    if (!app_.settingsExist()) return;
    PageTwo figures;
    // figures is declared outside the lambda and filled by reference, so it is still there for the
    // preview after the guard returns. A false result ends the handler before an unfilled page
    // could be shown.
    if (!app_.guardedWrite(this, [&] { figures = pageTwoFigures(app_.base(), *items_); })) return;
    app_.services().preview->preview(quarterlyPageTwo(figures), this);
}

void Trapport_trim::pageThree() {
    if (!app_.settingsExist()) return;
    PageThree figures;
    if (!app_.guardedWrite(this, [&] { figures = pageThreeFigures(app_.base(), app_.clock().today()); }))
        return;
    app_.services().preview->preview(quarterlyPageThree(figures), this);
}

}  // namespace canteen

/*
 * Brings pupils from a spreadsheet into the store in two stages. The button made by
 * importSheetButton asks for a file, reads it into rows and opens the dialog only if there is
 * something to show. The dialog previews the rows, guesses from the first one which column holds
 * which field, and lets the user correct the guess. runImport turns the lists back into column
 * numbers, calls importPupils inside a guarded write, and reports the accepted and refused rows.
 */
#include "pupils/import_elev.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/app.h"
#include "pupils/elev.h"
#include "ui/checks.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/isolate.h"
#include "ui/services.h"
#include "ui/text.h"

namespace school {

namespace {

const QString kTitle = QStringLiteral("استيراد التلاميذ من جدول بيانات");
const QString kButton = QStringLiteral("استيراد");
const QString kChooseFile = QStringLiteral("اختيار ملف التلاميذ");
const QString kFilter = QStringLiteral("(*.xlsx *.csv);;(*)");
const QString kFileLine = QStringLiteral("الملف : %1");
const QString kHeadings = QStringLiteral("السطر الأول عناوين الأعمدة");
const QString kColumn = QStringLiteral("العمود %1");
const QString kColumnWithHeading = QStringLiteral("العمود %1 : %2");
const QString kClose = QStringLiteral("خروج");
const QString kNoColumn = QStringLiteral("الرجاء اختيار العمود الذي يحتوي على : %1");
const QString kCannotRead = QStringLiteral("تعذر قراءة الملف %1 : %2");
const QString kEmpty = QStringLiteral("الملف %1 لا يحتوي على أي سطر");
const QString kDone = QStringLiteral("تم تسجيل %1 تلميذ ، عدد الأسطر المرفوضة : %2");
const QString kRefusedLine = QStringLiteral("السطر %1 : %2");
constexpr int kShownRows = 5;

// A line composed here, not a caption: it reads right to left from its first word.
QLabel* lineLabel(const QString& text) {
    auto* label = new QLabel(text);
    // Plain text keeps Qt from reading markup into the line: a "<b>" in it is shown as typed.
    label->setTextFormat(Qt::PlainText);
    // In a right-to-left widget Qt mirrors AlignRight to the left edge; AlignAbsolute keeps it on
    // the right.
    label->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    return label;
}

}  // namespace

Timport_eleve::Timport_eleve(App& app, const SheetRows& rows, const QString& fileName, QWidget* parent)
    : QDialog(parent), app_(app), rows_(rows) {
    setWindowTitle(kTitle);
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ui::makeTitle(kTitle));
    layout->addWidget(ui::makeLabel(kFileLine.arg(ui::isolate(fileName))));

    // The first rows as the file holds them.
    int width = 0;
    // Rows can differ in length, so the widest decides: rows of 3, 5 and 4 cells give 5 columns,
    // and the shorter ones leave their last cells without an item.
    for (const QStringList& r : rows_) width = std::max(width, int(r.size()));
    const int shown = std::min(int(rows_.size()), kShownRows);
    auto* preview = new QTableWidget(shown, width, this);
    preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QStringList titles;
    for (int c = 0; c < width; ++c) titles << kColumn.arg(c + 1);
    preview->setHorizontalHeaderLabels(titles);
    for (int r = 0; r < shown; ++r)
        for (int c = 0; c < rows_[r].size(); ++c) preview->setItem(r, c, new QTableWidgetItem(rows_[r][c]));
    preview->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Room for the header and 30 pixels per shown row, counting at least one row so that an empty
    // list still has a visible table.
    preview->setFixedHeight(preview->horizontalHeader()->sizeHint().height() + 30 * std::max(shown, 1) + 4);
    layout->addWidget(preview);

    const QStringList first = rows_.isEmpty() ? QStringList() : rows_.first();
    const ColumnChoice guessed = guessColumns(first);
    int recognised = 0;
    // A negative guess means that no column was recognised for the field. One recognised heading
    // is enough to take the first row as headings; the user can still untick the box.
    for (int g : guessed) recognised += g >= 0 ? 1 : 0;
    headings_ = new QCheckBox(kHeadings, this);
    headings_->setChecked(recognised > 0);
    layout->addWidget(headings_);

    // Which column is which of the pupil's fields, in two columns of choices.
    QStringList items{QString()};
    // Item 0 is the blank one, so file column c stands at index c + 1. The size test is needed
    // because the first row may be shorter than the widest. The heading is substituted last, so a
    // "%1" inside it stays as it is.
    for (int c = 0; c < width; ++c)
        items << (c < first.size() && !first[c].trimmed().isEmpty()
                      ? kColumnWithHeading.arg(c + 1).arg(first[c].trimmed())
                      : kColumn.arg(c + 1));
    auto* choices = new QHBoxLayout;
    QFormLayout* forms[] = {ui::makeForm(), ui::makeForm()};
    for (int f = 0; f < int(PupilColumn::Count); ++f) {
        auto* list = new ui::PickList(this);
        list->addItems(items);
        list->setBackspaceClears(true);
        // A guess of column 2 selects item 3, and -1 selects the blank item; runImport takes the 1
        // off again.
        list->setCurrentIndex(guessed[size_t(f)] + 1);
        ui::addRow(forms[f % 2], pupilColumnCaption(PupilColumn(f)), list);
        // Appended in PupilColumn order, which is what lets runImport find a field's list by its
        // number.
        columns_ << list;
    }
    choices->addLayout(forms[0]);
    choices->addSpacing(16);
    choices->addLayout(forms[1]);
    layout->addLayout(choices);

    // The rows refused by the last import, one line each.
    auto* lines = new QWidget;
    refusals_ = new QVBoxLayout(lines);
    // The stretch must stay the last item: it pushes the lines to the top, and runImport clears
    // old lines by removing items from the front until only this one is left.
    refusals_->addStretch();
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(lines);
    scroll->setWidgetResizable(true);
    scroll->setMinimumHeight(120);
    layout->addWidget(scroll, 1);

    auto* buttons = new QHBoxLayout;
    auto* run = new QPushButton(kButton, this);
    auto* close = new QPushButton(kClose, this);
    buttons->addStretch();
    buttons->addWidget(run);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(run, &QPushButton::clicked, this, &Timport_eleve::runImport);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    resize(760, 620);
}

void Timport_eleve::runImport() {
    ColumnChoice choice;
    for (int f = 0; f < int(PupilColumn::Count); ++f) {
        choice[size_t(f)] = columns_[f]->currentIndex() - 1;
        // Every field needs a column. The first one left blank is named to the user and nothing is
        // written.
        if (choice[size_t(f)] < 0) {
            app_.inform(this, kNoColumn.arg(pupilColumnCaption(PupilColumn(f))));
            return;
        }
    }
    // Filled in a local first, so a failed write leaves outcome_ and the listed refusals of the
    // previous import untouched.
    PupilImport outcome;
    const bool written = ui::guardedWrite(*app_.services().messages, this, [&] {
        outcome = importPupils(app_.store(), rows_, choice, headings_->isChecked(), app_.clock().today());
    });
    if (!written) return;
    outcome_ = outcome;
    while (refusals_->count() > 1) delete refusals_->takeAt(0)->widget();
    // Inserting at i keeps the order of the refused rows and leaves the stretch below them.
    for (int i = 0; i < outcome_.refused.size(); ++i)
        refusals_->insertWidget(
            i, lineLabel(kRefusedLine.arg(outcome_.refused[i].line).arg(outcome_.refused[i].reason)));
    app_.inform(this, kDone.arg(outcome_.accepted).arg(outcome_.refused.size()));
}

QPushButton* importSheetButton(App& app, QWidget* parent, SheetReader reader) {
    auto* button = new QPushButton(kButton, parent);
    // `app` is captured by reference and must outlive the button. `parent` is also the
    // connection's context, so the handler is disconnected when it is destroyed.
    QObject::connect(button, &QPushButton::clicked, parent, [&app, parent, reader] {
        ui::FileChooser* files = app.services().files;
        if (!files) return;
        const QString path =
            files->chooseFile(parent, kChooseFile,
                              QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), kFilter);
        // An empty path means that no file was chosen, so nothing is reported.
        if (path.isEmpty()) return;
        const QString name = QFileInfo(path).fileName();
        SheetRows rows;
        try {
            rows = reader(path);
        } catch (const SheetError& e) {
            // Both values go in through one arg call: chained calls would replace a "%2" occurring
            // in the file name with the message.
            app.inform(parent, kCannotRead.arg(ui::isolate(name), e.message()));
            return;
        }
        if (rows.isEmpty()) {
            app.inform(parent, kEmpty.arg(ui::isolate(name)));
            return;
        }
        Timport_eleve dialog(app, rows, name, parent);
        dialog.exec();
        // Runs whenever the dialog closes, even without an import, and is skipped when there is no
        // register window to update.
        if (auto* shown = app.madeWindow<Televe>()) shown->showAll();
    });
    return button;
}

}  // namespace school

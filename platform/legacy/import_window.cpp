/*
 * Replaces the current books with data read from a folder the user chooses, after showing what
 * would be taken and what refused. importBooks drives it all: prepare turns the folder into a
 * Plan, ImportSummary shows that plan and asks, a copy of the current data is kept, write puts the
 * plan into the store, and the program quits. The order matters: write is reached only after the
 * user has agreed and the copy exists. Both long steps report through the callback made by follow.
 */
#include "legacy/import_window.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <memory>

#include "ui/isolate.h"
#include "ui/program.h"
#include "ui/text.h"

namespace legacy {

namespace {

const QString kTitle = QStringLiteral("استيراد بيانات البرنامج السابق");
const QString kChooseFolder = QStringLiteral("اختيار مجلد بيانات البرنامج السابق");
const QString kFolderLine = QStringLiteral("المجلد : %1");
const QString kTableLine = QStringLiteral("الجدول %1 : الأسطر المقروءة %2 ، المقبولة %3 ، المرفوضة %4");
const QString kFaultLine = QStringLiteral("الجدول %1 : %2");
const QString kAbsentLine = QStringLiteral("الجدول %1 : حقول غير موجودة تبقى فارغة : %2");
// Filled by refusalLines in this order: table, row, reason, field, value. A changed placeholder
// needs the same change in the arg calls there.
const QString kRefusedLine = QStringLiteral("الجدول %1 ، السطر %2 : %3 ، الحقل %4 : %5");
const QString kRefusedTitle = QStringLiteral("الأسطر المرفوضة :");
const QString kMoreRefused = QStringLiteral("و %1 أسطر مرفوضة أخرى");
// Limits only what the window shows; refusalLines itself returns every refused row.
constexpr int kShownRefusals = 300;
const QString kCannotStart = QStringLiteral("لا يمكن بدء الاستيراد : جدول غير موجود أو تالف . لم يتغير شيء");
const QString kQuestion = QStringLiteral(
    "هل تريد استبدال البيانات الحالية بالبيانات المستوردة ؟ تحفظ نسخة من البيانات الحالية قبل ذلك");
const QString kYes = QStringLiteral("نعم");
const QString kNo = QStringLiteral("لا");
const QString kClose = QStringLiteral("خروج");
const QString kReading = QStringLiteral("جاري قراءة الجداول ...");
const QString kWriting = QStringLiteral("جاري استيراد البيانات ...");
const QString kCurrentNotSaved =
    QStringLiteral("تعذر حفظ البيانات الحالية قبل الاستيراد : %1 . لم يتغير شيء");
const QString kNotImported = QStringLiteral("تعذر استيراد البيانات : %1 . لم يتغير شيء");
const QString kImported = QStringLiteral(
    "تم استيراد البيانات من المجلد : %1 . حفظت البيانات السابقة في الملف : %2 . سيغلق البرنامج الآن ، أعد "
    "تشغيله");

// A progress window for imports of thousands of rows (none under a script):
// it shows itself only when the work lasts.
std::unique_ptr<QProgressDialog> progressWindow(QWidget* parent, bool scripted, const QString& text) {
    // The null result is a normal case: follow's callback checks for it and does nothing.
    if (scripted) return nullptr;
    auto dialog = std::make_unique<QProgressDialog>(text, QString(), 0, 100, parent);
    dialog->setWindowTitle(kTitle);
    dialog->setWindowModality(Qt::WindowModal);
    // In milliseconds; work expected to end sooner shows no window.
    dialog->setMinimumDuration(400);
    // No cancel button, because the callback made by follow passes no request to stop back to the
    // work.
    dialog->setCancelButton(nullptr);
    return dialog;
}

// The callback holds a reference to the caller's unique_ptr, not the dialog itself, so that
// variable must outlive every use of the callback.
Progress follow(const std::unique_ptr<QProgressDialog>& dialog) {
    return [&dialog](int done, int total) {
        // A total of zero is skipped, which also avoids dividing by it.
        if (!dialog || total <= 0) return;
        // 250 of 1000 gives 25. The product is taken in 64 bits because done * 100 leaves the
        // range of int beyond 21474836.
        dialog->setValue(int(qint64(done) * 100 / total));
        // The work runs in the same thread as the windows, so pending events are handled here to
        // keep the progress window painted.
        QApplication::processEvents();
    };
}

// A line composed here, not a caption: it reads right to left from its first
// word, its names and values isolated.
QLabel* lineLabel(const QString& text) {
    auto* label = new QLabel(text);
    // File names and field values go into these lines; as plain text, a value that looks like
    // markup is shown as it is.
    label->setTextFormat(Qt::PlainText);
    // AlignAbsolute keeps the text at the right; without it Qt mirrors AlignRight to the left in a
    // right-to-left layout.
    label->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    return label;
}

}  // namespace

QStringList ImportSummary::tableLines(const Plan& plan) {
    QStringList lines;
    for (const TableSummary& t : plan.tables) {
        const QString name = ui::isolate(t.file);
        // A table with a fault gets this one line; its row counts and absent fields are left out.
        if (!t.fault.isEmpty()) {
            lines << kFaultLine.arg(name, t.fault);
            continue;
        }
        lines << kTableLine.arg(name).arg(t.read).arg(t.taken()).arg(t.refused.size());
        if (!t.absentFields.isEmpty())
            lines << kAbsentLine.arg(name, ui::isolate(t.absentFields.join(QStringLiteral(", "))));
    }
    return lines;
}

// One line per refused row, table by table in the plan's order, and within a table in the order
// the rows were refused.
QStringList ImportSummary::refusalLines(const Plan& plan) {
    QStringList lines;
    for (const TableSummary& t : plan.tables)
        for (const RefusedRow& r : t.refused)
            lines << kRefusedLine.arg(ui::isolate(t.file))
                         .arg(r.row)
                         .arg(refusalText(r.why), ui::isolate(r.field), ui::isolate(r.value));
    return lines;
}

ImportSummary::ImportSummary(const Plan& plan, const QString& folder, QWidget* parent) : QDialog(parent) {
    setWindowTitle(kTitle);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lineLabel(kFolderLine.arg(ui::isolate(QDir::toNativeSeparators(folder)))));

    // The lines can be many (a row refused per line): they scroll, the
    // question and its buttons stay in view.
    auto* lines = new QWidget;
    auto* list = new QVBoxLayout(lines);
    for (const QString& line : tableLines(plan)) list->addWidget(lineLabel(line));
    const QStringList refused = refusalLines(plan);
    if (!refused.isEmpty()) {
        list->addSpacing(8);
        list->addWidget(ui::makeLabel(kRefusedTitle));
        // Beyond a few hundred lines a list is no longer read, only waited for.
        for (const QString& line : refused.mid(0, kShownRefusals)) list->addWidget(lineLabel(line));
        // With 350 refused rows, 300 are listed and this line gives the remaining 50; with exactly
        // 300 it does not appear.
        if (refused.size() > kShownRefusals)
            list->addWidget(lineLabel(kMoreRefused.arg(refused.size() - kShownRefusals)));
    }
    // Takes up the spare height, so a short list stays at the top instead of spreading out.
    list->addStretch();
    auto* scroll = new QScrollArea;
    scroll->setWidget(lines);
    // Lets the inner widget follow the width of the scroll area instead of keeping its own size.
    scroll->setWidgetResizable(true);
    scroll->setMinimumSize(620, 280);
    layout->addWidget(scroll, 1);

    auto* buttons = new QDialogButtonBox;
    // Only a plan that can start gets a button with the accept role; otherwise the single button
    // rejects, and importBooks stops there.
    if (plan.canStart()) {
        QLabel* question = ui::makeLabel(kQuestion);
        question->setWordWrap(true);
        layout->addWidget(question);
        QPushButton* yes = buttons->addButton(kYes, QDialogButtonBox::AcceptRole);
        buttons->addButton(kNo, QDialogButtonBox::RejectRole);
        yes->setDefault(true);
    } else {
        layout->addWidget(ui::makeLabel(kCannotStart));
        buttons->addButton(kClose, QDialogButtonBox::RejectRole);
    }
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// Runs the whole import, from choosing the folder to quitting. Each early return comes before
// write or after write has thrown, and leaves the program running.
void importBooks(ui::Program& program, QWidget* parent, const Mapping& mapping) {
    const ui::Services& services = program.services();
    if (!services.files) return;
    const QString folder = services.files->chooseFolder(
        parent, kChooseFolder, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    // An empty path means no folder was chosen, so it ends without a message.
    if (folder.isEmpty()) return;

    // Declared outside the block so that it outlives it; the block's end destroys the progress
    // window before the summary opens.
    Plan plan;
    {
        auto progress = progressWindow(parent, services.scripted, kReading);
        plan = prepare(folder, mapping, program.store().schema(), follow(progress));
    }
    ImportSummary summary(plan, folder, parent);
    // canStart is asked again here, so write does not depend on which buttons the dialog offered.
    if (summary.exec() != QDialog::Accepted || !plan.canStart()) return;

    // The copy must come before write, since it holds the data about to be replaced. An empty path
    // means that it failed, with the reason in failure.
    const ui::Program::KeptCopy kept = program.keepCopyBefore(QStringLiteral("-before-import"));
    if (kept.path.isEmpty()) {
        program.inform(parent, kCurrentNotSaved.arg(kept.failure));
        return;
    }
    try {
        // Declared inside the try, so a throw destroys the progress window before the handler
        // shows its message.
        auto progress = progressWindow(parent, services.scripted, kWriting);
        write(program.store(), plan, follow(progress));
    } catch (const store::StoreError& e) {
        qWarning("import from %s failed: %s", qUtf8Printable(folder), qUtf8Printable(e.message()));
        // This text tells the user that nothing has changed, so it relies on write leaving the
        // store as it was when it throws.
        program.inform(parent, kNotImported.arg(ui::isolate(e.message())));
        return;
    }
    // Every window holds values read at start (captions, counts, lists): the
    // program starts again on the imported books, as after a restore.
    program.inform(parent, kImported.arg(ui::isolate(QDir::toNativeSeparators(folder)),
                                         ui::isolate(QDir::toNativeSeparators(kept.path))));
    // Comes after the message, which tells the user where the earlier data was kept and to start
    // the program again.
    program.quit();
}

}  // namespace legacy

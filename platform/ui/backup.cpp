// The backup entries of both programs, and the copy kept at every normal exit.
#include "store/backup.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <memory>

#include "ui/isolate.h"
#include "ui/program.h"
#include "ui/services.h"

namespace ui {

namespace {

const QString kChooseFolder = QStringLiteral("اختيار مجلد النسخة الاحتياطية");
const QString kChooseFile = QStringLiteral("اختيار النسخة الاحتياطية");
const QString kSaved = QStringLiteral("تم حفظ نسخة احتياطية من البيانات في الملف : ");
const QString kNotSaved = QStringLiteral("تعذر حفظ النسخة الاحتياطية : ");
const QString kDiskFull = QStringLiteral("القرص ممتلئ");
const QString kNotWritable = QStringLiteral("لا يمكن الكتابة في المجلد ");
const QString kRestoreQuestion =
    QStringLiteral("سيتم استبدال البيانات الحالية ببيانات الملف : %1 . هل تريد المتابعة ؟");
// %1 is the file's name, %2 the text from refusalReason.
const QString kRefused = QStringLiteral("لا يمكن استرجاع الملف %1 : %2");
const QString kCurrentNotSaved =
    QStringLiteral("تعذر حفظ البيانات الحالية قبل الاسترجاع : %1 . لم يتغير شيء");
const QString kNotRestored = QStringLiteral("تعذر استرجاع البيانات : %1 . لم يتغير شيء");
// %1 is the restored file, %2 the copy of the previous books made just before.
const QString kRestored = QStringLiteral(
    "تم استرجاع البيانات من الملف : %1 . حفظت البيانات السابقة في الملف : %2 . سيغلق البرنامج الآن ، أعد "
    "تشغيله");

constexpr int kKeptAtExit = 10;

// Ok gives an empty text; restoreBackup asks for a reason only after a check that was not Ok.
QString refusalReason(store::BackupCheck check) {
    switch (check) {
        case store::BackupCheck::Missing:
            return QStringLiteral("الملف غير موجود");
        case store::BackupCheck::NotDatabase:
            return QStringLiteral("ليس ملف بيانات");
        case store::BackupCheck::Damaged:
            return QStringLiteral("الملف تالف");
        case store::BackupCheck::OtherProgram:
            return QStringLiteral("لا يحتوي على بيانات هذا البرنامج");
        case store::BackupCheck::SameFile:
            return QStringLiteral("هذا هو ملف البيانات المستعمل حاليا");
        case store::BackupCheck::Ok:
            break;
    }
    return {};
}

// Meant for an outcome that failed. The folder is used only in the NotWritable text, so pass the
// one the copy was aimed at; other failures show the outcome's own detail.
QString failureReason(const store::BackupOutcome& o, const QString& folder) {
    switch (o.failure) {
        case store::BackupOutcome::Failure::DiskFull:
            return kDiskFull;
        case store::BackupOutcome::Failure::NotWritable:
            return kNotWritable + isolate(QDir::toNativeSeparators(folder));
        default:
            return isolate(o.detail);
    }
}

// Where the user's choices of folder are remembered, beside the store.
QSettings remembered(const QString& dataDir) {
    // QSettings cannot be copied; returning a temporary builds it directly in the caller's
    // variable. saveBackup writes the "folder" key and restoreBackup reads it.
    return QSettings(QDir(dataDir).filePath(QStringLiteral("backup.ini")), QSettings::IniFormat);
}

// A progress window for copies that take more than a moment (none under a script).
std::unique_ptr<QProgressDialog> progressWindow(QWidget* parent, bool scripted) {
    // Null is a normal result here, so callers must test the pointer before using it.
    if (scripted) return nullptr;
    auto dialog =
        std::make_unique<QProgressDialog>(QStringLiteral("جاري نسخ البيانات ..."), QString(), 0, 100, parent);
    // Blocks input to the parent window, so the events handled during the copy cannot start
    // another action there.
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setMinimumDuration(400);
    // The progress callback never looks for a cancel, so no button offers one.
    dialog->setCancelButton(nullptr);
    return dialog;
}

}  // namespace

// A cancelled dialog returns an empty string, which saveBackup takes as giving up; chooseFile
// works the same way for restoreBackup.
QString DialogFileChooser::chooseFolder(QWidget* parent, const QString& title, const QString& start) {
    return QFileDialog::getExistingDirectory(parent, title, start);
}

QString DialogFileChooser::chooseFile(QWidget* parent, const QString& title, const QString& start,
                                      const QString& filter) {
    return QFileDialog::getOpenFileName(parent, title, start, filter);
}

// Returns the path of the copy picked, or an empty string when the user leaves. List rows follow
// the order of copies, so the row number is also the index of the path.
QString DialogFileChooser::chooseCopy(QWidget* parent, const QString& title, const QList<Copy>& copies) {
    QDialog dialog(parent);
    dialog.setWindowTitle(QApplication::applicationDisplayName());
    dialog.setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(&dialog);
    auto* caption = new QLabel(&dialog);
    // The two characters open and close a left-to-right embedding around the title.
    caption->setText(QStringLiteral("\u202A") + title + QStringLiteral("\u202C"));
    // In a right-to-left layout Qt mirrors AlignRight to the left edge; AlignAbsolute stops that
    // and keeps the caption on the right.
    caption->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    caption->setWordWrap(true);
    layout->addWidget(caption);
    auto* list = new QListWidget(&dialog);
    for (const Copy& c : copies) list->addItem(c.shown);
    // Preselects the first copy, so Enter on the default button restores it. An empty list has no
    // row to select.
    list->setCurrentRow(0);
    list->setMinimumWidth(420);
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* restore = buttons->addButton(QStringLiteral("استرجاع"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("خروج"), QDialogButtonBox::RejectRole);
    restore->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    layout->addWidget(buttons);
    // currentRow() is -1 when the list is empty, and the dialog can still be accepted then, hence
    // the second test.
    if (dialog.exec() != QDialog::Accepted || list->currentRow() < 0) return {};
    return copies.value(list->currentRow()).path;
}

// Builds name, time stamp, optional suffix and ".sqlite" inside the folder. The time comes from
// the program's clock() service, not straight from the system.
QString Program::backupName(const QString& folder, const QString& suffix) const {
    const QString stamp = clock().now().toString(QStringLiteral("yyyy-MM-dd-hhmmss"));
    QDir dir(QDir::cleanPath(folder));
    QString name = name_ + QLatin1Char('-') + stamp + suffix + QStringLiteral(".sqlite");
    // A name already taken gets -2, then -3 and so on, so two copies within one second do not
    // share a file.
    for (int n = 2; dir.exists(name); ++n)
        name = name_ + QLatin1Char('-') + stamp + suffix + QLatin1Char('-') + QString::number(n) +
               QStringLiteral(".sqlite");
    return dir.filePath(name);
}

void Program::saveBackup(QWidget* parent) {
    // Without a file chooser among the services there is no way to ask for a folder, so the
    // command does nothing.
    if (!services_.files) return;
    QSettings settings = remembered(dataDir_);
    const QString start = settings
                              .value(QStringLiteral("folder"),
                                     QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                              .toString();
    const QString folder = services_.files->chooseFolder(parent, kChooseFolder, start);
    if (folder.isEmpty()) return;
    // Remembered before the copy is tried, so the folder is proposed again even if this copy
    // fails.
    settings.setValue(QStringLiteral("folder"), folder);

    const QString target = backupName(folder);
    auto progress = progressWindow(parent, services_.scripted);
    const store::BackupOutcome outcome = store::backupTo(*store_, target, [&progress](int done, int total) {
        // Covers both the scripted run, which has no window, and a total of zero, which would
        // divide by zero below.
        if (!progress || total <= 0) return;
        // A percentage of the window's 0 to 100 range: 150 done of 600 shows 25.
        progress->setValue(done * 100 / total);
        // The copy runs on the interface thread, so the window repaints only when events are
        // handled here.
        QApplication::processEvents();
    });
    // Closes the progress window before the result is announced, so the message does not share the
    // screen with it.
    progress.reset();
    if (outcome.ok())
        inform(parent, kSaved + isolate(QDir::toNativeSeparators(target)));
    else
        inform(parent, kNotSaved + failureReason(outcome, folder));
}

// The order matters: check the file, ask, keep the current books, replace them, quit. Each step
// before restoreFrom can stop the restore with the books in use unchanged.
void Program::restoreBackup(QWidget* parent) {
    if (!services_.files) return;
    QSettings settings = remembered(dataDir_);
    // Starts in the folder last used for saving, or else in "backups", where the exit copies and
    // the copies made before a restore are kept. The folder browsed to here is not remembered.
    const QString start =
        settings.value(QStringLiteral("folder"), QDir(dataDir_).filePath(QStringLiteral("backups")))
            .toString();
    const QString file =
        services_.files->chooseFile(parent, kChooseFile, start, QStringLiteral("(*.sqlite);;(*)"));
    if (file.isEmpty()) return;
    const QString shown = isolate(QFileInfo(file).fileName());

    // Checked before the question, so a file that cannot be used is refused without asking and
    // without leaving an extra copy behind.
    const store::BackupCheck check = store::checkBackup(file, *store_);
    if (check != store::BackupCheck::Ok) {
        inform(parent, kRefused.arg(shown, refusalReason(check)));
        return;
    }
    if (!confirm(parent, kRestoreQuestion.arg(shown))) return;

    // The books as they are now are kept first: a wrong choice can be undone.
    const KeptCopy kept = keepCopyBefore(QStringLiteral("-before-restore"));
    // An empty path means the copy failed. The restore stops here, since it would otherwise
    // replace the only current version of the books.
    if (kept.path.isEmpty()) {
        inform(parent, kCurrentNotSaved.arg(kept.failure));
        return;
    }
    const QString& before = kept.path;
    try {
        store::restoreFrom(*store_, file);
    } catch (const store::StoreError& e) {
        // The log gets the full path while the user sees only the reason. The program goes on
        // running, and the copy made above stays in the backups folder.
        qWarning("restore from %s failed: %s", qUtf8Printable(file), qUtf8Printable(e.message()));
        inform(parent, kNotRestored.arg(isolate(e.message())));
        return;
    }
    // Every window holds values read at start (captions, counts, lists): the
    // program starts again rather than show a mixture of old and new books.
    inform(parent, kRestored.arg(shown, isolate(QDir::toNativeSeparators(before))));
    quit();
}

// On success the path is filled and failure is empty; on failure the path is empty, and that is
// what callers must test. No progress window is shown for this copy.
Program::KeptCopy Program::keepCopyBefore(const QString& suffix) {
    const QString folder = QDir(dataDir_).filePath(QStringLiteral("backups"));
    // Creates the folder on first use; an existing one is no error.
    QDir().mkpath(folder);
    const QString path = backupName(folder, suffix);
    const store::BackupOutcome saved = store::backupTo(*store_, path);
    if (!saved.ok()) return {QString(), failureReason(saved, folder)};
    return {path, QString()};
}

// Returns the path of the copy made, or an empty string when none was needed or it failed.
// Failures go to the log only, so no message box holds up the exit.
QString Program::closeDown() {
    const QString folder = QDir(dataDir_).filePath(QStringLiteral("backups"));
    if (!QDir().mkpath(folder)) {
        qWarning("backup at exit: cannot create %s", qPrintable(folder));
        return {};
    }
    // Books unchanged since the last copy (a start left at the login, a look
    // without a save) add nothing: a run of such starts must not push the copies
    // that matter out of the ten kept.
    QString made;
    const QString last = store::newestExitCopy(folder, name_);
    // The empty test comes first, so the comparison runs only against a real file. The first exit,
    // with no earlier copy, always tries to write one.
    if (last.isEmpty() || !store::holdsSameBooks(*store_, last)) {
        const QString target = store::nextExitCopy(folder, name_, clock().now());
        const store::BackupOutcome outcome = store::backupTo(*store_, target);
        if (outcome.ok())
            made = target;
        else
            qWarning("backup at exit failed: %s", qPrintable(failureReason(outcome, folder)));
    }
    // Runs after the new copy is written, so older ones are not removed ahead of their
    // replacement. It also runs when no copy was made.
    store::pruneBackups(folder, name_, kKeptAtExit);
    return made;
}

}  // namespace ui

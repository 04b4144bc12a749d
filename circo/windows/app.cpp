/*
 * Starts the consolidation program, ties its windows to the shared store, and carries out the two
 * menu actions that work on files. start() makes the main window first, then the dialogs that hang
 * from it, and shows the window last. An import asks for a file, runs inside a guarded write, then
 * turns the outcome into a message and refreshes the main window. An export asks for a folder and
 * writes one time-stamped file there.
 */
#include "windows/app.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "circo.h"
#include "consolidation/receive.h"
#include "consolidation/tables.h"
#include "ui/checks.h"
#include "ui/isolate.h"
#include "ui/password_change.h"
#include "windows/dialogs.h"
#include "windows/index.h"

namespace circo {

namespace {
const QString kChooseFile = QStringLiteral("اختيار ملف إحصاءات المدرسة");
const QString kRefused = QStringLiteral("تعذر استيراد الملف %1 : %2");
const QString kAlready = QStringLiteral("تم استيراد هذا الملف من قبل : %1");
const QString kAdded = QStringLiteral("تم استيراد إحصاءات المدرسة : %1 (%2) ، عدد التلاميذ : %3");
const QString kReplaced = QStringLiteral("تم تحديث إحصاءات المدرسة : %1 (%2) ، عدد التلاميذ : %3");
const QString kKept = QStringLiteral("لم تتغير إحصاءات المدرسة : %1 (%2)");
const QString kOlder = QStringLiteral(
    "إحصاءات المدرسة %1 (%2) في هذا الملف بتاريخ %3 أقدم من المستوردة سابقا بتاريخ %4 . هل تريد استبدالها ؟");
const QString kManySchools = QStringLiteral("تم استيراد ملف التجميع %1 : %2 مدرسة");
const QString kChooseFolder = QStringLiteral("اختيار مجلد ملف التجميع");
const QString kExported = QStringLiteral("تم تصدير ملف التجميع في الملف : ");
const QString kNotExported = QStringLiteral("تعذر تصدير ملف التجميع : ");

// A text that does not parse as an ISO date comes back unchanged, so the message still shows what
// was stored.
QString day(const QString& iso) {
    const QDateTime t = QDateTime::fromString(iso, Qt::ISODate);
    return t.isValid() ? t.date().toString(QStringLiteral("yyyy/MM/dd")) : iso;
}

// Builds the report for one school: a headline chosen by what happened to it, then its remarks,
// each on a line of its own. A kept school gets no pupil count, since its template has no %3.
QString schoolLine(const SchoolOutcome& o) {
    QString line;
    switch (o.kind) {
        case SchoolOutcome::Kind::Added:
            line = kAdded.arg(o.name, ui::isolate(o.code)).arg(o.pupils);
            break;
        case SchoolOutcome::Kind::Replaced:
            line = kReplaced.arg(o.name, ui::isolate(o.code)).arg(o.pupils);
            break;
        case SchoolOutcome::Kind::KeptOlder:
            line = kKept.arg(o.name, ui::isolate(o.code));
            break;
    }
    for (const QString& r : o.remarks) line += QLatin1Char('\n') + r;
    return line;
}
}  // namespace

// main hands this function to the program runner, so main needs to know nothing of App itself.
std::unique_ptr<ui::Program> makeCirco(const QString& dataDir, const ui::Services& services) {
    return std::make_unique<App>(dataDir, services);
}

// The windows are not made here: their pointers stay null until start() runs.
App::App(const QString& dataDir, ui::Services services)
    : ui::Program(std::move(services), dataDir, QStringLiteral("circo.sqlite"), schema()) {}

// The main window (owned by the program base) takes its dialogs with it.
App::~App() { delete passe; }

// The order matters. The dialogs take the main window as their parent, so it must exist first, and
// the menu's actions use the dialog pointers below, so the window is shown after they are set.
void App::start() {
    index = setMainWindow(std::make_unique<Tindex>(*this));
    // Deleted by hand in the destructor, unlike the dialogs below, which go with the main window.
    passe = new Tpasse(*this);
    modifierPasse = new ui::PasswordChangeDialog(
        store(), *services().messages,
        {QStringLiteral("تغيير كلمة المرور"),
         QStringLiteral("كلمة المرور"),
         QStringLiteral("كلمة المرور الجديدة"),
         QStringLiteral("اعادة كتابة كلمة المرور الجديدة"),
         {QStringLiteral(" الرجاء ادخال كلمة المرور القديمة "),
          QStringLiteral(" الرجاء ادخال كلمة المرور الجديدة "),
          QStringLiteral(" الرجاء اعادة ادخال كلمة المرور الجديدة "),
          QStringLiteral(" كلمة المرور خاطئة, الرجاء اعادة ادخال كلمة المرور من جديد "),
          QStringLiteral(" كلمة المرور غير مطابقة لكلمة المرور الجديدة ")},
         QStringLiteral(" تم تغيير كلمة المرور بنجاح "),
         ui::KeyRule::PasswordChars,
         false,
         true,
         true},
        index);
    inspection = new Tinspection(*this);
    attendues = new Tattendues(*this);
    documents = new Tdocuments(*this);
    index->showOverScreen();
}

// A tick that comes before start() finds no main window and does nothing.
void App::tick() {
    if (index) index->refreshClock();
}

// The name alone decides. Tinspection::save refuses a blank one, so an identity saved there counts
// as recorded.
bool App::identityRecorded() { return !readIdentity(store()).nom.isEmpty(); }

void App::importSchoolFile(QWidget* parent) {
    if (!services().files) return;
    const QString file = services().files->chooseFile(
        parent, kChooseFile, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
        QStringLiteral("(*.sqlite);;(*)"));
    if (file.isEmpty()) return;
    const QString shown = ui::isolate(QFileInfo(file).fileName());
    ImportOutcome outcome;
    // The outcome is declared outside the lambda so that it can be reported after the write. If
    // the write fails, the action ends here without a refresh.
    const bool done = ui::guardedWrite(*services().messages, parent, [&] {
        outcome =
            importFile(store(), file, clock().now(), [&](const ReceivedSchool& s, const QString& storedDate) {
                // Asked in the middle of the import, when the file's figures are older than the
                // stored ones: %3 is the file's date and %4 the stored one. The answer goes back
                // to importFile.
                return confirm(parent, kOlder.arg(s.record.value(QStringLiteral("nom")), ui::isolate(s.code),
                                                  day(s.dataDate), day(storedDate)));
            });
    });
    if (!done) return;
    // The outcome is read in this order: a refusal, then a file taken in before, and after both
    // the list of schools.
    if (outcome.refusal != Refusal::None) {
        inform(parent, kRefused.arg(shown, refusalReason(outcome.refusal)));
        return;
    }
    if (outcome.alreadyImported) {
        inform(parent, kAlready.arg(shown));
        return;
    }
    if (outcome.schools.size() == 1) {
        inform(parent, schoolLine(outcome.schools.front()));
    } else {
        // The headline counts each school in the outcome, but plain additions get no line of their
        // own. With 40 schools, of which 37 were added without remarks, 2 replaced and 1 kept, it
        // says 40 and three reports follow.
        QStringList lines{kManySchools.arg(shown).arg(outcome.schools.size())};
        for (const SchoolOutcome& o : outcome.schools)
            if (o.kind != SchoolOutcome::Kind::Added || !o.remarks.isEmpty()) lines << schoolLine(o);
        inform(parent, lines.join(QLatin1Char('\n')));
    }
    index->refresh();
}

void App::exportConsolidation(QWidget* parent) {
    if (!services().files) return;
    const QString folder = services().files->chooseFolder(
        parent, kChooseFolder, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    if (folder.isEmpty()) return;
    // The time goes down to the second, so exports made into one folder at different moments get
    // different names: one made at 09:05:07 ends in -090507.sqlite.
    const QString target =
        QDir(folder).filePath(QStringLiteral("consolidation-%1.sqlite")
                                  .arg(clock().now().toString(QStringLiteral("yyyy-MM-dd-hhmmss"))));
    const bool ok = writeConsolidationExport(store(), target);
    if (!ok) {
        inform(parent, kNotExported + ui::isolate(QDir::toNativeSeparators(folder)));
        return;
    }
    inform(parent, kExported + ui::isolate(QDir::toNativeSeparators(target)));
}

}  // namespace circo

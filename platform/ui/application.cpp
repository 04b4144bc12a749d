/*
 * Brings a program up: opens its store, words the failure when that is impossible, and sets Qt's
 * process-wide language, direction, number format and look. The store opens while Program is being
 * constructed, so a StoreError leaves the constructor and no Program exists; startFailureMessage
 * then turns that error and the same data folder into Arabic text. setUpApplication works on the
 * running QApplication, which must exist first, and belongs before any window is built.
 */
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

#include "core/fonts.h"
#include "ui/isolate.h"
#include "ui/program.h"
#include "ui/screen_fit.h"
#include "ui/style.h"

namespace ui {

// The file name without its last suffix becomes name_, the prefix of the backup files:
// "books.sqlite" gives "books".
Program::Program(Services services, const QString& dataDir, const QString& fileName,
                 const store::Schema& schema)
    : services_(std::move(services)),
      dataDir_(dataDir),
      name_(QFileInfo(fileName).completeBaseName()),
      store_(store::Store::open(QDir(dataDir).filePath(fileName), schema)) {}

Program::~Program() = default;

QString startFailureMessage(const store::StoreError& error, const QString& dataDir) {
    const QString folder = ui::isolate(QDir::toNativeSeparators(dataDir));
    switch (error.kind()) {
        case store::StoreError::Kind::Locked:
            return QStringLiteral("البرنامج مفتوح من قبل على نفس البيانات : ") + folder +
                   QStringLiteral("\nالرجاء استعمال النافذة المفتوحة");
        case store::StoreError::Kind::Corrupt:
            return QStringLiteral("ملف البيانات تالف او غير قابل للقراءة : ") + folder +
                   QStringLiteral("\nلم يتم تغيير الملف، الرجاء استرجاع نسخة احتياطية");
        // Names the same "backups" folder that closeDown and keepCopyBefore write to, so the user
        // can find a copy to bring back.
        case store::StoreError::Kind::Empty:
            return QStringLiteral("ملف البيانات فارغ : ") + folder +
                   QStringLiteral("\nلم يتم تغيير الملف، النسخ الاحتياطية موجودة في المجلد : ") +
                   ui::isolate(QDir::toNativeSeparators(QDir(dataDir).filePath(QStringLiteral("backups"))));
        case store::StoreError::Kind::OtherProgram:
            return QStringLiteral("ملف البيانات لا يحتوي على بيانات هذا البرنامج : ") + folder +
                   QStringLiteral("\nلم يتم تغيير الملف");
        // Takes Io and the kinds not expected at opening. The text is general advice;
        // error.message() is not shown, so a caller wanting the details must log them.
        default:
            return QStringLiteral("تعذر فتح ملف البيانات في المجلد : ") + folder +
                   QStringLiteral(
                       "\nتأكد من أن المجلد قابل للكتابة وأن القرص غير ممتلئ، ثم أعد تشغيل البرنامج");
    }
}

void setUpApplication(const QString& name) {
    QApplication::setApplicationName(name);
    QApplication::setApplicationDisplayName(name);
    QApplication::setLayoutDirection(Qt::RightToLeft);

    // Numbers are written by our own formats ("." decimals, no-break-space groups);
    // the C locale keeps Qt's own conversions from following the machine's settings.
    QLocale locale(QLocale::C);
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // Reaches QLocale objects default-constructed from here on. With groups omitted, 1234567 is
    // written without separators.
    QLocale::setDefault(locale);

    QFont font(core::interfaceFamily());
    font.setPointSize(10);
    QApplication::setFont(font);
    installStyle();
    installScreenFit();

    // Translates Qt's own texts, such as standard dialog buttons. installTranslator takes no
    // ownership, so qApp as parent keeps the object alive; when no translation loads, Qt's
    // built-in texts stay.
    auto* translator = new QTranslator(qApp);
    if (translator->load(QLocale(QLocale::Arabic, QLocale::Algeria), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}

void activateArabicKeyboard() {
#ifdef Q_OS_WIN
    // The result is ignored, so a failure to load the layout goes unreported. On other systems the
    // function does nothing.
    LoadKeyboardLayoutW(L"00001401", KLF_ACTIVATE);
#endif
}

}  // namespace ui

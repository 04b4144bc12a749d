/*
 * Shows one link per office document and hands the clicked file to the desktop. The table of
 * captions and file names drives the window: the constructor turns each entry into a link, and a
 * click passes that entry's file name to openDocument, which resolves it against the program's doc
 * folder. Both ways of failing end in a message that names the file.
 */
#include "core/autre_doc.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

#include "core/app.h"
#include "ui/controls.h"
#include "ui/isolate.h"

namespace school {

namespace {
const QString kMissing = QStringLiteral("الملف غير موجود");
const QString kNotOpened = QStringLiteral("تعذر فتح الملف");
}  // namespace

const QList<Tautre_document::Document>& Tautre_document::documents() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    // The file names must match those on disk exactly, while captions are free to differ.
    static const QList<Document> list{
        {QStringLiteral("جـدول ارســال "), QStringLiteral("جدول ارسال.doc")},
        {QStringLiteral(" سنــد الاستفــادة"), QStringLiteral("سند الاستفادة.doc")},
        {QStringLiteral("وضعية توزيع و بيع الكتاب المدرسي "), QStringLiteral("وضعية الكتاب المدرسي.xls")},
        {QStringLiteral("الغيابات الشهرية للمعلمين"), QStringLiteral("الغيابات الشهرية.doc")},
        {QStringLiteral("الغيابات الشهرية لعمال البلدية"),
         QStringLiteral("الغيابات الشهرية لعمال البلدية.xls")},
        {QStringLiteral("الغيابات الشهرية لعمال الشبكة"),
         QStringLiteral("الغيابات الشهرية لعمال الشبكة.doc")},
        {QStringLiteral("توزيع نفقات التمدرس"), QStringLiteral("توزيع النفقات.xls")},
        {QStringLiteral("نموذج قائمة لجمع الاشتراكات "), QStringLiteral("نموذج قائمة.xls")},
        {QStringLiteral("و ضعية ايرادات التمدرس "), QStringLiteral("وضعية ايرادات التمدرس.doc")},
    };
    return list;
}

Tautre_document::Tautre_document(App& app) : QDialog(app.mainWindow()), app_(app) {
    setWindowTitle(QStringLiteral("وثائـــق مختلفـــــة "));
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    const QIcon icon = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
    for (const Document& d : documents()) {
        auto* link = new ui::LinkLabel(d.caption, icon, this);
        // The file name is copied into the lambda, as the click comes long after the loop has
        // ended.
        connect(link, &QToolButton::clicked, this, [this, file = d.file] { openDocument(file); });
        layout->addWidget(link);
    }
    setMinimumWidth(360);
}

void Tautre_document::openDocument(const QString& file) {
    const QString path = QDir(app_.docDir()).filePath(file);
    // Named as the user finds it, from the program's folder.
    const QString shown = ui::isolate(QDir::toNativeSeparators(QStringLiteral("doc/") + file));
    // The files belong to the installation; one that is missing is said, not
    // passed to the desktop to fail unseen.
    if (!QFileInfo(path).isFile()) {
        app_.inform(this, shown + QStringLiteral(" : ") + kMissing);
        return;
    }
    // True means only that the desktop took the request; an application that fails afterwards goes
    // unnoticed here.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        app_.inform(this, shown + QStringLiteral(" : ") + kNotOpened);
}

}  // namespace school

/*
 * Shows a laid-out document page by page in a modal dialog, from which it is printed, saved as PDF
 * or exported as a sheet. The dialog keeps its own document; the page view only points to it and
 * paints one page at the current zoom. Buttons and keys both change the page through one method,
 * which also scrolls to the top and refreshes the label and buttons. A flag records whether the
 * zoom follows the window's width, until the user zooms by hand. File dialogs start in a folder
 * remembered for the run.
 */
#include "report/preview.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "report/paint.h"

namespace report {

PreviewService::~PreviewService() = default;

// Blocks until the user closes the dialog, which lives on the stack and works on its own copy of
// the document.
void DialogPreviewService::preview(const Document& doc, QWidget* parent) {
    PreviewDialog dialog(doc, parent);
    dialog.exec();
}

// Keeps the pointer and does not own the document, which must therefore outlive the view's use of
// it.
PageView::PageView(const Document* doc, QWidget* parent) : QWidget(parent), doc_(doc) {
    // The paint code fills the whole widget itself, so Qt need not clear the background first,
    // which would flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PageView::setPage(int index) {
    // Callers may pass an index one step past either end and rely on this clamp. The inner maximum
    // keeps the range valid for an empty document, where the last index would be -1.
    page_ = std::clamp(index, 0, std::max(0, doc_->pageCount() - 1));
    update();
}

void PageView::setZoom(double zoom) {
    zoom_ = std::clamp(zoom, 0.1, 8.0);
    // Read after the zoom is stored, since the hint depends on it. The scroll area does not size
    // the view, so the view resizes itself, and the scroll bars follow from its size.
    const QSize hint = sizeHint();
    resize(hint);
    setMinimumSize(hint);
    update();
}

// An inch has 25.4 mm: at 96 dots per inch this is about 3.78 pixels.
double PageView::screenPixelsPerMm() const { return logicalDpiX() / 25.4; }

QSize PageView::sizeHint() const {
    const QSizeF mm = doc_->pageSizeMm();
    const double scale = screenPixelsPerMm() * zoom_;
    // Rounded up so the sheet's last pixel fits. A4 portrait at 96 dots per inch and zoom 1 is
    // 793.7 by 1122.5 pixels, which gives 818 by 1147 with the padding.
    return QSize(int(std::ceil(mm.width() * scale)) + 2 * kPad,
                 int(std::ceil(mm.height() * scale)) + 2 * kPad);
}

void PageView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(128, 128, 128));
    const QSizeF mm = doc_->pageSizeMm();
    const double scale = screenPixelsPerMm() * zoom_;
    const QSizeF paper(mm.width() * scale, mm.height() * scale);
    // Centres the sheet when the view is wider than it needs to be, but keeps at least the padding
    // on the left.
    const double left = std::max<double>(kPad, (width() - paper.width()) / 2);
    const QRectF sheet(QPointF(left, kPad), paper);
    // The shadow goes first, so that the sheet covers all but its right and bottom edges.
    p.fillRect(sheet.translated(3, 3), QColor(60, 60, 60));
    p.fillRect(sheet, Qt::white);
    // A document without pages shows as a blank sheet.
    if (doc_->pageCount() == 0) return;
    p.translate(sheet.topLeft());
    paintPage(p, *doc_, page_, scale);
}

namespace {

QPushButton* button(const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    // Buttons in a dialog are auto-default in Qt, so Enter would press one of them, printing for
    // instance.
    b->setAutoDefault(false);
    // Reached by the Tab key only: a click does not take the keyboard focus away from where it
    // was.
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

}  // namespace

QString PreviewDialog::nameFromTitle(const QString& windowTitle) {
    QString name;
    for (QChar c : windowTitle) {
        // Dropped rather than blanked, because these stand inside words and a blank would cut the
        // word in two.
        if (c == QChar(0x0640) || c.category() == QChar::Other_Format) continue;  // elongations, bidi marks
        // Characters no file system takes become blanks.
        if (QStringLiteral("/\\:*?\"<>|").contains(c) || c.unicode() < 0x20) c = QLatin1Char(' ');
        name += c;
    }
    // Joins the runs of blanks the replacements leave and trims the ends: "a/b:  c" becomes "a b
    // c".
    name = name.simplified();
    return name.isEmpty() ? QStringLiteral("وثيقة") : name;
}

// The parent may be any widget inside a window, so the name comes from its top-level window.
// Without a parent the title is empty and the fallback name is used.
PreviewDialog::PreviewDialog(Document doc, QWidget* parent)
    : QDialog(parent),
      doc_(std::move(doc)),
      name_(nameFromTitle(parent ? parent->window()->windowTitle() : QString())) {
    setWindowTitle(QStringLiteral("معاينة قبل الطباعة"));
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);

    auto* printButton = button(QStringLiteral("طباعة"), this);
    auto* pdfButton = button(QStringLiteral("حفظ PDF"), this);
    // List documents also go to spreadsheet programs; forms and letters have no rows to give.
    auto* exportButton = button(QStringLiteral("تصدير"), this);
    exportButton->setVisible(doc_.exportTable() != nullptr);
    first_ = button(QStringLiteral("الصفحة الأولى"), this);
    prior_ = button(QStringLiteral("الصفحة السابقة"), this);
    next_ = button(QStringLiteral("الصفحة التالية"), this);
    last_ = button(QStringLiteral("الصفحة الأخيرة"), this);
    auto* fitButton = button(QStringLiteral("ملء العرض"), this);
    auto* inButton = button(QStringLiteral("تكبير"), this);
    auto* outButton = button(QStringLiteral("تصغير"), this);
    auto* closeButton = button(QStringLiteral("إغلاق"), this);
    pageLabel_ = new QLabel(this);
    pageLabel_->setMinimumWidth(110);
    pageLabel_->setAlignment(Qt::AlignCenter);
    status_ = new QLabel(this);

    // Two rows, so that the preview fits a 1024 pixels wide screen: what to do
    // with the document, then the pages.
    auto* bar = new QHBoxLayout;
    bar->addWidget(printButton);
    bar->addWidget(pdfButton);
    bar->addWidget(exportButton);
    bar->addSpacing(16);
    bar->addWidget(fitButton);
    bar->addWidget(inButton);
    bar->addWidget(outButton);
    bar->addStretch(1);
    bar->addWidget(status_);
    bar->addWidget(closeButton);
    auto* pages = new QHBoxLayout;
    pages->addStretch(1);
    pages->addWidget(first_);
    pages->addWidget(prior_);
    pages->addWidget(pageLabel_);
    pages->addWidget(next_);
    pages->addWidget(last_);
    pages->addStretch(1);

    // The view points to the dialog's own member, not to the constructor's argument, which has
    // been moved from. The scroll area takes ownership of the view below.
    view_ = new PageView(&doc_);
    scroll_ = new QScrollArea(this);
    scroll_->setWidget(view_);
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);

    // Always there, so that fitting the width never toggles it and refits in a loop.
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll_->viewport()->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addLayout(pages);
    layout->addWidget(scroll_, 1);

    connect(printButton, &QPushButton::clicked, this, &PreviewDialog::printDocument);
    connect(pdfButton, &QPushButton::clicked, this, &PreviewDialog::savePdf);
    connect(exportButton, &QPushButton::clicked, this, &PreviewDialog::exportRows);
    connect(first_, &QPushButton::clicked, this, [this] { showPage(0); });
    // May ask for page -1, and the next button for one past the last; the view clamps both.
    connect(prior_, &QPushButton::clicked, this, [this] { showPage(currentPage() - 1); });
    connect(next_, &QPushButton::clicked, this, [this] { showPage(currentPage() + 1); });
    connect(last_, &QPushButton::clicked, this, [this] { showPage(doc_.pageCount() - 1); });
    connect(fitButton, &QPushButton::clicked, this, &PreviewDialog::fitWidth);
    // The two factors cancel out, 1.25 times 0.8 being 1, so zooming in and then out returns to
    // the same size unless a zoom limit was hit.
    connect(inButton, &QPushButton::clicked, this, [this] { zoomBy(1.25); });
    connect(outButton, &QPushButton::clicked, this, [this] { zoomBy(0.8); });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect avail = screen->availableGeometry();
        resize(int(avail.width() * 0.85), int(avail.height() * 0.9));
    } else {
        resize(1000, 800);
    }
    // The viewport is not laid out yet, so this first fit is provisional; the event filter repeats
    // it when the real size arrives.
    fitWidth();
    showPage(0);
}

int PreviewDialog::currentPage() const { return view_->page(); }

void PreviewDialog::showPage(int index) {
    view_->setPage(index);
    // A new page is read from its top, wherever the last one was scrolled to.
    scroll_->verticalScrollBar()->setValue(0);
    updateControls();
}

void PreviewDialog::fitWidth() {
    // Set even when the fit below is skipped, so that the next resize of the viewport tries again.
    fitting_ = true;
    const double available = scroll_->viewport()->width() - 2 * PageView::kPad - 4;
    const double paper = doc_.pageSizeMm().width() * view_->screenPixelsPerMm();
    // The zoom is the free width over the sheet's width at zoom 1: a viewport of 846 pixels leaves
    // 818, and a sheet of 793.7 gives about 1.03. A viewport too narrow to be real keeps the old
    // zoom.
    if (available > 50 && paper > 0) view_->setZoom(available / paper);
}

void PreviewDialog::zoomBy(double factor) {
    // From here on the user's zoom holds; otherwise the next resize would fit the page again and
    // undo it.
    fitting_ = false;
    view_->setZoom(view_->zoom() * factor);
}

void PreviewDialog::updateControls() {
    const int count = doc_.pageCount();
    const int page = currentPage();
    // Pages count from 0 inside and from 1 for the user. An empty document reads 0 / 0, and the
    // tests below then disable all four buttons.
    pageLabel_->setText(QStringLiteral("الصفحة %1 / %2").arg(count ? page + 1 : 0).arg(count));
    first_->setEnabled(page > 0);
    prior_->setEnabled(page > 0);
    next_->setEnabled(page + 1 < count);
    last_->setEnabled(page + 1 < count);
}

void PreviewDialog::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_PageDown:
            showPage(currentPage() + 1);
            return;
        case Qt::Key_PageUp:
            showPage(currentPage() - 1);
            return;
        case Qt::Key_Home:
            showPage(0);
            return;
        case Qt::Key_End:
            showPage(doc_.pageCount() - 1);
            return;
        default:
            // Other keys keep the dialog's own handling, such as Escape to close.
            QDialog::keyPressEvent(event);
    }
}

// The viewport gets its final size only once the dialog is laid out and shown, and
// again whenever the user resizes the window: fit the page then.
bool PreviewDialog::eventFilter(QObject* watched, QEvent* event) {
    // Only watches: the event is passed on below, so the viewport still handles its resize.
    if (watched == scroll_->viewport() && event->type() == QEvent::Resize && fitting_) fitWidth();
    return QDialog::eventFilter(watched, event);
}

void PreviewDialog::printDocument() {
    QPrinter printer(QPrinter::HighResolution);
    // Done before the print dialog opens, so the dialog starts from the document's settings and
    // the user's choices there come last.
    preparePrinter(printer, doc_);
    printer.setDocName(name_);  // what the printer's queue shows
    QPrintDialog dialog(&printer, this);
    // The upper bound stays at least 1, which keeps the range valid for an empty document.
    dialog.setMinMax(1, std::max(1, doc_.pageCount()));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (dialog.exec() != QDialog::Accepted) return;
    // An empty text on success also clears the message of an earlier failure.
    status_->setText(print(doc_, printer) ? QString() : QStringLiteral("تعذرت الطباعة"));
}

bool PreviewDialog::saveTo(const QString& path) {
    const bool ok = writePdf(doc_, path);
    status_->setText(ok ? QString() : QStringLiteral("تعذر حفظ الملف"));
    return ok;
}

QString PreviewDialog::startFolder(const char* key) {
    // (Kept on the application for the run; the programs keep no settings file.)
    const QString last = qApp->property(key).toString();
    // The remembered folder may have been deleted or unplugged since, so it is checked on each
    // use.
    if (!last.isEmpty() && QDir(last).exists()) return last;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void PreviewDialog::rememberFolder(const char* key, const QString& savedFile) {
    qApp->setProperty(key, QFileInfo(savedFile).absolutePath());
}

void PreviewDialog::savePdf() {
    // The first save of a run starts in the user's documents; later ones where
    // the last PDF went.
    const QString suggested = QDir(startFolder("lastPdfFolder")).filePath(name_ + QStringLiteral(".pdf"));
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("حفظ PDF"), suggested,
                                                QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty()) return;
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) path += QLatin1String(".pdf");
    // A failed save does not change where the next dialog starts.
    if (saveTo(path)) rememberFolder("lastPdfFolder", path);
}

exchange::ExportOutcome PreviewDialog::exportTo(const QString& path) {
    // A document without rows gives a default outcome and writes nothing. The button is hidden
    // then, but this method is public and can be called directly.
    if (!doc_.exportTable()) return {};
    return exchange::exportTable(*doc_.exportTable(), path);
}

void PreviewDialog::exportRows() {
    const QString suggested = QDir(startFolder("lastExportFolder")).filePath(name_ + QStringLiteral(".xlsx"));
    QString filter;
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("تصدير"), suggested,
                                                exchange::exportFilter(), &filter);
    if (path.isEmpty()) return;
    path = exchange::withExportExtension(path, filter);
    const exchange::ExportOutcome outcome = exportTo(path);
    // Success gets a line in the dialog; a failure opens a box, since the outcome brings its own
    // message to show.
    if (outcome.ok) {
        rememberFolder("lastExportFolder", path);
        status_->setText(QStringLiteral("تم التصدير"));
        return;
    }
    // As the programs' boxes show a text (ui::ltr): a left-to-right embedding, right aligned.
    QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(),
                    QChar(0x202A) + outcome.message + QChar(0x202C), QMessageBox::Ok, this);
    box.setLayoutDirection(Qt::RightToLeft);
    box.exec();
}

}  // namespace report

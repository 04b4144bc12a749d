#pragma once
// The preview from which the user prints. It paints the page model itself: a
// stock print preview redraws pages through its own path, which misplaces the
// colons and digits of mixed Arabic and number lines.
#include <QDialog>
#include <QWidget>

#include "exchange/export_file.h"
#include "report/document.h"

class QLabel;
class QPushButton;
class QScrollArea;

namespace report {

// Shows one page of a document at a zoom factor (1 = actual size on screen).
class PageView : public QWidget {
    Q_OBJECT
public:
    explicit PageView(const Document* doc, QWidget* parent = nullptr);
    void setPage(int index);
    void setZoom(double zoom);
    double zoom() const { return zoom_; }
    int page() const { return page_; }
    // Pixels per millimetre on this screen at zoom 1.
    double screenPixelsPerMm() const;
    QSize sizeHint() const override;
    static constexpr int kPad = 12;  // grey around the sheet

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const Document* doc_;
    int page_ = 0;
    double zoom_ = 1;
};

class PreviewDialog : public QDialog {
    Q_OBJECT
public:
    explicit PreviewDialog(Document doc, QWidget* parent = nullptr);

    const Document& document() const { return doc_; }
    int currentPage() const;  // 0-based
    void showPage(int index);
    void fitWidth();
    void zoomBy(double factor);
    // Writes the document to `path`; false (and a line in the dialog) when it fails.
    bool saveTo(const QString& path);
    // The name a saved PDF and a print job get: the title of the window that
    // printed the document, without elongations, e.g. "ملف المواد".
    QString documentName() const { return name_; }
    static QString nameFromTitle(const QString& windowTitle);
    // Writes the document's rows (a list document's export table) to `path`, XLSX
    // or CSV by its extension; the outcome's message is what the user is told.
    exchange::ExportOutcome exportTo(const QString& path);
    // Where the save dialogs of a run start: the folder last saved into, else the
    // user's documents. `key` keeps PDFs and sheets apart.
    static QString startFolder(const char* key);
    static void rememberFolder(const char* key, const QString& savedFile);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void printDocument();
    void savePdf();
    void exportRows();
    void updateControls();

    Document doc_;
    PageView* view_;
    QScrollArea* scroll_;
    QLabel* pageLabel_;
    QLabel* status_;
    QPushButton* first_;
    QPushButton* prior_;
    QPushButton* next_;
    QPushButton* last_;
    bool fitting_ = true;
    QString name_;
};

// How a window shows a document. The programs preview in the dialog; the scenario
// runner records the document and returns at once.
class PreviewService {
public:
    virtual ~PreviewService();
    virtual void preview(const Document& doc, QWidget* parent) = 0;
};

class DialogPreviewService final : public PreviewService {
public:
    void preview(const Document& doc, QWidget* parent) override;
};

}  // namespace report

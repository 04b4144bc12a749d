#pragma once
// Painting the page model onto any device: the preview's widget, a printer, a
// PDF file, an image. Every text is painted with a left-to-right base direction
// and its alignment taken as absolute: the documents' texts were written for
// that, so ": الولايـــة " reads "الولاية :" and a number grouped with no-break
// spaces stays one run.
#include <QImage>
#include <QString>

#include "report/document.h"

class QPainter;
class QPrinter;

namespace report {

// Paints page `index` (0-based) with the painter's origin at the paper's top-left
// corner and `pixelsPerMm` device pixels to the millimetre. Leaves the background.
void paintPage(QPainter& painter, const Document& doc, int index, double pixelsPerMm);

// The page on a white image of the given resolution.
QImage renderPage(const Document& doc, int index, double dpi);

// Paper size, orientation and full-page origin of the document.
void preparePrinter(QPrinter& printer, const Document& doc);
// Prints the printer's page range (every page when none was chosen).
// False when the printer could not be started.
bool print(const Document& doc, QPrinter& printer);

// One PDF page per page, A4 in the document's orientation. False when the file
// could not be written.
bool writePdf(const Document& doc, const QString& path);

}  // namespace report

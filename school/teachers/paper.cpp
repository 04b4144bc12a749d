#include "teachers/paper.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <algorithm>

#include "core/fonts.h"
#include "report/template.h"
#include "store/store.h"

namespace school::paper {

namespace {
// Measured at ten pixels to the millimetre, so the metrics are fine enough.
constexpr double kPixelsPerMm = 10;
constexpr double kMargin = 1.5;  // mm around a text, so neighbours never touch
constexpr double kSmallestPt = 7;

bool hasField(const store::Cursor& row, const char* name) {
    const QString wanted = QString::fromLatin1(name);
    for (const store::FieldDef& f : row.def().fields)
        if (f.name.compare(wanted, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QString textOf(const store::Cursor& row, const char* name) {
    return hasField(row, name) ? row.text(QString::fromLatin1(name)) : QString();
}

QDate dateOf(const store::Cursor& row, const char* name) {
    return hasField(row, name) ? row.date(QString::fromLatin1(name)) : QDate();
}
}  // namespace

School schoolOf(store::Cursor& ecole) {
    if (ecole.eof()) return {};
    return {ecole.text(QStringLiteral("Wilaya")), ecole.text(QStringLiteral("Departement")),
            ecole.text(QStringLiteral("Nom")), ecole.text(QStringLiteral("Lieu")),
            ecole.text(QStringLiteral("Commune"))};
}

Teacher teacherOf(const store::Cursor& row) {
    Teacher t;
    t.nom = textOf(row, "Nom");
    t.prenom = textOf(row, "Prenom");
    t.lieuNais = textOf(row, "Lieu_nais");
    t.jujement = textOf(row, "Jujement");
    t.cadre = textOf(row, "Cadre");
    t.etat = textOf(row, "Etat");
    t.langue = textOf(row, "Langue");
    t.ccp = textOf(row, "Ccp");
    t.cle = textOf(row, "Cle");
    t.nDesi = textOf(row, "N_desi");
    t.dateNais = dateOf(row, "Date_nais");
    t.dateEntree = dateOf(row, "Date_entree");
    t.dateSortie = dateOf(row, "Date_sortie");
    t.dateDesi = dateOf(row, "Date_desi");
    return t;
}

double textWidthMm(const QString& text, double pt, bool bold) {
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(int(kPixelsPerMm * 1000));
        image.setDotsPerMeterY(int(kPixelsPerMm * 1000));
        return image;
    }();
    QFont font(core::loadFonts().document);
    font.setPointSizeF(pt);
    font.setBold(bold);
    const QFontMetricsF metrics(font, &device);
    return metrics.horizontalAdvance(text) / kPixelsPerMm;
}

report::Item& fittedText(report::Band& band, const QRectF& rect, const QString& text, double pt, bool bold) {
    double size = pt;
    const double room = rect.width() - kMargin;
    while (size > kSmallestPt && textWidthMm(text, size, bold) > room) size -= 0.5;
    report::Item& item = band.text(rect, text).font(size).bold(bold);
    // Still too wide at the smallest size: the text goes on two lines of its box.
    if (textWidthMm(text, size, bold) > room) item.wrap();
    return item;
}

Line::Line(report::Band& band, double y, double right, double height, double pt, double left)
    : band_(band), y_(y), x_(right), left_(left), height_(height), pt_(pt) {}

report::Item& Line::caption(const QString& text, bool bold) {
    const double w = textWidthMm(text, pt_, bold) + kMargin;
    x_ -= w;
    return band_.text({x_, y_, w, height_}, text).font(pt_).bold(bold);
}

report::Item& Line::value(const QString& text, double width) {
    const double room = std::max(x_ - left_, 0.0);
    double w = width > 0 ? std::min(width, room) : room;
    // A value longer than its dotted space takes what it needs of the rest of the line.
    const double need = textWidthMm(text, pt_) + 2 * kMargin;
    if (need > w) w = std::min(need, room);
    x_ -= w;
    band_.hline(y_ + height_ - 0.8, x_, x_ + w - 0.5).dotted().pen(0.3);
    return fittedText(band_, {x_, y_, w, height_}, text, pt_).center();
}

void Line::dots(double width) {
    const double to = width > 0 ? x_ - width : left_;
    if (to >= x_) return;
    band_.hline(y_ + height_ - 0.8, to, x_ - 0.5).dotted().pen(0.3);
    x_ = to;
}

double stateLines(report::Band& band, double y, double width, const QString& republic,
                  const QString& ministry) {
    band.text({0, y, width, 8}, republic).center().bold().font(14);
    band.text({0, y + 8, width, 7}, ministry).center().bold().font(13);
    return 15;
}

double headerBlock(report::Band& band, double width, const School& school, const QString& number,
                   bool numberDots) {
    stateLines(band, 0, width, QStringLiteral("الجـمهوريـــة الجزائـريـــة الديمقراطيــة الشعبيــة "),
               QStringLiteral("وزارة التــربيـــــــة الــــوطنـيــــــة"));
    const double column = width * 0.47;
    const double pt = 12.5;
    const QString right[] = {QStringLiteral("مديريــة التربيــة  لولايــة ") + school.wilaya,
                             QStringLiteral("مفتشيــــــة  التعليـــــم الابتدائـــــي "),
                             QStringLiteral("مقاطعـــــــة ") + school.departement};
    const QString left[] = {QStringLiteral("مدرســــة ") + school.nom, QStringLiteral("بـ ") + school.lieu,
                            QStringLiteral("بلديــــــة ") + school.commune};
    for (int i = 0; i < 3; ++i) {
        const double y = 19 + i * 7.5;
        fittedText(band, {width - column, y, column, 7}, right[i], pt, true);
        fittedText(band, {0, y, column, 7}, left[i], pt, true);
    }
    Line line(band, 43, width, 7, pt);
    line.caption(QStringLiteral(": رقم"));
    line.skip(1);
    line.caption(number, false);
    if (numberDots) line.dots(25);
    return 52;
}

void signature(report::Band& band, double y, double centre, const QString& datedPlace, const QString& who,
               double pt, double w) {
    fittedText(band, {centre - w / 2, y, w, 8}, datedPlace, pt).center();
    band.text({centre - w / 2, y + 9, w, 8}, who).center().bold().font(pt + 1);
}

}  // namespace school::paper

/*
 * Draws the supported standard icons as vector shapes instead of loading images. drawnPicture
 * looks up a drawing function for the requested kind and wraps it in a DrawnPicture engine, which
 * the icon calls whenever it needs pixels. The engine makes a transparent square pixmap, scales a
 * new painter so that the 16-unit grid fills it, and runs the function. Drawing functions work in
 * grid units and may leave pen, brush and transform changed, because no painter is shared between
 * pictures.
 */
#include "ui/pictures.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QStyleOption>
#include <cmath>

namespace ui {

namespace {

// Every picture is drawn on a 16 x 16 grid, scaled to the rectangle it fills.
constexpr qreal kGrid = 16;

const QColor kOutline(0x3c, 0x4a, 0x5c);
const QColor kPaper(0xff, 0xff, 0xff);
const QColor kPaperLine(0x8a, 0x9b, 0xb0);
const QColor kFolder(0xf2, 0xc1, 0x4e);
const QColor kFolderDark(0xb0, 0x7d, 0x12);
const QColor kFolderBack(0xe0, 0xa8, 0x32);
const QColor kBlue(0x2c, 0x5a, 0xa0);
const QColor kLightBlue(0xdf, 0xe8, 0xf6);
const QColor kGreen(0x3a, 0x9a, 0x3a);
const QColor kGreenDark(0x1f, 0x6b, 0x1f);
const QColor kRed(0xb3, 0x26, 0x1e);

// The width is in grid units and grows with the picture: 1.0 is one pixel in a 16-pixel picture
// and two in a 32-pixel one.
QPen pen(const QColor& colour, qreal width = 1.0) {
    QPen p(colour, width);
    p.setJoinStyle(Qt::RoundJoin);
    p.setCapStyle(Qt::RoundCap);
    return p;
}

// A sheet of paper with its top corner folded; `lines` text lines on it.
void drawPage(QPainter& p, int lines) {
    // Edges lie on half units so that a pen of width 1 fills whole pixels at size 16: the line at
    // x 3.5 covers 3 to 4 and antialiasing does not blur it.
    const QPolygonF sheet({{3.5, 1.5}, {9.5, 1.5}, {12.5, 4.5}, {12.5, 14.5}, {3.5, 14.5}});
    p.setPen(pen(kOutline));
    p.setBrush(kPaper);
    p.drawPolygon(sheet);
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({{9.5, 1.5}, {9.5, 4.5}, {12.5, 4.5}}));
    p.setPen(pen(kPaperLine));
    // Four lines fall at y 7, 9, 11 and 13. A fifth would be at 15, below the sheet's edge at
    // 14.5.
    for (int i = 0; i < lines; ++i) p.drawLine(QPointF(5.5, 7.0 + 2 * i), QPointF(10.5, 7.0 + 2 * i));
}

// The open folder is painted back to front: dark back, sheet, then the slanted front. The front
// starts at y 8 and hides the lower part of the sheet, so only its strip from 6 to 8 shows;
// another order would lose that depth.
void drawFolder(QPainter& p, bool open) {
    const QPolygonF back({{1.5, 3.5}, {6.0, 3.5}, {7.5, 5.0}, {14.5, 5.0}, {14.5, 13.5}, {1.5, 13.5}});
    p.setPen(pen(kFolderDark));
    p.setBrush(open ? kFolderBack : kFolder);
    p.drawPolygon(back);
    if (open) {
        p.setBrush(kPaper);
        p.setPen(pen(kPaperLine));
        p.drawRect(QRectF(3.5, 6.0, 9.0, 5.0));
        const QPolygonF front({{1.5, 13.5}, {3.5, 8.0}, {15.5, 8.0}, {13.5, 13.5}});
        p.setPen(pen(kFolderDark));
        p.setBrush(kFolder);
        p.drawPolygon(front);
    } else {
        p.drawLine(QPointF(1.5, 7.0), QPointF(14.5, 7.0));
    }
}

void drawHome(QPainter& p) {
    const QPolygonF house(
        {{8.0, 1.5}, {14.5, 7.5}, {12.5, 7.5}, {12.5, 14.5}, {3.5, 14.5}, {3.5, 7.5}, {1.5, 7.5}});
    p.setPen(pen(kOutline));
    p.setBrush(kLightBlue);
    p.drawPolygon(house);
    p.setBrush(kRed);
    // The door ends at 9.5 + 5.0 = 14.5, on the base line of the walls.
    p.drawRect(QRectF(6.5, 9.5, 3.0, 5.0));
}

// Rows of a list: a marker and a line for each.
void drawList(QPainter& p) {
    for (int i = 0; i < 4; ++i) {
        // Rows fall at y 3.0, 6.3, 9.6 and 12.9. The marker is to the right of its line, so a row
        // reads from right to left.
        const qreal y = 3.0 + 3.3 * i;
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        p.drawRect(QRectF(11.5, y - 1.0, 2.5, 2.0));
        p.setPen(pen(kOutline));
        p.drawLine(QPointF(2.0, y), QPointF(9.5, y));
    }
}

// A table: a shaded title row and ruled cells.
void drawTable(QPainter& p, bool chart) {
    const QRectF frame(1.5, 2.5, 13.0, 11.0);
    p.setPen(pen(kOutline));
    p.setBrush(kPaper);
    p.drawRect(frame);
    p.setBrush(kLightBlue);
    p.drawRect(QRectF(1.5, 2.5, 13.0, 3.0));
    if (chart) {
        // Columns of a count, for the statistics.
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        const qreal heights[] = {3.0, 5.5, 4.0};
        // The columns stand on y 12.5 and grow upwards, so the top is 12.5 minus the height. The
        // tallest, 5.5, starts at 7.0 and stays clear of the title row, which ends at 5.5.
        for (int i = 0; i < 3; ++i) p.drawRect(QRectF(3.5 + 3.5 * i, 12.5 - heights[i], 2.0, heights[i]));
        return;
    }
    p.setPen(pen(kPaperLine));
    p.drawLine(QPointF(1.5, 8.5), QPointF(14.5, 8.5));
    p.drawLine(QPointF(1.5, 11.0), QPointF(14.5, 11.0));
    p.drawLine(QPointF(6.0, 5.5), QPointF(6.0, 13.5));
    p.drawLine(QPointF(10.5, 5.5), QPointF(10.5, 13.5));
}

void drawTiles(QPainter& p) {
    p.setPen(pen(kOutline));
    p.setBrush(kLightBlue);
    // Tiles start at 2.0 and 8.5 on both axes; with a side of 5.0 that leaves a gap of 1.5 between
    // them.
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c) p.drawRect(QRectF(2.0 + 6.5 * c, 2.0 + 6.5 * r, 5.0, 5.0));
}

void drawDisk(QPainter& p) {
    const QPolygonF body({{1.5, 1.5}, {12.5, 1.5}, {14.5, 3.5}, {14.5, 14.5}, {1.5, 14.5}});
    p.setPen(pen(kOutline));
    p.setBrush(kBlue);
    p.drawPolygon(body);
    p.setBrush(kPaper);
    p.drawRect(QRectF(3.5, 1.5, 8.0, 5.0));
    p.setBrush(kLightBlue);
    p.drawRect(QRectF(4.0, 9.0, 8.0, 5.5));
    p.setPen(Qt::NoPen);
    p.setBrush(kOutline);
    p.drawRect(QRectF(8.5, 2.5, 2.0, 3.0));
}

// A round arrow; `clockwise` gives its turn.
void drawTurn(QPainter& p, bool clockwise, const QColor& colour) {
    // The circle has its centre at (8, 8) and radius 5; the arrow head below is computed from the
    // same numbers, so change them together.
    const QRectF ring(3.0, 3.0, 10.0, 10.0);
    p.setPen(pen(colour, 2.0));
    p.setBrush(Qt::NoBrush);
    // Angles in sixteenths of a degree, counter-clockwise from three o'clock.
    p.drawArc(ring, 100 * 16, clockwise ? -280 * 16 : 280 * 16);
    // The head at the arc's end, pointing along its turn.
    const qreal end = qDegreesToRadians(clockwise ? 100.0 - 280.0 : 100.0 + 280.0);
    // Sines are subtracted because y grows downwards on the painter. Clockwise, the arc ends at
    // 100 - 280 = -180 degrees, which puts the tip at (3, 8) with dir pointing straight up.
    const QPointF tip(8.0 + 5.0 * std::cos(end), 8.0 - 5.0 * std::sin(end));
    const qreal along = end + (clockwise ? -M_PI / 2 : M_PI / 2);
    const QPointF dir(std::cos(along), -std::sin(along));
    // The direction turned by a right angle, to spread the base of the head across the arc.
    const QPointF side(-dir.y(), dir.x());
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(QPolygonF({tip + dir * 3.0, tip + side * 2.6, tip - side * 2.6}));
}

// A green disc with a white arrow pointing `degrees` (0 = right, 90 = up).
void drawArrowDisc(QPainter& p, qreal degrees) {
    // The light centre is up and left of the disc's own centre at (8, 8), which makes the disc
    // look rounded.
    QRadialGradient shade(QPointF(6.0, 5.0), 9.0);
    shade.setColorAt(0, kGreen.lighter(140));
    shade.setColorAt(1, kGreen);
    p.setPen(pen(kGreenDark));
    p.setBrush(shade);
    p.drawEllipse(QRectF(1.5, 1.5, 13.0, 13.0));
    p.translate(8.0, 8.0);
    // The arrow is defined around the origin, pointing right. A positive QPainter angle turns
    // clockwise, hence the minus: for 90 degrees the point (4.5, 0) lands at (8, 3.5), above the
    // centre.
    p.rotate(-degrees);
    const QPolygonF arrow(
        {{4.5, 0}, {0.5, -4.0}, {0.5, -1.6}, {-4.0, -1.6}, {-4.0, 1.6}, {0.5, 1.6}, {0.5, 4.0}});
    p.setPen(Qt::NoPen);
    p.setBrush(kPaper);
    p.drawPolygon(arrow);
}

void drawCross(QPainter& p) {
    p.setPen(pen(kOutline, 2.4));
    p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
    p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
}

void drawCheck(QPainter& p) {
    p.setPen(pen(kGreen, 2.4));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({{2.5, 8.5}, {6.5, 12.5}, {13.5, 3.5}}));
}

void drawInformation(QPainter& p) {
    p.setPen(pen(kBlue.darker(130)));
    p.setBrush(kBlue);
    p.drawEllipse(QRectF(1.5, 1.5, 13.0, 13.0));
    p.setPen(Qt::NoPen);
    p.setBrush(kPaper);
    p.drawEllipse(QPointF(8.0, 4.8), 1.2, 1.2);
    // The stem spans x 6.9 to 9.1, centred under the dot at x 8.
    p.drawRoundedRect(QRectF(6.9, 7.0, 2.2, 5.5), 0.6, 0.6);
}

void drawTrash(QPainter& p) {
    p.setPen(pen(kOutline));
    p.setBrush(kLightBlue);
    const QPolygonF bin({{3.5, 4.5}, {12.5, 4.5}, {11.5, 14.5}, {4.5, 14.5}});
    p.drawPolygon(bin);
    p.drawLine(QPointF(2.0, 3.0), QPointF(14.0, 3.0));
    p.drawLine(QPointF(6.5, 1.5), QPointF(9.5, 1.5));
    p.setPen(pen(kPaperLine));
    for (qreal x : {6.3, 8.0, 9.7}) p.drawLine(QPointF(x, 6.5), QPointF(x, 12.5));
}

using Drawing = void (*)(QPainter&);

// The drawing for `kind`, or none when the program draws none for it.
Drawing drawingFor(QStyle::StandardPixmap kind) {
    // Lambdas without captures convert to the plain function pointer, so a drawing's extra
    // arguments are fixed here. A new picture needs a case in this switch.
    switch (kind) {
        case QStyle::SP_FileIcon:
            return [](QPainter& p) { drawPage(p, 4); };
        case QStyle::SP_DirIcon:
        case QStyle::SP_DirClosedIcon:
            return [](QPainter& p) { drawFolder(p, false); };
        case QStyle::SP_DirOpenIcon:
        case QStyle::SP_DialogOpenButton:
            return [](QPainter& p) { drawFolder(p, true); };
        case QStyle::SP_DirHomeIcon:
            return drawHome;
        case QStyle::SP_FileDialogListView:
            return drawList;
        case QStyle::SP_FileDialogDetailedView:
            return [](QPainter& p) { drawTable(p, false); };
        case QStyle::SP_FileDialogInfoView:
            return [](QPainter& p) { drawTable(p, true); };
        case QStyle::SP_FileDialogContentsView:
            return drawTiles;
        case QStyle::SP_DialogSaveButton:
            return drawDisk;
        case QStyle::SP_DialogResetButton:
            return [](QPainter& p) { drawTurn(p, false, kBlue); };
        case QStyle::SP_BrowserReload:
            return [](QPainter& p) { drawTurn(p, true, kGreen); };
        case QStyle::SP_ArrowLeft:
            return [](QPainter& p) { drawArrowDisc(p, 180); };
        case QStyle::SP_ArrowRight:
            return [](QPainter& p) { drawArrowDisc(p, 0); };
        case QStyle::SP_ArrowUp:
            return [](QPainter& p) { drawArrowDisc(p, 90); };
        case QStyle::SP_ArrowDown:
            return [](QPainter& p) { drawArrowDisc(p, 270); };
        case QStyle::SP_DialogCloseButton:
            return drawCross;
        case QStyle::SP_DialogApplyButton:
            return drawCheck;
        case QStyle::SP_MessageBoxInformation:
            return drawInformation;
        case QStyle::SP_TrashIcon:
            return drawTrash;
        default:
            return nullptr;
    }
}

// Renders the drawing afresh for each request and keeps no pixmaps. Both paint and pixmap go
// through scaledPixmap, and the on/off state makes no difference. The drawing must not be null,
// since it is called without a check.
class DrawnPicture final : public QIconEngine {
public:
    explicit DrawnPicture(Drawing drawing) : drawing_(drawing) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        // Rendering at the device's pixel ratio keeps edges sharp: a 16 x 16 rectangle at ratio 2
        // gets a 32-pixel picture.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawPixmap(rect, scaledPixmap(rect.size(), mode, state, ratio));
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal scale) override {
        // The shorter side decides: 24 x 16 at scale 1.5 gives 24 pixels. The minimum of 1 avoids
        // a null pixmap, on which no painter can start.
        const int side = qMax(1, qRound(qMin(size.width(), size.height()) * scale));
        QPixmap picture(side, side);
        picture.fill(Qt::transparent);
        {
            // The painter lives in its own block because it must finish before the pixmap is read
            // or replaced below.
            QPainter p(&picture);
            p.setRenderHint(QPainter::Antialiasing);
            p.scale(side / kGrid, side / kGrid);
            drawing_(p);
        }
        // The style derives the disabled and selected looks from the finished picture; other modes
        // keep it as drawn.
        if (mode == QIcon::Disabled || mode == QIcon::Selected) {
            QStyleOption option;
            picture = QApplication::style()->generatedIconPixmap(mode, picture, &option);
        }
        // Set last: a ratio set before painting would scale the painter a second time, and the
        // style may have returned another pixmap.
        picture.setDevicePixelRatio(scale);
        return picture;
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = qMin(size.width(), size.height());
        return {side, side};
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        // Any size can be drawn; these are only the ones offered to callers that ask for a list.
        return {{16, 16}, {24, 24}, {32, 32}, {48, 48}};
    }
    // The caller owns the copy; the function pointer is all there is to carry over.
    QIconEngine* clone() const override { return new DrawnPicture(drawing_); }
    QString key() const override { return QStringLiteral("DrawnPicture"); }

private:
    Drawing drawing_;
};

}  // namespace

QIcon drawnPicture(QStyle::StandardPixmap kind) {
    const Drawing drawing = drawingFor(kind);
    // QIcon takes ownership of the engine.
    return drawing ? QIcon(new DrawnPicture(drawing)) : QIcon();
}

}  // namespace ui

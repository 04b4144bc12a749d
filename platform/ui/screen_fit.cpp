#include "ui/screen_fit.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFileDialog>
#include <QLayout>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWidget>

namespace ui {

namespace {

constexpr const char* kScrolled = "screenFitScrolled";

// Room kept for the window manager's title bar and borders while the real frame
// is not known yet (before the first show). Without a window manager (the
// offscreen and minimal platforms) there is no frame.
QMargins expectedFrame(const QWidget* w) {
    const QRect frame = w->frameGeometry();
    const QRect inner = w->geometry();
    if (w->isVisible() && frame != inner)
        return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                frame.bottom() - inner.bottom()};
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal") ||
        (w->windowFlags() & Qt::FramelessWindowHint))
        return {};
    return {6, 32, 6, 6};
}

bool isOurs(const QWidget* w) {
    // Qt's own dialogs size themselves; they are only kept on the screen.
    return !qobject_cast<const QMessageBox*>(w) && !qobject_cast<const QFileDialog*>(w) &&
           !w->inherits("QPrintDialog") && !w->inherits("QPageSetupDialog");
}

// Moves the window's layout, and so its content, into a scroll area that fills
// the window.
void scrollContent(QWidget* w) {
    QLayout* layout = w->layout();
    if (!layout || w->property(kScrolled).toBool()) return;
    w->setProperty(kScrolled, true);
    auto* content = new QWidget;
    content->setLayoutDirection(w->layoutDirection());
    content->setLayout(layout);  // takes the layout, and the widgets it manages, from w
    const QSize need = layout->totalMinimumSize();
    content->setMinimumSize(need);
    auto* area = new QScrollArea(w);
    area->setObjectName(QStringLiteral("screenFitArea"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(content);
    auto* outer = new QVBoxLayout(w);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(area);
}

class ScreenFit final : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if ((type == QEvent::Show || type == QEvent::Resize) && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (!w->isWindow() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip ||
                w->windowType() == Qt::Desktop)
                return false;
            // A window that grows while shown (content revealed after the login,
            // a longer caption) is fitted again.
            if (type == QEvent::Show || (w->isVisible() && !fits(w))) fitToScreen(w);
        }
        return false;
    }

private:
    static bool fits(const QWidget* w) {
        const QMargins frame = expectedFrame(w);
        return availableRoom(w).contains(w->geometry().marginsAdded(frame));
    }
};

}  // namespace

QRect availableRoom(const QWidget* window) {
    QScreen* screen = window->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void fitToScreen(QWidget* w) {
    const QRect room = availableRoom(w);
    if (room.isEmpty()) return;
    const QMargins frame = expectedFrame(w);
    const QSize inner(room.width() - frame.left() - frame.right(),
                      room.height() - frame.top() - frame.bottom());

    // A fixed size larger than the room gives way.
    const QSize minimum = w->minimumSize();
    if (minimum.width() > inner.width() || minimum.height() > inner.height())
        w->setMinimumSize(std::min(minimum.width(), inner.width()),
                          std::min(minimum.height(), inner.height()));
    if (w->maximumWidth() > inner.width() || w->maximumHeight() > inner.height())
        w->setMaximumSize(std::min(w->maximumWidth(), inner.width()),
                          std::min(w->maximumHeight(), inner.height()));

    // Content that needs more room than there is scrolls.
    if (QLayout* layout = w->layout(); layout && isOurs(w)) {
        const QSize need = layout->totalMinimumSize();
        if (need.width() > inner.width() || need.height() > inner.height()) scrollContent(w);
    }

    QSize size = w->size().boundedTo(inner);
    if (size != w->size()) w->resize(size);
    QRect outer(w->pos(), QSize(size.width() + frame.left() + frame.right(),
                                size.height() + frame.top() + frame.bottom()));
    if (!room.contains(outer)) {
        // Centred when it was outside (a first show at the default place).
        outer.moveCenter(room.center());
        outer.moveLeft(std::max(room.left(), outer.left()));
        outer.moveTop(std::max(room.top(), outer.top()));
        w->move(outer.topLeft());
    }
}

void installScreenFit() {
    static bool installed = false;
    if (installed || !qApp) return;
    installed = true;
    qApp->installEventFilter(new ScreenFit(qApp));
}

}  // namespace ui

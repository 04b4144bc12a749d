#include "ui/style.h"

#include <QApplication>
#include <QProxyStyle>

#include "ui/pictures.h"

namespace ui {

namespace {

constexpr const char* kProgramStyle = "programStyle";

class ProgramStyle final : public QProxyStyle {
public:
    ProgramStyle() { setObjectName(QString::fromLatin1(kProgramStyle)); }
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        // With icons on the buttons of message boxes and dialogs, the right-to-left
        // layout pushes the Arabic text against the left edge and cuts it ("لا",
        // "ألغِ", "احفظ"): the text alone is centred and whole.
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
    QIcon standardIcon(StandardPixmap picture, const QStyleOption* option,
                       const QWidget* widget) const override {
        QIcon drawn = drawnPicture(picture);
        return drawn.isNull() ? QProxyStyle::standardIcon(picture, option, widget) : drawn;
    }
};

}  // namespace

void installStyle() {
    if (QApplication::style()->objectName() == QLatin1String(kProgramStyle)) return;
    QApplication::setStyle(new ProgramStyle);  // the application owns it
}

}  // namespace ui

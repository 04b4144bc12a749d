#include "ui/controls.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QPointer>
#include <QProxyStyle>
#include <QTextCharFormat>

#include "ui/text.h"

namespace ui {

namespace {

// Masked inputs show each character as "*", whatever the platform's own mask
// ("●" on this stack): the programs' users and their instructions know "*".
class StarMaskStyle final : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == SH_LineEdit_PasswordCharacter) return '*';
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

// One style for every masked input, owned by the application.
QStyle* starMaskStyle() {
    static QPointer<QStyle> style;
    if (!style) {
        style = new StarMaskStyle;
        style->setParent(qApp);
    }
    return style;
}

}  // namespace

void Edit::setMasked(bool on) {
    setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal);
    if (on) setStyle(starMaskStyle());
}

Edit::Edit(QWidget* parent) : QLineEdit(parent) {
    setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    connect(this, &QLineEdit::textChanged, this, &Edit::onTextChanged);
}

bool Edit::accepts(const QString& typed) const {
    for (QChar c : typed) {
        switch (rule_) {
            case KeyRule::Any:
                break;
            case KeyRule::Digits:
                if (c < '0' || c > '9') return false;
                break;
            case KeyRule::Money:
            case KeyRule::Quantity:
                if (c == '.') {
                    if (text().contains('.') && !selectedText().contains('.')) return false;
                } else if (c < '0' || c > '9') {
                    return false;
                }
                break;
            case KeyRule::Grade:
                if (c != '.' && (c < '0' || c > '9')) return false;
                break;
            case KeyRule::PasswordChars:
                if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'))) return false;
                break;
        }
    }
    return true;
}

void Edit::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    const bool isText = !typed.isEmpty() && typed.at(0).isPrint() &&
                        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (isText && !accepts(typed)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void Edit::onTextChanged(const QString& text) {
    const bool loneDot =
        (rule_ == KeyRule::Money || rule_ == KeyRule::Quantity) && text == QLatin1String(".");
    if ((emptiesLoneBlank_ && text == QLatin1String(" ")) || loneDot) clear();
}

void Edit::focusInEvent(QFocusEvent* event) {
    if (focusHighlight_) {
        QPalette p = palette();
        p.setColor(QPalette::Base, focusYellow());
        setPalette(p);
    }
    QLineEdit::focusInEvent(event);
}

void Edit::focusOutEvent(QFocusEvent* event) {
    if (focusHighlight_) setPalette(QPalette());
    QLineEdit::focusOutEvent(event);
}

PickList::PickList(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    setLayoutDirection(Qt::RightToLeft);
}

void PickList::setTypable(bool on) {
    setEditable(on);
    if (on) lineEdit()->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
}

void PickList::choose(const QString& text) {
    const int i = findText(text, Qt::MatchExactly);
    if (i >= 0) {
        setCurrentIndex(i);
    } else if (isEditable()) {
        setCurrentIndex(-1);
        setEditText(text);
    } else {
        setCurrentIndex(-1);
    }
}

void PickList::clearChoice() {
    setCurrentIndex(-1);
    if (isEditable()) setEditText(QString());
}

void PickList::keyPressEvent(QKeyEvent* event) {
    if (backspaceClears_ && event->key() == Qt::Key_Backspace) {
        clearChoice();
        event->accept();
        return;
    }
    const QString typed = event->text();
    if (!isEditable() && !typed.isEmpty() && typed.at(0).isPrint()) {
        event->accept();  // typing is blocked: no search-by-letter either
        return;
    }
    QComboBox::keyPressEvent(event);
}

DatePicker::DatePicker(QWidget* parent) : QDateEdit(parent) {
    setCalendarPopup(true);
    // Direction first: under a right-to-left default the format would be kept
    // mirrored (year first).
    setLayoutDirection(Qt::LeftToRight);
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    auto* calendar = new QCalendarWidget(this);
    calendar->setFirstDayOfWeek(Qt::Saturday);
    QTextCharFormat weekend;
    weekend.setForeground(Qt::red);
    calendar->setWeekdayTextFormat(Qt::Sunday, QTextCharFormat());
    calendar->setWeekdayTextFormat(Qt::Friday, weekend);
    calendar->setWeekdayTextFormat(Qt::Saturday, weekend);
    setCalendarWidget(calendar);
}

LinkLabel::LinkLabel(const QString& text, const QIcon& icon, QWidget* parent)
    : QToolButton(parent), caption_(text) {
    setText(ltr(text));
    setIcon(icon);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setStyleSheet(
        QStringLiteral("QToolButton { text-align: right; color: #0b3d91; font-weight: bold; }"
                       "QToolButton:hover { color: #c0392b; text-decoration: underline; }"
                       "QToolButton:disabled { color: #9a9a9a; }"));
}

}  // namespace ui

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
    return style.data();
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

namespace {

// The Arabic decimal separator, typed by Arabic keyboards in place of ".".
constexpr char16_t kArabicDecimalSeparator = u'\u066B';

bool takesDecimals(KeyRule rule) {
    return rule == KeyRule::Money || rule == KeyRule::Quantity || rule == KeyRule::Grade;
}

bool onePointAtMost(KeyRule rule) { return rule == KeyRule::Money || rule == KeyRule::Quantity; }

bool isDecimalMark(QChar c) { return c == u'.' || c == u',' || c == kArabicDecimalSeparator; }

}  // namespace

QString KeyRuleValidator::withDecimalPoints(KeyRule rule, const QString& text) {
    if (!takesDecimals(rule)) return text;
    QString out = text;
    for (QChar& c : out)
        if (isDecimalMark(c)) c = u'.';
    return out;
}

bool KeyRuleValidator::allows(KeyRule rule, QChar c) {
    const bool digit = c >= u'0' && c <= u'9';
    switch (rule) {
        case KeyRule::Any:
            return true;
        case KeyRule::Digits:
            return digit;
        case KeyRule::Money:
        case KeyRule::Quantity:
        case KeyRule::Grade:
            return digit || isDecimalMark(c);
        case KeyRule::PasswordChars:
            return digit || (c >= u'a' && c <= u'z');
    }
    return false;
}

QValidator::State KeyRuleValidator::validate(QString& input, int& /*pos*/) const {
    const QString text = withDecimalPoints(rule_, input);
    for (QChar c : text)
        if (!allows(rule_, c)) return Invalid;
    if (onePointAtMost(rule_) && text.count(u'.') > 1) return Invalid;
    input = text;  // same length: the cursor stays where it was
    return Acceptable;
}

void Edit::setKeyRule(KeyRule rule) {
    rule_ = rule;
    setValidator(nullptr);
    delete validator_;
    validator_ = rule == KeyRule::Any ? nullptr : new KeyRuleValidator(rule, this);
    setValidator(validator_);
}

// Typed keys are also judged one by one, before the validator: an input may hold a
// text loaded from the books that its rule would not take (a telephone number
// written with blanks), and the edit's validator lets every change of such a text
// through.
bool Edit::accepts(const QString& typed) const {
    for (QChar c : typed)
        if (!KeyRuleValidator::allows(rule_, c)) return false;
    if (onePointAtMost(rule_) && typed.contains(u'.')) {
        if (typed.count(u'.') > 1) return false;
        if (text().contains(u'.') && !selectedText().contains(u'.')) return false;
    }
    return true;
}

void Edit::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    const bool isText = !typed.isEmpty() && typed.at(0).isPrint() &&
                        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (isText) {
        const QString entered = KeyRuleValidator::withDecimalPoints(rule_, typed);
        if (!accepts(entered)) {
            event->accept();
            return;
        }
        if (entered != typed) {
            // The key enters as the point itself, even into a loaded text the
            // validator does not judge.
            QKeyEvent point(event->type(), Qt::Key_Period, event->modifiers(), entered, event->isAutoRepeat(),
                            static_cast<quint16>(event->count()));
            QLineEdit::keyPressEvent(&point);
            event->setAccepted(point.isAccepted());
            return;
        }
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

QLocale calendarLocale() { return QLocale(QLocale::Arabic, QLocale::Algeria); }

DatePicker::DatePicker(QWidget* parent) : QDateEdit(parent) {
    setCalendarPopup(true);
    // Direction first: under a right-to-left default the format would be kept
    // mirrored (year first).
    setLayoutDirection(Qt::LeftToRight);
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    auto* calendar = new QCalendarWidget(this);
    // The calendar speaks Arabic as written in Algeria ("جانفي", "أوت") with the
    // digits 0-9 the documents print; only the calendar: the process keeps the C
    // locale, on which every number conversion relies.
    calendar->setLocale(calendarLocale());
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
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
        QStringLiteral("QToolButton { text-align: right; color: #0b3d91; font-weight: bold;"
                       " border: 2px solid transparent; border-radius: 3px; }"
                       "QToolButton:hover { color: #c0392b; text-decoration: underline; }"
                       "QToolButton:focus { border-color: #e0a800; background: #fff6d5; }"
                       "QToolButton:disabled { color: #9a9a9a; }"));
}

// Enter opens a link as Space does: a keyboard user expects either on a link.
void LinkLabel::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        if (!event->isAutoRepeat()) click();
        return;
    }
    QToolButton::keyPressEvent(event);
}

}  // namespace ui

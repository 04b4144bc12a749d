#pragma once
// The input controls of both programs, with the key rules of their forms.
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QToolButton>
#include <QValidator>

namespace ui {

// The decimal inputs take "," and the Arabic decimal separator "٫" as the
// decimal mark "." (a comma typed on a French or Arabic keyboard must not be
// dropped: "4,5" would become 45).
enum class KeyRule {
    Any,
    Money,          // digits, Backspace and one "."; a lone "." is emptied
    Quantity,       // same keys as money
    Digits,         // digits and Backspace
    PasswordChars,  // "0"-"9", "a"-"z" and Backspace
    Grade,          // digits, "." and Backspace; several points pass (a malformed grade is refused when read)
};

// The key rules over a whole text, so that pasted and dropped text passes them
// like typed text. A text that breaks them is refused whole (nothing of a paste
// is kept); the decimal marks of a decimal input become ".". Every other text is
// acceptable as it stands: an edit's Enter and editing-finished signals wait for
// an acceptable text.
class KeyRuleValidator : public QValidator {
    Q_OBJECT
public:
    explicit KeyRuleValidator(KeyRule rule, QObject* parent = nullptr) : QValidator(parent), rule_(rule) {}
    State validate(QString& input, int& pos) const override;

    // The character may be typed into an input of this rule (a decimal mark
    // counts as ".").
    static bool allows(KeyRule rule, QChar c);
    // `text` with every decimal mark written "." when the rule takes decimals.
    static QString withDecimalPoints(KeyRule rule, const QString& text);

private:
    KeyRule rule_;
};

// A one-line edit. Keys that are not text (Tab, Enter, arrows) always pass.
class Edit : public QLineEdit {
    Q_OBJECT
public:
    explicit Edit(QWidget* parent = nullptr);
    void setKeyRule(KeyRule rule);
    KeyRule keyRule() const { return rule_; }
    // An edit whose whole text becomes a single blank is emptied at once.
    void setEmptiesLoneBlank(bool on) { emptiesLoneBlank_ = on; }
    // Light yellow while the edit has the focus.
    void setFocusHighlight(bool on) { focusHighlight_ = on; }
    // Shows each character as "*".
    void setMasked(bool on);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void onTextChanged(const QString& text);
    bool accepts(const QString& typed) const;

    KeyRule rule_ = KeyRule::Any;
    KeyRuleValidator* validator_ = nullptr;  // none for KeyRule::Any
    bool emptiesLoneBlank_ = false;
    bool focusHighlight_ = false;
};

// A drop-down list whose typing is blocked (unless made typable, like the
// financial-year list); optionally Backspace empties the choice.
class PickList : public QComboBox {
    Q_OBJECT
public:
    explicit PickList(QWidget* parent = nullptr);
    void setTypable(bool on);
    void setBackspaceClears(bool on) { backspaceClears_ = on; }
    // Selects the item reading exactly `text`; no item matches: the choice is emptied
    // (a typable list shows the text as typed).
    void choose(const QString& text);
    QString chosen() const { return currentText(); }
    bool isEmptyChoice() const { return currentText().isEmpty(); }
    void clearChoice();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool backspaceClears_ = false;
};

// The locale of the date pickers' calendars: Arabic (Algeria), digits 0-9.
QLocale calendarLocale();

// A short-date picker ("dd/mm/yyyy") whose calendar, in Arabic without week
// numbers, marks Friday and Saturday as weekend.
class DatePicker : public QDateEdit {
    Q_OBJECT
public:
    explicit DatePicker(QWidget* parent = nullptr);
};

// A clickable text with a picture: the links of the side menus.
class LinkLabel : public QToolButton {
    Q_OBJECT
public:
    LinkLabel(const QString& text, const QIcon& icon, QWidget* parent = nullptr);
    QString caption() const { return caption_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString caption_;
};

// Colour of a focused input on the forms that highlight it (stored as BGR 80FFFF).
inline QColor focusYellow() { return QColor(0xFF, 0xFF, 0x80); }

}  // namespace ui

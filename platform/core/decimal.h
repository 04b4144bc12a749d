#pragma once
// Exact fixed-point amount with four decimals in a 64-bit integer. Money and
// stock quantities use it so that sums, reversals and "stock is zero" tests are
// exact: 0.1 + 0.2 - 0.3 is 0, and undoing every line of a book brings it back
// to exactly where it was.
#include <QMetaType>
#include <QString>
#include <QtGlobal>
#include <compare>
#include <optional>
#include <stdexcept>

namespace core {

// An amount out of the range a Decimal holds (about ±922 337 203 685 477): the
// arithmetic never wraps round nor stops silently at the bound; it throws this,
// and the checked forms below say so with an empty result.
class DecimalOverflow : public std::overflow_error {
public:
    DecimalOverflow() : std::overflow_error("decimal amount out of range") {}
};

class Decimal {
public:
    static constexpr qint64 kScale = 10000;

    constexpr Decimal() = default;
    static constexpr Decimal fromRaw(qint64 raw) {
        Decimal d;
        d.raw_ = raw;
        return d;
    }
    // Throws DecimalOverflow when `units` is beyond the range.
    static Decimal fromInt(qint64 units);
    // Rounds half away from zero to four decimals. Throws DecimalOverflow beyond
    // the range; not a number or an infinity gives 0.
    static Decimal fromDouble(double v);
    // Accepts "12", "12.5", ".5", "-3.25", surrounding blanks; more than four
    // decimals are rounded half away from zero. Empty or malformed text gives
    // nullopt, and so does a number beyond the range (however long the text):
    // it is never cut or wrapped into another amount.
    static std::optional<Decimal> parse(const QString& text);

    constexpr qint64 raw() const { return raw_; }
    double toDouble() const { return double(raw_) / kScale; }
    constexpr bool isZero() const { return raw_ == 0; }
    // Plain text with exactly `decimals` decimals (rounded half away from zero), "." separator.
    QString toString(int decimals = 2) const;
    // Shortest plain text: no trailing zeros, no dot when whole ("10", "0.5", "12.25").
    QString toPlainString() const;

    // Checked arithmetic: nullopt when the result is beyond the range.
    static std::optional<Decimal> checkedFromInt(qint64 units);
    std::optional<Decimal> plus(Decimal o) const;
    std::optional<Decimal> minus(Decimal o) const;
    // Product rounded half away from zero to four decimals.
    std::optional<Decimal> times(Decimal o) const;
    // Product rounded once, half away from zero, to `decimals` decimals (0 to
    // 4): an amount to the centime is times(o, 2), never the four-decimal
    // product rounded a second time (0.01 x 0.495 is 0.00, not 0.01).
    std::optional<Decimal> times(Decimal o, int decimals) const;
    // An exact whole multiple (a price for so many days, so many pupils).
    std::optional<Decimal> times(qint64 n) const;

    // The same, throwing DecimalOverflow beyond the range.
    Decimal operator+(Decimal o) const;
    Decimal operator-(Decimal o) const;
    Decimal operator-() const;
    Decimal operator*(Decimal o) const;  // rounded half away from zero
    Decimal& operator+=(Decimal o) { return *this = *this + o; }
    Decimal& operator-=(Decimal o) { return *this = *this - o; }
    constexpr auto operator<=>(const Decimal&) const = default;

private:
    qint64 raw_ = 0;
};

}  // namespace core

// Declared beside the type so that every user of QVariant::fromValue(Decimal) sees
// the same declaration.
Q_DECLARE_METATYPE(core::Decimal)

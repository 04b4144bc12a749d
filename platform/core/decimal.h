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

namespace core {

class Decimal {
public:
    static constexpr qint64 kScale = 10000;

    constexpr Decimal() = default;
    static constexpr Decimal fromRaw(qint64 raw) { Decimal d; d.raw_ = raw; return d; }
    static constexpr Decimal fromInt(qint64 units) { return fromRaw(units * kScale); }
    // Rounds half away from zero to four decimals.
    static Decimal fromDouble(double v);
    // Accepts "12", "12.5", ".5", "-3.25", surrounding blanks; more than four
    // decimals are rounded half away from zero. Empty or malformed text gives nullopt.
    static std::optional<Decimal> parse(const QString& text);

    constexpr qint64 raw() const { return raw_; }
    double toDouble() const { return double(raw_) / kScale; }
    constexpr bool isZero() const { return raw_ == 0; }
    // Plain text with exactly `decimals` decimals (rounded half away from zero), "." separator.
    QString toString(int decimals = 2) const;
    // Shortest plain text: no trailing zeros, no dot when whole ("10", "0.5", "12.25").
    QString toPlainString() const;

    constexpr Decimal operator+(Decimal o) const { return fromRaw(raw_ + o.raw_); }
    constexpr Decimal operator-(Decimal o) const { return fromRaw(raw_ - o.raw_); }
    constexpr Decimal operator-() const { return fromRaw(-raw_); }
    // Product rounded half away from zero to four decimals.
    Decimal operator*(Decimal o) const;
    Decimal& operator+=(Decimal o) { raw_ += o.raw_; return *this; }
    Decimal& operator-=(Decimal o) { raw_ -= o.raw_; return *this; }
    constexpr auto operator<=>(const Decimal&) const = default;

private:
    qint64 raw_ = 0;
};

}  // namespace core

// Declared beside the type so that every user of QVariant::fromValue(Decimal) sees
// the same declaration.
Q_DECLARE_METATYPE(core::Decimal)

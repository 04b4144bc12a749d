#include "core/decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace core {

namespace {

constexpr int kDecimals = 4;
constexpr qint64 kMaxRaw = std::numeric_limits<qint64>::max();

// Digits of an unsigned decimal text ("123", "1.5", ".25", "7.") turned into raw
// units, rounding half away from zero past the fourth decimal. Sign is the caller's.
std::optional<quint64> parseMagnitude(const char* p, const char* end) {
    quint64 units = 0;
    int digits = 0;
    for (; p != end && *p >= '0' && *p <= '9'; ++p, ++digits) {
        units = units * 10 + quint64(*p - '0');
        if (units > quint64(kMaxRaw / Decimal::kScale)) return std::nullopt;
    }
    quint64 fraction = 0;
    int fractionDigits = 0;
    bool roundUp = false;
    if (p != end && *p == '.') {
        ++p;
        for (; p != end && *p >= '0' && *p <= '9'; ++p, ++digits) {
            if (fractionDigits < kDecimals) {
                fraction = fraction * 10 + quint64(*p - '0');
                ++fractionDigits;
            } else if (fractionDigits == kDecimals) {
                // Only the first dropped digit decides: half or more rounds away from zero.
                roundUp = *p >= '5';
                ++fractionDigits;
            }
        }
    }
    if (p != end || digits == 0) return std::nullopt;
    for (int i = std::min(fractionDigits, kDecimals); i < kDecimals; ++i) fraction *= 10;
    quint64 raw = units * quint64(Decimal::kScale) + fraction + (roundUp ? 1 : 0);
    if (raw > quint64(kMaxRaw)) return std::nullopt;
    return raw;
}

qint64 pow10(int n) {
    qint64 r = 1;
    while (n-- > 0) r *= 10;
    return r;
}

// raw / divisor, rounded half away from zero.
qint64 divideRounded(qint64 raw, qint64 divisor) {
    const qint64 q = raw / divisor;
    const qint64 rem = raw % divisor;
    if (2 * (rem < 0 ? -rem : rem) >= divisor) return raw < 0 ? q - 1 : q + 1;
    return q;
}

}  // namespace

Decimal Decimal::fromDouble(double v) {
    if (!std::isfinite(v)) return Decimal();
    // Beyond what shortest-form text can carry exactly, plain rounding is as good as it gets.
    if (std::fabs(v) >= 1e14) {
        const double scaled = std::round(v * kScale);
        // 2^63 is exactly representable; everything from it on is out of range.
        if (!(std::fabs(scaled) < 9223372036854775808.0)) throw DecimalOverflow();
        return fromRaw(qint64(scaled));
    }
    // A double such as 1.00005 is really 1.0000499999...; rounding its shortest
    // decimal form instead of v * 10000 gives what the user typed or computed.
    char buf[400];  // the longest fixed form of a double below 1e14 is about 330 characters
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    if (res.ec != std::errc()) return fromRaw(std::llround(v * kScale));
    const char* begin = buf;
    const bool negative = *begin == '-';
    if (negative) ++begin;
    const auto magnitude = parseMagnitude(begin, res.ptr);
    if (!magnitude) return fromRaw(std::llround(v * kScale));
    const qint64 raw = qint64(*magnitude);
    return fromRaw(negative ? -raw : raw);
}

std::optional<Decimal> Decimal::parse(const QString& text) {
    const QByteArray bytes = text.trimmed().toLatin1();
    const char* p = bytes.constData();
    const char* end = p + bytes.size();
    bool negative = false;
    if (p != end && (*p == '-' || *p == '+')) {
        negative = *p == '-';
        ++p;
    }
    // toLatin1() turns characters it cannot map into '?', which parseMagnitude rejects.
    const auto magnitude = parseMagnitude(p, end);
    if (!magnitude) return std::nullopt;
    const qint64 raw = qint64(*magnitude);
    return fromRaw(negative ? -raw : raw);
}

QString Decimal::toString(int decimals) const {
    const int kept = std::clamp(decimals, 0, kDecimals);
    const qint64 scaled = divideRounded(raw_, pow10(kDecimals - kept));
    const qint64 unit = pow10(kept);
    const quint64 magnitude = scaled < 0 ? quint64(0) - quint64(scaled) : quint64(scaled);
    QString out;
    if (scaled < 0) out += QLatin1Char('-');
    out += QString::number(magnitude / quint64(unit));
    if (decimals > 0) {
        out += QLatin1Char('.');
        if (kept > 0)
            out += QString::number(magnitude % quint64(unit)).rightJustified(kept, QLatin1Char('0'));
        // More decimals than we hold are zeros.
        out += QString(decimals - kept, QLatin1Char('0'));
    }
    return out;
}

QString Decimal::toPlainString() const {
    QString s = toString(kDecimals);
    while (s.endsWith(QLatin1Char('0'))) s.chop(1);
    if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    return s;
}

namespace {

// Raw units kept within ±kMaxRaw, so that negation never overflows either.
std::optional<Decimal> inRange(__int128 raw) {
    if (raw > kMaxRaw || raw < -kMaxRaw) return std::nullopt;
    return Decimal::fromRaw(qint64(raw));
}

Decimal orThrow(std::optional<Decimal> d) {
    if (!d) throw DecimalOverflow();
    return *d;
}

}  // namespace

std::optional<Decimal> Decimal::checkedFromInt(qint64 units) { return inRange(__int128(units) * kScale); }

std::optional<Decimal> Decimal::plus(Decimal o) const { return inRange(__int128(raw_) + o.raw_); }

std::optional<Decimal> Decimal::minus(Decimal o) const { return inRange(__int128(raw_) - o.raw_); }

std::optional<Decimal> Decimal::times(Decimal o) const { return times(o, kDecimals); }

std::optional<Decimal> Decimal::times(Decimal o, int decimals) const {
    // Two raw amounts below 2^63 multiply below 2^126: the 128-bit product is exact.
    const __int128 product = static_cast<__int128>(raw_) * o.raw_;
    const qint64 step = pow10(kDecimals - std::clamp(decimals, 0, kDecimals));
    const __int128 divisor = __int128(kScale) * step;
    __int128 q = product / divisor;
    const __int128 rem = product % divisor;
    if (2 * (rem < 0 ? -rem : rem) >= divisor) q += product < 0 ? -1 : 1;
    return inRange(q * step);
}

std::optional<Decimal> Decimal::times(qint64 n) const { return inRange(__int128(raw_) * n); }

Decimal Decimal::fromInt(qint64 units) { return orThrow(checkedFromInt(units)); }
Decimal Decimal::operator+(Decimal o) const { return orThrow(plus(o)); }
Decimal Decimal::operator-(Decimal o) const { return orThrow(minus(o)); }
Decimal Decimal::operator-() const { return orThrow(inRange(-__int128(raw_))); }
Decimal Decimal::operator*(Decimal o) const { return orThrow(times(o)); }

}  // namespace core

/*
 * Turns numbers, dates and variants into text by masks. A Decimal or a double first becomes
 * decimal digits; applyMask parses the mask, rounds those digits and sets them between the mask's
 * prefix and suffix. Dates and times go through applyDateTimeMask instead. formatValue chooses the
 * path from the type held in the variant and falls back on a default form when the mask is empty.
 * Null values, invalid dates and non-finite doubles give an empty text.
 */
#include "core/format.h"

#include <QDateTime>
#include <QLocale>
#include <QTime>
#include <cmath>

namespace core {

namespace {

// A number as its decimal digits, sign apart, so that rounding and grouping work
// on the digits the user would write rather than on a binary approximation.
struct Digits {
    bool negative = false;
    QString whole;     // at least "0"
    QString fraction;  // possibly empty
};

Digits digitsOf(Decimal value) {
    Digits d;
    const qint64 raw = value.raw();
    d.negative = raw < 0;
    // Negating in unsigned arithmetic also holds for the lowest qint64, whose magnitude does not
    // fit in a qint64.
    const quint64 magnitude = raw < 0 ? quint64(0) - quint64(raw) : quint64(raw);
    d.whole = QString::number(magnitude / quint64(Decimal::kScale));
    // The padding keeps leading zeros: raw 10500 leaves 500, which must read "0500" for 1.05 and
    // not 1.5.
    d.fraction = QString::number(magnitude % quint64(Decimal::kScale)).rightJustified(4, QLatin1Char('0'));
    return d;
}

Digits digitsOf(double value) {
    Digits d;
    // True for -0.0 as well; applyMask leaves out the sign of a zero.
    d.negative = std::signbit(value);
    // The shortest text that reads back as the same double: 2.675 stays "2.675"
    // and so rounds to 2.68, as the person who typed it expects.
    const QString text = QString::number(std::fabs(value), 'f', QLocale::FloatingPointShortest);
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    d.whole = dot < 0 ? text : text.left(dot);
    d.fraction = dot < 0 ? QString() : text.mid(dot + 1);
    if (d.whole.isEmpty()) d.whole = QStringLiteral("0");
    return d;
}

// Keeps `decimals` fraction digits, rounding half away from zero (on the magnitude).
void roundDigits(Digits& d, int decimals) {
    if (d.fraction.size() <= decimals) {
        d.fraction = d.fraction.leftJustified(decimals, QLatin1Char('0'));
        return;
    }
    const bool up = d.fraction.at(decimals).unicode() >= '5';
    // Whole and fraction are joined so that a carry can cross the dot: 9.995 to two decimals is
    // "999", becomes "000", gets a 1 in front and splits into "10" and "00".
    QString all = d.whole + d.fraction.left(decimals);
    if (up) {
        qsizetype i = all.size() - 1;
        for (; i >= 0; --i) {
            if (all[i] == QLatin1Char('9')) {
                all[i] = QLatin1Char('0');
            } else {
                all[i] = QChar(all[i].unicode() + 1);
                break;
            }
        }
        if (i < 0) all.prepend(QLatin1Char('1'));
    }
    d.fraction = all.right(decimals);
    d.whole = all.left(all.size() - decimals);
    while (d.whole.size() > 1 && d.whole.startsWith(QLatin1Char('0'))) d.whole.remove(0, 1);
}

bool isPlaceholder(QChar c) { return c == QLatin1Char('#') || c == QLatin1Char('0'); }

bool isGroupMark(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char(',') || c == kNoBreakSpace; }

// The parts of a number mask. "#,##0.0#" gives minWholeDigits 1, grouped, decimals 2 and
// requiredDecimals 1, with prefix and suffix empty.
struct NumberMask {
    QString prefix;
    QString suffix;
    int minWholeDigits = 0;
    bool grouped = false;
    int decimals = 0;
    int requiredDecimals = 0;
    bool valid = false;
};

NumberMask parseMask(const QString& mask) {
    NumberMask m;
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        // A dot opens the number only right before a placeholder: ".00" starts at its dot, while
        // in "n. 0" the dot belongs to the prefix.
        const bool startsFraction =
            mask[i] == QLatin1Char('.') && i + 1 < mask.size() && isPlaceholder(mask[i + 1]);
        if (first < 0 && (isPlaceholder(mask[i]) || startsFraction)) first = i;
        if (isPlaceholder(mask[i])) last = i;
    }
    if (first < 0) return m;
    m.valid = true;
    m.prefix = mask.left(first);
    m.suffix = mask.mid(last + 1);
    const QString core = mask.mid(first, last - first + 1);
    const qsizetype dot = core.indexOf(QLatin1Char('.'));
    const QString whole = dot < 0 ? core : core.left(dot);
    const QString fraction = dot < 0 ? QString() : core.mid(dot + 1);
    // Every placeholder from the first '0' on is a digit always shown ("0#" prints 07).
    bool zeroSeen = false;
    for (QChar c : whole) {
        if (c == QLatin1Char('0')) zeroSeen = true;
        if (isPlaceholder(c) && zeroSeen) ++m.minWholeDigits;
        if (isGroupMark(c)) m.grouped = true;
    }
    for (QChar c : fraction) {
        if (!isPlaceholder(c)) continue;
        ++m.decimals;
        // The last '0' decides, so "0.#0" always shows two decimals.
        if (c == QLatin1Char('0')) m.requiredDecimals = m.decimals;
    }
    return m;
}

QString applyMask(Digits d, const QString& mask) {
    const NumberMask m = parseMask(mask);
    if (!m.valid) {
        // No placeholder at all: the plain number, as many decimals as it has.
        roundDigits(d, std::min<int>(int(d.fraction.size()), 15));
        while (d.fraction.endsWith(QLatin1Char('0'))) d.fraction.chop(1);
        QString plain = d.whole;
        if (!d.fraction.isEmpty()) plain += QLatin1Char('.') + d.fraction;
        const bool zero = d.whole == QLatin1String("0") && d.fraction.isEmpty();
        return mask + (d.negative && !zero ? QStringLiteral("-") : QString()) + plain;
    }
    roundDigits(d, m.decimals);
    // Drops only the zeros the mask leaves optional: with "0.0#", 2.50 gives "2.5" and 2 gives
    // "2.0".
    while (d.fraction.size() > m.requiredDecimals && d.fraction.endsWith(QLatin1Char('0')))
        d.fraction.chop(1);

    // Tested after rounding, so that -0.004 under "0.00" prints "0.00" without a sign.
    const bool zero = d.whole.count(QLatin1Char('0')) == d.whole.size() &&
                      d.fraction.count(QLatin1Char('0')) == d.fraction.size();
    QString whole = d.whole;
    // Without a '0' before the dot a zero whole part vanishes: 0.5 under "#.##" gives ".5", and 0
    // gives only prefix and suffix.
    if (whole == QLatin1String("0") && m.minWholeDigits == 0) whole.clear();
    if (whole.size() < m.minWholeDigits) whole = whole.rightJustified(m.minWholeDigits, QLatin1Char('0'));
    if (m.grouped) {
        // Goes from right to left, so that an insertion does not shift the places still to come:
        // 1234567 takes a mark at 4, then at 1. The mark is a no-break space whichever one the
        // mask has.
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3) whole.insert(i, kNoBreakSpace);
    }
    QString out = m.prefix;
    if (d.negative && !zero) out += QLatin1Char('-');
    out += whole;
    if (!d.fraction.isEmpty()) out += QLatin1Char('.') + d.fraction;
    out += m.suffix;
    return out;
}

// Runs of one letter in a date or time mask; everything else is copied as it stands.
QString applyDateTimeMask(const QDate& date, const QTime& time, const QString& mask) {
    QString out;
    // Literal characters leave it set, so the ":" in "hh:mm" does not end it; a field other than
    // the hour clears it.
    bool afterHour = false;  // "hh:mm": minutes, not the month
    for (qsizetype i = 0; i < mask.size();) {
        const QChar c = mask[i].toLower();
        qsizetype n = 1;
        while (i + n < mask.size() && mask[i + n].toLower() == c) ++n;
        auto two = [](int v) { return QString::number(v).rightJustified(2, QLatin1Char('0')); };
        auto pad = [&](int v) { return n >= 2 ? two(v) : QString::number(v); };
        if (c == QLatin1Char('y')) {
            // Three or more letters give the full year, fewer its last two digits: 2024 is "2024"
            // or "24".
            out += n >= 3 ? QString::number(date.year()).rightJustified(4, QLatin1Char('0'))
                          : two(date.year() % 100);
            afterHour = false;
        } else if (c == QLatin1Char('d')) {
            out += pad(date.day());
            afterHour = false;
        } else if (c == QLatin1Char('m')) {
            out += afterHour ? pad(time.minute()) : pad(date.month());
            afterHour = false;
        } else if (c == QLatin1Char('h') && time.isValid()) {
            out += pad(time.hour());
            afterHour = true;
        } else if (c == QLatin1Char('n') && time.isValid()) {
            out += pad(time.minute());
            afterHour = false;
        } else if (c == QLatin1Char('s') && time.isValid()) {
            out += pad(time.second());
            afterHour = false;
        } else {
            out += mask.mid(i, n);
        }
        i += n;
    }
    return out;
}

bool hasNumberPlaceholder(const QString& mask) {
    return mask.contains(QLatin1Char('#')) || mask.contains(QLatin1Char('0'));
}

}  // namespace

QString formatNumber(Decimal value, const QString& mask) { return applyMask(digitsOf(value), mask); }

QString formatNumber(double value, const QString& mask) {
    if (!std::isfinite(value)) return QString();
    return applyMask(digitsOf(value), mask);
}

QString formatDate(const QDate& date, const QString& mask) {
    if (!date.isValid()) return QString();
    // With an invalid time, h, n and s are copied as plain text and m stays the month.
    return applyDateTimeMask(date, QTime(), mask);
}

// Gives 12.346 as "12.35", 12.5 as "12.5" and 12 as "12".
QString formatAverage(double value) { return formatNumber(value, QStringLiteral("#0.##")); }

QString shortDate(const QDate& date) { return formatDate(date, QStringLiteral("dd/mm/yyyy")); }

QString formatValue(const QVariant& value, const QString& mask) {
    if (!value.isValid() || value.isNull()) return QString();
    const QMetaType type = value.metaType();
    // Decimal gets its type id at run time, so it cannot be a case of the switch below.
    if (type == QMetaType::fromType<Decimal>()) {
        const Decimal d = value.value<Decimal>();
        return mask.isEmpty() ? d.toPlainString() : formatNumber(d, mask);
    }
    switch (type.id()) {
        case QMetaType::Double:
        case QMetaType::Float: {
            const double v = value.toDouble();
            // An empty mask has no placeholder, so applyMask writes the plain number with no
            // trailing zeros.
            return mask.isEmpty() ? formatNumber(v, QString()) : formatNumber(v, mask);
        }
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            if (mask.isEmpty()) return value.toString();
            // Integers go through Decimal to stay exact; beyond its range, about 922 337 203 685
            // 477, the double is used.
            if (const auto d = Decimal::checkedFromInt(value.toLongLong())) return formatNumber(*d, mask);
            return formatNumber(value.toDouble(), mask);
        case QMetaType::QDate:
            return mask.isEmpty() ? shortDate(value.toDate()) : formatDate(value.toDate(), mask);
        case QMetaType::QDateTime: {
            const QDateTime dt = value.toDateTime();
            if (!dt.isValid()) return QString();
            return applyDateTimeMask(dt.date(), dt.time(),
                                     mask.isEmpty() ? QStringLiteral("dd/mm/yyyy hh:mm:ss") : mask);
        }
        default:
            break;
    }
    const QString text = value.toString();
    // A number kept as text (a query column, a typed figure) still takes a number mask.
    if (!mask.isEmpty() && hasNumberPlaceholder(mask)) {
        // "12.5" under "0.00" gives "12.50"; text that is not a number is returned unchanged, as
        // is any text under a mask such as "dd/mm/yyyy".
        if (const auto d = Decimal::parse(text)) return formatNumber(*d, mask);
    }
    return text;
}

}  // namespace core

// Conversions between what windows hand a cursor, what a cursor holds and what
// SQLite stores.
#include <QDateTime>
#include <QLocale>
#include <cmath>
#include <limits>

#include "store/store_p.h"

namespace store::detail {

namespace {

// Compared by type identity, so a Decimal is recognised ahead of the generic QVariant conversions
// below.
const QMetaType kDecimalType = QMetaType::fromType<Decimal>();

bool isDecimal(const QVariant& v) { return v.metaType() == kDecimalType; }

// Bool counts as a whole number, so true is stored as 1 in an integer field and as one whole unit
// in a decimal field.
bool isWholeNumberType(const QVariant& v) {
    switch (v.metaType().id()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
        case QMetaType::Bool:
            return true;
        default:
            return false;
    }
}

bool isFloatType(const QVariant& v) {
    const int id = v.metaType().id();
    return id == QMetaType::Double || id == QMetaType::Float;
}

bool isTextType(const QVariant& v) {
    const int id = v.metaType().id();
    return id == QMetaType::QString || id == QMetaType::QByteArray || id == QMetaType::QChar;
}

// The fewest digits that read back as the same double: 0.1 gives "0.1", not a tail of rounding
// digits.
QString shortestText(double d) { return QString::number(d, 'g', QLocale::FloatingPointShortest); }

// Never returns, which lets the converters end on a call to it without a return value. The message
// shows the value as the user would know it and the field as the schema spells it.
[[noreturn]] void conversionError(const QVariant& v, const char* what, const FieldInfo& f) {
    const QString shown = isDecimal(v)     ? v.value<Decimal>().toPlainString()
                          : isFloatType(v) ? shortestText(v.toDouble())
                                           : v.toString();
    throw StoreError(
        StoreError::Kind::Conversion,
        QStringLiteral("'%1' is not a valid %2 for field %3").arg(shown, QLatin1String(what), f.name));
}

// Cuts to `width` characters without splitting a surrogate pair.
QString cut(QString s, int width) {
    // A width of zero or less means no limit. Width counts UTF-16 units, so a character outside
    // the basic plane takes two.
    if (width <= 0 || s.size() <= width) return s;
    int n = width;
    // With width 5 and a pair at positions 4 and 5, the cut falls between its halves; dropping to
    // 4 units removes the pair whole.
    if (s.at(n - 1).isHighSurrogate()) --n;
    s.truncate(n);
    return s;
}

QDate parseDate(const QString& text) {
    // Day comes first in both slash forms, so 03/04 is 3 April. The second form takes days and
    // months typed without a leading zero.
    for (const auto* format : {"dd/MM/yyyy", "d/M/yyyy", "yyyy-MM-dd"}) {
        const QDate d = QDate::fromString(text, QLatin1String(format));
        if (d.isValid()) return d;
    }
    return {};
}

// A date put in a text field is written day first, unlike the year-first text of a Date column.
// Decimals and floats get their own plain forms before the generic toString().
QVariant storedText(const FieldInfo& f, const QVariant& v) {
    QString s;
    if (isDecimal(v))
        s = v.value<Decimal>().toPlainString();
    else if (isFloatType(v))
        s = shortestText(v.toDouble());
    else if (v.metaType().id() == QMetaType::QDate)
        s = v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    else
        s = v.toString();
    // Empty text becomes no value, so it sorts first and reads as null. Spaces are not trimmed
    // here, unlike in the number and date converters, so a text of blanks is kept.
    if (s.isEmpty()) return {};
    return cut(s, f.width);
}

QVariant storedInteger(const FieldInfo& f, const QVariant& v) {
    if (isWholeNumberType(v)) return v.toLongLong();
    if (isDecimal(v)) {
        const Decimal d = v.value<Decimal>();
        // Only a Decimal without a fraction fits: at four decimals, 12 is 120000 raw and gives 12,
        // while 12.5 is 125000 and leaves 5000, so it is refused rather than rounded.
        if (d.raw() % Decimal::kScale != 0) conversionError(v, "integer", f);
        return d.raw() / Decimal::kScale;
    }
    if (isFloatType(v)) {
        const double d = v.toDouble();
        // The bound lies just under the 64-bit limit of about 9.22e18, because casting a double
        // outside the range to qint64 is undefined. NaN, infinities and fractions are refused too.
        if (!std::isfinite(d) || std::trunc(d) != d || std::fabs(d) > 9.0e18)
            conversionError(v, "integer", f);
        return qint64(d);
    }
    if (isTextType(v)) {
        const QString s = v.toString().trimmed();
        if (s.isEmpty()) return {};
        bool ok = false;
        // The whole text must be an integer: "12" passes, "12.0" and "12 000" throw.
        const qint64 n = s.toLongLong(&ok);
        if (!ok) conversionError(v, "integer", f);
        return n;
    }
    conversionError(v, "integer", f);
}

// The result is always raw units, whatever came in: the integer 5 and the text "5" both give 50000
// at four decimals.
QVariant storedDecimal(const FieldInfo& f, const QVariant& v) {
    if (isDecimal(v)) return v.value<Decimal>().raw();
    // A number beyond the range is refused like any other that does not fit.
    if (isWholeNumberType(v)) {
        const auto d = Decimal::checkedFromInt(v.toLongLong());
        if (!d) conversionError(v, "number", f);
        return d->raw();
    }
    if (isFloatType(v)) {
        if (!std::isfinite(v.toDouble())) conversionError(v, "number", f);
        try {
            // fromDouble reports a number out of range with its own exception; it is turned into a
            // Conversion error here so that callers of setValue meet only StoreError.
            return Decimal::fromDouble(v.toDouble()).raw();
        } catch (const core::DecimalOverflow&) {
            conversionError(v, "number", f);
        }
    }
    if (isTextType(v)) {
        const QString s = v.toString().trimmed();
        if (s.isEmpty()) return {};
        const auto d = Decimal::parse(s);
        if (!d) conversionError(v, "number", f);
        return d->raw();
    }
    conversionError(v, "number", f);
}

QVariant storedFloat(const FieldInfo& f, const QVariant& v) {
    if (isDecimal(v)) return v.value<Decimal>().toDouble();
    if (isWholeNumberType(v)) return double(v.toLongLong());
    double d = 0;
    bool ok = false;
    if (isFloatType(v)) {
        d = v.toDouble();
        ok = true;
    } else if (isTextType(v)) {
        const QString s = v.toString().trimmed();
        if (s.isEmpty()) return {};
        d = s.toDouble(&ok);  // always the C locale: "." and no grouping
    }
    if (!ok || !std::isfinite(d)) conversionError(v, "number", f);
    return d;
}

QVariant storedDate(const FieldInfo& f, const QVariant& v) {
    const int id = v.metaType().id();
    // An invalid QDate clears the field instead of throwing; only text that cannot be read as a
    // date is an error. A QDateTime loses its time of day.
    if (id == QMetaType::QDate) return v.toDate().isValid() ? QVariant(v.toDate()) : QVariant();
    if (id == QMetaType::QDateTime) {
        const QDate d = v.toDateTime().date();
        return d.isValid() ? QVariant(d) : QVariant();
    }
    if (isTextType(v)) {
        const QString s = v.toString().trimmed();
        if (s.isEmpty()) return {};
        const QDate d = parseDate(s);
        if (!d.isValid()) conversionError(v, "date", f);
        return d;
    }
    conversionError(v, "date", f);
}

}  // namespace

// Tries the exact spelling, then the lower-case name, so "CODE" still finds a field declared
// "Code". Gives -1 when neither matches.
int TableInfo::field(const QString& name) const {
    // Windows name fields as the schema spells them, for every cell they show:
    // that lookup needs no lower-case copy.
    if (const auto it = fieldBySpelling.constFind(name); it != fieldBySpelling.cend()) return *it;
    return fieldByName.value(name.toLower(), -1);
}

int TableInfo::requireField(const QString& name) const {
    const int i = field(name);
    if (i < 0)
        throw StoreError(StoreError::Kind::Usage,
                         QStringLiteral("Unknown field %1 in table %2").arg(name, sql));
    return i;
}

// An invalid or nullptr variant clears the field whatever its type. Everything else goes to the
// converter of the field's type, which returns the stored form, returns no value for empty text,
// or throws.
QVariant toStored(const FieldInfo& f, const QVariant& v) {
    if (!v.isValid() || v.metaType().id() == QMetaType::Nullptr) return {};
    switch (f.type) {
        case FieldType::Text:
            return storedText(f, v);
        case FieldType::Integer:
            return storedInteger(f, v);
        case FieldType::Decimal:
            return storedDecimal(f, v);
        case FieldType::Float:
            return storedFloat(f, v);
        case FieldType::Date:
            return storedDate(f, v);
    }
    return {};
}

QVariant toPublic(const FieldInfo& f, const QVariant& stored) {
    if (!stored.isValid()) return {};
    // Only decimals differ between the stored and public forms: raw 12500 comes out as 1.25.
    if (f.type == FieldType::Decimal) return QVariant::fromValue(Decimal::fromRaw(stored.toLongLong()));
    return stored;
}

// An invalid variant is bound as SQL NULL. Dates become year-first text, which sorts as text in
// calendar order, and decimals are already raw integers.
QVariant toSql(const FieldInfo& f, const QVariant& stored) {
    if (!stored.isValid()) return {};
    if (f.type == FieldType::Date) return stored.toDate().toString(Qt::ISODate);
    return stored;
}

QVariant fromSql(const FieldInfo& f, const QVariant& sql) {
    if (sql.isNull()) return {};
    switch (f.type) {
        case FieldType::Text:
            return sql.toString();
        case FieldType::Integer:
        case FieldType::Decimal:
            return sql.toLongLong();
        case FieldType::Float:
            return sql.toDouble();
        case FieldType::Date: {
            const QDate d = QDate::fromString(sql.toString(), Qt::ISODate);
            // Date text that cannot be read gives no value rather than an error, so one bad cell
            // does not stop a whole read.
            return d.isValid() ? QVariant(d) : QVariant();
        }
    }
    return {};
}

// Cursors sort thousands of rows with this, so it reads the values in place
// rather than through QVariant's converting getters.
template <typename T>
T read(const QVariant& v) {
    // The direct cast is valid only when the variant holds exactly T; any other type takes the
    // converting path.
    if (v.metaType() == QMetaType::fromType<T>()) return *static_cast<const T*>(v.constData());
    return v.value<T>();
}

int compareStored(const FieldInfo& f, const QVariant& a, const QVariant& b) {
    const bool an = !a.isValid(), bn = !b.isValid();
    // Two missing values are equal and a missing one sorts before any present one, which keeps the
    // order consistent for sorting.
    if (an || bn) return an == bn ? 0 : (an ? -1 : 1);
    auto order = [](const auto& x, const auto& y) { return x < y ? -1 : (y < x ? 1 : 0); };
    switch (f.type) {
        case FieldType::Text: {
            if (a.metaType() == QMetaType::fromType<QString>() &&
                b.metaType() == QMetaType::fromType<QString>()) {
                const auto& x = *static_cast<const QString*>(a.constData());
                const auto& y = *static_cast<const QString*>(b.constData());
                // Case counts and no language rules apply: "Z" sorts before "a". The outer call
                // reduces the result to -1, 0 or 1.
                return order(QString::compare(x, y, Qt::CaseSensitive), 0);
            }
            return order(QString::compare(a.toString(), b.toString(), Qt::CaseSensitive), 0);
        }
        case FieldType::Integer:
        case FieldType::Decimal:
            // Raw units share one scale, so comparing them as integers orders the decimals
            // exactly.
            return order(read<qlonglong>(a), read<qlonglong>(b));
        case FieldType::Float:
            return order(read<double>(a), read<double>(b));
        case FieldType::Date:
            return order(read<QDate>(a), read<QDate>(b));
    }
    return 0;
}

// There is no field to consult here, so the value's own type decides. A plain double or integer
// compared with a decimal column passes unscaled; only a Decimal is turned into raw units.
QVariant bindForSql(const QVariant& v) {
    if (isDecimal(v)) return v.value<Decimal>().raw();
    if (v.metaType().id() == QMetaType::QDate) return v.toDate().toString(Qt::ISODate);
    return v;
}

// Doubling inner quotes keeps the name a single identifier: a"b becomes "a""b". Quoting also lets
// SQL keywords serve as names.
QString quoteId(const QString& name) {
    QString q = name;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

}  // namespace store::detail

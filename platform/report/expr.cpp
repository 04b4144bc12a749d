/*
 * Builds report formulas as closures and evaluates them against one row at a time. Operands are
 * first sorted into integer, exact decimal, real or no number at all, and that class picks the
 * arithmetic: results stay integer or Decimal while they fit and become doubles otherwise. An
 * operand that is no number makes the result an invalid QVariant, not zero, so an empty cell is
 * never counted as 0. The value functions behind the operators can also be called directly on two
 * values.
 */
#include "report/expr.h"

#include <optional>

#include "core/format.h"
#include "report/datasource.h"

namespace report {

using core::Decimal;

namespace {

// `kind` tells which one of the other members holds the figure; the rest stay at their defaults.
struct Number {
    enum Kind { None, Integer, Exact, Real } kind = None;
    qint64 integer = 0;
    Decimal exact;
    double real = 0;

    // Only for Integer and Exact: a Real would come back as the default `exact`. An empty result
    // sends combine() to doubles.
    std::optional<Decimal> asDecimal() const {
        return kind == Integer ? Decimal::checkedFromInt(integer) : exact;
    }
    double asDouble() const {
        switch (kind) {
            case Integer:
                return double(integer);
            case Exact:
                return exact.toDouble();
            default:
                return real;
        }
    }
};

Number numberOf(const QVariant& v) {
    Number n;
    // Tested before the type, since a null QVariant of a number type would otherwise convert to 0.
    if (!v.isValid() || v.isNull()) return n;
    const QMetaType type = v.metaType();
    // Decimal's type id is not a compile-time constant, so it cannot be a case of the switch
    // below.
    if (type == QMetaType::fromType<Decimal>()) {
        n.kind = Number::Exact;
        n.exact = v.value<Decimal>();
        return n;
    }
    switch (type.id()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::ULong:
        case QMetaType::ULongLong:
            n.kind = Number::Integer;
            n.integer = v.toLongLong();
            return n;
        case QMetaType::Double:
        case QMetaType::Float:
            n.kind = Number::Real;
            n.real = v.toDouble();
            return n;
        default:
            break;
    }
    // Figures kept as text (query columns, slots filled from edits) still count.
    if (const auto d = Decimal::parse(v.toString())) {
        n.kind = Number::Exact;
        n.exact = *d;
    }
    return n;
}

enum class Op { Add, Subtract, Multiply };

QVariant combine(const QVariant& va, const QVariant& vb, Op op) {
    const Number a = numberOf(va);
    const Number b = numberOf(vb);
    if (a.kind == Number::None || b.kind == Number::None) return {};
    const auto inDoubles = [&] {
        const double x = a.asDouble(), y = b.asDouble();
        return QVariant(op == Op::Add ? x + y : op == Op::Subtract ? x - y : x * y);
    };
    // A double on either side makes the whole result a double, as there is no exact figure left to
    // keep.
    if (a.kind == Number::Real || b.kind == Number::Real) return inDoubles();
    // Exact while the result fits; a total beyond 64 bits is shown approximately
    // (and marked "###" by a cell too narrow for it) rather than wrapped round.
    if (a.kind == Number::Integer && b.kind == Number::Integer) {
        const qint64 x = a.integer, y = b.integer;
        qint64 r = 0;
        // The builtins report overflow instead of wrapping: 9223372036854775807 + 1 sets `over`,
        // `r` is dropped and the sum is redone in doubles.
        const bool over = op == Op::Add        ? __builtin_add_overflow(x, y, &r)
                          : op == Op::Subtract ? __builtin_sub_overflow(x, y, &r)
                                               : __builtin_mul_overflow(x, y, &r);
        return over ? inDoubles() : QVariant(r);
    }
    // At least one side is a Decimal by now; an integer beside it is converted so that both share
    // one exact type.
    const std::optional<Decimal> x = a.asDecimal(), y = b.asDecimal();
    std::optional<Decimal> r;
    if (x && y) r = op == Op::Add ? x->plus(*y) : op == Op::Subtract ? x->minus(*y) : x->times(*y);
    return r ? QVariant::fromValue(*r) : inDoubles();
}

Expr binary(const Expr& a, const Expr& b, QVariant (*f)(const QVariant&, const QVariant&)) {
    // The operands are captured by copy, so the formula does not depend on the lifetime of those
    // it was built from.
    return Expr([a, b, f](const Row& row) { return f(a(row), b(row)); });
}

}  // namespace

QVariant Row::value(const QString& field) const {
    return source_ ? source_->value(index_, field) : QVariant();
}

QString Row::text(const QString& field, const QString& mask) const {
    return core::formatValue(value(field), mask);
}

bool Row::valid() const { return source_ && index_ >= 0 && index_ < source_->rowCount(); }

// Text that parses as a figure counts as a number too.
bool isNumber(const QVariant& v) { return numberOf(v).kind != Number::None; }

Expr field(const QString& name) {
    return Expr([name](const Row& row) { return row.value(name); });
}

Expr constant(const QVariant& value) {
    return Expr([value](const Row&) { return value; });
}

// Empty parts drop out together with their separator: "a", "" and "b" joined by "-" give "a-b".
// When all are empty the result is an empty string, not an invalid value.
Expr join(const QList<Expr>& parts, const QString& separator) {
    return Expr([parts, separator](const Row& row) {
        QStringList texts;
        for (const Expr& e : parts) {
            const QString t = core::formatValue(e(row), QString());
            if (!t.isEmpty()) texts << t;
        }
        return QVariant(texts.join(separator));
    });
}

Expr operator+(const Expr& a, const Expr& b) { return binary(a, b, addValues); }
Expr operator-(const Expr& a, const Expr& b) { return binary(a, b, subtractValues); }
Expr operator*(const Expr& a, const Expr& b) { return binary(a, b, multiplyValues); }
Expr operator/(const Expr& a, const Expr& b) { return binary(a, b, divideValues); }

QVariant addValues(const QVariant& a, const QVariant& b) { return combine(a, b, Op::Add); }
QVariant subtractValues(const QVariant& a, const QVariant& b) { return combine(a, b, Op::Subtract); }
QVariant multiplyValues(const QVariant& a, const QVariant& b) { return combine(a, b, Op::Multiply); }

// The quotient is a double even for two integers or two Decimals, so 7 / 2 gives 3.5. A zero
// divisor gives an invalid value, not infinity.
QVariant divideValues(const QVariant& va, const QVariant& vb) {
    const Number a = numberOf(va);
    const Number b = numberOf(vb);
    if (a.kind == Number::None || b.kind == Number::None || b.asDouble() == 0) return {};
    return a.asDouble() / b.asDouble();
}

QVariant averageOf(const QVariant& sum, int count) {
    if (count <= 0) return {};
    const Number s = numberOf(sum);
    if (s.kind == Number::None) return {};
    // A Decimal sum keeps its type: its raw units are divided and rounded to the nearest, halves
    // away from zero. Raw 1000 over 3 gives 333 remainder 1, and 2 < 3 leaves 333; raw -5 over 2
    // gives -2 remainder -1, and 2 >= 2 moves it to -3. The remainder carries the sign of `raw`,
    // hence the negation before comparing.
    if (s.kind == Number::Exact) {
        const __int128 raw = s.exact.raw();
        __int128 q = raw / count;
        const __int128 rem = raw % count;
        if (2 * (rem < 0 ? -rem : rem) >= count) q += raw < 0 ? -1 : 1;
        return QVariant::fromValue(Decimal::fromRaw(qint64(q)));
    }
    // Integer and real sums average as doubles, so 7 over 2 rows is 3.5.
    return s.asDouble() / count;
}

}  // namespace report

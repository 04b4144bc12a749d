#pragma once
// Values computed from the current row: arithmetic over fields (qt * prix_u),
// joined texts (`Qt` with `Ut`), or any function of the row. Money stays exact:
// core::Decimal with Decimal or integer gives Decimal; a double anywhere gives a
// double; a division gives a double. An empty operand gives an empty value.
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

namespace report {

class DataSource;

// The row an expression is evaluated on (no row: every field is empty).
class Row {
public:
    Row(const DataSource* source, int index) : source_(source), index_(index) {}
    QVariant value(const QString& field) const;
    // The field's value through a display mask (plain form with no mask).
    QString text(const QString& field, const QString& mask = {}) const;
    int index() const { return index_; }
    bool valid() const;

private:
    const DataSource* source_;
    int index_;
};

class Expr {
public:
    using Function = std::function<QVariant(const Row&)>;
    explicit Expr(Function f) : f_(std::move(f)) {}
    QVariant operator()(const Row& row) const { return f_ ? f_(row) : QVariant(); }

private:
    Function f_;
};

Expr field(const QString& name);
Expr constant(const QVariant& value);
// The parts' plain texts (empty parts skipped) joined by `separator`.
Expr join(const QList<Expr>& parts, const QString& separator = QStringLiteral(" "));

Expr operator+(const Expr& a, const Expr& b);
Expr operator-(const Expr& a, const Expr& b);
Expr operator*(const Expr& a, const Expr& b);
Expr operator/(const Expr& a, const Expr& b);

// The same arithmetic on plain values, for sums and averages.
bool isNumber(const QVariant& v);  // a number, or a text that reads as one
QVariant addValues(const QVariant& a, const QVariant& b);
QVariant subtractValues(const QVariant& a, const QVariant& b);
QVariant multiplyValues(const QVariant& a, const QVariant& b);
QVariant divideValues(const QVariant& a, const QVariant& b);
// A sum divided by a count: a Decimal sum stays Decimal (rounded half away from
// zero to its four decimals), other sums give a double. No values: empty.
QVariant averageOf(const QVariant& sum, int count);

}  // namespace report

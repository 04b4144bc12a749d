#pragma once
// Keyed tables over one SQLite file. Windows speak to tables through cursors
// (first/next, insert/edit/post, find-by-key, filters, master-detail links);
// every value travels as a bound parameter, never pasted into SQL text.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <stdexcept>
#include <vector>

#include "core/decimal.h"

namespace store {

using core::Decimal;

enum class FieldType {
    Text,     // width in characters; longer texts are cut when stored
    Integer,  // 64-bit integer
    Decimal,  // money and quantities: exact fixed-point, four decimals
    Float,    // grades and averages: double, stored unrounded
    Date,
};

struct FieldDef {
    QString name;
    FieldType type = FieldType::Text;
    int width = 255;  // Text only
};

struct IndexDef {
    QString name;  // e.g. "codelivr"
    QStringList fields;
};

struct TableDef {
    QString name;  // as the program spells it, e.g. "matiere.db"; matched without regard to case or ".db"
    QList<FieldDef> fields;
    QStringList primaryKey;  // empty: no key, rows kept in insertion order
    QList<IndexDef> indexes;
};

using Schema = QList<TableDef>;

class StoreError : public std::runtime_error {
public:
    // Empty: a store file that exists but holds nothing (not a new installation);
    // OtherProgram: a sound database holding some other program's tables.
    enum class Kind { KeyViolation, Conversion, Locked, Corrupt, Empty, OtherProgram, Io, Usage };
    StoreError(Kind kind, const QString& message);
    Kind kind() const { return kind_; }
    QString message() const { return message_; }

private:
    Kind kind_;
    QString message_;
};

class Cursor;

// One open store file. Owns the connection; cursors and transactions refer to it.
class Store {
public:
    // Opens (creating the folder and file when missing) and creates the tables and
    // indexes of the schema that do not exist yet. Throws StoreError:
    //  - Locked when a live program holds the store (an advisory lock on the
    //    file "<store>.lock" beside it, held until the store is closed or the
    //    process ends),
    //  - Corrupt when the file exists but is not a readable database,
    //  - Empty when the file exists but holds nothing (a new store is only ever
    //    written whole, so an empty file is books lost, not a new installation),
    //  - OtherProgram when it is a database of some other schema;
    //    the file is then left exactly as it was.
    static std::unique_ptr<Store> open(const QString& filePath, const Schema& schema);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    const TableDef& table(const QString& name) const;  // throws Usage when unknown
    const Schema& schema() const;
    QString filePath() const;

    // Bumped after every write and every rollback; cursors re-read when it moved.
    quint64 generation() const { return generation_; }
    void touch() { ++generation_; }

    // Transactions nest (savepoints inside); only the outermost commit writes.
    // rollback() never throws (it runs from Transaction's destructor) and makes
    // every cursor re-read; a cursor inserting or editing keeps its pending row.
    void begin();
    void commit();
    void rollback();
    bool inTransaction() const { return depth_ > 0; }

    // A select with bound values (":name" or "?"), for reports and counts.
    // Table names in the SQL text are the schema's own SQL names (sqlName()),
    // column names are the fields' names in lower case. Bound values are given in
    // the order of their placeholders; a QDate binds as the stored "yyyy-MM-dd"
    // text, a Decimal as its raw units. Results are SQLite's own values: a Decimal
    // column comes back as raw units (Decimal::fromRaw), a date as its text.
    struct Rows {
        QStringList columns;
        std::vector<QVariantList> rows;
        QVariant value(size_t row, const QString& column) const;
    };
    Rows select(const QString& sql, const QVariantList& binds = {}) const;
    // SQL name of a table ("matiere.db" -> "matiere").
    static QString sqlName(const QString& tableName);

    // For what the cursors cannot say. After writing through it, call touch().
    QSqlDatabase& db();

private:
    friend class Cursor;  // cursors share the store's table descriptions and write counts
    Store() = default;
    struct Impl;
    std::unique_ptr<Impl> d;
    quint64 generation_ = 1;
    int depth_ = 0;
};

// RAII transaction: rolls back unless commit() was called.
class Transaction {
public:
    explicit Transaction(Store& s) : s_(s) { s_.begin(); }
    ~Transaction() {
        if (!done_) s_.rollback();
    }
    void commit() {
        s_.commit();
        done_ = true;
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Store& s_;
    bool done_ = false;
};

struct FilterTerm {
    enum class Op { Equals, Prefix, FoldedPrefix, Below };
    QString field;
    Op op = Op::Equals;
    QVariant value;
    static FilterTerm equals(const QString& f, const QVariant& v) { return {f, Op::Equals, v}; }
    static FilterTerm prefix(const QString& f, const QString& v) { return {f, Op::Prefix, v}; }
    // A prefix as people type names: the stored text and the value are compared
    // folded (store/fold.h: hamza forms of alef, tied t, alef maqsura, elongation
    // strokes, Latin case), for the search boxes of the registers.
    static FilterTerm foldedPrefix(const QString& f, const QString& v) { return {f, Op::FoldedPrefix, v}; }
    // A floating-number field strictly below the bound; an empty field is below nothing.
    static FilterTerm below(const QString& f, double bound) { return {f, Op::Below, bound}; }
};

// A record-at-a-time view of one table. Rows are read in the cursor's order,
// restricted by its filter and master link. The cursor keeps its current row
// (by identity) across re-reads; when that row is gone it moves to the nearest
// following one (past the end: the last row, with eof() true).
// Moving, ordering, filtering or linking a cursor that is inserting or editing
// posts the pending row first. A new cursor, and one whose filter or master row
// changed, stands on its first row; a new order keeps the current row.
class Cursor {
public:
    enum class State { Browse, Insert, Edit };

    Cursor(Store& store, const QString& table);
    ~Cursor();
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    Store& store() const;
    const TableDef& def() const;

    // Order: the primary key (empty name), a named index of the table.
    void setIndex(const QString& indexName);
    // Order by these fields (ascending), for windows that name fields instead of an index;
    // an entry may name several, separated by ';' ("Date_operation;Code_mouv").
    void setOrderFields(const QStringList& fields);
    // Terms joined by "and". Prefix: the stored text begins with the value,
    // Latin letters without regard to case; '%', '_', '*', '\'' match only themselves.
    // FoldedPrefix: the same, after folding both texts (store/fold.h).
    void setFilter(const QList<FilterTerm>& terms);
    void clearFilter();
    bool filtered() const;
    // Detail side of a master-detail link: only rows whose fields of `detailIndex`
    // (its first field) equal `masterField` of the master's current row. With no
    // current master row, the detail is empty. Pass nullptr to unlink.
    void setMasterLink(Cursor* master, const QString& masterField, const QString& detailIndex);

    void first();
    void next();
    void prior();
    void last();
    bool eof() const;  // after next() past the last row, or empty
    bool bof() const;  // after prior() before the first row, or empty
    bool isEmpty() const;
    int recordCount() const;
    // Rows under the cursor's filter and master link that also pass `extra` (the
    // counts of a register under its filter plus one more term): equalities are
    // counted over the rows held, other terms by the database. No extra terms:
    // recordCount().
    int countWhere(const QList<FilterTerm>& extra) const;
    int recordNumber() const;  // 0-based position, -1 when none
    // The current row's identity in its table, the same through every cursor
    // for as long as the row exists; -1 when there is none.
    qint64 rowId() const;
    void moveTo(int recordNumber);

    // Find-by-key on the current order's fields (the primary key unless an index
    // was set). Exact match: true and positioned, or false and not moved.
    bool findKey(const QVariantList& values);
    // Positions on the first row whose order fields are >= values (last row when none).
    void findNearest(const QVariantList& values);

    // Field values of the current row (or of the row being inserted/edited).
    // A field with no value gives an invalid QVariant / empty text / 0.
    QVariant value(const QString& field) const;  // Decimal fields as QVariant::fromValue(Decimal)
    QString text(const QString& field) const;
    qint64 integer(const QString& field) const;
    Decimal decimal(const QString& field) const;
    double real(const QString& field) const;
    QDate date(const QString& field) const;
    bool isNull(const QString& field) const;

    State state() const;
    // Starts a new row with every field null (on a detail cursor, its link field
    // takes the master's value); not written until post().
    void insert();
    void edit();  // starts editing the current row (Usage error when none)
    // Sets a field of the row being inserted/edited (Usage error in Browse).
    // Values are converted to the field's type: a text that is not a number for
    // a number field throws Conversion with a message naming the field. Empty
    // text stores no value, for text fields too. Dates take a QDate or the texts
    // "dd/MM/yyyy" and "yyyy-MM-dd".
    void setValue(const QString& field, const QVariant& value);
    void setNull(const QString& field);
    // Writes the pending row. KeyViolation when the primary key exists already;
    // the cursor then stays in its state, so the caller may cancel().
    // Editing writes only the fields set since edit().
    void post();
    void cancel();
    void remove();  // deletes the current row; the cursor moves to the following one

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace store

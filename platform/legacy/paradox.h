#pragma once
// Paradox tables, the files in which the earlier programs kept their books, read
// through pxlib (on Linux opened at the first read or write, not linked). A
// table comes back whole: its fields and its rows as plain values, text decoded
// from the Arabic Windows code page.
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <vector>

namespace legacy {

struct ParadoxField {
    enum class Type { Text, Integer, Number, Date, Other };
    QString name;
    Type type = Type::Other;
    int length = 0;  // bytes in the record
};

// A value as the file holds it: no value (invalid QVariant), a QString, a
// qint64 (short, long, logical, auto-increment), a double (number, money) or a
// date. A date field whose day number names no calendar day (a damaged value)
// gives that number, a qint64.
struct ParadoxTable {
    QString path;
    QList<ParadoxField> fields;
    std::vector<QVariantList> rows;
    int field(const QString& name) const;  // without regard to case; -1 when absent
};

// The file cannot be read as a Paradox table: not one at all, cut short, or its
// blocks do not hold the rows its header counts; or pxlib cannot be opened on
// this computer (the reason is then in the program's log). `what` is said in Arabic.
class ParadoxError : public std::runtime_error {
public:
    explicit ParadoxError(const QString& what) : std::runtime_error(what.toStdString()), what_(what) {}
    QString message() const { return what_; }

private:
    QString what_;
};

// Reads a whole table. Throws ParadoxError.
ParadoxTable readParadox(const QString& path);
// The same, a row at a time, for tables of thousands of rows: `fields` is told
// the table's fields once, then `row` each row in turn (the list is reused).
void readParadox(const QString& path, const std::function<void(const QList<ParadoxField>&)>& fields,
                 const std::function<void(const QVariantList&)>& row);

// Finds a file of `folder` by name without regard to case ("ELEVE.DB" finds
// "eleve.db"); empty when there is none.
QString findFileNoCase(const QString& folder, const QString& name);

// Writing, for those who need Paradox files of their own (the tests' old
// installations, the benchmark): a new table with these fields (Text with its
// length in bytes, Integer as a long, Number as a double, Date), its rows in
// the same shapes readParadox() gives, text encoded in the Arabic code page.
// A row value may also be a raw day number (Paradox's own) for a Date field,
// given as a qint64, to write a date no calendar knows. Throws ParadoxError.
void writeParadox(const QString& path, const QList<ParadoxField>& fields,
                  const std::vector<QVariantList>& rows);

// For tests: reads and writes go through the first of `names` that opens from
// now on, or through the usual library again when `names` is empty. False
// where pxlib is linked rather than opened at run time (nothing changes then).
bool openParadoxLibrary(std::initializer_list<const char*> names);

}  // namespace legacy

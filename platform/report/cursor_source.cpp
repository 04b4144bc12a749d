// Kept apart from the other sources so that a program printing only from lists
// does not pull the store into its link.
#include "report/datasource.h"
#include "store/store.h"

namespace report {

CursorSource::CursorSource(store::Cursor& cursor) {
    QStringList columns;
    for (const store::FieldDef& f : cursor.def().fields) columns << f.name;
    const int where = cursor.recordNumber();
    std::vector<QVariantList> rows;
    for (cursor.first(); !cursor.eof(); cursor.next()) {
        QVariantList values;
        values.reserve(columns.size());
        for (const QString& c : columns) values << cursor.value(c);
        rows.push_back(std::move(values));
    }
    if (where >= 0) {
        cursor.moveTo(where);
    } else {
        cursor.first();
    }
    reset(std::move(columns), std::move(rows));
}

}  // namespace report

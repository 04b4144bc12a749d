#pragma once
// The collective entry and exit records ("محضر الدخول", "محضر الخروج"): every
// teacher of the register in key order, numbered from 1, with room for each
// one's signature and notes; the official header is repeated on every page.
#include <QDate>
#include <QString>

#include "report/document.h"

class QWidget;
namespace report {
class DataSource;
}
namespace store {
class Cursor;
}

namespace school {

class App;

enum class CollectiveRecord { Entry, Exit };

report::Document collectiveRecord(CollectiveRecord kind, store::Cursor& ecole,
                                  const report::DataSource& teachers, const QString& schoolYear,
                                  const QDate& today);
// Over the rows of `teachers` (the register's cursor, filter removed, first row).
void printCollectiveRecord(App& app, CollectiveRecord kind, store::Cursor& teachers, QWidget* parent);

}  // namespace school

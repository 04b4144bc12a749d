#pragma once
// The sheet a list document exports: the columns its detail band prints, under
// the column header's titles, over the rows it printed, typed as the source
// holds them (numbers, amounts, dates), so that a spreadsheet can count them.
#include <QString>

#include "exchange/table.h"
#include "report/document.h"

namespace report {

class DataSource;
class Template;

// The detail band's fields, expressions and row numbers, first column the
// rightmost; each titled by the column header text above it (the narrowest one
// when a title spans several columns, as "الكمية" over "دخول" and "خروج").
// Values masked with two decimals are amounts; other masks keep their texts.
exchange::Table exportTable(const Template& t, const DataSource& rows, const QString& sheetName);

// A list document: laid out as layout() does, carrying its rows as a sheet for
// the preview's "تصدير".
Document listDocument(const Template& t, const DataSource& rows, const QString& sheetName);

// A text written for a label painted with a left-to-right base direction (the
// way our documents and windows show texts) as a right-to-left spreadsheet cell
// must hold it to read the same: without the blanks at its ends, a leading run
// of dots or colons moved to its end and a trailing one to its start
// ("...ضياع أو " reads "ضياع أو...").
QString sheetText(const QString& text);

}  // namespace report

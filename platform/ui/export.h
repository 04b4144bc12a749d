#pragma once
// The registers' "تصدير": the grid as the user sees it, saved as an XLSX
// workbook or a CSV file where the user chooses.
#include "exchange/table.h"

class QPushButton;
class QWidget;

namespace ui {

class Grid;
struct Services;

// The grid's shown columns, in the order shown and under their titles, over its
// rows in their order: texts as shown, numbers, amounts (columns masked with two
// decimals) and dates typed as the store holds them.
exchange::Table gridTable(Grid& grid, const QString& sheetName);

// Asks for a file (the window's title as its name, in the folder of the last
// export), writes the table there and says how it went.
void exportTable(QWidget* window, const exchange::Table& table, const Services& services);
// The same for the grid as gridTable gives it.
void exportGrid(QWidget* window, Grid& grid, const Services& services);

// The "تصدير" button of a register window, wired to exportGrid.
QPushButton* exportButton(QWidget* window, Grid& grid, const Services& services);

}  // namespace ui

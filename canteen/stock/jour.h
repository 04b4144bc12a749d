#pragma once
// The daily journal: one meal day, the items issued for it by food-group row,
// and their book-keeping.
#include <QDialog>
#include <array>
#include <memory>

class QLabel;
class QPushButton;

namespace store {
class Cursor;
}
namespace ui {
class DatePicker;
class Edit;
class Grid;
class PickList;
}  // namespace ui

namespace canteen {

class App;
class ConsumptionBook;

class Tjournal : public QDialog {
    Q_OBJECT
public:
    explicit Tjournal(App& app);
    ~Tjournal() override;

    // A new day: empty inputs, today's date, a day being entered.
    void openNew();
    // The saved day of that date; later saves add lines to it.
    void openDay(const QDate& day);
    ConsumptionBook& book() { return *book_; }

    // Closing in any way (button or close box) tidies the day up first.
    void done(int result) override;

private:
    // One food-group row: its list of items, quantity, unit and save button.
    struct GroupRow {
        ui::PickList* items = nullptr;
        ui::Edit* quantity = nullptr;
        QLabel* unit = nullptr;
    };

    void refillGroups();
    void chooseItem(int row);
    void save(int row);
    void removeLine();
    void print();
    void showTotals();
    void resetRow(GroupRow& row);

    App& app_;
    std::unique_ptr<ConsumptionBook> book_;
    std::unique_ptr<store::Cursor> groupItems_;  // the items of one food group at a time
    ui::PickList* kind_;
    ui::Edit* menu_;
    ui::DatePicker* date_;
    std::array<GroupRow, 6> rows_;
    ui::Grid* grid_;
    QLabel* total_;
    QLabel* cost_;
};

}  // namespace canteen

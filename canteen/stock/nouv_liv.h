#pragma once
// The delivery window: one delivery note, its lines and their book-keeping.
#include <QDialog>
#include <memory>

class QLabel;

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
class DeliveryBook;

class Tnouveau_livraison : public QDialog {
    Q_OBJECT
public:
    explicit Tnouveau_livraison(App& app);
    ~Tnouveau_livraison() override;

    // A new delivery: empty inputs, today's date, a header being entered.
    void openNew();
    // The saved delivery of that header code; later saves add lines to it.
    void openSelected(const QString& headerCode);
    // The stock-movement cursor that finds the goods-in keys.
    store::Cursor& movements();
    DeliveryBook& book() { return *book_; }

    // Closing in any way (button or close box) tidies the header up first.
    void done(int result) override;

private:
    void refillLists();
    void chooseItem();
    void save();
    void removeLine();
    void print();
    void showTotal();

    App& app_;
    std::unique_ptr<DeliveryBook> book_;
    ui::PickList* supplier_;
    ui::DatePicker* date_;
    ui::Edit* number_;
    ui::PickList* item_;
    ui::Edit* quantity_;
    QLabel* unit_;
    ui::Grid* grid_;
    QLabel* total_;
};

}  // namespace canteen

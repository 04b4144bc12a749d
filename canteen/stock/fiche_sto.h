#pragma once
// The stock-card window: choose a year and an item, print its card.
#include <QDialog>
#include <memory>

namespace store {
class Cursor;
}
namespace ui {
class PickList;
}

namespace canteen {

class App;

class Tfiche_stock : public QDialog {
    Q_OBJECT
public:
    explicit Tfiche_stock(App& app);
    ~Tfiche_stock() override;

    // Done by the main window before opening: the item list refilled with no
    // choice, the year set to the calendar year.
    void prepare(const QString& year);

private:
    void chooseItem();
    void print();

    App& app_;
    std::unique_ptr<store::Cursor> items_;
    ui::PickList* year_;
    ui::PickList* item_;
};

}  // namespace canteen

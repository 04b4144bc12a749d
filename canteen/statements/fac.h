#pragma once
// The invoice window: a supplier's deliveries of one quarter of one year,
// gathered into one invoice and previewed.
#include <QDialog>
#include <memory>

namespace store {
class Cursor;
}
namespace ui {
class DatePicker;
class Edit;
class PickList;
}  // namespace ui

namespace canteen {

class App;

class Tfacture : public QDialog {
    Q_OBJECT
public:
    explicit Tfacture(App& app);
    ~Tfacture() override;

    // Done by the main window before opening: the year of the calendar, the
    // quarter of the settings row, an empty number and supplier choice, the
    // supplier list refilled and today's date.
    void prepare(const QString& year, const QString& quarter);

private:
    void chooseSupplier();
    void preview();

    App& app_;
    std::unique_ptr<store::Cursor> lines_;      // delivery lines, filtered by invoice key
    std::unique_ptr<store::Cursor> suppliers_;  // the chosen supplier's row
    std::unique_ptr<store::Cursor> work_;       // temp.DB in date order
    ui::PickList* year_;
    ui::PickList* quarter_;
    ui::PickList* supplier_;
    ui::DatePicker* date_;
    ui::Edit* number_;
};

}  // namespace canteen

#pragma once
// The consumption register: the meal days of the current year and quarter, and
// the meals table of a range of dates.
#include <QDialog>
#include <memory>

class QLabel;

namespace store {
class Cursor;
}
namespace ui {
class DatePicker;
class Grid;
class PickList;
}  // namespace ui

namespace canteen {

class App;

class Tconsomation : public QDialog {
    Q_OBJECT
public:
    explicit Tconsomation(App& app);
    ~Tconsomation() override;

    // Done by the main window before opening: the hidden year and quarter lists
    // and their labels, the register filtered to that year and quarter, both
    // dates set to today.
    void prepare(const QString& year, const QString& quarter);
    // The register's year and quarter, as the saved days take them; the
    // quarter's code is its position in the list, 1 to 4.
    QString year() const;
    QString quarter() const;
    int quarterCode() const;
    store::Cursor& days() { return *cursor_; }

private:
    void openNew();
    void openSelected();
    void print();

    App& app_;
    std::unique_ptr<store::Cursor> cursor_;
    ui::Grid* grid_;
    QLabel* yearLabel_;
    QLabel* quarterLabel_;
    ui::PickList* years_;
    ui::PickList* quarters_;
    ui::DatePicker* from_;
    ui::DatePicker* to_;
};

}  // namespace canteen

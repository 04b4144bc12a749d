#pragma once
// The items register: every food item with its quantities of the quarter.
#include <QDialog>

class QLabel;

namespace store {
class Cursor;
}
namespace ui {
class Grid;
}

namespace canteen {

class App;

class Tmatiere : public QDialog {
    Q_OBJECT
public:
    explicit Tmatiere(App& app);
    ~Tmatiere() override;
    store::Cursor& items() { return *cursor_; }
    // Done by the main window before opening: first item, the year and quarter labels.
    void prepare(const QString& year, const QString& quarter);

private:
    void openCard();
    void print();
    void newQuarter();

    App& app_;
    std::unique_ptr<store::Cursor> cursor_;
    ui::Grid* grid_;
    QLabel* year_;
    QLabel* quarter_;
};

}  // namespace canteen

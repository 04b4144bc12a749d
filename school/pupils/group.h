#pragma once
// The classes of the school this year (GROUPE.DB), each with its Arabic and
// French teachers, and the sheet of class cards.
#include <QDialog>
#include <memory>

namespace store {
class Cursor;
}
namespace ui {
class Grid;
}

namespace school {

class App;

class TGroupe : public QDialog {
    Q_OBJECT
public:
    explicit TGroupe(App& app);
    ~TGroupe() override;

    // The classes in the table's own order; the class entry window writes through it.
    store::Cursor& classes() { return *cursor_; }
    ui::Grid* grid() const { return grid_; }
    void openFromMenu();

private:
    void add();
    void update();
    void remove();
    void printCards();

    App& app_;
    std::unique_ptr<store::Cursor> cursor_;
    ui::Grid* grid_;
};

}  // namespace school

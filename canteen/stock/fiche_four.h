#pragma once
// The supplier register: every supplier in name order.
#include <QDialog>

namespace store {
class Cursor;
}
namespace ui {
class Grid;
}

namespace canteen {

class App;

class Tfichier_fournisseur : public QDialog {
    Q_OBJECT
public:
    explicit Tfichier_fournisseur(App& app);
    ~Tfichier_fournisseur() override;
    store::Cursor& suppliers() { return *cursor_; }
    void openCard(bool fromButton);

private:
    App& app_;
    std::unique_ptr<store::Cursor> cursor_;
    ui::Grid* grid_;
};

}  // namespace canteen

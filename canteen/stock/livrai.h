#pragma once
// The delivery register: the delivery notes of the current year and quarter.
#include <QDialog>
#include <memory>

class QLabel;

namespace store {
class Cursor;
}
namespace ui {
class Grid;
class PickList;
}  // namespace ui

namespace canteen {

class App;

class Tlivraison : public QDialog {
    Q_OBJECT
public:
    explicit Tlivraison(App& app);
    ~Tlivraison() override;

    // Done by the main window before opening: the hidden year and quarter lists
    // and their labels, and the register filtered to that year and quarter.
    void prepare(const QString& year, const QString& quarter);
    // The register's year and quarter, as the saved headers take them.
    QString year() const;
    QString quarter() const;
    store::Cursor& headers() { return *cursor_; }

private:
    void openNew();
    void openSelected();

    App& app_;
    std::unique_ptr<store::Cursor> cursor_;
    ui::Grid* grid_;
    QLabel* yearLabel_;
    QLabel* quarterLabel_;
    ui::PickList* years_;
    ui::PickList* quarters_;
};

}  // namespace canteen

#pragma once
// The losses register: the items lost, spoilt or stolen in the current year and
// quarter.
#include <QDialog>
#include <memory>

class QLabel;

namespace ui {
class Grid;
}

namespace canteen {

class App;
class LossBook;

class Tvole : public QDialog {
    Q_OBJECT
public:
    explicit Tvole(App& app);
    ~Tvole() override;

    // Done by the main window before opening: the year and quarter labels and the
    // register filtered to them.
    void prepare(const QString& year, const QString& quarter);
    // The register's year and quarter as its labels show them; the quarter's code
    // is 1 to 4 for its name, 0 for none.
    QString year() const;
    QString quarter() const;
    int quarterCode() const;
    LossBook& book() { return *book_; }

private:
    void openNew();
    void removeSelected();

    App& app_;
    std::unique_ptr<LossBook> book_;
    ui::Grid* grid_;
    QLabel* yearLabel_;
    QLabel* quarterLabel_;
};

}  // namespace canteen

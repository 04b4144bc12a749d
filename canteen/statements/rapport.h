#pragma once
// The quarterly report window: each of the three pages is prepared and
// previewed by its own button.
#include <QDialog>
#include <memory>

class QLabel;

namespace store {
class Cursor;
}

namespace canteen {

class App;

class Trapport_trim : public QDialog {
    Q_OBJECT
public:
    explicit Trapport_trim(App& app);
    ~Trapport_trim() override;

    // Done by the main window before opening: the settings row's year and quarter.
    void prepare(const QString& year, const QString& quarter);

private:
    void pageOne();
    void pageTwo();
    void pageThree();

    App& app_;
    std::unique_ptr<store::Cursor> days_;   // consomation.db, in key order
    std::unique_ptr<store::Cursor> items_;  // matiere.db
    QLabel* year_;
    QLabel* quarter_;
};

}  // namespace canteen

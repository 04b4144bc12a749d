#pragma once
// The statistics menu: the distribution tables, the social lists and the age
// pyramid of the pupils now at the school. The main window opens it with the
// eleven birth years of the current school year.
#include <QDialog>
#include <QList>

namespace report {
class Document;
}

namespace school {

class App;

class Timpression : public QDialog {
    Q_OBJECT
public:
    explicit Timpression(App& app);

    // Keeps the birth years S - 5 ... S - 15 and shows the menu modally.
    void openFromMenu(const QList<int>& birthYears);
    const QList<int>& birthYears() const { return birthYears_; }

    // The links' captions, in menu order.
    static const QStringList& links();

private:
    void levelSex();
    void levelAge();
    void repeaterAge();
    void schoolGrant();
    void handicapped();
    void agePyramid();
    void preview(const report::Document& doc);

    App& app_;
    QList<int> birthYears_;
};

}  // namespace school

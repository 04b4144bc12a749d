#pragma once
// The card-choice dialog: which pupils of the chosen class get a card (boys,
// girls or all); it previews the cards and stays open for another choice.
#include <QDialog>

class QButtonGroup;
class QLabel;

namespace school {

class App;

class Tetiquette_choix : public QDialog {
    Q_OBJECT
public:
    explicit Tetiquette_choix(App& app);

    // Modal, for the class `className`. The choice is kept from one opening to
    // the next (none the first time).
    void openFor(const QString& className);

private:
    void print();

    App& app_;
    QString className_;
    QLabel* class_;
    QButtonGroup* choice_;
};

}  // namespace school

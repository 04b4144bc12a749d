#pragma once
// School and budget settings: the one row of base.DB, in insert mode until it
// exists and in update mode afterwards.
#include <QDialog>

class QLabel;
class QPushButton;

namespace ui {
class Edit;
class PickList;
}  // namespace ui

namespace canteen {

class App;

class Tbase : public QDialog {
    Q_OBJECT
public:
    explicit Tbase(App& app);
    // Chooses the mode from the settings row, fills the window and opens it.
    void open() override;

private:
    void prepareInsert();
    void prepareUpdate();
    void save();

    App& app_;
    bool inserting_ = true;
    QLabel* title_;
    ui::Edit *wilaya_, *daira_, *commune_, *ecole_, *cem_, *departement_, *adresse_, *tel_, *directeur_,
        *gestionnaire_, *jours_;
    ui::PickList* annee_;
    ui::PickList* trim_;
    ui::Edit *garE_, *filE_, *garCan_, *filCan_;
    QLabel* totalE_;
    QLabel* totalCan_;
    ui::Edit *prixM_, *prixW_, *prixC_, *prixA_;
    QPushButton* insert_;
    QPushButton* update_;
};

}  // namespace canteen

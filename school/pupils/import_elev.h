#pragma once
// The pupil register's import of a pupil list received as a spreadsheet: the
// user picks the file, sees its first rows, says which column holds which of
// the pupil's fields, and imports; each refused row is listed with its line.
#include <QDialog>

#include "pupils/pupil_import.h"

class QCheckBox;
class QPushButton;
class QVBoxLayout;

namespace ui {
class PickList;
}

namespace school {

class App;

class Timport_eleve : public QDialog {
    Q_OBJECT
public:
    Timport_eleve(App& app, const SheetRows& rows, const QString& fileName, QWidget* parent = nullptr);
    // The last import's outcome (nothing imported yet: none accepted, none refused).
    const PupilImport& outcome() const { return outcome_; }

private:
    void runImport();

    App& app_;
    SheetRows rows_;
    QCheckBox* headings_;
    QList<ui::PickList*> columns_;  // one per PupilColumn
    QVBoxLayout* refusals_;
    PupilImport outcome_;
};

// The register's button "استيراد": picks the file (XLSX or CSV), reads it with
// `reader` and opens the dialog on it; the register shows every pupil afterwards.
QPushButton* importSheetButton(App& app, QWidget* parent, SheetReader reader = readPupilSheet);

}  // namespace school

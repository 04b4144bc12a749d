#pragma once
// The settings menu's entry that takes over the books of an earlier
// installation: the user picks its data folder, sees what each table holds and
// what cannot be taken, and decides whether the current books are replaced.
#include <QDialog>

#include "legacy/importer.h"

namespace ui {
class Program;
}

namespace legacy {

// The summary of a prepared import, with the question (or, when a table is
// missing or damaged, only the reason the import cannot start).
class ImportSummary : public QDialog {
    Q_OBJECT
public:
    ImportSummary(const Plan& plan, const QString& folder, QWidget* parent = nullptr);
    // The summary's lines, as shown: one per table, then one per row refused.
    static QStringList tableLines(const Plan& plan);
    static QStringList refusalLines(const Plan& plan);
};

// The whole entry: choice of folder, reading, summary, the copy kept before,
// the writing in one transaction; the program then ends, to be started again
// on the imported books.
void importBooks(ui::Program& program, QWidget* parent, const Mapping& mapping);

}  // namespace legacy

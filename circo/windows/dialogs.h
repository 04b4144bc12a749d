#pragma once
// The consolidation's windows reached from its menu: its identity, the roster of
// the schools expected, and the documents with their scope and school year.
#include <QDialog>
#include <memory>

#include "consolidation/documents.h"

class QLabel;
class QPushButton;

namespace store {
class Cursor;
}

namespace ui {
class Edit;
class Grid;
class PickList;
}  // namespace ui

namespace circo {

class App;

class Tinspection : public QDialog {
    Q_OBJECT
public:
    explicit Tinspection(App& app);
    void openFromMenu();

private:
    void save();
    App& app_;
    ui::PickList* nature_;
    QList<QPair<QString, ui::Edit*>> inputs_;  // field, input
};

class Tattendues : public QDialog {
    Q_OBJECT
public:
    explicit Tattendues(App& app);
    ~Tattendues() override;
    void openFromMenu();

private:
    void add();
    void removeCurrent();
    void importList();
    App& app_;
    std::unique_ptr<store::Cursor> rows_;
    ui::Grid* grid_;
    ui::Edit *code_, *name_, *commune_, *district_;
    QLabel* count_;
};

class Tdocuments : public QDialog {
    Q_OBJECT
public:
    explicit Tdocuments(App& app);
    void openFromMenu();

private:
    void scopeChanged();
    void print(DocumentKind kind);
    void saveTable();
    App& app_;
    ui::PickList* scope_;
    ui::PickList* value_;
    ui::PickList* year_;
    DataTable last_;
};

// Reads a roster from a spreadsheet (XLSX or CSV): code and name, then optionally the commune and
// the district; a first line whose code is not a code is taken for titles.
struct RosterRow {
    QString code, name, commune, district;
};
QList<RosterRow> readRoster(const QString& path, bool* ok);

}  // namespace circo

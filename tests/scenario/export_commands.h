#pragma once
// The scenario commands that export a grid or a document and read the written
// file back (documented with the others at the top of runner.cpp).
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace report {
class Document;
}
namespace ui {
class Grid;
}

namespace scenario {

struct ExportContext {
    const report::Document* lastDocument = nullptr;   // the document last previewed
    QWidget* window = nullptr;                        // the active window
    ui::Grid* grid = nullptr;                         // its grid the grid commands act on
    std::function<QString(const QString&)> inFolder;  // a relative path inside the scenario's folder
    std::function<void(const QString&)> fail;         // ends the scenario; does not return
    std::function<QString(const QString&)> normal;    // a text as scenarios compare it
};

}  // namespace scenario

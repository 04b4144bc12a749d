/*
 * Ties the program to its store and keeps one shared cursor on the settings row. Whoever asks for
 * that cursor gets it rewound, so no caller may count on a position kept across ecole() or
 * schoolNamed().
 */
#include "core/app.h"

#include <QDir>
#include <QFileInfo>

#include "core/tables.h"

namespace school {

App::App(const QString& dataDir, ui::Services services)
    : ui::Program(std::move(services), dataDir, QStringLiteral("morendil.sqlite"), schema()),
      docDir_(QFileInfo(dataDir).absoluteDir().filePath(QStringLiteral("doc"))),
      ecole_(std::make_unique<store::Cursor>(store(), QStringLiteral("ECOLE.DB"))) {}

// The windows go before the cursors and the store they read.
App::~App() { dropWindows(); }

void App::fixSchoolYear() { schoolYear_ = schoolYearOn(clock().today()); }

store::Cursor& App::ecole() {
    ecole_->first();
    return *ecole_;
}

bool App::schoolNamed() {
    store::Cursor& e = ecole();
    return !e.eof() && !e.text(QStringLiteral("Nom")).isEmpty();
}

}  // namespace school

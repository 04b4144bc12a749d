#pragma once
// Scenario commands of the import of an earlier installation's books.
#include <QString>
#include <QStringList>
#include <functional>

// old-installation NAME PATH [without FILE] [damaged FILE]
// Writes the old installation of program NAME (talvarin, morendil) as Paradox
// tables into the folder PATH, as the tests' own fixture describes it; FILE is
// left out, or cut short. Returns what went wrong (empty when all went well).
QString writeOldInstallation(const QStringList& args, const std::function<QString(const QString&)>& inFolder);

#pragma once
// The figures of many schools from one grouped query. The pupils of the
// schools in scope are read once as groups (school, level, sex, repeater, year
// of birth, social and handicap codes, and how many pupils share them), and
// every figure is the sum of the groups that pass the school statistics' own
// filters (school/statistics/pupil_filter.h): the same definitions the school
// counts with, so a school's figure here is the figure it prints itself.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "statistics/pupil_filter.h"
#include "store/store.h"

namespace circo {

// Which schools a document covers.
struct Scope {
    enum class Kind { All, District, Commune };
    Kind kind = Kind::All;
    QString value;  // the district or the commune
    // "كل المدارس", "المقاطعة : ...", "البلدية : ..."
    QString caption() const;
};

// A school as the documents place it: its district and commune are the
// roster's when it is on the roster, else its own record's.
struct SchoolEntry {
    QString code, name, district, commune;
    QString schoolYear, dataDate, source, remarks;
    bool expected = false, received = false;
};

class Consolidation {
public:
    // Reads the schools in `scope` and their groups of pupils and classes.
    Consolidation(store::Store& store, const Scope& scope);

    // The received schools in scope, by district, commune, name and code.
    const QList<SchoolEntry>& schools() const { return schools_; }
    // Expected (roster) and received schools in scope, received or not.
    QList<SchoolEntry> controlList() const;
    // The oldest data date of the schools in scope ("yyyy/mm/dd"; empty with none).
    QString oldestDataDate() const;

    // Counting over one school, or over every school in scope (empty code).
    school::statistics::PupilCounter pupils(const QString& schoolCode = {}) const;
    school::statistics::ClassCounter classes(const QString& schoolCode = {}) const;

    // How many groups the query gave (for the benchmark).
    size_t groupCount() const;

private:
    struct ClassGroup {
        QVariant code;
        int count = 0;
    };
    // A group as the query gave it: per column the number of its value in that
    // column's dictionary of distinct values, and how many pupils share them.
    struct Group {
        std::array<quint16, school::statistics::kGroupColumnCount> value{};
        int count = 0;
    };
    struct Range {
        size_t begin = 0, end = 0;
    };
    int sum(const school::statistics::PupilFilter& f, Range range) const;

    store::Store& store_;
    Scope scope_;
    QList<SchoolEntry> schools_;
    std::array<std::vector<QVariant>, school::statistics::kGroupColumnCount> values_;  // the dictionaries
    std::vector<Group> groups_;                                                        // by school
    QHash<QString, Range> bySchool_;
    QHash<QString, std::vector<ClassGroup>> classGroups_;
    std::vector<ClassGroup> allClasses_;
};

}  // namespace circo

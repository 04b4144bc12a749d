#pragma once
// The consolidation's documents: each school statistics table summed over a
// scope (printed by the school program's own document builders, with the
// consolidation's identity in the header), the level-and-sex table with one row
// per school and subtotals by commune and district, the school-grant and
// handicapped lists by school, and the control sheet. Each is also a plain
// table (titles and typed rows) for spreadsheets.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "consolidation/consolidation.h"
#include "report/document.h"
#include "statistics/stat_header.h"
#include "store/store.h"

namespace circo {

// The consolidation's identity (INSPECTION.DB).
struct Identity {
    QString nature;  // kInspection or kDirectorate
    QString wilaya, nom, lieu, departement, responsable;
};
inline const QString kInspection = QStringLiteral("مفتشية");
inline const QString kDirectorate = QStringLiteral("مديرية");
Identity readIdentity(store::Store& store);

// What a document is printed for.
struct DocumentRequest {
    Identity identity;
    Scope scope;
    QString schoolYear;  // "2013/2012": the birth-year rows are S - 5 ... S - 15 of it
    QDate today;
    QList<int> birthYears() const;
};

// A document's figures as a plain table, for spreadsheets.
struct DataTable {
    QString title;
    QStringList columns;
    QList<QVariantList> rows;  // ints stay ints
    QStringList notes;         // lines under the table (counts, totals)
};

// The documents, in the menu's order.
enum class DocumentKind {
    LevelSex,      // by level and sex, summed
    LevelAge,      // by level, age and sex, summed
    RepeaterAge,   // the same for repeaters
    Pyramid,       // the age pyramid, summed
    BySchool,      // by level and sex, one row per school, subtotals
    GrantList,     // school-grant beneficiaries by school
    HandicapList,  // handicapped pupils by school
    ControlSheet,  // expected and received schools
};
const QList<DocumentKind>& documentKinds();
QString documentCaption(DocumentKind kind);

struct BuiltDocument {
    report::Document document;
    DataTable table;
};
BuiltDocument buildDocument(store::Store& store, const Consolidation& c, const DocumentRequest& request,
                            DocumentKind kind);

// The school years offered: the current one first, then the nine before it.
QStringList schoolYearChoices(const QDate& today);

// Writes the table as CSV (UTF-8 with its byte-order mark, so spreadsheets read
// the Arabic); false when the file cannot be written.
bool writeCsv(const DataTable& table, const QString& path);

}  // namespace circo

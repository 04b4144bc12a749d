/*
 * Turns sheet rows into pupil records in two tables at once. The column choice, guessed from the
 * headings or given by the caller, tells importPupils which cell feeds which field; each row then
 * passes a chain of checks, and either lands in the refused list with one reason or is posted to
 * both ELEVE.DB and kaid.db. A refused row does not stop the ones after it, and the single commit
 * comes after the last row.
 */
#include "pupils/pupil_import.h"

#include <QHash>
#include <QSet>

#include "core/tables.h"
#include "store/store.h"

namespace school {

namespace {

// The entry form's own refusals, in its order.
const QString kNoClass = QStringLiteral("الرجاء اختيار القسم");
const QString kNoCode = QStringLiteral("الرجاء ادخال رقم التسجيل للتلميذ  ");
const QString kNoSurname = QStringLiteral(" الرجاء ادخال لقب التلميذ ");
const QString kNoFirstName = QStringLiteral(" الرجاء ادخال اسم التلميذ ");
const QString kNoBirthPlace = QStringLiteral(" الرجاء ادخال مكان الازدباد ");
const QString kNoFather = QStringLiteral(" الرجاء ادخال اسم الاب ");
const QString kNoSex = QStringLiteral(" الرجاء اختيار الجنس");
const QString kBornAfterToday = QStringLiteral("تاريخ الازدياد لا يمكن أن يكون بعد تاريخ اليوم");
const QString kCodeUsed = QStringLiteral("هذا الرقم موجود ");
const QString kCodeInRegister =
    QStringLiteral("هذا الرقم موجود في سجل القيد (تلميذ سابق)، الرجاء ادخال رقم آخر");
// What a sheet can hold and a drop-down list cannot.
const QString kUnknownClass = QStringLiteral("القسم غير موجود في قائمة الاقسام : %1");
const QString kUnknownSex = QStringLiteral("الجنس غير صحيح : %1");
const QString kNoBirthDate = QStringLiteral("الرجاء ادخال تاريخ الازدياد");
const QString kBadBirthDate = QStringLiteral("تاريخ الازدياد غير مقروء : %1");
const QString kCodeTwice = QStringLiteral("هذا الرقم مكرر في الملف (السطر %1)");

// A spreadsheet counts days from 30 December 1899.
const QDate kSheetEpoch(1899, 12, 30);

}  // namespace

// guessColumns compares headings with these same texts, so rewording a caption also changes which
// headings are recognised.
QString pupilColumnCaption(PupilColumn c) {
    switch (c) {
        case PupilColumn::Code:
            return QStringLiteral("رقم التسجيل");
        case PupilColumn::Surname:
            return QStringLiteral("اللقب");
        case PupilColumn::FirstName:
            return QStringLiteral("الاسم");
        case PupilColumn::BirthDate:
            return QStringLiteral("تاريخ الازدياد");
        case PupilColumn::BirthPlace:
            return QStringLiteral("مكان الازدياد");
        case PupilColumn::Sex:
            return QStringLiteral("الجنس");
        case PupilColumn::Class:
            return QStringLiteral("القسم");
        case PupilColumn::Father:
            return QStringLiteral("اسم الاب");
        case PupilColumn::Count:
            break;
    }
    return {};
}

ColumnChoice guessColumns(const QStringList& headings) {
    ColumnChoice choice;
    choice.fill(-1);
    static const QHash<QString, PupilColumn> other{
        {QStringLiteral("الرقم"), PupilColumn::Code},
        {QStringLiteral("رقم القيد"), PupilColumn::Code},
        {QStringLiteral("تاريخ الميلاد"), PupilColumn::BirthDate},
        {QStringLiteral("مكان الميلاد"), PupilColumn::BirthPlace},
        {QStringLiteral("الاب"), PupilColumn::Father},
        {QStringLiteral("الفوج"), PupilColumn::Class},
    };
    for (int col = 0; col < headings.size(); ++col) {
        const QString h = headings[col].simplified();
        // Each slot keeps the first column that matches: with "الرقم" in column 0 and "رقم
        // التسجيل" in column 1, Code stays 0. Fields with no match stay -1.
        for (int f = 0; f < int(PupilColumn::Count); ++f)
            if (choice[size_t(f)] < 0 && h == pupilColumnCaption(PupilColumn(f))) choice[size_t(f)] = col;
        if (other.contains(h) && choice[size_t(other.value(h))] < 0) choice[size_t(other.value(h))] = col;
    }
    return choice;
}

QDate sheetDate(const QString& text) {
    const QString t = text.trimmed();
    // Each pattern must match the whole text, day before month where the year comes last:
    // 05/03/2012 is 5 March.
    for (const char* f : {"dd/MM/yyyy", "d/M/yyyy", "yyyy/MM/dd", "yyyy/M/d", "yyyy-MM-dd", "dd-MM-yyyy"}) {
        const QDate d = QDate::fromString(t, QString::fromLatin1(f));
        if (d.isValid()) return d;
    }
    bool ok = false;
    const double serial = t.toDouble(&ok);
    // 40909 gives 1 January 2012, and a time of day in the fraction is cut off. The upper bound
    // keeps a run of digits such as 20120305 from being taken for a day count.
    if (ok && serial >= 1 && serial < 80000) return kSheetEpoch.addDays(qint64(serial));
    return {};
}

PupilImport importPupils(store::Store& s, const SheetRows& rows, const ColumnChoice& columns, bool headings,
                         const QDate& today) {
    PupilImport result;
    // Read once up front, since each row's class is looked up by exact name.
    QSet<QString> classes;
    {
        store::Cursor groups(s, QStringLiteral("GROUPE.DB"));
        for (groups.first(); !groups.eof(); groups.next()) classes.insert(groups.text(QStringLiteral("Nom")));
    }
    store::Cursor pupils(s, QStringLiteral("ELEVE.DB"));
    store::Cursor register_(s, QStringLiteral("kaid.db"));
    // Holds accepted rows alone, so a code from a refused row can still be used further down.
    QHash<QString, int> seen;  // registration number -> its line

    store::Transaction t(s);
    for (int i = headings ? 1 : 0; i < rows.size(); ++i) {
        const QStringList& row = rows[i];
        const int line = i + 1;
        // An unassigned column (-1) or a row cut short reads as empty, so it is refused as a
        // missing value rather than indexed out of range.
        auto cell = [&](PupilColumn c) {
            const int col = columns[size_t(c)];
            return col >= 0 && col < row.size() ? row[col].trimmed() : QString();
        };
        // Looks at the whole row, not just the chosen columns: text in an unused column is enough
        // to have the row checked.
        bool blank = true;
        for (const QString& v : row) blank = blank && v.trimmed().isEmpty();
        if (blank) continue;

        const QString code = cell(PupilColumn::Code), niveau = cell(PupilColumn::Class),
                      sex = cell(PupilColumn::Sex), bornText = cell(PupilColumn::BirthDate);
        const QDate born = sheetDate(bornText);
        QString reason;
        // The first failed check gives the only reason reported. The sheet's own codes come before
        // the tables, so a repeat names its earlier line instead of being called a code already in
        // use.
        if (!code.isEmpty() && seen.contains(code))
            reason = kCodeTwice.arg(seen.value(code));
        else if (!code.isEmpty() && pupils.findKey({code}))
            reason = kCodeUsed;
        else if (!code.isEmpty() && register_.findKey({code}))
            reason = kCodeInRegister;
        else if (niveau.isEmpty())
            reason = kNoClass;
        else if (!classes.contains(niveau))
            reason = kUnknownClass.arg(niveau);
        else if (code.isEmpty())
            reason = kNoCode;
        else if (cell(PupilColumn::Surname).isEmpty())
            reason = kNoSurname;
        else if (cell(PupilColumn::FirstName).isEmpty())
            reason = kNoFirstName;
        else if (cell(PupilColumn::BirthPlace).isEmpty())
            reason = kNoBirthPlace;
        else if (cell(PupilColumn::Father).isEmpty())
            reason = kNoFather;
        else if (sex.isEmpty())
            reason = kNoSex;
        else if (sex != pupil::kBoy && sex != pupil::kGirl)
            reason = kUnknownSex.arg(sex);
        else if (bornText.isEmpty())
            reason = kNoBirthDate;
        else if (!born.isValid())
            reason = kBadBirthDate.arg(bornText);
        else if (born > today)
            reason = kBornAfterToday;
        if (!reason.isEmpty()) {
            // Several messages begin or end with blanks, which are cut for the list.
            result.refused.append({line, reason.trimmed()});
            continue;
        }
        seen.insert(code, line);

        // The row and its register copy, as the entry form writes a new pupil
        // (what the sheet does not give stays blank).
        const QString levelCode = levelCodeOfClass(niveau);
        pupils.insert();
        register_.insert();
        // The shared fields are written through one loop so that the two rows agree; the entry
        // date is the day of the import.
        for (store::Cursor* c : {&pupils, &register_}) {
            c->setValue(QStringLiteral("Code"), code);
            c->setValue(QStringLiteral("Nom"), cell(PupilColumn::Surname));
            c->setValue(QStringLiteral("Prenom"), cell(PupilColumn::FirstName));
            c->setValue(QStringLiteral("Date_nais"), born);
            c->setValue(QStringLiteral("Lieu_nais"), cell(PupilColumn::BirthPlace));
            c->setValue(QStringLiteral("Pere"), cell(PupilColumn::Father));
            c->setValue(QStringLiteral("Sexe"), sex);
            c->setValue(QStringLiteral("Niveau"), niveau);
            c->setValue(QStringLiteral("Code_niveau"), levelCode);
            c->setValue(QStringLiteral("Date_entree"), today);
        }
        // The birth year and sex code are set on the pupil row alone.
        pupils.setValue(QStringLiteral("Annee_nais"), born.toString(QStringLiteral("yyyy")));
        pupils.setValue(QStringLiteral("Code_sexe"), pupil::sexCode(sex));
        pupils.post();
        register_.post();
        ++result.accepted;
    }
    t.commit();
    return result;
}

}  // namespace school

/*
 * Holds the dialogs opened from the main menu: the office's identity, the roster of expected
 * schools, and the statistical documents. Each is built once at start and reopened through
 * openFromMenu, which reloads what it shows before running it. Changes to the store are made in a
 * transaction inside ui::guardedWrite, and after a success the main window is refreshed so that
 * its identity line and counts follow. The documents dialog reads the store without changing it:
 * it gathers the schools of the chosen scope, previews the document, and keeps its table for a
 * later CSV save.
 */
#include "windows/dialogs.h"

#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QVBoxLayout>
#include <algorithm>

#include "consolidation/consolidation.h"
#include "consolidation/tables.h"
#include "exchange/table.h"
#include "report/preview.h"
#include "store/store.h"
#include "ui/checks.h"
#include "ui/controls.h"
#include "ui/grid.h"
#include "ui/isolate.h"
#include "ui/text.h"
#include "windows/app.h"
#include "windows/index.h"

namespace circo {

namespace {

// A caption and its input on one line, the caption the input's buddy.
ui::Edit* addInput(QFormLayout* form, const QString& caption, QWidget* parent) {
    auto* edit = new ui::Edit(parent);
    QLabel* label = ui::makeLabel(caption);
    label->setBuddy(edit);
    form->addRow(label, edit);
    return edit;
}

// The items may be empty, as for the lists that the documents dialog fills later.
ui::PickList* addPick(QFormLayout* form, const QString& caption, const QStringList& items, QWidget* parent) {
    auto* pick = new ui::PickList(parent);
    pick->addItems(items);
    QLabel* label = ui::makeLabel(caption);
    label->setBuddy(pick);
    form->addRow(label, pick);
    return pick;
}

// Where this file's pickers open. Qt gives an empty string if it cannot determine the folder.
QString dialogFolder() { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); }

}  // namespace

// --- identity ---------------------------------------------------------------

Tinspection::Tinspection(App& app) : QDialog(app.mainWindow()), app_(app) {
    setObjectName(QStringLiteral("Tinspection"));
    setWindowTitle(QStringLiteral("معلومات المفتشية"));
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    nature_ = addPick(form, QStringLiteral("الطبيعة"), {kInspection, kDirectorate}, this);
    // The first text is the column's name in INSPECTION.DB, which openFromMenu and save use as it
    // stands; the second is the caption. The order counts: save checks the first two inputs by
    // position, as the name and the wilaya.
    const struct {
        const char* field;
        const char* caption;
    } fields[] = {{"Nom", "اسم المفتشية"},
                  {"Wilaya", "الولاية"},
                  {"Lieu", "المكان"},
                  {"Departement", "المقاطعة"},
                  {"Responsable", "المسؤول"}};
    for (const auto& f : fields)
        inputs_ << qMakePair(QString::fromLatin1(f.field),
                             addInput(form, QString::fromUtf8(f.caption), this));
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* save = new QPushButton(QStringLiteral("تسجيل"), this);
    connect(save, &QPushButton::clicked, this, &Tinspection::save);
    auto* close = new QPushButton(QStringLiteral("خروج"), this);
    // Leaving this way writes nothing, and what was typed is replaced by the stored values at the
    // next opening.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(save);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    setMinimumWidth(460);
}

// Shows the first record of the table. While the table is still empty, eof() holds from the start:
// the inputs are blanked and the nature falls back to the inspection, as it does for a record
// whose nature is empty.
void Tinspection::openFromMenu() {
    store::Cursor c(app_.store(), QStringLiteral("INSPECTION.DB"));
    c.first();
    nature_->choose(c.eof() || c.text(QStringLiteral("Nature")).isEmpty() ? kInspection
                                                                          : c.text(QStringLiteral("Nature")));
    for (auto& [field, edit] : inputs_) edit->setText(c.eof() ? QString() : c.text(field));
    exec();
}

void Tinspection::save() {
    // The name and the wilaya are required, and blanks alone do not count. The trimming serves
    // this test; the text is stored as typed.
    if (!ui::passes(*app_.services().messages, this,
                    {{inputs_.front().second->text().trimmed().isEmpty(), " الرجاء ادخال اسم المفتشية "},
                     {inputs_[1].second->text().trimmed().isEmpty(), " الرجاء ادخال الولاية "}}))
        return;
    const bool ok = ui::guardedWrite(*app_.services().messages, this, [&] {
        store::Cursor c(app_.store(), QStringLiteral("INSPECTION.DB"));
        store::Transaction t(app_.store());
        c.first();
        // The table is kept to one identity: the first record is changed if there is one, and a
        // record is inserted just for an empty table. Saving twice therefore leaves one row, not
        // two.
        if (c.eof())
            c.insert();
        else
            c.edit();
        c.setValue(QStringLiteral("Nature"), nature_->chosen());
        for (auto& [field, edit] : inputs_) c.setValue(field, edit->text());
        c.post();
        t.commit();
    });
    // After a failed write the dialog stays open with the typed values, so the user can try again.
    if (!ok) return;
    app_.index->refresh();
    accept();
    // The message belongs to the main window, because this dialog has already been closed by
    // accept().
    app_.inform(app_.mainWindow(), QStringLiteral(" تم تسجيل المعلومات "));
}

// --- roster -----------------------------------------------------------------

QList<RosterRow> readRoster(const QString& path, bool* ok) {
    // The result has two parts: *ok tells whether the file could be read, and the list may still
    // be empty when it could, so the caller tests both. The pointer is written without a check and
    // must not be null.
    QList<RosterRow> out;
    QString error;
    const QList<QStringList> rows = exchange::readTexts(path, &error);
    *ok = error.isEmpty();
    for (const QStringList& cells : rows) {
        // value() gives an empty string past the end of a row, so rows with fewer than four cells
        // are accepted. A row without a code is skipped wherever it stands.
        const QString code = normaliseCode(cells.value(0));
        if (code.isEmpty()) continue;
        // A code of any length is digits only (normaliseCode made them ASCII).
        const bool digits = std::all_of(
            code.begin(), code.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
        // Rows whose code has other characters than digits are passed over until the first row is
        // kept, so several title lines may lead the file. After that such codes are taken: from
        // "Code", "1203", "12B" the first is dropped and the other two are kept.
        if (!digits && out.isEmpty()) continue;  // a title line
        out << RosterRow{code, cells.value(1).trimmed(), cells.value(2).trimmed(), cells.value(3).trimmed()};
    }
    return out;
}

Tattendues::Tattendues(App& app)
    : QDialog(app.mainWindow()),
      app_(app),
      rows_(std::make_unique<store::Cursor>(app.store(), QStringLiteral("ATTENDUES.DB"))) {
    setObjectName(QStringLiteral("Tattendues"));
    setWindowTitle(QStringLiteral("قائمة المدارس المعنية"));
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    // The grid works on rows_, the cursor that removeCurrent also uses, so the row deleted is the
    // one the cursor stands on. The cursor must therefore live as long as the dialog.
    grid_ = new ui::Grid(*rows_,
                         {{QStringLiteral("Code"), QStringLiteral("الرمز"), 90},
                          {QStringLiteral("Nom"), QStringLiteral("المدرسة"), 220},
                          {QStringLiteral("Commune"), QStringLiteral("البلدية"), 140},
                          {QStringLiteral("Departement"), QStringLiteral("المقاطعة"), 140}},
                         this);
    layout->addWidget(grid_, 1);
    count_ = ui::makeLabel(QString());
    layout->addWidget(count_);
    auto* box = new QGroupBox(QStringLiteral("مدرسة"), this);
    auto* form = new QFormLayout(box);
    code_ = addInput(form, QStringLiteral("الرمز"), box);
    name_ = addInput(form, QStringLiteral("اسم المدرسة"), box);
    commune_ = addInput(form, QStringLiteral("البلدية"), box);
    district_ = addInput(form, QStringLiteral("المقاطعة"), box);
    layout->addWidget(box);
    auto* buttons = new QHBoxLayout;
    const struct {
        const char* text;
        void (Tattendues::*action)();
    } actions[] = {{"إضافة", &Tattendues::add},
                   {"حذف", &Tattendues::removeCurrent},
                   {"استيراد قائمة", &Tattendues::importList}};
    for (const auto& a : actions) {
        auto* b = new QPushButton(QString::fromUtf8(a.text), this);
        connect(b, &QPushButton::clicked, this, a.action);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    auto* close = new QPushButton(QStringLiteral("خروج"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    resize(680, 560);
}

// Defined here because the header only declares store::Cursor, and the unique_ptr needs the full
// type to delete it.
Tattendues::~Tattendues() = default;

// The cursor stays open between openings, so the grid is synced and the schools counted again each
// time. Both come before exec(), which does not return until the dialog closes.
void Tattendues::openFromMenu() {
    grid_->sync(true);
    count_->setText(QStringLiteral("عدد المدارس : ") + QString::number(rows_->recordCount()));
    exec();
}

// Adds a school, or rewrites the one already on the roster under the same code. The code is
// normalised before it is checked, so one made of blanks alone is refused, and the same code typed
// with Arabic-Indic or ASCII digits finds the same record.
void Tattendues::add() {
    const QString code = normaliseCode(code_->text());
    if (!ui::passes(*app_.services().messages, this,
                    {{code.isEmpty(), " الرجاء ادخال رمز المدرسة "},
                     {name_->text().trimmed().isEmpty(), " الرجاء ادخال اسم المدرسة "}}))
        return;
    const bool ok = ui::guardedWrite(*app_.services().messages, this, [&] {
        store::Transaction t(app_.store());
        // The write has a cursor of its own, so the search does not move rows_ under the grid. The
        // grid catches up at the sync below.
        store::Cursor c(app_.store(), QStringLiteral("ATTENDUES.DB"));
        // For a known code the four fields are all written again, so a commune or district left
        // blank here empties the stored one. importList differs on this point.
        if (c.findKey({code}))
            c.edit();
        else
            c.insert();
        c.setValue(QStringLiteral("Code"), code);
        c.setValue(QStringLiteral("Nom"), name_->text());
        c.setValue(QStringLiteral("Commune"), commune_->text());
        c.setValue(QStringLiteral("Departement"), district_->text());
        c.post();
        t.commit();
    });
    if (!ok) return;
    // Emptied for the next school, but only after a successful write; a failure leaves the inputs
    // as typed.
    for (ui::Edit* e : {code_, name_, commune_, district_}) e->clear();
    grid_->sync(true);
    count_->setText(QStringLiteral("عدد المدارس : ") + QString::number(rows_->recordCount()));
    app_.index->refresh();
}

void Tattendues::removeCurrent() {
    // With an empty roster the cursor has no row to delete, so the user is not even asked.
    if (rows_->eof()) return;
    if (!app_.confirm(this, QStringLiteral(" هل تريد حذف هذه المدرسة من القائمة ؟ "))) return;
    const bool ok = ui::guardedWrite(*app_.services().messages, this, [&] {
        store::Transaction t(app_.store());
        // Goes through rows_ itself and not a new cursor, since the position of rows_ says which
        // school is meant.
        rows_->remove();
        t.commit();
    });
    if (!ok) return;
    grid_->sync(true);
    count_->setText(QStringLiteral("عدد المدارس : ") + QString::number(rows_->recordCount()));
    app_.index->refresh();
}

// Merges a spreadsheet into the roster: known codes are updated, new ones inserted, and schools
// that the file does not list stay as they are.
void Tattendues::importList() {
    if (!app_.services().files) return;
    const QString file = app_.services().files->chooseFile(
        this, QStringLiteral("اختيار قائمة المدارس"), dialogFolder(), QStringLiteral("(*.xlsx *.csv);;(*)"));
    if (file.isEmpty()) return;
    bool readable = false;
    const QList<RosterRow> list = readRoster(file, &readable);
    // An unreadable file and a file without a single usable row get the same message, and the
    // store is not touched.
    if (!readable || list.isEmpty()) {
        app_.inform(this, QStringLiteral("لا يحتوي الملف على قائمة مدارس : ") +
                              ui::isolate(QFileInfo(file).fileName()));
        return;
    }
    // The whole list shares one transaction, committed after the last row, so the file's rows are
    // recorded together. Rows are taken in file order, so if a code appears twice the later row
    // finds the record made by the earlier one and updates it.
    const bool ok = ui::guardedWrite(*app_.services().messages, this, [&] {
        store::Transaction t(app_.store());
        store::Cursor c(app_.store(), QStringLiteral("ATTENDUES.DB"));
        for (const RosterRow& r : list) {
            if (c.findKey({r.code}))
                c.edit();
            else
                c.insert();
            c.setValue(QStringLiteral("Code"), r.code);
            c.setValue(QStringLiteral("Nom"), r.name);
            // An empty commune or district in the file leaves the stored value alone. A row with
            // just a code and a name therefore keeps the commune typed earlier in this dialog.
            if (!r.commune.isEmpty()) c.setValue(QStringLiteral("Commune"), r.commune);
            if (!r.district.isEmpty()) c.setValue(QStringLiteral("Departement"), r.district);
            c.post();
        }
        t.commit();
    });
    if (!ok) return;
    grid_->sync(true);
    count_->setText(QStringLiteral("عدد المدارس : ") + QString::number(rows_->recordCount()));
    app_.index->refresh();
    // This is the number of rows taken from the file, new and updated schools together, whereas
    // the label above counts the whole roster.
    app_.inform(this, QStringLiteral("تمت قراءة %1 مدرسة من القائمة").arg(list.size()));
}

// --- documents --------------------------------------------------------------

namespace {
// These captions are also the values by which scopeChanged and print recognise the chosen scope,
// so the list and the tests must share the same constants.
const QString kAll = QStringLiteral("كل المدارس");
const QString kDistrict = QStringLiteral("مقاطعة");
const QString kCommune = QStringLiteral("بلدية");
}  // namespace

Tdocuments::Tdocuments(App& app) : QDialog(app.mainWindow()), app_(app) {
    setObjectName(QStringLiteral("Tdocuments"));
    setWindowTitle(QStringLiteral("الوثائق الإحصائية"));
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    scope_ = addPick(form, QStringLiteral("النطاق"), {kAll, kDistrict, kCommune}, this);
    // Left empty here: scopeChanged fills this list and openFromMenu the next one.
    value_ = addPick(form, QStringLiteral("المقاطعة او البلدية"), {}, this);
    year_ = addPick(form, QStringLiteral("السنة الدراسية"), {}, this);
    // Connected after the lists are made. Filling an empty combo box changes its current index, so
    // an earlier connection would call scopeChanged before value_ exists.
    connect(scope_, &QComboBox::currentIndexChanged, this, &Tdocuments::scopeChanged);
    layout->addLayout(form);
    const QIcon icon = style()->standardIcon(QStyle::SP_FileDialogContentsView);
    for (DocumentKind kind : documentKinds()) {
        auto* link = new ui::LinkLabel(documentCaption(kind), icon, this);
        // The kind is captured by value, as the loop variable is gone by the time the link is
        // clicked.
        connect(link, &QToolButton::clicked, this, [this, kind] { print(kind); });
        layout->addWidget(link);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* csv = new QPushButton(QStringLiteral("حفظ الجدول CSV"), this);
    connect(csv, &QPushButton::clicked, this, &Tdocuments::saveTable);
    buttons->addWidget(csv);
    auto* close = new QPushButton(QStringLiteral("خروج"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    setMinimumWidth(480);
}

// The school years depend on today's date, so they are listed afresh and the earlier choice is
// selected again. scopeChanged is called directly because the scope itself has not changed and no
// signal would come; this brings in the districts and communes of schools received since the last
// opening.
void Tdocuments::openFromMenu() {
    const QString kept = year_->chosen();
    year_->clear();
    year_->addItems(schoolYearChoices(app_.clock().today()));
    if (!kept.isEmpty()) year_->choose(kept);
    scopeChanged();
    exec();
}

// Refills the second list to suit the scope. It starts by clearing it, so a district or commune
// chosen before is not kept. For the whole set there is nothing to choose, and the list stays
// empty and disabled.
void Tdocuments::scopeChanged() {
    value_->clear();
    const QString scope = scope_->chosen();
    value_->setEnabled(scope != kAll);
    if (scope == kAll) return;
    // Built without a scope, so that the choices come from the full list of schools and not from
    // the district or commune chosen last.
    const Consolidation all(app_.store(), {});
    QStringList values;
    for (const SchoolEntry& e : all.controlList()) {
        const QString v = scope == kDistrict ? e.district : e.commune;
        // Each name is listed once and schools without one are left out: the communes B, A, an
        // empty one and B give A, B after sorting.
        if (!v.isEmpty() && !values.contains(v)) values << v;
    }
    values.sort();
    value_->addItems(values);
}

// Builds one document for the chosen scope and year and shows it in the preview. The scope starts
// at its default, which stands for all the schools, and changes only when a district or commune is
// selected.
void Tdocuments::print(DocumentKind kind) {
    Scope scope;
    if (scope_->chosen() == kDistrict) scope = {Scope::Kind::District, value_->chosen()};
    if (scope_->chosen() == kCommune) scope = {Scope::Kind::Commune, value_->chosen()};
    // A district or commune scope needs a value; there is none when no school in the list has that
    // field filled in.
    if (!ui::passes(*app_.services().messages, this,
                    {{scope.kind != Scope::Kind::All && scope.value.isEmpty(),
                      " الرجاء اختيار المقاطعة او البلدية "}}))
        return;
    BuiltDocument built;
    try {
        const Consolidation c(app_.store(), scope);
        // The control sheet may be built even when no school's statistics fall within the scope.
        // The other documents would have nothing to show.
        if (c.schools().isEmpty() && kind != DocumentKind::ControlSheet) {
            app_.inform(this, QStringLiteral(" لا توجد إحصاءات مدارس في هذا النطاق "));
            return;
        }
        const DocumentRequest request{readIdentity(app_.store()), scope, year_->chosen(),
                                      app_.clock().today()};
        built = buildDocument(app_.store(), c, request, kind);
    } catch (const store::StoreError& e) {
        // A figure read only in part must not print as whole.
        qWarning("documents: %s", qUtf8Printable(e.message()));
        app_.inform(this, QStringLiteral("تعذرت قراءة إحصاءات المدارس من ملف البيانات ، لم تتم الطباعة"));
        return;
    }
    // Reached only after a complete build, so a refused or failed print leaves the previous table
    // in place for saveTable.
    last_ = built.table;
    app_.services().preview->preview(built.document, this);
}

// Saves the table of the document last built, whatever the lists show now. No columns means that
// nothing has been built since the program started.
void Tdocuments::saveTable() {
    if (last_.columns.isEmpty()) {
        app_.inform(this, QStringLiteral(" الرجاء طباعة وثيقة اولا "));
        return;
    }
    if (!app_.services().files) return;
    const QString folder =
        app_.services().files->chooseFolder(this, QStringLiteral("اختيار مجلد الجدول"), dialogFolder());
    if (folder.isEmpty()) return;
    // The document's title becomes the file name. A slash would be read as a folder separator, so
    // "A/B" is saved as "A-B.csv". Documents with the same title lead to the same path in a given
    // folder.
    QString name = last_.title.simplified();
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    const QString path = QDir(folder).filePath(name + QStringLiteral(".csv"));
    if (!writeCsv(last_, path)) {
        app_.inform(this,
                    QStringLiteral("تعذر حفظ الجدول في : ") + ui::isolate(QDir::toNativeSeparators(path)));
        return;
    }
    app_.inform(this,
                QStringLiteral("تم حفظ الجدول في الملف : ") + ui::isolate(QDir::toNativeSeparators(path)));
}

}  // namespace circo

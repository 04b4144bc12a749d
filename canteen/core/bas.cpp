/*
 * Runs the modal dialog in which the school's settings, head counts and meal prices are entered,
 * and writes them as the one row of base.DB. open chooses between an empty form and one filled
 * from the row, and the choice is kept in inserting_, which save reads later. save checks the
 * inputs first, works out the budget, and only then writes, inside a transaction under
 * guardedWrite. The cursor it writes through belongs to App and is shared with the rest of the
 * program, so a failed write must not leave it in the middle of an edit.
 */
#include "core/bas.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/app.h"
#include "core/budget.h"
#include "core/format.h"
#include "core/tables.h"
#include "store/store.h"
#include "ui/checks.h"
#include "ui/controls.h"
#include "ui/form.h"

namespace canteen {

namespace {
// The edit has no parent yet; the layout it is added to makes it a child of the dialog, which
// prepareInsert relies on when it clears the edits through findChildren.
ui::Edit* edit(bool loneBlank, ui::KeyRule rule = ui::KeyRule::Any) {
    auto* e = new ui::Edit;
    e->setEmptiesLoneBlank(loneBlank);
    e->setKeyRule(rule);
    return e;
}

}  // namespace

Tbase::Tbase(App& app) : QDialog(app.mainWindow()), app_(app) {
    setWindowTitle(QStringLiteral("قاعـــدة البيـــــانات"));
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    title_ = ui::makeTitle(QString());
    layout->addWidget(title_);

    auto* columns = new QHBoxLayout;
    layout->addLayout(columns);
    QFormLayout* identity = ui::makeForm();
    columns->addLayout(identity, 1);
    wilaya_ = ui::addRow(identity, QStringLiteral(": الولايـــة "), edit(true));
    daira_ = ui::addRow(identity, QStringLiteral(": الدائـــــرة "), edit(true));
    commune_ = ui::addRow(identity, QStringLiteral(": البلديــــة "), edit(true));
    ecole_ = ui::addRow(identity, QStringLiteral(": المدرسة "), edit(true));
    cem_ = ui::addRow(identity, QStringLiteral(": المتوسطــــــة "), edit(true));
    departement_ = ui::addRow(identity, QStringLiteral(": المقاطعــة"), edit(false));
    adresse_ = ui::addRow(identity, QStringLiteral(": العنـــــوان "), edit(true));
    tel_ = ui::addRow(identity, QStringLiteral(": الهاتـــف"), edit(false));
    directeur_ = ui::addRow(identity, QStringLiteral(": لقب و اسم المديـــر "), edit(true));
    gestionnaire_ = ui::addRow(identity, QStringLiteral(": لقب و اسم المسيــــر"), edit(true));

    auto* right = new QVBoxLayout;
    columns->addLayout(right, 1);
    QFormLayout* quarter = ui::makeForm();
    right->addLayout(quarter);
    annee_ = ui::addRow(quarter, QStringLiteral(": السنـــة الماليـــــة "), new ui::PickList);
    annee_->setTypable(true);
    trim_ = ui::addRow(quarter, QStringLiteral(": الثـــــلاثي "), new ui::PickList);
    // The position in this list is stored: save writes currentIndex() + 1 as code_trim, so the
    // first entry gets 1. Reordering quarters() would change the meaning of rows already saved.
    trim_->addItems(quarters());
    jours_ = ui::addRow(quarter, QStringLiteral(": عـــدد ايام التسييــر "), edit(true, ui::KeyRule::Digits));
    jours_->setMaxLength(2);

    // total is a reference to the member pointer, so the label made here ends up in totalE_ or
    // totalCan_. The edits come in ready-made and must exist before the call.
    auto countGroup = [&](const QString& title, ui::Edit* boys, ui::Edit* girls, QLabel*& total) {
        auto* box = new QGroupBox(ui::ltr(title));
        QFormLayout* form = ui::makeForm();
        ui::addRow(form, QStringLiteral("ذكور :"), boys);
        ui::addRow(form, QStringLiteral(" اناث :"), girls);
        total = ui::makeLabel(QString());
        ui::addRow(form, QStringLiteral(" المجمــــــوع : "), total);
        box->setLayout(form);
        right->addWidget(box);
    };
    garE_ = edit(false);
    filE_ = edit(false);
    garCan_ = edit(true, ui::KeyRule::Digits);
    filCan_ = edit(false);
    countGroup(QStringLiteral(" عــدد المتمــدرسين "), garE_, filE_, totalE_);
    countGroup(QStringLiteral(" عـــدد المستفيديـــن "), garCan_, filCan_, totalCan_);

    auto* prices = new QGroupBox(ui::ltr(QStringLiteral(" ثمـــن الوجبـــــة  ")));
    QFormLayout* priceForm = ui::makeForm();
    prixM_ = ui::addRow(priceForm, QStringLiteral(" منحة الوزارة :"), edit(false, ui::KeyRule::Money), "دج");
    prixW_ = ui::addRow(priceForm, QStringLiteral(" دعم الولاية :"), edit(false, ui::KeyRule::Money), "دج");
    prixC_ = ui::addRow(priceForm, QStringLiteral(" دعم البلدية :"), edit(false, ui::KeyRule::Money), "دج");
    prixA_ = ui::addRow(priceForm, QStringLiteral(" امدادت أخرى :"), edit(false, ui::KeyRule::Money), "دج");
    prices->setLayout(priceForm);
    right->addWidget(prices);
    right->addStretch();

    auto* buttons = new QHBoxLayout;
    insert_ = new QPushButton(QStringLiteral("تسجيل"), this);
    update_ = new QPushButton(QStringLiteral("تحديث"), this);
    auto* cancel = new QPushButton(QStringLiteral("الغاء الامر"), this);
    buttons->addWidget(insert_);
    buttons->addWidget(update_);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    // Both buttons run the same slot: one of them is shown at a time, and save tells the two cases
    // apart by inserting_, not by the button.
    connect(insert_, &QPushButton::clicked, this, &Tbase::save);
    connect(update_, &QPushButton::clicked, this, &Tbase::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The dialog can be opened many times, so its fields are filled afresh at each opening and nothing
// typed before a cancel survives. exec then blocks until accept or reject.
void Tbase::open() {
    if (app_.settingsExist())
        prepareUpdate();
    else
        prepareInsert();
    exec();
}

void Tbase::prepareInsert() {
    inserting_ = true;
    ui::setLabelText(title_, QStringLiteral(" تسجيـــل البيـــانات "));
    // Covers each ui::Edit in the dialog, prices included, so an edit added later is cleared
    // without a change here. The labels and pick lists are reset separately.
    for (ui::Edit* e : findChildren<ui::Edit*>()) e->clear();
    ui::setLabelText(totalE_, QString());
    ui::setLabelText(totalCan_, QString());
    trim_->clearChoice();
    annee_->clear();
    // The list was emptied just before, otherwise a second opening would add the years again. They
    // are worked out from today's date, so the list follows the clock.
    annee_->addItems(financialYears(app_.clock().today().year()));
    annee_->choose(app_.clock().today().toString(QStringLiteral("yyyy")));
    insert_->show();
    update_->hide();
}

void Tbase::prepareUpdate() {
    inserting_ = false;
    ui::setLabelText(title_, QStringLiteral("  تحــــديث البيـــانات  "));
    // base() moves the shared cursor to its first row before returning it, so the reads below all
    // come from the settings row.
    const store::Cursor& b = app_.base();
    const struct {
        ui::Edit* edit;
        const char* field;
    } texts[] = {{wilaya_, "wilaya"},
                 {daira_, "daira"},
                 {commune_, "commune"},
                 {ecole_, "ecole"},
                 {cem_, "cem"},
                 {departement_, "departement"},
                 {adresse_, "adresse"},
                 {tel_, "tel"},
                 {directeur_, "directeur"},
                 {gestionnaire_, "gestionnaire"},
                 {jours_, "jours"},
                 {garE_, "gar_e"},
                 {filE_, "fil_e"},
                 {garCan_, "gar_can"},
                 {filCan_, "fil_can"}};
    for (const auto& t : texts) t.edit->setText(b.text(t.field));
    // The mask has no group separators, because the text goes back into a money edit and save
    // parses it again: 1234.5 is shown as 1234.50, not 1 234.50.
    const QString mask = QStringLiteral("#0.00");
    prixM_->setText(core::formatNumber(b.decimal("prix_m"), mask));
    prixW_->setText(core::formatNumber(b.decimal("prix_w"), mask));
    prixC_->setText(core::formatNumber(b.decimal("prix_c"), mask));
    prixA_->setText(core::formatNumber(b.decimal("prix_a"), mask));
    // Mind the names: eleve holds the pupils who eat at the canteen (gar_can + fil_can) and
    // eleve_e those enrolled (gar_e + fil_e). Both are shown as stored, not added up from the
    // edits.
    ui::setLabelText(totalCan_, b.text("eleve"));
    ui::setLabelText(totalE_, b.text("eleve_e"));
    trim_->choose(b.text("trim"));
    annee_->clear();
    annee_->addItems(financialYears(app_.clock().today().year()));
    annee_->choose(b.text("annee"));
    insert_->hide();
    update_->show();
}

void Tbase::save() {
    // The support amounts prixW_, prixC_ and prixA_ are not in this list and may stay empty; the
    // ministry's grant is required. When a check fails, nothing has been written and the dialog
    // stays open.
    if (!ui::passes(
            *app_.services().messages, this,
            {
                {wilaya_->text().isEmpty(), "الرجاء ادخال اسم الولاية"},
                {daira_->text().isEmpty(), "الرجاء ادخال اسم الدائرة"},
                {commune_->text().isEmpty(), "الرجاء ادخال اسم البلدية"},
                {ecole_->text().isEmpty(), "الرجاء ادخال اسم المدرسة"},
                {cem_->text().isEmpty(), "الرجاء ادخال اسم المتوسطة التابع لها"},
                {adresse_->text().isEmpty(), "الرجاء ادخال عنوان المدرسة"},
                {jours_->text().isEmpty(), "الرجاء ادخال عدد ايام التسيير"},
                {directeur_->text().isEmpty(), "الرجاء ادخال لقب و اسم المدير "},
                {gestionnaire_->text().isEmpty(), "الرجاء ادخال لقب و اسم المسير "},
                {prixM_->text().isEmpty(), "الرجاء ادخال منحة الوزارة"},
                {trim_->isEmptyChoice(), "الرجاء اختيار الثلاثي"},
                {annee_->isEmptyChoice(), "الرجاء اختيار السنة المالية "},
                {garE_->text().isEmpty(), "الرجاء ادخال عدد ذكور التلاميذ المتمدرسين"},
                {filCan_->text().isEmpty(), "الرجاء ادخال عدد اناث التلاميذ المستفيدين من النطعمم المدرسي"},
                {filE_->text().isEmpty(), "الرجاء ادخال عدد اناث التلاميذ المتمدرسين "},
                {garCan_->text().isEmpty(), "الرجاء ادخال عدد ذكور التلاميد المستفيدين من المطعم المدرسي "},
                {departement_->text().isEmpty(), "الرجاء ادخال المقاطعة التربوية  "},
                {tel_->text().isEmpty(), "الرجاء ادخال رقم الهاتف  "},
            }))
        return;

    // Counts must be whole numbers of at most six digits, and amounts must be
    // amounts; say which one is not, before anything is written.
    qint64 jours = 0, garCan = 0, filCan = 0, garE = 0, filE = 0;
    const struct {
        ui::Edit* edit;
        const char* name;
        qint64* out;
    } countInputs[] = {{jours_, "عدد ايام التسيير", &jours},
                       {garE_, "عدد الذكور المتمدرسين", &garE},
                       {filE_, "عدد الاناث المتمدرسات", &filE},
                       {garCan_, "عدد الذكور المستفيدين", &garCan},
                       {filCan_, "عدد الاناث المستفيدات", &filCan}};
    for (const auto& c : countInputs) {
        if (!parseCount(c.edit->text(), c.out)) {
            app_.inform(this, QStringLiteral("الرجاء ادخال عدد صحيح في خانة ") + QString::fromUtf8(c.name));
            return;
        }
    }
    // A money edit takes only digits and one ".", so an amount it cannot read is
    // one beyond what an amount holds; an empty support amount is 0.
    Funding funding;
    const struct {
        ui::Edit* edit;
        const char* name;
        core::Decimal* out;
    } amountInputs[] = {{prixM_, "منحة الوزارة", &funding.ministry},
                        {prixW_, "دعم الولاية", &funding.wilaya},
                        {prixC_, "دعم البلدية", &funding.commune},
                        {prixA_, "امدادات اخرى", &funding.other}};
    for (const auto& a : amountInputs) {
        // Only a support amount can be empty here, since the list above already refused an empty
        // prixM_; its Funding member keeps its initial value.
        if (a.edit->text().isEmpty()) continue;
        const std::optional<core::Decimal> amount = core::Decimal::parse(a.edit->text());
        if (!amount) {
            app_.inform(this, QStringLiteral("الرجاء ادخال مبلغ صحيح في خانة ") + QString::fromUtf8(a.name));
            return;
        }
        *a.out = *amount;
    }
    const qint64 eleve = garCan + filCan;
    const std::optional<core::Decimal> price = mealPrice(funding);
    // quarterBudget is reached only with a price, so a budget implies one: past the test below,
    // both can be read without another check. The calculation comes before the transaction, so an
    // amount beyond range touches no row.
    const std::optional<core::Decimal> budget = price ? quarterBudget(*price, jours, eleve) : std::nullopt;
    if (!budget) {
        app_.inform(this, QStringLiteral("ميزانية الثلاثي تتجاوز الحد المسموح به، الرجاء مراجعة ثمن الوجبة "
                                         "و عدد ايام التسيير و عدد المستفيدين"));
        return;
    }
    const core::Decimal entrees = *budget;

    const bool saved = app_.guardedWrite(this, [&] {
        // The transaction spans the edit and its post; commit comes last, so a throw from a
        // setValue or from post skips it.
        store::Transaction t(app_.store());
        store::Cursor& b = app_.base();
        try {
            // base() has just gone back to the first row. An empty table has no row to edit, so
            // eof leads to an insert even when the dialog was opened for an update.
            if (inserting_ || b.eof())
                b.insert();
            else
                b.edit();
            const struct {
                const char* field;
                ui::Edit* edit;
            } texts[] = {{"wilaya", wilaya_},
                         {"daira", daira_},
                         {"commune", commune_},
                         {"ecole", ecole_},
                         {"cem", cem_},
                         {"adresse", adresse_},
                         {"directeur", directeur_},
                         {"gestionnaire", gestionnaire_},
                         {"departement", departement_},
                         {"tel", tel_}};
            for (const auto& x : texts) b.setValue(x.field, x.edit->text());
            b.setValue("jours", jours);
            b.setValue("gar_can", garCan);
            b.setValue("fil_can", filCan);
            b.setValue("eleve", eleve);
            b.setValue("gar_e", garE);
            b.setValue("fil_e", filE);
            // Totals are derived here and not typed, so they agree with the two counts: 120 boys
            // and 130 girls store 250.
            b.setValue("eleve_e", garE + filE);
            b.setValue("annee", annee_->chosen());
            b.setValue("trim", trim_->chosen());
            b.setValue("code_trim", trim_->currentIndex() + 1);
            b.setValue("prix_m", QVariant::fromValue(funding.ministry));
            b.setValue("prix_w", QVariant::fromValue(funding.wilaya));
            b.setValue("prix_a", QVariant::fromValue(funding.other));
            b.setValue("prix_c", QVariant::fromValue(funding.commune));
            b.setValue("prix_repas", QVariant::fromValue(*price));
            b.setValue("entrees", QVariant::fromValue(entrees));
            // Spending starts at zero only with a new row; an update leaves the five figures
            // alone, so correcting an address or a price does not wipe out what has been spent.
            if (inserting_) {
                for (const char* field : {"depense", "depense_m", "depense_w", "depense_a", "depense_c"})
                    b.setValue(field, QVariant::fromValue(core::Decimal()));
            }
            b.post();
            t.commit();
        } catch (...) {
            // The settings cursor feeds the dashboard and every book: it must
            // not keep the row the store refused, or the next tick would post it.
            b.cancel();
            // Passed on so that guardedWrite can show the box and return false; swallowed here,
            // the failure would look like a successful save.
            throw;
        }
    });
    if (!saved) return;

    // Comes after the commit, so the main window does not show a budget the store refused.
    app_.showBudget(core::formatNumber(
        entrees, inserting_ ? QStringLiteral("### ### ### ##0.00") : QStringLiteral("### ### ### ###.00")));
    if (!inserting_) app_.inform(this, QStringLiteral("تمت عملية التحديث بنجاح "));
    accept();
}

}  // namespace canteen

/*
 * Adds, edits and deletes suppliers through one modal card that works on the cursor owned by
 * Tfichier_fournisseur. openNew and openSelected decide which buttons show and whether the name
 * can be typed, then block in exec() until the card closes. Saving and updating go through
 * checkRequired and then writeRow, which puts write inside a transaction; removal runs a
 * transaction of its own. Update and removal act on the row where the register's cursor stands, so
 * nothing may move that cursor between openSelected and the click.
 */
#include "stock/four.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/app.h"
#include "stock/fiche_four.h"
#include "store/store.h"
#include "ui/checks.h"
#include "ui/controls.h"
#include "ui/form.h"

namespace canteen {

namespace {
const QString kNewTitle = QStringLiteral(" تسجيـــل ممـــون جديـــد ");
const QString kCardTitle = QStringLiteral("بطاقـــــة الممـــــــون ");
}  // namespace

Tfournisseur::Tfournisseur(App& app) : QDialog(app.mainWindow()), app_(app) {
    setWindowTitle(QStringLiteral("ملــــف الممــــــون"));
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    title_ = ui::makeTitle(QString());
    layout->addWidget(title_);
    QFormLayout* form = ui::makeForm();
    // Builds one captioned row and hands back its input, so the inputs share the same settings and
    // appear on screen in the order of the calls below.
    auto add = [&](const char* caption) {
        auto* e = new ui::Edit;
        e->setEmptiesLoneBlank(true);
        e->setMinimumWidth(280);
        return ui::addRow(form, QString::fromUtf8(caption), e);
    };
    name_ = add(": اللقــــب و الاســــم ");
    activite_ = add(": طبيعــــة النشــــاط ");
    commune_ = add(": البلديــــــة ");
    registre_ = add(": رقــم السجـــل التجـــاري ");
    impot_ = add(": الرقــــم الجبـــــائي ");
    compte_ = add(": الحســــــاب البنكــــي ");
    bank_ = add(": البنـــــك ");
    tel_ = add(": الهاتـــــف ");
    adresse_ = add(": العنــــــوان ");
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    insert_ = new QPushButton(QStringLiteral("تسجيـــل"), this);
    update_ = new QPushButton(QStringLiteral("تحديث"), this);
    delete_ = new QPushButton(QStringLiteral("حذف"), this);
    auto* cancel = new QPushButton(QStringLiteral("الغاء الامــر"), this);
    for (QPushButton* b : {insert_, update_, delete_, cancel}) buttons->addWidget(b);
    layout->addLayout(buttons);
    connect(insert_, &QPushButton::clicked, this, &Tfournisseur::save);
    connect(update_, &QPushButton::clicked, this, &Tfournisseur::update);
    connect(delete_, &QPushButton::clicked, this, &Tfournisseur::remove);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The inputs are emptied through findChildren, so one added to the constructor later is cleared
// here too. The name and the buttons are set explicitly because an earlier openSelected on this
// same dialog leaves the name disabled and the insert button hidden.
void Tfournisseur::openNew() {
    for (ui::Edit* e : findChildren<ui::Edit*>()) e->clear();
    ui::setLabelText(title_, kNewTitle);
    setWindowTitle(kNewTitle);
    name_->setEnabled(true);
    insert_->show();
    update_->hide();
    delete_->hide();
    exec();
}

// With an empty register there is no row to show, and the call returns without opening the card.
void Tfournisseur::openSelected(bool setCaption) {
    store::Cursor& c = app_.window<Tfichier_fournisseur>().suppliers();
    if (c.isEmpty()) return;
    const struct {
        ui::Edit* edit;
        const char* field;
    } fields[] = {{name_, "client"},         {activite_, "activite"}, {commune_, "commune"},
                  {registre_, "n_registre"}, {impot_, "n_impot"},     {compte_, "n_bank"},
                  {bank_, "bank"},           {tel_, "tel"},           {adresse_, "adresse"}};
    // These pairs of input and column mirror those in write(). A new column has to be added in
    // both places, or it would be shown and not saved, or the reverse.
    for (const auto& x : fields) x.edit->setText(c.text(x.field));
    ui::setLabelText(title_, kCardTitle);
    if (setCaption) setWindowTitle(kCardTitle);
    // The name doubles as the supplier's code, so it stays locked while an existing row is edited.
    name_->setEnabled(false);
    insert_->hide();
    update_->show();
    delete_->show();
    exec();
}

// Seven of the nine inputs are required. The telephone and the address are left out because
// write() fills them in when they are empty.
bool Tfournisseur::checkRequired() {
    return ui::passes(*app_.services().messages, this,
                      {{name_->text().isEmpty(), "الرجاء ادخال لقب و اسم الممون"},
                       {activite_->text().isEmpty(), "الرجاء ادخال طبيعة نشاط الممون"},
                       {commune_->text().isEmpty(), "الرجاء ادخال اسم البلدية"},
                       {registre_->text().isEmpty(), "الرجاء ادخال رقم السجل التجاري"},
                       {impot_->text().isEmpty(), "الرجاء ادخال الرقم الجبائي "},
                       {compte_->text().isEmpty(), "الرجاء ادخال الحساب البنكي "},
                       {bank_->text().isEmpty(), "الرجاء ادخال اسم البنك"}});
}

// Expects the cursor to be in insert or edit state already, which writeRow sees to. The name goes
// into both code_client and client, since there is no separate input for the code.
void Tfournisseur::write() {
    store::Cursor& c = app_.window<Tfichier_fournisseur>().suppliers();
    c.setValue("code_client", name_->text());
    c.setValue("client", name_->text());
    c.setValue("activite", activite_->text());
    c.setValue("commune", commune_->text());
    c.setValue("n_registre", registre_->text());
    c.setValue("n_impot", impot_->text());
    c.setValue("n_bank", compte_->text());
    c.setValue("bank", bank_->text());
    // An empty telephone or address is stored as "/", and openSelected later shows that "/" in the
    // input like any other text.
    c.setValue("tel", tel_->text().isEmpty() ? QStringLiteral("/") : tel_->text());
    c.setValue("adresse", adresse_->text().isEmpty() ? QStringLiteral("/") : adresse_->text());
    c.post();
}

bool Tfournisseur::writeRow(bool existing) {
    store::Cursor& c = app_.window<Tfichier_fournisseur>().suppliers();
    // guardedWrite's result becomes this method's result, so the exception has to reach it: the
    // catch block tidies the cursor and throws again. Commit comes after the post, so a refused
    // row never gets that far.
    return app_.guardedWrite(this, [&] {
        store::Transaction t(app_.store());
        try {
            if (existing)
                c.edit();
            else
                c.insert();
            write();
            t.commit();
        } catch (...) {
            // The register's cursor must not keep the row the store refused.
            c.cancel();
            throw;
        }
    });
}

void Tfournisseur::save() {
    store::Cursor& c = app_.window<Tfichier_fournisseur>().suppliers();
    // The name is looked up as the key before anything is written. On a duplicate the card stays
    // open with its inputs intact, so that another name can be typed.
    if (c.findKey({name_->text()})) {
        app_.inform(this, QStringLiteral("هذا الرمز موجود الرجاء ادخال رمز اخر"));
        return;
    }
    if (!checkRequired()) return;
    // Closes only on success; after a refusal the user keeps what was typed and can try again.
    if (writeRow(false)) accept();
}

// Needs no duplicate check, because the name is disabled on an existing supplier and the key
// cannot change here.
void Tfournisseur::update() {
    if (!checkRequired()) return;
    if (!writeRow(true)) return;
    app_.inform(this, QStringLiteral("تمت عملية التحديث"));
    accept();
}

// Deletes the row under the register's cursor; the text in the inputs plays no part. The card
// stays open when the user declines or the write fails.
void Tfournisseur::remove() {
    if (!app_.confirm(this, QStringLiteral("هل تريد حقا حذف هذا الممون ؟"))) return;
    const bool removed = app_.guardedWrite(this, [this] {
        store::Transaction t(app_.store());
        app_.window<Tfichier_fournisseur>().suppliers().remove();
        t.commit();
    });
    if (removed) accept();
}

}  // namespace canteen

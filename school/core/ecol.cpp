#include "core/ecol.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/app.h"
#include "ui/checks.h"
#include "ui/controls.h"
#include "ui/form.h"

namespace school {

TEcole::TEcole(App& app) : QDialog(app.mainWindow()), app_(app) {
    setWindowTitle(QStringLiteral(" معلومات المدرسـة "));
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    // Field, caption, and the message when it is left empty: the checks run in this order.
    inputs_ = {
        {"Code", "رمز المؤسسة", " الرجاء ادخال رمز المؤسسة "},
        {"Wilaya", "الولاية", " الرجاء ادخال اسم الولاية"},
        {"Daira", "الدائرة", " الرجاء ادخال اسم الدائرة "},
        {"Commune", "البلدية", "الرجاء ادخال اسم البلدية"},
        {"Lieu", "المكان", "الرجاء ادخال مكان تواجد المؤسسة"},
        {"Departement", "المقاطعة", " الرجاء ادخال المقاطعة"},
        {"Nom", "اسم المدرسة", "الرجاء ادخال اسم المؤسسة"},
        {"Cem", " قطاع الاكمالية ", " الرجاء ادخال اسم الاكمالية التابعة لها المؤسسة"},
        {"Directeur", "المدير", " الرجاء ادخال اسم المدير الذي يسير المؤسسة"},
    };
    auto* layout = new QVBoxLayout(this);
    QFormLayout* form = ui::makeForm();
    for (Input& in : inputs_) {
        in.edit = ui::addRow(form, in.caption, new ui::Edit);
        in.edit->setFocusHighlight(true);
        in.edit->setMinimumWidth(320);
    }
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    insert_ = new QPushButton(QStringLiteral("تسجيل"), this);
    update_ = new QPushButton(QStringLiteral("تحديث"), this);
    auto* cancel = new QPushButton(QStringLiteral("الغاء الامر"), this);
    // The two save buttons share one place; the opener shows one of them.
    buttons->addWidget(insert_);
    buttons->addWidget(update_);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(insert_, &QPushButton::clicked, this, &TEcole::save);
    connect(update_, &QPushButton::clicked, this, &TEcole::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TEcole::openFromMenu() {
    if (app_.schoolNamed())
        openForUpdate();
    else
        openForInsert();
}

void TEcole::openForInsert() {
    inserting_ = true;
    for (Input& in : inputs_) in.edit->clear();
    insert_->show();
    update_->hide();
    inputs_.first().edit->setFocus();
    exec();
}

void TEcole::openForUpdate() {
    inserting_ = false;
    const store::Cursor& e = app_.ecole();
    for (Input& in : inputs_) in.edit->setText(e.eof() ? QString() : e.text(in.field));
    insert_->hide();
    update_->show();
    inputs_.first().edit->setFocus();
    exec();
}

void TEcole::save() {
    // A text of blanks is a text: only a truly empty input is refused.
    for (const Input& in : inputs_) {
        if (in.edit->text().isEmpty()) {
            app_.inform(this, in.whenEmpty);
            return;
        }
    }
    store::Cursor& e = app_.ecole();
    const bool saved = ui::guardedWrite(*app_.services().messages, this, [&] {
        store::Transaction t(app_.store());
        try {
            // Every reader takes the first row, so a school row that exists already (one
            // without a name) is completed rather than followed by a second row.
            if (e.eof())
                e.insert();
            else
                e.edit();
            for (const Input& in : inputs_) e.setValue(in.field, in.edit->text());
            e.post();
            t.commit();
        } catch (...) {
            // The cursor is shared with the header and the reports: a row the store
            // refused must not stay pending there, to be shown or posted later.
            if (e.state() != store::Cursor::State::Browse) e.cancel();
            throw;
        }
    });
    if (!saved) return;

    app_.showSchool(e.text(QStringLiteral("Nom")));
    if (!inserting_) app_.inform(this, QStringLiteral(" تمت عملية التحديث بنجاح "));
    accept();
}

}  // namespace school

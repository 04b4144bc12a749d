#include "core/change_pass.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "auth/password.h"
#include "core/app.h"
#include "ui/controls.h"
#include "ui/form.h"

namespace canteen {

Tchange_passe::Tchange_passe(App& app)
    : QDialog(app.mainWindow()), app_(app), current_(new ui::Edit), fresh_(new ui::Edit), again_(new ui::Edit) {
    setWindowTitle(QStringLiteral("تغييـــر كلمـــة المــرور"));
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    QFormLayout* form = ui::makeForm();
    ui::addRow(form, QStringLiteral("كلمــــة المـــرور"), current_);
    ui::addRow(form, QStringLiteral("كلمــة المرور الجديـــدة"), fresh_);
    ui::addRow(form, QStringLiteral(" اعـــادة كتابة كلمــة المرور الجديـــدة"), again_);
    for (ui::Edit* e : {current_, fresh_, again_}) {
        e->setMasked(true);
        e->setEmptiesLoneBlank(true);
        e->setMinimumWidth(200);
    }
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    auto* change = new QPushButton(QStringLiteral("تغيير"), this);
    auto* cancel = new QPushButton(QStringLiteral("الغاء الامر"), this);
    buttons->addWidget(change);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(change, &QPushButton::clicked, this, &Tchange_passe::change);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void Tchange_passe::change() {
    auth::PasswordRow row(app_.store());
    const QString refusal = auth::changePassword(
        row, current_->text(), fresh_->text(), again_->text(),
        {QStringLiteral("الرجاء ادخال كلمة المرور"), QStringLiteral("الرجاء ادخال كلمة المرور الجديدة"),
         QStringLiteral("الرجاء اعادة كتابة كلمة المرور الجديدة"), QStringLiteral("كلمة المرور خاطئة"),
         QStringLiteral("كلمة المرور الجديدة غير مطابقة")});
    if (!refusal.isEmpty()) {
        app_.inform(this, refusal);
        return;
    }
    app_.inform(this, QStringLiteral("تمت علمية تغيير كلمة المرور بنجاح"));
    accept();
}

}  // namespace canteen

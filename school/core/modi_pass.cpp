#include "core/modi_pass.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "auth/password.h"
#include "core/app.h"
#include "ui/controls.h"
#include "ui/form.h"

namespace school {

TModifier_passe::TModifier_passe(App& app)
    : QDialog(app.mainWindow()),
      app_(app),
      current_(new ui::Edit),
      fresh_(new ui::Edit),
      again_(new ui::Edit) {
    setWindowTitle(QStringLiteral("تغيير كلمة المرور"));
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    QFormLayout* form = ui::makeForm();
    ui::addRow(form, QStringLiteral("كلمة المرور"), current_);
    ui::addRow(form, QStringLiteral("كلمة المرور الجديدة"), fresh_);
    ui::addRow(form, QStringLiteral("اعادة كتابة كلمة المرور الجديدة"), again_);
    for (ui::Edit* e : {current_, fresh_, again_}) {
        e->setMasked(true);
        e->setKeyRule(ui::KeyRule::PasswordChars);
        e->setFocusHighlight(true);
        e->setMinimumWidth(200);
    }
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    auto* change = new QPushButton(QStringLiteral("تغيير"), this);
    auto* cancel = new QPushButton(QStringLiteral("الغاء الامر"), this);
    buttons->addWidget(change);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(change, &QPushButton::clicked, this, &TModifier_passe::change);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TModifier_passe::clearInputs() {
    for (ui::Edit* e : {current_, fresh_, again_}) e->clear();
    current_->setFocus();
}

void TModifier_passe::change() {
    auth::PasswordRow row(app_.store());
    const QString refusal = auth::changePassword(
        row, current_->text(), fresh_->text(), again_->text(),
        {QStringLiteral(" الرجاء ادخال كلمة المرور القديمة "), QStringLiteral(" الرجاء ادخال كلمة المرور الجديدة "),
         QStringLiteral(" الرجاء اعادة ادخال كلمة المرور الجديدة "),
         QStringLiteral(" كلمة المرور خاطئة, الرجاء اعادة ادخال كلمة المرور من جديد "),
         QStringLiteral(" كلمة المرور غير مطابقة لكلمة المرور الجديدة ")});
    if (!refusal.isEmpty()) {
        app_.inform(this, refusal);
        return;
    }
    accept();
    app_.inform(app_.mainWindow(), QStringLiteral(" تم تغيير كلمة المرور بنجاح "));
}

}  // namespace school

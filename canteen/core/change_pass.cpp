/*
 * Sets up the shared password dialog for this program; the checking and storing are left to the
 * base class.
 */
#include "core/change_pass.h"

#include "core/app.h"

namespace canteen {

// The texts and flags fill one options aggregate by position, so their order must follow its
// declaration: a swapped pair of strings still compiles and shows the wrong message.
Tchange_passe::Tchange_passe(App& app)
    : ui::PasswordChangeDialog(
          app.store(), *app.services().messages,
          {QStringLiteral("تغييـــر كلمـــة المــرور"),
           QStringLiteral("كلمــــة المـــرور"),
           QStringLiteral("كلمــة المرور الجديـــدة"),
           QStringLiteral(" اعـــادة كتابة كلمــة المرور الجديـــدة"),
           {QStringLiteral("الرجاء ادخال كلمة المرور"), QStringLiteral("الرجاء ادخال كلمة المرور الجديدة"),
            QStringLiteral("الرجاء اعادة كتابة كلمة المرور الجديدة"), QStringLiteral("كلمة المرور خاطئة"),
            QStringLiteral("كلمة المرور الجديدة غير مطابقة")},
           QStringLiteral("تمت علمية تغيير كلمة المرور بنجاح"),
           ui::KeyRule::Any,
           /*emptiesLoneBlank=*/true,
           /*focusHighlight=*/false,
           /*closeBeforeDone=*/false},
          app.mainWindow()) {}

}  // namespace canteen

/*
 * Supplies the captions, messages and key rule of the shared password dialog, which works on the
 * program's store and message service.
 */
#include "core/modi_pass.h"

#include "core/app.h"

namespace school {

// The texts are matched by position, and all are strings: two swapped messages would still compile
// and then appear for the wrong mistake. Keep the order when changing a wording.
TModifier_passe::TModifier_passe(App& app)
    : ui::PasswordChangeDialog(
          app.store(), *app.services().messages,
          {QStringLiteral("تغيير كلمة المرور"),
           QStringLiteral("كلمة المرور"),
           QStringLiteral("كلمة المرور الجديدة"),
           QStringLiteral("اعادة كتابة كلمة المرور الجديدة"),
           {QStringLiteral(" الرجاء ادخال كلمة المرور القديمة "),
            QStringLiteral(" الرجاء ادخال كلمة المرور الجديدة "),
            QStringLiteral(" الرجاء اعادة ادخال كلمة المرور الجديدة "),
            QStringLiteral(" كلمة المرور خاطئة, الرجاء اعادة ادخال كلمة المرور من جديد "),
            QStringLiteral(" كلمة المرور غير مطابقة لكلمة المرور الجديدة ")},
           QStringLiteral(" تم تغيير كلمة المرور بنجاح "),
           ui::KeyRule::PasswordChars,
           /*emptiesLoneBlank=*/false,
           /*focusHighlight=*/true,
           /*closeBeforeDone=*/true},
          app.mainWindow()) {}

}  // namespace school

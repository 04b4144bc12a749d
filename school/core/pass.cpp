/*
 * Sets up the shared login dialog with this program's prompt, its wrong-password text and a
 * callback that quits the application, and decides what opens once the password is accepted.
 */
#include "core/pass.h"

#include "core/app.h"
#include "core/ecol.h"

namespace school {

// The quit callback and app_ both hold references, so the App must outlive this dialog.
Tpasse::Tpasse(App& app)
    : ui::LoginDialog(app.store(), *app.services().messages, [&app] { app.quit(); },
                      {QStringLiteral("الرجاء ادخال كلمة المرور"),
                       QStringLiteral(" كلمة المرور خاطئة, الرجاء اعادة ادخال كلمة المرور من جديد "),
                       ui::KeyRule::PasswordChars, true, false}),
      app_(app) {}

void Tpasse::admitted() {
    app_.unlockMenu();
    if (!app_.schoolNamed()) app_.window<TEcole>().openForInsert();
}

}  // namespace school

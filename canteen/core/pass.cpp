/*
 * Gives the shared login dialog the store, its Arabic texts and a callback that quits the app.
 */
#include "core/pass.h"

#include "core/app.h"

namespace canteen {

Tpasse::Tpasse(App& app)
    : ui::LoginDialog(app.store(), *app.services().messages, [&app] { app.quit(); },
                      {QStringLiteral("الرجــاء ادخــال كلمــة المــرور"),
                       QStringLiteral("كلمة المرور خاطئة "), ui::KeyRule::Any, false, true}) {}

}  // namespace canteen

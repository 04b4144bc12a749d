#include "core/app.h"

#include <QDir>

#include "core/amounts.h"
#include "core/tables.h"
#include "ui/checks.h"

namespace canteen {

App::App(const QString& dataDir, ui::Services services)
    : ui::Program(std::move(services), dataDir, QStringLiteral("talvarin.sqlite"), schema()),
      base_(std::make_unique<store::Cursor>(store(), QStringLiteral("base.DB"))) {}

// The windows go before the cursor and the store they read.
App::~App() { dropWindows(); }

bool App::guardedWrite(QWidget* parent, const std::function<void()>& work) {
    // ui::guardedWrite answers store failures and unnamed overflows; a figure
    // the books named goes past it and is answered here with its name.
    try {
        return ui::guardedWrite(*services().messages, parent, work);
    } catch (const AmountOverflow& e) {
        qWarning("write refused: %s beyond the books' range", qUtf8Printable(e.field()));
        inform(parent, e.message());
        return false;
    }
}

store::Cursor& App::base() {
    base_->first();
    return *base_;
}

bool App::settingsExist() {
    store::Cursor& b = base();
    return !b.eof() && !b.text(QStringLiteral("wilaya")).isEmpty();
}

}  // namespace canteen

/*
 * Builds a small modal about box from centred labels stacked in one column.
 */
#include "core/prop.h"

#include <QVBoxLayout>

#include "core/app.h"
#include "ui/checks.h"
#include "ui/text.h"

namespace canteen {

Tpropos::Tpropos(App& app) : QDialog(app.mainWindow()) {
    setWindowTitle(QStringLiteral("حـــــول البرنامــــج"));
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    // Constructed on the dialog, the layout makes each widget added to it a child of the dialog,
    // so none needs deleting by hand.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ui::makeTitle(QStringLiteral("Talvarin ") + App::kVersion, 18));
    QLabel* what = ui::makeLabel(QStringLiteral("برنامج تسيير المطعم المدرسي للمدارس الابتدائية"));
    what->setAlignment(Qt::AlignCenter);
    layout->addWidget(what);
    QLabel* team = ui::makeLabel(QStringLiteral("من انجاز فريق تطوير البرنامج"));
    team->setAlignment(Qt::AlignCenter);
    layout->addWidget(team);
    setMinimumWidth(380);
}

}  // namespace canteen

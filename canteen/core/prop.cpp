#include "core/prop.h"

#include <QVBoxLayout>

#include "core/app.h"
#include "ui/text.h"

namespace canteen {

Tpropos::Tpropos(App& app) : QDialog(app.mainWindow()) {
    setWindowTitle(QStringLiteral("حـــــول البرنامــــج"));
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    QLabel* title = ui::makeLabel(QStringLiteral("Talvarin ") + App::kVersion);
    QFont f = title->font();
    f.setPointSize(18);
    f.setBold(true);
    title->setFont(f);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    QLabel* what = ui::makeLabel(QStringLiteral("برنامج تسيير المطعم المدرسي للمدارس الابتدائية"));
    what->setAlignment(Qt::AlignCenter);
    layout->addWidget(what);
    QLabel* team = ui::makeLabel(QStringLiteral("من انجاز فريق تطوير البرنامج"));
    team->setAlignment(Qt::AlignCenter);
    layout->addWidget(team);
    setMinimumWidth(380);
}

}  // namespace canteen

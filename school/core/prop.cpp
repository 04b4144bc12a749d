/*
 * Builds the modal About box once, in its constructor: a centred row with the program's name, then
 * two centred lines of text, stacked from top to bottom.
 */
#include "core/prop.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/app.h"
#include "ui/text.h"

namespace school {

Tpropos::Tpropos(App& app) : QDialog(app.mainWindow()) {
    setWindowTitle(QStringLiteral("حول البرنامج"));
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 18);
    // Created without a parent: addLayout below hands it to the outer layout, which then owns it.
    auto* name = new QHBoxLayout;
    QLabel* caption = ui::makeLabel(QStringLiteral(": اسم البرنامج"));
    // The About box has always named the release before the main window's title.
    QLabel* value = ui::makeLabel(QStringLiteral("Morendil 1.3 "));
    caption->setBuddy(value);
    QFont f = value->font();
    f.setPointSize(16);
    f.setBold(true);
    value->setFont(f);
    // The stretches on both sides keep the pair centred. Under the right-to-left direction the
    // caption, added first, stands to the right of the value.
    name->addStretch();
    name->addWidget(caption);
    name->addWidget(value);
    name->addStretch();
    layout->addLayout(name);
    QLabel* what = ui::makeLabel(QStringLiteral("برنامج تسيير المدرسة الابتدائية"));
    what->setAlignment(Qt::AlignCenter);
    layout->addWidget(what);
    QLabel* team = ui::makeLabel(QStringLiteral("من انجاز فريق تطوير البرنامج"));
    team->setAlignment(Qt::AlignCenter);
    layout->addWidget(team);
    setMinimumWidth(380);
}

}  // namespace school

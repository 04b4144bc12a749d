/*
 * Turns a choice of boys, girls or all into a sheet of cards for one class. openFor stores the
 * class name and runs the dialog; print then reads the checked radio button, has pupilCardRows
 * select the pupils and pupilCards lay them out, and passes the document to the preview service.
 * Printing doesn't close the dialog, so className_ serves for several prints in a row.
 */
#include "pupils/etiq_choix.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/app.h"
#include "pupils/etiq.h"
#include "report/preview.h"
#include "ui/text.h"

namespace school {

Tetiquette_choix::Tetiquette_choix(App& app) : QDialog(app.mainWindow()), app_(app) {
    setObjectName(QStringLiteral("Tetiquette_choix"));
    setWindowTitle(QStringLiteral("طباعة الجذاذات"));
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QHBoxLayout;
    QLabel* caption = ui::makeLabel(QStringLiteral(": طباعة جذاذات القسم "));
    class_ = ui::makeLabel(QString());
    for (QLabel* l : {caption, class_}) {
        l->setStyleSheet(QStringLiteral("font-size: 13pt; font-weight: bold; color: #1f4e8c;"));
        heading->addWidget(l);
    }
    heading->addStretch(1);
    layout->addLayout(heading);

    choice_ = new QButtonGroup(this);
    choice_->setExclusive(true);
    auto* choices = new QHBoxLayout;
    const std::pair<const char*, CardChoice> options[] = {
        {"الذكور ", CardChoice::Boys}, {"الاناث ", CardChoice::Girls}, {"جميع التلاميذ ", CardChoice::All}};
    for (const auto& [text, id] : options) {
        auto* b = new QRadioButton(QString::fromUtf8(text), this);
        // The button's id is the CardChoice value itself, which lets print cast the checked id
        // straight back; with Girls checked the id is 1.
        choice_->addButton(b, int(id));
        choices->addWidget(b);
    }
    layout->addLayout(choices);

    auto* buttons = new QHBoxLayout;
    auto* print = new QPushButton(QStringLiteral("طباعـــة"), this);
    auto* cancel = new QPushButton(QStringLiteral("إلغاء الامــر"), this);
    // Dialog buttons are auto-default in Qt; with this off for both, Enter neither prints nor
    // cancels.
    print->setAutoDefault(false);
    cancel->setAutoDefault(false);
    buttons->addWidget(print);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(print, &QPushButton::clicked, this, &Tetiquette_choix::print);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    setMinimumWidth(380);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void Tetiquette_choix::openFor(const QString& className) {
    className_ = className;
    ui::setLabelText(class_, className);
    exec();
}

void Tetiquette_choix::print() {
    const int id = choice_->checkedId();
    // checkedId is -1 while no radio button is checked, as on the first opening; the click then
    // does nothing.
    if (id < 0) return;
    const report::TableSource rows = pupilCardRows(app_.store(), className_, CardChoice(id));
    app_.services().preview->preview(pupilCards(rows), this);
}

}  // namespace school

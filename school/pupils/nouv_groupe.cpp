/*
 * Runs a modal dialog that adds a class or changes the one current in the class window, TGroupe,
 * together with its Arabic and French teachers. It writes through TGroupe's own cursor, so an
 * update goes to the row that window stands on. Each opener sets inserting_, refills the teacher
 * lists and blocks in exec; save serves both buttons and uses inserting_ to tell them apart.
 */
#include "pupils/nouv_groupe.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/app.h"
#include "core/tables.h"
#include "pupils/group.h"
#include "store/store.h"
#include "ui/checks.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/grid.h"

namespace school {

Tnouveau_groupe::Tnouveau_groupe(App& app) : QDialog(app.mainWindow()), app_(app) {
    setObjectName(QStringLiteral("Tnouveau_groupe"));
    setWindowTitle(QStringLiteral("الافواج التربوية "));
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    heading_ = ui::makeTitle(QString());
    layout->addWidget(heading_);

    QFormLayout* form = ui::makeForm();
    name_ = ui::addRow(form, QStringLiteral("اسم الفوج"), new ui::PickList(this));
    arabic_ = ui::addRow(form, QStringLiteral("معلم العربية"), new ui::PickList(this));
    french_ = ui::addRow(form, QStringLiteral("معلم الفرنسية"), new ui::PickList(this));
    // Class names are loaded once, as they do not come from a table here; the teacher lists are
    // refilled at each opening.
    name_->addItems(classNameList());
    for (ui::PickList* p : {name_, arabic_, french_}) p->setMinimumWidth(300);
    layout->addLayout(form);

    // The first two literals have no comma between them and join into one string, so the loop
    // makes two notes, not three.
    for (const char* help :
         {"إذا كان لديك في المستوى إلا فوج واحد اختر اسم الفوج بدون ف1 ، ف2 ... و إذا كان لديك أكثر من فوج "
          "اختر اسم الفوج الذي له ف1 ثم ف2 بحسب عدد الأفواج ",
          "أما بالنسبة للمعلمين من المفروض إنهم سجلوا في ملف المعلمين "}) {
        QLabel* l = ui::makeLabel(QString::fromUtf8(help));
        l->setWordWrap(true);
        l->setStyleSheet(QStringLiteral("color: #8b0000;"));
        layout->addWidget(l);
    }

    auto* buttons = new QHBoxLayout;
    insert_ = new QPushButton(QStringLiteral("تسجيل"), this);
    update_ = new QPushButton(QStringLiteral("تحديث"), this);
    auto* cancel = new QPushButton(QStringLiteral("الغاء الامر"), this);
    // The two save buttons share one place; the opener shows one of them.
    buttons->addWidget(insert_);
    buttons->addWidget(update_);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(insert_, &QPushButton::clicked, this, &Tnouveau_groupe::save);
    connect(update_, &QPushButton::clicked, this, &Tnouveau_groupe::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    setFixedWidth(460);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Builds "Nom Prenom" with one space between. This very text is what save stores in a class, so a
// change of format would keep openForUpdate from finding the teachers of classes already stored.
QStringList Tnouveau_groupe::teacherNames(App& app) {
    QStringList names;
    store::Cursor teachers(app.store(), QStringLiteral("ENSEIGNANT.DB"));
    for (teachers.first(); !teachers.eof(); teachers.next())
        names << teachers.text(QStringLiteral("Nom")) + QLatin1Char(' ') +
                     teachers.text(QStringLiteral("Prenom"));
    return names;
}

// Reads the teachers once for both lists and leaves neither with a choice, so stored names have to
// be chosen after this call.
void Tnouveau_groupe::rebuildTeachers() {
    const QStringList names = teacherNames(app_);
    for (ui::PickList* p : {arabic_, french_}) {
        p->clear();
        p->addItems(names);
        p->clearChoice();
    }
}

void Tnouveau_groupe::openForInsert() {
    inserting_ = true;
    ui::setLabelText(heading_, QStringLiteral("فوج جديد"));
    heading_->setAlignment(Qt::AlignCenter);
    insert_->show();
    update_->hide();
    rebuildTeachers();
    // The name list is not rebuilt, so a choice left from an earlier opening has to be cleared
    // here.
    name_->clearChoice();
    exec();
}

void Tnouveau_groupe::openForUpdate() {
    inserting_ = false;
    ui::setLabelText(heading_, QStringLiteral("تحديث الفوج"));
    heading_->setAlignment(Qt::AlignCenter);
    update_->show();
    insert_->hide();
    rebuildTeachers();
    // Read after rebuildTeachers, which would otherwise wipe the teachers chosen below.
    const store::Cursor& c = app_.window<TGroupe>().classes();
    name_->choose(c.text(QStringLiteral("Nom")));
    arabic_->choose(c.text(QStringLiteral("Arabe")));
    // A blank French teacher, or one no longer at the school, leaves the choice empty.
    french_->choose(c.text(QStringLiteral("Francais")));
    exec();
}

// Only the class name and the Arabic teacher are required. A class without a French teacher is
// stored with that field empty, and the printed class list shows "/" for it.
void Tnouveau_groupe::save() {
    if (!ui::passes(*app_.services().messages, this,
                    {{name_->isEmptyChoice(), " الرجاء اختيار الفوج "},
                     {arabic_->isEmptyChoice(), " الرجاء اختيار معلم اللغة العربية لهذا الفوج"}}))
        return;
    store::Cursor& c = app_.window<TGroupe>().classes();
    // The code is the name's place in classNameList, counted from 1: the first name gives 1, the
    // fifth has index 4 and gives 5. Reordering that list would give new saves codes that no
    // longer agree with stored ones.
    const int code = int(classNameList().indexOf(name_->chosen())) + 1;
    const bool written = ui::guardedWrite(*app_.services().messages, this, [&] {
        // The commit comes last, so a failure in any step before it leaves the table unchanged.
        store::Transaction t(app_.store());
        if (inserting_)
            c.insert();
        else
            c.edit();
        c.setValue(QStringLiteral("Code"), code);
        c.setValue(QStringLiteral("Nom"), name_->chosen());
        c.setValue(QStringLiteral("Arabe"), arabic_->chosen());
        c.setValue(QStringLiteral("Francais"), french_->chosen());
        c.post();
        t.commit();
    });
    if (!written) {
        // Nothing was written; the choices stay for another try.
        c.cancel();
        // Returns before accept, so the dialog stays open.
        return;
    }
    app_.window<TGroupe>().grid()->sync();
    // Only an update is confirmed with a message; a new class just closes the dialog.
    if (!inserting_) app_.inform(this, QStringLiteral(" ثمت عملية التحديث "));
    accept();
}

}  // namespace school

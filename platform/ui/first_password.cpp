/*
 * A modal dialog that takes a new password twice and stores it once both entries agree. The
 * constructor builds two masked inputs under the same key rule, and the button runs save(), which
 * closes the dialog only after a successful write.
 */
#include "ui/first_password.h"

#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "auth/password.h"
#include "ui/checks.h"
#include "ui/services.h"
#include "ui/text.h"

namespace ui {

// `row` and `messages` are kept as references, so both must outlive the dialog.
FirstPasswordDialog::FirstPasswordDialog(auth::PasswordRow& row, MessageService& messages, KeyRule keys,
                                         QWidget* parent)
    : QDialog(parent), row_(row), messages_(messages), first_(new Edit(this)), second_(new Edit(this)) {
    setWindowTitle(QStringLiteral("اختيار كلمة المرور"));
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(makeLabel(QStringLiteral("هذا اول تشغيل للبرنامج، الرجاء اختيار كلمة المرور")));
    auto* form = new QFormLayout;
    // Both inputs get identical rules; otherwise one could refuse a character the other takes, and
    // the two entries could never match.
    for (Edit* e : {first_, second_}) {
        e->setMasked(true);
        e->setKeyRule(keys);
        e->setEmptiesLoneBlank(true);
    }
    QLabel* l1 = makeLabel(QStringLiteral("كلمة المرور الجديدة"));
    QLabel* l2 = makeLabel(QStringLiteral("اعادة كتابة كلمة المرور الجديدة"));
    l1->setBuddy(first_);
    l2->setBuddy(second_);
    form->addRow(l1, first_);
    form->addRow(l2, second_);
    layout->addLayout(form);
    auto* save = new QPushButton(QStringLiteral("تسجيل"), this);
    save->setDefault(true);
    layout->addWidget(save);
    connect(save, &QPushButton::clicked, this, &FirstPasswordDialog::save);
}

void FirstPasswordDialog::save() {
    // The empty checks come before the comparison because two empty inputs are equal and would
    // pass it. A lone blank counts as empty, as the inputs clear it themselves.
    if (first_->text().isEmpty()) {
        messages_.inform(this, QStringLiteral("الرجاء ادخال كلمة المرور الجديدة"));
        return;
    }
    if (second_->text().isEmpty()) {
        messages_.inform(this, QStringLiteral("الرجاء اعادة كتابة كلمة المرور الجديدة"));
        return;
    }
    if (first_->text() != second_->text()) {
        messages_.inform(this, QStringLiteral("كلمة المرور الجديدة غير مطابقة"));
        return;
    }
    // A store that refuses the write leaves the installation without a password
    // and this window open: the choice can be saved once the store takes it.
    if (!guardedWrite(messages_, this, [&] { row_.set(second_->text()); })) return;
    // Reached only when the write did not throw. After any earlier return the dialog stays open
    // with both entries intact.
    messages_.inform(this, QStringLiteral("تم حفظ كلمة المرور بنجاح"));
    accept();
}

}  // namespace ui

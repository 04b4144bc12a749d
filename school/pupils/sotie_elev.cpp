/*
 * Takes down a pupil's leaving in a modal dialog and writes it to the two pupil tables. openFor
 * resets the inputs and blocks in exec; the save button runs record, which checks the inputs and
 * calls recordLeaving inside a guarded write. recorded_ carries the outcome from record back to
 * openFor. recordLeaving needs no dialog: it takes the store and the values, and reports by its
 * result whether a register copy was found.
 */
#include "pupils/sotie_elev.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/app.h"
#include "store/store.h"
#include "ui/checks.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/text.h"

namespace school {

namespace {
// As wide as kaid.db keeps a cause: nothing typed is cut when it is stored.
constexpr int kCauseWidth = 100;
}  // namespace

// Built by the lambda on the first call and kept for the life of the program, so the returned
// reference stays valid.
const QStringList& leavingSchoolYears() {
    static const QStringList years = [] {
        QStringList out;
        // The later year stands first: 2011 gives "2011/2010" and the last turn, 2024, gives
        // "2024/2023", fourteen entries in rising order.
        for (int later = 2011; later <= 2024; ++later)
            out << QString::number(later) + QLatin1Char('/') + QString::number(later - 1);
        return out;
    }();
    return years;
}

bool recordLeaving(store::Store& store, const QString& code, const QDate& date, const QString& schoolYear,
                   const QString& cause) {
    store::Cursor copy(store, QStringLiteral("kaid.db"));
    // Looked up before the transaction begins, so a code without a register copy leaves with
    // nothing started.
    if (!copy.findKey({code})) return false;
    store::Cursor pupil(store, QStringLiteral("ELEVE.DB"));
    store::Transaction t(store);
    copy.edit();
    copy.setValue(QStringLiteral("Date_sotie"), date);
    copy.setValue(QStringLiteral("Annee_scolaire"), schoolYear);
    copy.setValue(QStringLiteral("Cause_sortie"), cause);
    copy.post();
    // A pupil already gone from ELEVE.DB is no failure: his copy is still updated and the result
    // is true. Recording the same code again therefore overwrites the three values.
    if (pupil.findKey({code})) pupil.remove();
    t.commit();
    return true;
}

Tsortie_eleve::Tsortie_eleve(App& app) : QDialog(app.mainWindow()), app_(app) {
    setObjectName(QStringLiteral("Tsortie_eleve"));
    setWindowTitle(QStringLiteral("تسجيل خروج التلميذ "));
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    auto* layout = new QVBoxLayout(this);

    // The heading: the caption, "(ة):" and the pupil's name, read from the right.
    auto* heading = new QHBoxLayout;
    QLabel* caption = ui::makeLabel(QStringLiteral("تسجيل خروج التلميذ "));
    QLabel* suffix = ui::makeLabel(QStringLiteral(":(ة)"));
    name_ = ui::makeLabel(QString());
    for (QLabel* l : {caption, suffix, name_}) {
        l->setStyleSheet(QStringLiteral("font-size: 15pt; font-weight: bold; color: #1f4e8c;"));
        heading->addWidget(l);
    }
    heading->addStretch(1);
    layout->addLayout(heading);

    QFormLayout* form = ui::makeForm();
    schoolYear_ = ui::addRow(form, QStringLiteral("السنة الدراسية"), new ui::PickList(this));
    schoolYear_->addItems(leavingSchoolYears());
    // An editable list whose edit cannot be typed in: it can show the current
    // school year even when the list does not hold it, and nothing else is typed.
    schoolYear_->setTypable(true);
    schoolYear_->lineEdit()->setReadOnly(true);
    date_ = ui::addRow(form, QStringLiteral("تاريخ الخروج"), new ui::DatePicker(this));
    cause_ = ui::addRow(form, QStringLiteral("سبب الخروج"), new ui::Edit(this));
    cause_->setMaxLength(kCauseWidth);
    // Qt mirrors AlignRight in a right-to-left widget; AlignAbsolute keeps the text at the
    // physical right edge.
    cause_->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    cause_->setMinimumWidth(320);
    layout->addLayout(form);

    auto* buttons = new QHBoxLayout;
    auto* save = new QPushButton(QStringLiteral("تسجيل"), this);
    auto* cancel = new QPushButton(QStringLiteral("الغاء الامر"), this);
    buttons->addStretch(1);
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in an input would
    // then press one of them.
    save->setAutoDefault(false);
    cancel->setAutoDefault(false);
    connect(save, &QPushButton::clicked, this, &Tsortie_eleve::record);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

bool Tsortie_eleve::openFor(const QString& code, const QString& nom, const QString& prenom) {
    code_ = code;
    // Cleared at each opening; otherwise a cancelled dialog would return the true left by an
    // earlier recording.
    recorded_ = false;
    ui::setLabelText(name_, nom + QLatin1Char(' ') + prenom + QLatin1Char(' '));
    schoolYear_->choose(app_.schoolYear().text);
    date_->setDate(app_.clock().today());
    cause_->clear();
    exec();
    return recorded_;
}

void Tsortie_eleve::record() {
    if (!ui::passes(*app_.services().messages, this,
                    {{schoolYear_->chosen().isEmpty(), "الرجاء اختيار السنة الدراسية"},
                     {cause_->text().isEmpty(), "الرجاء ادخال سبب الخروج"}}))
        return;
    // Kept apart from the write's own result: recordLeaving can run without an error and still
    // return false, when there is no register copy. The dialog closes only when both are true.
    bool recorded = false;
    // On a failure nothing was written: the pupil stays, the inputs keep their values.
    const bool written = ui::guardedWrite(*app_.services().messages, this, [&] {
        recorded = recordLeaving(app_.store(), code_, date_->date(), schoolYear_->chosen(), cause_->text());
    });
    if (!written || !recorded) return;
    recorded_ = true;
    accept();
}

}  // namespace school

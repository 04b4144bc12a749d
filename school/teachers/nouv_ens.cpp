/*
 * Runs one dialog in two roles: an empty form for a new teacher and a card for updating, deleting,
 * printing or stepping through existing ones. Building the panels fills two lists that tie table
 * fields to inputs, and loading, clearing and writing all go through these lists. The card is
 * loaded from the register window's current row, but writes use the dialog's own cursors and find
 * the teacher by the code kept in shown_. Each write covers the teacher table and the staff
 * register in one transaction, after which the register window is refreshed.
 */
#include "teachers/nouv_ens.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/app.h"
#include "store/store.h"
#include "teachers/ensei.h"
#include "teachers/sorti_ens.h"
#include "ui/checks.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/grid.h"
#include "ui/text.h"

namespace school {

namespace {
const QString kNewTitle = QStringLiteral("معلم جديد ");
const QString kCardTitle = QStringLiteral(" تحديث المعلومات ");
const QString kBornAfterToday = QStringLiteral("تاريخ الازدياد لا يمكن أن يكون بعد تاريخ اليوم");

// A mark out of 20: digits, Backspace and the few signs a mark is written with.
class MarkEdit : public ui::Edit {
public:
    MarkEdit(const QString& signs, QWidget* parent) : ui::Edit(parent), signs_(signs) {}

protected:
    // Keys that produce no printable text, such as Backspace and the arrows, and Ctrl or Alt
    // combinations go straight to the base class. Printable text passes when each character is a
    // digit or one of signs_: with "./" the keys of "15/20" are taken, while a comma or a letter
    // is dropped.
    void keyPressEvent(QKeyEvent* event) override {
        const QString typed = event->text();
        const bool isText = !typed.isEmpty() && typed.at(0).isPrint() &&
                            !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (isText)
            for (QChar c : typed)
                if (!c.isDigit() && !signs_.contains(c)) {
                    // Accepting marks the refused key as handled, so it does not travel on to the
                    // dialog.
                    event->accept();
                    return;
                }
        ui::Edit::keyPressEvent(event);
    }

private:
    QString signs_;
};

// Lists turn light yellow while they have the focus, as the edits do.
class ListFocus : public QObject {
public:
    using QObject::QObject;
    // Changes colours and nothing else: the base class returns false, so the list still receives
    // its focus event.
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && event->type() == QEvent::FocusIn) {
            QPalette p = w->palette();
            p.setColor(QPalette::Base, ui::focusYellow());
            // Both roles are coloured because a style may paint a list's field from either one.
            p.setColor(QPalette::Button, ui::focusYellow());
            w->setPalette(p);
        } else if (w && event->type() == QEvent::FocusOut) {
            // An empty palette removes the widget's own colours and lets it inherit its parent's
            // again, so no earlier palette has to be remembered.
            w->setPalette(QPalette());
        }
        return QObject::eventFilter(watched, event);
    }
};

// Digits-only edits read left to right, so they stand at the left of their box.
void leftAligned(ui::Edit* e) { e->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter); }
}  // namespace

// An input holds either an edit or a list, the other pointer being null; the panel builders keep
// to this. These three methods hide the difference, so the loops over texts_ need not know which
// kind they meet.
QString Tnouveau_enseignant::TextInput::text() const { return edit ? edit->text() : list->chosen(); }

void Tnouveau_enseignant::TextInput::setText(const QString& text) const {
    if (edit)
        edit->setText(text);
    else
        list->choose(text);
}

void Tnouveau_enseignant::TextInput::clear() const {
    if (edit)
        edit->clear();
    else
        list->clearChoice();
}

// The dialog opens its own cursor on ENSEIGNANT.DB, apart from the register window's, so that
// looking up a code neither moves the user's row nor depends on his search.
Tnouveau_enseignant::Tnouveau_enseignant(App& app)
    : QDialog(app.mainWindow()),
      app_(app),
      lookup_(std::make_unique<store::Cursor>(app.store(), QStringLiteral("ENSEIGNANT.DB"))),
      staff_(std::make_unique<store::Cursor>(app.store(), QStringLiteral("kaid_enseignant.db"))) {
    setObjectName(QStringLiteral("Tnouveau_enseignant"));
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    title_ = ui::makeTitle(QString());
    layout->addWidget(title_);

    auto* panels = new QHBoxLayout;
    auto* right = new QGroupBox(QStringLiteral("معلومات عامة"), this);
    auto* left = new QGroupBox(QStringLiteral("معلومات تربوية"), this);
    // The panels have to be built before the connections below, which use the departure button and
    // the judgement box created in them. The right one goes first, which also puts Code and Nom at
    // the head of texts_.
    buildRightPanel(right);
    buildLeftPanel(left);
    // Right to left: the first widget added stands on the right.
    panels->addWidget(right, 1);
    panels->addWidget(left, 1);
    layout->addLayout(panels, 1);

    auto* buttons = new QHBoxLayout;
    insert_ = new QPushButton(QStringLiteral("تسجيل"), this);
    update_ = new QPushButton(QStringLiteral("تحديث"), this);
    delete_ = new QPushButton(QStringLiteral("حذف"), this);
    printButton_ = new QPushButton(QStringLiteral("طباعة"), this);
    previous_ = new QPushButton(QStringLiteral("السابق"), this);
    next_ = new QPushButton(QStringLiteral("التالي"), this);
    auto* cancel = new QPushButton(QStringLiteral("الغاء الامر"), this);
    buttons->addStretch(1);
    for (QPushButton* b : {insert_, update_, delete_, printButton_, previous_, next_, cancel}) {
        // Buttons in a QDialog are auto-default, so Enter pressed in an edit could otherwise set
        // off one of them, such as saving or deleting.
        b->setAutoDefault(false);
        b->setMinimumWidth(120);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    printButton_->setEnabled(false);
    layout->addLayout(buttons);

    connect(insert_, &QPushButton::clicked, this, &Tnouveau_enseignant::save);
    connect(update_, &QPushButton::clicked, this, &Tnouveau_enseignant::update);
    connect(delete_, &QPushButton::clicked, this, &Tnouveau_enseignant::remove);
    connect(printButton_, &QPushButton::clicked, this, [this] {
        // The card prints the register's current row, which must be the teacher shown.
        if (print_ && app_.window<Tenseignant>().showTeacher(shown_)) print_();
    });
    connect(previous_, &QPushButton::clicked, this, [this] { step(false); });
    connect(next_, &QPushButton::clicked, this, [this] { step(true); });
    connect(departure_, &QPushButton::clicked, this, &Tnouveau_enseignant::depart);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The signal also comes when the box is changed by code, not just by a click. Whoever sets
    // both the box and the text must therefore set the box first, or the text is wiped.
    connect(judgement_, &QCheckBox::toggled, this, [this](bool ticked) {
        judgementText_->clear();
        switchJudgement(ticked);
    });

    // The filter is owned by the dialog and serves all lists. This loop has to come after the
    // panels are built, since it finds the inputs in texts_.
    auto* listFocus = new ListFocus(this);
    for (const TextInput& in : texts_) {
        if (in.edit) in.edit->setFocusHighlight(true);
        if (in.list) in.list->installEventFilter(listFocus);
    }
    // The judgement's text box is not in texts_, so the loop above misses it.
    judgementText_->setFocusHighlight(true);
    setFixedSize(1010, 700);
}

Tnouveau_enseignant::~Tnouveau_enseignant() = default;

// Adds the rows in the order they appear and records each under its table field name. The
// judgement text and date are kept out of the two lists, because they have no plain field of their
// own: what they hold is written according to the judgement box.
void Tnouveau_enseignant::buildRightPanel(QGroupBox* panel) {
    QFormLayout* form = ui::makeForm();
    form->setVerticalSpacing(4);
    auto edit = [&](const char* field, const char* caption) {
        auto* e = ui::addRow(form, QString::fromUtf8(caption), new ui::Edit(panel));
        texts_.append({field, e, nullptr});
        return e;
    };
    auto digits = [&](const char* field, const char* caption) {
        ui::Edit* e = edit(field, caption);
        e->setKeyRule(ui::KeyRule::Digits);
        leftAligned(e);
        return e;
    };
    auto list = [&](const char* field, const char* caption, const QStringList& items) {
        auto* l = ui::addRow(form, QString::fromUtf8(caption), new ui::PickList(panel));
        l->addItems(items);
        // Leaves the list without a choice, so that an item the user did not pick cannot count as
        // his answer.
        l->clearChoice();
        texts_.append({field, nullptr, l});
        return l;
    };

    // These two rows must stay first and in this order: openCard reaches the surname by its
    // position, texts_.at(1).
    code_ = edit("Code", "رمز الموظف ");
    edit("Nom", "اللقب ");
    edit("Prenom", "الاسم");
    birth_ = ui::addRow(form, QStringLiteral("تاريخ الازدياد "), new ui::DatePicker(panel));
    edit("Lieu_nais", "المكان");
    judgement_ = new QCheckBox(QStringLiteral("الحكم"), panel);
    form->addRow(judgement_);
    judgementText_ = ui::addRow(form, QStringLiteral("التاريخ"), new ui::Edit(panel));
    judgementDate_ = ui::addRow(form, QStringLiteral("بحكم "), new ui::DatePicker(panel));
    // The captions are kept so that they can be greyed together with their inputs.
    judgementLabels_ = {qobject_cast<QLabel*>(form->labelForField(judgementText_)),
                        qobject_cast<QLabel*>(form->labelForField(judgementDate_))};
    list("Sexe", "الجنس ", teacher::sexes());
    list("Nationalite", "الجنسية", teacher::nationalities());
    edit("Pere", "اسم الاب");
    edit("Mere", " الام");
    edit("Adresse", "العنوان");
    digits("Tele", "رقم الهاتف ");
    list("Langue", "اللغة", teacher::languages());
    list("Cadre", "الاطار", teacher::ranks());
    list("Etat", "الصفة", teacher::statuses());
    edit("Etat_civil", "الحالة العائلية");
    list("N_enfant", "عدد الاولاد", teacher::twoDigits(20));
    edit("Femme", "(الزوج(ة");
    edit("Femme_travail", "(مهنته (ها");
    digits("Ccp", "رقم ح.ج.ب ");
    digits("Cle", "المفتاح");
    digits("Assurance", "رقم الضمان الاجتماعي ");
    // Being in dates_, the birth date is filled by the common loops of openNew and load;
    // writeTeacher then decides again which of the two pickers supplies the stored value.
    dates_.append({"Date_nais", birth_});
    panel->setLayout(form);
}

// Here the caller creates the edit and passes it in, which lets the two marks use MarkEdit while
// they are recorded like other texts. Its inputs join the same texts_ and dates_ as those of the
// right panel.
void Tnouveau_enseignant::buildLeftPanel(QGroupBox* panel) {
    auto* column = new QVBoxLayout;
    QFormLayout* form = ui::makeForm();
    form->setVerticalSpacing(6);
    auto edit = [&](const char* field, const char* caption, ui::Edit* e) {
        ui::addRow(form, QString::fromUtf8(caption), e);
        texts_.append({field, e, nullptr});
        return e;
    };
    auto date = [&](const char* field, const char* caption) {
        auto* d = ui::addRow(form, QString::fromUtf8(caption), new ui::DatePicker(panel));
        dates_.append({field, d});
    };
    ui::Edit* cooperatif = edit("Cooperatif", "رقم التعاضدية ", new ui::Edit(panel));
    cooperatif->setKeyRule(ui::KeyRule::Digits);
    leftAligned(cooperatif);
    date("Date_1", "تاريخ اول تعيين ");
    date("Date_conf", "تاريخ الترسيم ");
    date("Date_entree", "تاريح التعيين في المؤسسة الحالية ");
    edit("N_desi", "رقم قرار التعيين ", new ui::Edit(panel));
    date("Date_desi", "تاريخه ");
    edit("Diplome", "اعلى مؤهل علمي", new ui::Edit(panel));
    {
        // The one list on this panel, added by hand; as on the right, it starts with nothing
        // chosen.
        auto* l = ui::addRow(form, QStringLiteral("الدرجة الاخيرة"), new ui::PickList(panel));
        l->addItems(teacher::twoDigits(12));
        l->clearChoice();
        texts_.append({"Ech", nullptr, l});
    }
    date("Date_ech", "تاريخ سريانها ");
    edit("Note_ins", "النقطة التربوية الاخيرة ", new MarkEdit(QStringLiteral("./"), panel));
    date("Date_ins", "تاريخها ");
    edit("Lieu_ins", "مكانها ", new ui::Edit(panel));
    // This mark takes the point alone, so "15.5" can be typed but "15/20" loses its slash; the
    // teaching mark above takes both signs.
    edit("Note_admi", "النقطة الادارية الاخيرة", new MarkEdit(QStringLiteral("."), panel));
    date("Date_admi", "تاريخها ");
    column->addLayout(form);
    column->addStretch(1);
    departure_ = new QPushButton(QStringLiteral("تسجيل خروج المعلم من المؤسسة"), panel);
    departure_->setAutoDefault(false);
    column->addWidget(departure_);
    panel->setLayout(column);
}

// The button follows the action: passing an empty function disables it again.
void Tnouveau_enseignant::setPrintAction(std::function<void()> action) {
    print_ = std::move(action);
    printButton_->setEnabled(bool(print_));
}

void Tnouveau_enseignant::setTitle(const QString& text) {
    setWindowTitle(text);
    ui::setLabelText(title_, text);
    title_->setAlignment(Qt::AlignCenter);
}

// On a card the code is locked, because it is the key by which the teacher and his staff row are
// found; update leaves it out of what it writes for the same reason. It can be typed only for a
// new teacher.
void Tnouveau_enseignant::setMode(bool card) {
    card_ = card;
    insert_->setVisible(!card);
    for (QPushButton* b : {update_, delete_, printButton_, previous_, next_, departure_}) b->setVisible(card);
    code_->setEnabled(!card);
    setTitle(card ? kCardTitle : kNewTitle);
}

// Keeps just one way of giving the birth open: the judgement's text and date when ticked, the
// plain birth date when clear. The contents are left as they are; emptying the text is up to the
// callers.
void Tnouveau_enseignant::switchJudgement(bool ticked) {
    judgementText_->setEnabled(ticked);
    judgementDate_->setEnabled(ticked);
    for (QLabel* l : judgementLabels_) l->setEnabled(ticked);
    birth_->setEnabled(!ticked);
}

void Tnouveau_enseignant::openNew() {
    // No teacher is shown in this mode, and remove does nothing while this is empty.
    shown_.clear();
    for (const TextInput& in : texts_) in.clear();
    judgement_->setChecked(false);
    judgementText_->clear();
    // Called directly because unticking a box that is already clear emits no signal, and the
    // inputs would keep whatever state they had.
    switchJudgement(false);
    const QDate today = app_.clock().today();
    for (const DateInput& d : dates_) d.picker->setDate(today);
    judgementDate_->setDate(today);
    setMode(false);
    code_->setFocus();
    exec();
}

void Tnouveau_enseignant::openCard() {
    store::Cursor& t = app_.window<Tenseignant>().teachers();
    // The card needs a current row in the register window; without one it does not open.
    if (t.isEmpty() || t.eof()) return;
    load();
    setMode(true);
    // The surname gets the focus, since the code before it is disabled on a card.
    texts_.at(1).edit->setFocus();
    exec();
}

// Fills the inputs from the register window's current row, so callers must place that cursor
// first. Whatever was typed and not saved is replaced.
void Tnouveau_enseignant::load() {
    const store::Cursor& t = app_.window<Tenseignant>().teachers();
    shown_ = t.text(QStringLiteral("Code"));
    for (const TextInput& in : texts_) in.setText(t.text(QString::fromLatin1(in.field)));
    const QDate today = app_.clock().today();
    for (const DateInput& d : dates_) {
        const QDate value = t.date(QString::fromLatin1(d.field));
        // A date never given shows today, as a new card does.
        d.picker->setDate(value.isValid() ? value : today);
    }
    // The table holds a single birth date, so both pickers start from it, and ticking or clearing
    // the judgement box does not lose the date. It has to follow the loop that sets birth_.
    judgementDate_->setDate(birth_->date());
    const QString jujement = t.text(QStringLiteral("Jujement"));
    const bool byJudgement = teacher::bornByJudgement(jujement);
    // The box comes before the text, because a change of the box empties the text. The switch
    // after them is still needed: when two teachers in a row have the same state, the box does not
    // change and sends no signal.
    judgement_->setChecked(byJudgement);
    judgementText_->setText(byJudgement ? jujement : QString());
    switchJudgement(byJudgement);
}

// Collects what the check for missing answers looks at. Inputs are found by field name, and a name
// that matches none gives an empty text, which looks just like an input left blank. The phone
// number and Cooperatif are not passed on, nor are the dates.
teacher::Entry Tnouveau_enseignant::entry() const {
    auto text = [this](const char* field) {
        for (const TextInput& in : texts_)
            if (qstrcmp(in.field, field) == 0) return in.text();
        return QString();
    };
    teacher::Entry e;
    e.code = text("Code");
    e.nom = text("Nom");
    e.prenom = text("Prenom");
    e.lieuNais = text("Lieu_nais");
    e.pere = text("Pere");
    e.mere = text("Mere");
    e.adresse = text("Adresse");
    e.etatCivil = text("Etat_civil");
    e.femme = text("Femme");
    e.ccp = text("Ccp");
    e.femmeTravail = text("Femme_travail");
    e.cle = text("Cle");
    e.assurance = text("Assurance");
    e.diplome = text("Diplome");
    e.noteIns = text("Note_ins");
    e.lieuIns = text("Lieu_ins");
    e.noteAdmi = text("Note_admi");
    e.nDesi = text("N_desi");
    e.sexe = text("Sexe");
    e.nationalite = text("Nationalite");
    e.langue = text("Langue");
    e.cadre = text("Cadre");
    e.etat = text("Etat");
    e.nEnfant = text("N_enfant");
    e.ech = text("Ech");
    e.byJudgement = judgement_->isChecked();
    e.jujement = judgementText_->text();
    return e;
}

// Reports one refusal at a time, a missing answer before a wrong birth date. Nothing has been
// written at this point, so the user can correct the form and try again.
bool Tnouveau_enseignant::checked() {
    QString refusal = teacher::firstMissing(entry());
    // Tests the same picker that will be stored. A birth date equal to today is accepted;
    // tomorrow's is refused.
    const QDate born = judgement_->isChecked() ? judgementDate_->date() : birth_->date();
    if (refusal.isEmpty() && born > app_.clock().today()) refusal = kBornAfterToday;
    if (refusal.isEmpty()) return true;
    app_.inform(this, refusal);
    return false;
}

// Every text from its input; the birth date and the judgement by the judgement
// box: ticked, the judgement date and text; clear, the birth date and no text.
void Tnouveau_enseignant::writeTeacher(store::Cursor& row, bool withCode) const {
    // The caller must have put the row in insert or edit state and must post it afterwards. An
    // update skips the code, so the key stays as it was.
    for (const TextInput& in : texts_) {
        const QString field = QString::fromLatin1(in.field);
        if (field == QLatin1String("Code") && !withCode) continue;
        row.setValue(field, in.text());
    }
    for (const DateInput& d : dates_) row.setValue(QString::fromLatin1(d.field), d.picker->date());
    const bool byJudgement = judgement_->isChecked();
    // Must follow the loop, which has just stored birth_ in this same field: with the box ticked,
    // the judgement date replaces it here.
    row.setValue(QStringLiteral("Date_nais"), byJudgement ? judgementDate_->date() : birth_->date());
    row.setValue(QStringLiteral("Jujement"), byJudgement ? judgementText_->text() : QString());
}

// Copies a part of the form under the same field names, with the birth date and judgement chosen
// as in writeTeacher. Fields of the staff row not named here are left untouched, so an update does
// not disturb them.
void Tnouveau_enseignant::writeStaffRow(store::Cursor& row, bool withCode) const {
    // The identity the staff register keeps after the teacher leaves.
    static const char* const kCopied[] = {"Nom",  "Prenom",  "Lieu_nais", "Pere",
                                          "Mere", "Adresse", "Cadre",     "Etat"};
    auto text = [this](const char* field) {
        for (const TextInput& in : texts_)
            if (qstrcmp(in.field, field) == 0) return in.text();
        return QString();
    };
    if (withCode) row.setValue(QStringLiteral("Code"), code_->text());
    for (const char* f : kCopied) row.setValue(QString::fromLatin1(f), text(f));
    const bool byJudgement = judgement_->isChecked();
    row.setValue(QStringLiteral("Date_nais"), byJudgement ? judgementDate_->date() : birth_->date());
    row.setValue(QStringLiteral("Jujement"), byJudgement ? judgementText_->text() : QString());
    // Of the dates in the list, the date of entry is the one the staff row takes.
    for (const DateInput& d : dates_)
        if (qstrcmp(d.field, "Date_entree") == 0)
            row.setValue(QStringLiteral("Date_entree"), d.picker->date());
}

// Refuses a known code, then checks the form, then writes both rows. After a refusal or a failed
// write the form stays open with what was typed; it closes only after success.
void Tnouveau_enseignant::save() {
    // A code already given is refused before anything else is looked at.
    if (lookup_->findKey({code_->text()})) {
        app_.inform(this, QStringLiteral(" هذا الرمز موجود  "));
        return;
    }
    if (!checked()) return;
    const bool written = ui::guardedWrite(*app_.services().messages, this, [this] {
        // The teacher and his staff register row are written together or not at all.
        store::Transaction t(app_.store());
        lookup_->insert();
        writeTeacher(*lookup_, true);
        lookup_->post();
        staff_->insert();
        writeStaffRow(*staff_, true);
        staff_->post();
        // Must come last: an error at either post leaves the block before this line, and neither
        // row is kept.
        t.commit();
    });
    if (!written) {
        // A failed write can leave a cursor in the middle of an insert, so both are cancelled
        // before the user tries again.
        lookup_->cancel();
        staff_->cancel();
        return;
    }
    // The new teacher is the register's current row, even when its search hides him.
    app_.window<Tenseignant>().grid()->sync(true);
    app_.window<Tenseignant>().showTeacher(code_->text());
    accept();
}

// Works like save, but on existing rows and without closing the card. If the teacher is no longer
// in the table it ends without writing.
void Tnouveau_enseignant::update() {
    if (!checked()) return;
    // The teacher shown is found by his code, wherever the register stands.
    if (!lookup_->findKey({shown_})) return;
    const bool written = ui::guardedWrite(*app_.services().messages, this, [this] {
        store::Transaction t(app_.store());
        lookup_->edit();
        writeTeacher(*lookup_, false);
        lookup_->post();
        // A teacher whose staff register row is missing is updated alone.
        if (staff_->findKey({shown_})) {
            staff_->edit();
            writeStaffRow(*staff_, false);
            staff_->post();
        }
        t.commit();
    });
    if (!written) {
        lookup_->cancel();
        staff_->cancel();
        return;
    }
    // A new surname can take him out of the register's search: the register
    // follows him, so that printing, the moves and the departure are still his.
    app_.window<Tenseignant>().grid()->sync(true);
    app_.window<Tenseignant>().showTeacher(shown_);
    app_.inform(this, QStringLiteral(" تمت عملية التحديث بنجاح "));
}

// Deletes the teacher from both tables after a confirmation. Each row is looked up first, so one
// that is missing does not stop the other from being deleted. No insert or edit is begun here, so
// a failure needs no cancel, and the card stays open.
void Tnouveau_enseignant::remove() {
    if (shown_.isEmpty()) return;
    if (!app_.confirm(this, QStringLiteral(" هل تريد حقا حذف هذا الموظف ؟ و سيتم حذفه ايضا من سجل القيد ")))
        return;
    const bool written = ui::guardedWrite(*app_.services().messages, this, [this] {
        store::Transaction t(app_.store());
        if (staff_->findKey({shown_})) staff_->remove();
        if (lookup_->findKey({shown_})) lookup_->remove();
        t.commit();
    });
    if (!written) return;
    app_.window<Tenseignant>().grid()->sync(true);
    accept();
}

// Moves the register window's own cursor and reloads the card from it. Moving past the last row
// leaves no current row to read, so the cursor is brought back: from the third of three teachers,
// next reaches the end and last returns to the third.
void Tnouveau_enseignant::step(bool forward) {
    // From the teacher shown, even when an update took him out of the search.
    app_.window<Tenseignant>().showTeacher(shown_);
    store::Cursor& teachers = app_.window<Tenseignant>().teachers();
    if (teachers.isEmpty()) return;
    // At either end the cursor stays on the same teacher, who is loaded again.
    if (forward) {
        teachers.next();
        if (teachers.eof()) teachers.last();
    } else {
        teachers.prior();
        if (teachers.bof()) teachers.first();
    }
    load();
    // A plain sync, since only the position has changed; after writes the grid is synced with
    // true.
    app_.window<Tenseignant>().grid()->sync();
}

// The register must first be placed on the teacher shown; if he cannot be found, the departure
// window does not open. The card closes when openFor returns true and otherwise stays as it is.
void Tnouveau_enseignant::depart() {
    if (!app_.window<Tenseignant>().showTeacher(shown_)) return;
    if (app_.window<Tsortie_enseignant>().openFor(shown_)) accept();
}

}  // namespace school

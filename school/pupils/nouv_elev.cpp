/*
 * Runs one modal dialog in two modes: entering new pupils, and showing, changing or deleting the
 * pupil who is current in the register window, Televe. Two private cursors find rows by key in
 * ELEVE.DB and kaid.db, while Televe's own cursor supplies the pupil shown and the browsing order.
 * load fills the inputs and sets code_, the number by which update, delete, leave and browsing
 * find that pupil again. Inserting and updating check the inputs first; each write then changes
 * both tables inside one transaction.
 */
#include "pupils/nouv_elev.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/app.h"
#include "core/tables.h"
#include "pupils/elev.h"
#include "store/store.h"
#include "ui/checks.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/grid.h"

namespace school {

namespace {
// A text input as wide as its field, light yellow while it has the focus.
ui::Edit* textInput(QWidget* parent, const store::TableDef& table, const QString& field) {
    auto* e = new ui::Edit(parent);
    e->setFocusHighlight(true);
    // The table definition sets the longest text that can be typed. The name is compared without
    // regard to case, and a field that is absent or not of type Text sets no limit here.
    for (const store::FieldDef& f : table.fields)
        if (f.name.compare(field, Qt::CaseInsensitive) == 0 && f.type == store::FieldType::Text)
            e->setMaxLength(f.width);
    return e;
}

// A pick-only list; Backspace empties it when the choice is optional.
ui::PickList* choiceList(QWidget* parent, const QStringList& items, bool backspaceClears) {
    auto* p = new ui::PickList(parent);
    p->addItems(items);
    p->setBackspaceClears(backspaceClears);
    // Starts with nothing chosen, so the checks before a save can tell a list that nobody has
    // touched.
    p->clearChoice();
    return p;
}

// The tables in load keep field names as plain character arrays; the cursor calls there get them
// as QString through this.
QString fieldText(const char* utf8) { return QString::fromUtf8(utf8); }

// Shared by insertPupil and updatePupil, so both refuse a future birth date in the same words.
const char* const kBornAfterToday = "تاريخ الازدياد لا يمكن أن يكون بعد تاريخ اليوم";
}  // namespace

// Builds the widgets of both modes once; openNew and openCard then decide which buttons show and
// what the inputs hold. The class list stays empty here, because rebuildClasses fills it at each
// opening.
Tnouveau_eleve::Tnouveau_eleve(App& app)
    : QDialog(app.mainWindow()),
      app_(app),
      pupils_(std::make_unique<store::Cursor>(app.store(), QStringLiteral("ELEVE.DB"))),
      register_(std::make_unique<store::Cursor>(app.store(), QStringLiteral("kaid.db"))) {
    setObjectName(QStringLiteral("Tnouveau_eleve"));
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    // The field widths in this definition limit the text inputs below.
    const store::TableDef& eleve = app.store().table(QStringLiteral("ELEVE.DB"));

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    heading_ = ui::makeTitle(QString(), 15);
    prior_ = new QPushButton(QStringLiteral("السابق"), this);
    next_ = new QPushButton(QStringLiteral("التالي"), this);
    leaveButton_ = new QPushButton(QStringLiteral("تسجيل الخروج"), this);
    leaveButton_->setEnabled(false);
    top->addWidget(heading_, 1);
    top->addWidget(prior_);
    top->addWidget(next_);
    top->addWidget(leaveButton_);
    layout->addLayout(top);

    // Two columns of inputs, right then left, in tab order.
    auto* columns = new QHBoxLayout;
    QFormLayout* right = ui::makeForm();
    QFormLayout* left = ui::makeForm();
    class_ = ui::addRow(right, QStringLiteral("القسم"), new ui::PickList(this));
    code_edit_ = ui::addRow(right, QStringLiteral("رقم التسجيل"), textInput(this, eleve, "Code"));
    entered_ = ui::addRow(right, QStringLiteral("تاريخ الدخول"), new ui::DatePicker(this));
    surname_ = ui::addRow(right, QStringLiteral("اللقب"), textInput(this, eleve, "Nom"));
    firstName_ = ui::addRow(right, QStringLiteral("الاسم"), textInput(this, eleve, "Prenom"));
    born_ = ui::addRow(right, QStringLiteral("تاريخ الازدياد"), new ui::DatePicker(this));
    birthPlace_ = ui::addRow(right, QStringLiteral("المكان"), textInput(this, eleve, "Lieu_nais"));
    birthWilaya_ = ui::addRow(right, QStringLiteral("الولاية"), textInput(this, eleve, "Wilaya"));
    sex_ = ui::addRow(right, QStringLiteral("الجنس"), choiceList(this, {pupil::kBoy, pupil::kGirl}, true));
    nationality_ = ui::addRow(left, QStringLiteral("الجنسية"),
                              choiceList(this, {pupil::kAlgerian, pupil::kForeign}, true));
    repeats_ = ui::addRow(left, QStringLiteral("معيد ؟"),
                          choiceList(this, {pupil::kRepeats, pupil::kDoesNotRepeat}, true));
    handicap_ = ui::addRow(left, QStringLiteral("الاعاقة"), choiceList(this, pupil::handicaps(), true));
    social_ = ui::addRow(left, QStringLiteral("الحالة الاجتماعية"),
                         choiceList(this, pupil::socialSituations(), true));
    father_ = ui::addRow(left, QStringLiteral("اسم الاب"), textInput(this, eleve, "Pere"));
    fatherJob_ = ui::addRow(left, QStringLiteral("مهنته"), textInput(this, eleve, "Fonc_pere"));
    mother_ = ui::addRow(left, QStringLiteral("لقب و اسم الام"), textInput(this, eleve, "Mere"));
    motherJob_ = ui::addRow(left, QStringLiteral("مهنتها"), textInput(this, eleve, "Fonc_mere"));
    address_ = ui::addRow(left, QStringLiteral("العنوان"), textInput(this, eleve, "Adresse"));
    for (QWidget* w :
         std::initializer_list<QWidget*>{class_, code_edit_, surname_, firstName_, birthPlace_, birthWilaya_,
                                         father_, fatherJob_, mother_, motherJob_, address_})
        w->setMinimumWidth(230);
    // The dialog runs right to left, so the form added first stands on the right.
    columns->addLayout(right);
    columns->addSpacing(24);
    columns->addLayout(left);
    layout->addLayout(columns);

    auto* buttons = new QHBoxLayout;
    insert_ = new QPushButton(QStringLiteral("تسجيل"), this);
    update_ = new QPushButton(QStringLiteral("تحديث"), this);
    delete_ = new QPushButton(QStringLiteral("حذف"), this);
    auto* cancel = new QPushButton(QStringLiteral("إلغاء الامر"), this);
    buttons->addStretch(1);
    for (QPushButton* b : {insert_, update_, delete_, cancel}) {
        b->setMinimumWidth(110);
        // Qt makes push buttons in a dialog auto-default, so Enter in an input could click one of
        // them. With this off, Enter does not save or delete by accident.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    layout->addLayout(buttons);
    // The top three need the same, or Enter could browse away from the pupil being typed.
    for (QPushButton* b : {prior_, next_, leaveButton_}) b->setAutoDefault(false);

    connect(insert_, &QPushButton::clicked, this, &Tnouveau_eleve::insertPupil);
    connect(update_, &QPushButton::clicked, this, &Tnouveau_eleve::updatePupil);
    connect(delete_, &QPushButton::clicked, this, &Tnouveau_eleve::deletePupil);
    // Cancel only closes the dialog; pupils already saved during this opening stay saved.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // move(bool) hides QWidget::move inside this class, so a call to move here steps through
    // pupils and does not shift the window.
    connect(prior_, &QPushButton::clicked, this, [this] { move(false); });
    connect(next_, &QPushButton::clicked, this, [this] { move(true); });
    connect(leaveButton_, &QPushButton::clicked, this, &Tnouveau_eleve::leave);
    // The dialog keeps to the layout's size hint, so it adjusts when a mode hides or shows buttons
    // and cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Defined here because the header only declares store::Cursor, and unique_ptr needs the complete
// type to delete one.
Tnouveau_eleve::~Tnouveau_eleve() = default;

// Passing an empty function disables the button again.
void Tnouveau_eleve::setLeaveAction(std::function<void()> action) {
    leave_ = std::move(action);
    leaveButton_->setEnabled(bool(leave_));
}

// Reads GROUPE.DB afresh at each opening, so classes added or renamed since the last one appear.
// The list is emptied first, or a second opening would show each class twice. Any choice is lost,
// so callers set the class afterwards.
void Tnouveau_eleve::rebuildClasses() {
    class_->clear();
    store::Cursor groups(app_.store(), QStringLiteral("GROUPE.DB"));
    for (groups.first(); !groups.eof(); groups.next()) class_->addItem(groups.text(QStringLiteral("Nom")));
    class_->clearChoice();
}

// The class is the one input that can be kept, for entering several pupils of one class in a row.
// code_ is left alone.
void Tnouveau_eleve::clearInputs(bool keepClass) {
    if (!keepClass) class_->clearChoice();
    for (ui::Edit* e : {code_edit_, surname_, firstName_, birthPlace_, birthWilaya_, father_, fatherJob_,
                        mother_, motherJob_, address_})
        e->clear();
    for (ui::PickList* p : {sex_, nationality_, repeats_, handicap_, social_}) p->clearChoice();
    // The same clock serves the birth date check, so the date put in here passes it.
    const QDate today = app_.clock().today();
    entered_->setDate(today);
    born_->setDate(today);
}

// Prepares insert mode and then blocks in exec until the dialog closes, so everything has to be
// set before that last call. code_ is emptied because no stored pupil is shown; insertPupil goes
// by the number typed.
void Tnouveau_eleve::openNew() {
    inserting_ = true;
    code_.clear();
    ui::setLabelText(heading_, QStringLiteral("تسجيل تلميذ جديد"));
    heading_->setAlignment(Qt::AlignCenter);
    setWindowTitle(QStringLiteral("تسجيل تلميذ جديد"));
    rebuildClasses();
    insert_->show();
    for (QPushButton* b : {update_, delete_, prior_, next_, leaveButton_}) b->hide();
    // An earlier opening as a card may have left the number locked.
    code_edit_->setReadOnly(false);
    clearInputs(false);
    class_->setFocus();
    exec();
}

void Tnouveau_eleve::openCard() {
    // This is the register window's own cursor, not a copy: stepping it in move also moves the
    // register.
    store::Cursor& current = app_.window<Televe>().pupils();
    // With no pupil in the register there is nothing to show, and the dialog does not open.
    if (current.isEmpty()) return;
    inserting_ = false;
    ui::setLabelText(heading_, QStringLiteral("بطاقة التلميذ"));
    heading_->setAlignment(Qt::AlignCenter);
    setWindowTitle(QStringLiteral("بطاقة التلميذ"));
    rebuildClasses();
    insert_->hide();
    for (QPushButton* b : {update_, delete_, prior_, next_, leaveButton_}) b->show();
    // The number is the key by which code_ finds the rows in both tables, so it cannot be edited
    // on a card.
    code_edit_->setReadOnly(true);
    // Has to follow rebuildClasses, since load picks the pupil's class from that list.
    load(current);
    surname_->setFocus();
    exec();
}

// Copies the cursor's current row into the inputs without moving the cursor. It also sets code_,
// which ties every later action of the card to this pupil.
void Tnouveau_eleve::load(store::Cursor& p) {
    code_ = p.text(QStringLiteral("Code"));
    // Niveau holds the class name as listed from GROUPE.DB; the numeric level goes separately into
    // Code_niveau. If the class is no longer in the list the choice stays empty, and updatePupil
    // asks for one before it saves.
    class_->choose(p.text(QStringLiteral("Niveau")));
    const std::pair<ui::Edit*, const char*> texts[] = {{code_edit_, "Code"},      {surname_, "Nom"},
                                                       {firstName_, "Prenom"},    {birthPlace_, "Lieu_nais"},
                                                       {birthWilaya_, "Wilaya"},  {father_, "Pere"},
                                                       {fatherJob_, "Fonc_pere"}, {mother_, "Mere"},
                                                       {motherJob_, "Fonc_mere"}, {address_, "Adresse"}};
    for (const auto& [edit, field] : texts) edit->setText(p.text(fieldText(field)));
    // Each list is paired with the field that writePupil stores it in, so a change to one pairing
    // has to be made in both methods.
    const std::pair<ui::PickList*, const char*> lists[] = {{sex_, "Sexe"},
                                                           {nationality_, "Nationalite"},
                                                           {repeats_, "Annee"},
                                                           {handicap_, "Handicap"},
                                                           {social_, "Etat_social"}};
    for (const auto& [list, field] : lists) list->choose(p.text(fieldText(field)));
    // A date the row lacks shows today's, as a new entry would.
    const QDate today = app_.clock().today();
    const QDate entered = p.date(QStringLiteral("Date_entree"));
    const QDate born = p.date(QStringLiteral("Date_nais"));
    entered_->setDate(entered.isValid() ? entered : today);
    born_->setDate(born.isValid() ? born : today);
}

// Does nothing when no action is set or when the register cannot show this pupil; the action is
// therefore run only with the register on the right row.
void Tnouveau_eleve::leave() {
    // The leaving dialog reads the register's current row: it must be the pupil
    // shown, wherever an update has moved him.
    if (!leave_ || !app_.window<Televe>().showPupil(code_)) return;
    leave_();
}

void Tnouveau_eleve::move(bool forward) {
    // From the pupil shown, in the register's order, even when an update has
    // moved him there or out of what the register was showing.
    app_.window<Televe>().showPupil(code_);
    // Taken after showPupil has placed the register on the pupil shown, so the step below starts
    // from him. If he cannot be found there, it starts from the row the register stands on.
    store::Cursor& current = app_.window<Televe>().pupils();
    if (current.isEmpty()) return;
    // At either end the cursor stays on the row it was on.
    if (forward)
        current.next();
    else
        current.prior();
    // The cursor was moved from outside the grid, so the grid is told to follow.
    app_.window<Televe>().grid()->sync();
    // Replaces every input, so changes typed but not saved with update are dropped. At either end
    // this reloads the pupil already shown.
    load(current);
}

// Sets field values only. The caller must have put the cursor into insert or edit state beforehand
// and must post afterwards, all within its own transaction.
void Tnouveau_eleve::writePupil(store::Cursor& c, bool inserting) const {
    const QString niveau = class_->chosen();
    const QString sex = sex_->chosen();
    const QString handicap = handicap_->chosen();
    const QString social = social_->chosen();
    // On update this writes back the same number, since the input is read-only in card mode.
    c.setValue(QStringLiteral("Code"), code_edit_->text());
    c.setValue(QStringLiteral("Nom"), surname_->text());
    c.setValue(QStringLiteral("Prenom"), firstName_->text());
    c.setValue(QStringLiteral("Date_nais"), born_->date());
    c.setValue(QStringLiteral("Lieu_nais"), birthPlace_->text());
    c.setValue(QStringLiteral("Pere"), father_->text());
    c.setValue(QStringLiteral("Niveau"), niveau);
    c.setValue(QStringLiteral("Sexe"), sex);
    c.setValue(QStringLiteral("Nationalite"), nationality_->chosen());
    c.setValue(QStringLiteral("Fonc_pere"), fatherJob_->text());
    c.setValue(QStringLiteral("Mere"), mother_->text());
    c.setValue(QStringLiteral("Fonc_mere"), motherJob_->text());
    c.setValue(QStringLiteral("Date_entree"), entered_->date());
    c.setValue(QStringLiteral("Adresse"), address_->text());
    // Derived from the class name, so it is rewritten on every save and follows a change of class.
    c.setValue(QStringLiteral("Code_niveau"), levelCodeOfClass(niveau));
    c.setValue(QStringLiteral("Annee"), repeats_->chosen());
    // The birth year is stored as text beside the full date: a birth date of 9 March 2015 gives
    // "2015". Both are written together so that they cannot disagree.
    c.setValue(QStringLiteral("Annee_nais"), born_->date().toString(QStringLiteral("yyyy")));
    c.setValue(QStringLiteral("Code_sexe"), pupil::sexCode(sex));
    c.setValue(QStringLiteral("Handicap"), handicap);
    c.setValue(QStringLiteral("Etat_social"), social);
    c.setValue(QStringLiteral("Wilaya"), birthWilaya_->text());
    // No handicap or social situation: blank on insert, 0 on update; both mean none.
    if (!social.isEmpty())
        c.setValue(QStringLiteral("Code_etat_social"), pupil::socialSituationCode(social));
    else if (inserting)
        c.setNull(QStringLiteral("Code_etat_social"));
    else
        c.setValue(QStringLiteral("Code_etat_social"), 0);
    // The code only says whether there is a handicap, 1 for whichever one is chosen, while the
    // social code above depends on the situation chosen.
    if (!handicap.isEmpty())
        c.setValue(QStringLiteral("Code_handicap"), 1);
    else if (inserting)
        c.setNull(QStringLiteral("Code_handicap"));
    else
        c.setValue(QStringLiteral("Code_handicap"), 0);
}

// Writes the part of the pupil's data that the enrolment register shares with ELEVE.DB. The birth
// wilaya, repeating, handicap, social situation, sex code and birth year are not set here, so an
// update leaves them as they are in kaid.db. A new field wanted in both tables has to be added to
// writePupil as well. The cursor must already be in insert or edit state.
void Tnouveau_eleve::writeRegisterCopy(store::Cursor& c) const {
    const QString niveau = class_->chosen();
    c.setValue(QStringLiteral("Code"), code_edit_->text());
    c.setValue(QStringLiteral("Nom"), surname_->text());
    c.setValue(QStringLiteral("Prenom"), firstName_->text());
    c.setValue(QStringLiteral("Lieu_nais"), birthPlace_->text());
    c.setValue(QStringLiteral("Pere"), father_->text());
    c.setValue(QStringLiteral("Fonc_pere"), fatherJob_->text());
    c.setValue(QStringLiteral("Mere"), mother_->text());
    c.setValue(QStringLiteral("Fonc_mere"), motherJob_->text());
    c.setValue(QStringLiteral("Adresse"), address_->text());
    c.setValue(QStringLiteral("Sexe"), sex_->chosen());
    c.setValue(QStringLiteral("Nationalite"), nationality_->chosen());
    c.setValue(QStringLiteral("Date_nais"), born_->date());
    c.setValue(QStringLiteral("Niveau"), niveau);
    c.setValue(QStringLiteral("Date_entree"), entered_->date());
    c.setValue(QStringLiteral("Code_niveau"), levelCodeOfClass(niveau));
}

// Refuses a number in use, checks the inputs, writes both rows and then makes the form ready for
// the next pupil. The dialog stays open whether or not the save succeeds.
void Tnouveau_eleve::insertPupil() {
    // An empty number skips both lookups below and is caught by the list of checks instead.
    const QString code = code_edit_->text();
    // A number already used is refused before anything else: by a pupil now at
    // the school, or, in the enrolment register, by one who has left (the
    // register keeps one row per number).
    if (!code.isEmpty() && pupils_->findKey({code})) {
        app_.inform(this, QStringLiteral("هذا الرقم موجود "));
        return;
    }
    if (!code.isEmpty() && register_->findKey({code})) {
        app_.inform(this, QStringLiteral("هذا الرقم موجود في سجل القيد (تلميذ سابق)، الرجاء ادخال رقم آخر"));
        return;
    }
    // Each entry pairs a condition that blocks the save with its message. Handicap and social
    // situation are not asked for, as blank means none. A birth date of today is accepted;
    // tomorrow's is refused.
    if (!ui::passes(*app_.services().messages, this,
                    {{class_->isEmptyChoice(), "الرجاء اختيار القسم"},
                     {code.isEmpty(), "الرجاء ادخال رقم التسجيل للتلميذ  "},
                     {surname_->text().isEmpty(), " الرجاء ادخال لقب التلميذ "},
                     {firstName_->text().isEmpty(), " الرجاء ادخال اسم التلميذ "},
                     {birthPlace_->text().isEmpty(), " الرجاء ادخال مكان الازدباد "},
                     {father_->text().isEmpty(), " الرجاء ادخال اسم الاب "},
                     {fatherJob_->text().isEmpty(), " الرجاء ادخال مهنة الاب "},
                     {mother_->text().isEmpty(), " الرجاء ادخال لقب و اسم الام "},
                     {motherJob_->text().isEmpty(), " الرجاء ادخال مهنة الام "},
                     {address_->text().isEmpty(), " الرجاء ادخال عنوان التلميذ "},
                     {birthWilaya_->text().isEmpty(), "الرجاء ادخال ولاية الميلاد"},
                     {sex_->isEmptyChoice(), " الرجاء اختيار الجنس"},
                     {nationality_->isEmptyChoice(), " الرجاء اختيار الجنسية"},
                     {born_->date() > app_.clock().today(), kBornAfterToday}}))
        return;
    // Both rows go in under one transaction with the commit last, so a failure at either post
    // leaves neither table with a new pupil.
    const bool written = ui::guardedWrite(*app_.services().messages, this, [this] {
        store::Transaction t(app_.store());
        pupils_->insert();
        writePupil(*pupils_, true);
        pupils_->post();
        register_->insert();
        writeRegisterCopy(*register_);
        register_->post();
        t.commit();
    });
    if (!written) {
        // Nothing was written; the inputs stay for another try.
        pupils_->cancel();
        // Both cursors drop their pending insert, whichever of the two posts failed, so the next
        // try starts from a clean state.
        register_->cancel();
        return;
    }
    // The next pupil of the same class can be typed at once.
    clearInputs(true);
    // The class is kept, so typing resumes at the number, the first input that is empty again.
    code_edit_->setFocus();
    // The row was added through pupils_, not through the register window's cursor, so that window
    // is told about it.
    app_.window<Televe>().showAll();
}

// Saves the card over the pupil named by code_ and leaves the dialog open on him.
void Tnouveau_eleve::updatePupil() {
    // Compared with a new entry, a card also needs the answer on repeating the year.
    if (!ui::passes(*app_.services().messages, this,
                    {{code_edit_->text().isEmpty(), "الرجاء ادخال رقم التسجيل للتلميذ  "},
                     {surname_->text().isEmpty(), " الرجاء ادخال لقب التلميذ "},
                     {firstName_->text().isEmpty(), " الرجاء ادخال اسم التلميذ "},
                     {birthPlace_->text().isEmpty(), " الرجاء ادخال مكان الازدباد "},
                     {father_->text().isEmpty(), " الرجاء ادخال اسم الاب "},
                     {fatherJob_->text().isEmpty(), " الرجاء ادخال مهنة الاب "},
                     {mother_->text().isEmpty(), " الرجاء ادخال لقب و اسم الام "},
                     {motherJob_->text().isEmpty(), " الرجاء ادخال مهنة الام "},
                     {address_->text().isEmpty(), " الرجاء ادخال عنوان التلميذ "},
                     {birthWilaya_->text().isEmpty(), "الرجاء ادخال ولاية الميلاد"},
                     {sex_->isEmptyChoice(), " الرجاء اختيار الجنس"},
                     {nationality_->isEmptyChoice(), " الرجاء اختيار الجنسية"},
                     {class_->isEmptyChoice(), " الرجاء اختيار القسم"},
                     {repeats_->isEmptyChoice(), " هل هو معيد ؟"},
                     {born_->date() > app_.clock().today(), kBornAfterToday}}))
        return;
    // The pupil shown is found by his number, so a change of class that takes him
    // out of the register's filter still updates him and nobody else.
    if (!pupils_->findKey({code_})) {
        app_.inform(this, QStringLiteral("هذا التلميذ غير موجود في ملف التلاميذ"));
        return;
    }
    // As on insert, both tables change together or not at all.
    const bool written = ui::guardedWrite(*app_.services().messages, this, [this] {
        store::Transaction t(app_.store());
        pupils_->edit();
        writePupil(*pupils_, false);
        pupils_->post();
        // A pupil without a row in the enrolment register is updated in ELEVE.DB alone; no
        // register row is created for him here.
        if (register_->findKey({code_})) {
            register_->edit();
            writeRegisterCopy(*register_);
            register_->post();
        }
        t.commit();
    });
    if (!written) {
        // The inputs keep what was typed and the register window is not refreshed, since nothing
        // changed.
        pupils_->cancel();
        register_->cancel();
        return;
    }
    // A new class or surname moves him in the register's order, or out of what
    // it shows: the register follows him, so that every later action of the
    // card is still his.
    app_.window<Televe>().refresh();
    // Comes after refresh, so that he is looked up among the rows as they stand after the save.
    app_.window<Televe>().showPupil(code_);
    app_.inform(this, QStringLiteral(" تمت عملية التحديث "));
}

// Deletes the pupil named by code_, whatever the inputs hold at that moment, and asks for
// confirmation first.
void Tnouveau_eleve::deletePupil() {
    if (!app_.confirm(this, QStringLiteral(" هل تريد حقا حذف هذا التلميذ ؟ وسيتم ايضا حذفه من سجل القيد")))
        return;
    const bool written = ui::guardedWrite(*app_.services().messages, this, [this] {
        store::Transaction t(app_.store());
        // Each row is looked up on its own, so a pupil present in just one of the tables can still
        // be deleted.
        if (register_->findKey({code_})) register_->remove();
        if (pupils_->findKey({code_})) pupils_->remove();
        t.commit();
    });
    // Closes the card only when the deletion went through, as there is then no pupil left to show.
    // After a failure it stays open on him.
    if (written) accept();
}

}  // namespace school

// The teacher entry form's checks and the teacher papers: their variable lines,
// the two certificates (register and staff register), and the rule that no
// text of a paper runs past its box or over its neighbour, however long the
// names.
#include <gtest/gtest.h>

#include <functional>

#include "report/document.h"
#include "teachers/absen.h"
#include "teachers/arret_tra.h"
#include "teachers/autori.h"
#include "teachers/certi_ens.h"
#include "teachers/paper.h"
#include "teachers/pv_inst.h"
#include "teachers/reprise_t.h"
#include "teachers/teacher_text.h"

namespace {

using namespace school;
// Decodes the literal as UTF-8, so expected Arabic texts are compared letter by letter, with their
// blanks and elongation strokes included.
QString u(const char* text) { return QString::fromUtf8(text); }

// Walks an entry from wholly empty to complete, then reopens gaps in it. The form shows one
// message at a time, so the test pins both the wording and which gap wins when several exist.
TEST(TeacherEntry, ChecksRunInTheirOrderAndBlanksCountAsFilled) {
    using E = teacher::Entry;
    // The position of a row is part of what is tested: it is the order in which firstMissing must
    // look. A new field has to be put at its place in the checks. The leading and trailing blanks
    // belong to the messages.
    const struct {
        QString E::*field;
        const char* message;
    } order[] = {
        {&E::code, " الرجاء ادخال رمز الموظف "},
        {&E::nom, " الرجاء ادخال لقب الموظف"},
        {&E::prenom, " الرجاء ادخال اسم الموظف "},
        {&E::lieuNais, "الرجاء ادخال مكان الازدياد"},
        {&E::pere, "الرجاء ادخال اسم الاب "},
        {&E::mere, " الرجاء ادخال لقب و اسم الام"},
        {&E::adresse, "الرجاء ادخال عنوان الموظف"},
        {&E::etatCivil, " الرجاء ادخال الحالة العائلية"},
        {&E::femme, " الرجاء ادخال اسم و لقب الزوجة"},
        {&E::ccp, "الرجاء ادخال رقم الحساب الجاري البريدي "},
        {&E::femmeTravail, "الرجاء ادخال مهنة الزوجة "},
        {&E::cle, "الرجاء ادخال مفتاح الحساب "},
        {&E::assurance, "الرجاء ادخال رقم الضمان الاجتماعي "},
        {&E::diplome, "الرجاء ادخال المؤهل العلمي "},
        {&E::noteIns, "الرجاء ادخال النقطة التربوية الاخيرة "},
        {&E::lieuIns, "الرجاء ادخال مكان اعطاء النقطة الاخيرة "},
        {&E::noteAdmi, "الرجاء ادخال النقطة الادارية الاخيرة "},
        {&E::nDesi, "الرجاء ادخال رقم قرار التعيين "},
        {&E::sexe, "الرجاء اختر الجنس "},
        {&E::nationalite, "الرجاء اختر الجنسية "},
        {&E::langue, "الرجاء اختر اللغة "},
        {&E::cadre, "الرجاء اختر الاطار"},
        {&E::etat, "الرجاء اختر الصفة "},
        {&E::nEnfant, "الرجاء اختر عدد الاولاد "},
        {&E::ech, "الرجاء اختر الدرجة "},
    };
    E e;
    // Each entry filled in turn (with a lone blank, which counts) uncovers the next one.
    for (const auto& step : order) {
        // On each turn the rows above are filled and this one and those below are still empty, so
        // the message must be this row's.
        EXPECT_EQ(teacher::firstMissing(e), u(step.message));
        // If blanks were trimmed before the check, the next turn would report this same field
        // again instead of the following one.
        e.*step.field = QStringLiteral(" ");
    }
    // With no box ticked the empty judgement text is not asked for; a complete entry gives the
    // empty string.
    EXPECT_EQ(teacher::firstMissing(e), QString());
    // An entry emptied again is found even when later ones are missing too.
    e.nom.clear();
    e.ech.clear();
    // Second and last rows of the table are both empty here, and the second is reported: the
    // search starts from the top on each call and remembers nothing.
    EXPECT_EQ(teacher::firstMissing(e), u(" الرجاء ادخال لقب الموظف"));
    e.nom = u("بن علي");
    e.ech = u("07");
    // The judgement text is asked for only when the box is ticked, and last.
    e.jujement.clear();
    e.byJudgement = true;
    EXPECT_EQ(teacher::firstMissing(e), u("الرجاء ادخال الحكم"));
    e.cadre.clear();
    // The judgement text is still missing at this point, yet the rank's message comes out, which
    // shows that the judgement is looked at after the ordinary fields.
    EXPECT_EQ(teacher::firstMissing(e), u("الرجاء اختر الاطار"));
    e.cadre = u("معلم م ا");
    e.jujement = u("1960");
    EXPECT_EQ(teacher::firstMissing(e), QString());
}

// The argument is the highest number, not the count: zero is included, so twoDigits(20) holds 21
// texts and the text at index 9 is "09".
TEST(TeacherEntry, NumberListsAreTwoDigits) {
    const QStringList children = teacher::twoDigits(20);
    ASSERT_EQ(children.size(), 21);
    EXPECT_EQ(children.first(), u("00"));
    EXPECT_EQ(children.at(9), u("09"));
    EXPECT_EQ(children.last(), u("20"));
    const QStringList steps = teacher::twoDigits(12);
    ASSERT_EQ(steps.size(), 13);
    EXPECT_EQ(steps.last(), u("12"));
}

// The optional last argument of fullName is the number of blanks between the names (two when left
// out), and that of paperNumber the number of dots after the slash (none when left out).
TEST(TeacherPaperText, LinesAreComposedWithTheirBlanks) {
    EXPECT_EQ(teacher::fullName(u("بن علي"), u("محمد")), u("بن علي  محمد"));
    EXPECT_EQ(teacher::fullName(u("بن علي"), u("محمد"), 4), u("بن علي    محمد"));
    EXPECT_EQ(teacher::birthDate(QDate(1960, 1, 1), u("1960")), u("1960/01/01 - 1960"));
    EXPECT_EQ(teacher::birthDate(QDate(1981, 11, 23), QString()), u("1981/11/23"));
    // A judgement of blanks is no judgement.
    EXPECT_EQ(teacher::birthDate(QDate(1981, 11, 23), u("  ")), u("1981/11/23"));
    EXPECT_FALSE(teacher::bornByJudgement(u(" ")));
    EXPECT_TRUE(teacher::bornByJudgement(u("حكم 12")));
    EXPECT_EQ(teacher::paperNumber(2013, 10), u("2013/.........."));
    EXPECT_EQ(teacher::paperNumber(2013, 13), u("2013/............."));
    EXPECT_EQ(teacher::paperNumber(2013), u("2013/"));
    EXPECT_EQ(datedLine(QDate(2013, 5, 2), u("العلمة")), u("2013/05/02 : العلمة  في"));
    // The title is built from the language's own name, with an elongation stroke put in before its
    // last letter; no language gives no title.
    EXPECT_EQ(teacher::languageTitle(u("عربية")), u("لغـة عربيـة"));
    EXPECT_EQ(teacher::languageTitle(u("فرنسية")), u("لغـة فرنسيـة"));
    EXPECT_EQ(teacher::languageTitle(QString()), QString());
}

// The wordings differ in spelling and in trailing blanks, and both count: the trainer's title ends
// in two blanks on the certificates and in none on the appointment.
TEST(TeacherPaperText, CadreTitlesDifferByPaper) {
    using teacher::Title;
    const QString trainer = u("أستاذ مكون");
    // The trainer's title reads the same on both certificates.
    EXPECT_EQ(teacher::cadreTitle(trainer, Title::CertificateFromRegister),
              u("أستاذ مكون في المدرسة الابتدائية  "));
    EXPECT_EQ(teacher::cadreTitle(trainer, Title::CertificateFromStaffRegister),
              u("أستاذ مكون في المدرسة الابتدائية  "));
    EXPECT_EQ(teacher::cadreTitle(trainer, Title::Appointment), u("أستاذ مكون في المدرسة الابتدائية"));
    EXPECT_EQ(teacher::cadreTitle(u("أستاذ ر ت ا"), Title::CertificateFromStaffRegister),
              u("أستاذ رئيسي للتعليم الإبتدائي   "));
    EXPECT_EQ(teacher::cadreTitle(u("معلم م ا"), Title::AbsenceSettlement), u("معلم المدرسة الإبتدائية "));
    EXPECT_EQ(teacher::cadreTitle(u("أستاذ ت ا"), Title::Appointment), u("أستاذ التعليم الابتدائي "));
    // Every rank of the list has a title in every wording; anything else has none.
    for (const QString& rank : teacher::ranks())
        for (Title t : {Title::CertificateFromRegister, Title::CertificateFromStaffRegister,
                        Title::Appointment, Title::AbsenceSettlement})
            EXPECT_FALSE(teacher::cadreTitle(rank, t).isEmpty()) << rank.toStdString();
    // This text begins a listed rank but is not one itself, so the rank is matched whole and not
    // by its beginning.
    EXPECT_EQ(teacher::cadreTitle(u("معلم"), Title::Appointment), QString());
}

// All five arguments are plain strings, so the compiler can't catch two that are swapped; they go
// in the order wilaya, departement, nom, lieu, commune.
SchoolPaper schoolAt(const QString& wilaya, const QString& departement, const QString& nom,
                     const QString& lieu, const QString& commune) {
    SchoolPaper s;
    s.wilaya = wilaya;
    s.departement = departement;
    s.nom = nom;
    s.lieu = lieu;
    s.commune = commune;
    return s;
}

SchoolPaper school() { return schoolAt(u("سطيف"), u("العلمة 3"), u("النجاح"), u("العلمة"), u("العلمة")); }

// A teacher whose leaving date is set. Tests that need one still in service copy this row and
// clear dateSortie.
paper::Teacher teacherWhoLeft() {
    paper::Teacher t;
    t.nom = u("بنور");
    t.prenom = u("خالد");
    t.lieuNais = u("بسكرة");
    t.cadre = u("معلم م ا");
    t.etat = u("مرسم");
    t.dateNais = QDate(1975, 1, 9);
    t.dateEntree = QDate(2001, 9, 1);
    t.dateSortie = QDate(2012, 6, 30);
    return t;
}

// Three papers are made from nearly the same row: the staff register with and without a leaving
// date, then the teacher register. Each check that a wording is present is paired with one that
// its opposite is absent.
TEST(WorkCertificate, StaffRegisterSaysPastTenseOnceTheTeacherLeft) {
    const QDate today(2013, 5, 2);
    const report::Document left =
        workCertificate(school(), teacherWhoLeft(), CertificateFrom::StaffRegister, today);
    EXPECT_EQ(left.pageCount(), 1);
    EXPECT_TRUE(left.hasText(u("2013/.............")));
    EXPECT_TRUE(left.hasText(u(": عمــل (عملــت) بمؤسستـنــا برتبــة ")));
    EXPECT_TRUE(left.hasText(u("إلـى غـايـة : 2012/06/30")));
    EXPECT_TRUE(left.hasText(u("معلم المدرسة الإبتدائية   مرسم")));
    EXPECT_FALSE(left.hasText(u(": يعمـل (تعمـل) بمؤسسـتــنا  برتبــة ")));

    paper::Teacher stays = teacherWhoLeft();
    // A null date stands for a teacher who is still in service, and it alone switches the staff
    // register's wording to the present.
    stays.dateSortie = QDate();
    const report::Document present = workCertificate(school(), stays, CertificateFrom::StaffRegister, today);
    EXPECT_TRUE(present.hasText(u(": يعمـل (تعمـل) بمؤسسـتــنا  برتبــة ")));
    EXPECT_TRUE(present.hasText(u("إلــــى يـــومــنـــا هــــــــــذا  ")));
    EXPECT_FALSE(present.hasText(u(": عمــل (عملــت) بمؤسستـنــا برتبــة ")));

    // From the teacher register the certificate is always in the present, even
    // for a row that carries a leaving date.
    const report::Document fromRegister =
        workCertificate(school(), teacherWhoLeft(), CertificateFrom::Register, today);
    EXPECT_TRUE(fromRegister.hasText(u("2013/..........")));
    EXPECT_TRUE(fromRegister.hasText(u(": يعمـل (تعمـل) بمؤسسـتــنا  برتبــة ")));
    // The register spells the title without the hamza below the alef that the staff register's
    // wording has, so the two expected texts are not interchangeable.
    EXPECT_TRUE(fromRegister.hasText(u("معلم المدرسة الابتدائية   مرسم")));
    EXPECT_FALSE(fromRegister.hasText(u("إلـى غـايـة : 2012/06/30")));
}

// No text leaves the page or its own box, and no two texts of one line overlap.
void expectTidy(const report::Document& doc, const char* name) {
    // Adds the paper's name to each failure below, since the same checks run for many papers.
    SCOPED_TRACE(name);
    ASSERT_EQ(doc.pageCount(), 1);
    const QSizeF paperSize = doc.pageSizeMm();
    QList<const report::PageItem*> texts;
    for (const report::PageItem& item : doc.page(0).items) {
        // Lines and frames may touch or cross texts, so only texts that print something are
        // measured.
        if (item.kind != report::PageItem::Kind::Text || item.text.isEmpty()) continue;
        texts << &item;
        EXPECT_GE(item.rect.left(), 9.9) << item.text.toStdString();
        EXPECT_LE(item.rect.right(), paperSize.width() - 9.9) << item.text.toStdString();
        EXPECT_LE(item.rect.bottom(), paperSize.height() - 9.9) << item.text.toStdString();
        // Names fit by a smaller size; wrapping is only for what even that cannot hold.
        EXPECT_FALSE(item.wrap) << item.text.toStdString();
        if (!item.wrap) {
            // The width is measured at the size and weight the text finally got, with 0.2 mm
            // allowed for rounding.
            EXPECT_LE(report::textWidthMm(item.text, item.pt, item.bold), item.rect.width() + 0.2)
                << item.text.toStdString();
        }
    }
    for (int i = 0; i < texts.size(); ++i)
        for (int j = i + 1; j < texts.size(); ++j) {
            // Each box is shrunk by 0.1 mm on every side, so neighbours that share an edge, or
            // overlap by less than 0.2 mm, do not count as overlapping.
            const QRectF a = texts[i]->rect.adjusted(0.1, 0.1, -0.1, -0.1);
            const QRectF b = texts[j]->rect.adjusted(0.1, 0.1, -0.1, -0.1);
            EXPECT_FALSE(a.intersects(b))
                << texts[i]->text.toStdString() << " / " << texts[j]->text.toStdString();
        }
}

TEST(TeacherPapers, LongestNamesStayInTheirBoxes) {
    // Every name at the full width of its field, in words as names are written.
    auto words = [](const char* text, int width) { return QString::fromUtf8(text).repeated(10).left(width); };
    // The words are repeated ten times and cut to the field's width, so a name may end in the
    // middle of a word. A sample text must be long enough for ten repeats to reach that width.
    const SchoolPaper s =
        schoolAt(words("سيدي بلعباس ", 30), words("عين ولمان الشرقية ", 30),
                 words("الشهيد العربي بن مهيدي ", 40), words("برج بوعريريج ", 30), words("عين الحجر ", 30));
    paper::Teacher t;
    t.nom = words("بن عبد الرحمان ", 30);
    t.prenom = words("محمد الامين ", 30);
    t.lieuNais = words("عين ولمان ولاية سطيف ", 50);
    t.jujement = words("حكم رقم 125 ", 20);
    t.cadre = u("أستاذ ر ت ا");
    t.etat = u("مستخلف");
    t.langue = u("فرنسية");
    t.ccp = QString(25, QLatin1Char('9'));
    t.cle = u("999");
    t.nDesi = QString(20, QLatin1Char('8'));
    t.dateNais = QDate(1960, 1, 1);
    t.dateEntree = QDate(2005, 9, 1);
    // With a leaving date the staff certificate takes its past wording, so the longest names are
    // also tried beside that extra line.
    t.dateSortie = QDate(2012, 6, 30);
    t.dateDesi = QDate(2005, 8, 20);
    const QDate today(2013, 5, 2);
    // Every paper is drawn from the same school and teacher. A new paper belongs in this list, or
    // its layout is not tried with full-width names.
    expectTidy(workCertificate(s, t, CertificateFrom::Register, today), "work certificate");
    expectTidy(workCertificate(s, t, CertificateFrom::StaffRegister, today), "staff certificate");
    expectTidy(installationRecord(s, t, today), "installation");
    expectTidy(returnToWork(s, t, today), "return to work");
    expectTidy(workStoppageNotice(s, t, u("365"), today, today), "work stoppage");
    expectTidy(leavePermit(s, t, today), "leave permit");
    expectTidy(absenceSettlement(s, t, today), "absence settlement");
    // The ordinary case too.
    expectTidy(workCertificate(school(), teacherWhoLeft(), CertificateFrom::StaffRegister, today), "short");
}

}  // namespace

// Every Morendil document printed from a store that holds the longest value
// each field can store (full-width names, places and codes, the longest rank
// title and judgement): nothing is cut, nothing is drawn outside its box, its
// copy or the printable page.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>

#include "core/paper.h"
#include "core/tables.h"
#include "exam/bita.h"
#include "exam/bult.h"
#include "exam/etat_admi.h"
#include "exam/etat_moy_g_5.h"
#include "exam/exam_rules.h"
#include "exam/liste_cinq.h"
#include "exam/liste_cinq_bour.h"
#include "exam/platforme_g.h"
#include "exam/platforme_m.h"
#include "exam/resul_exam.h"
#include "exam/resul_final.h"
#include "longest_values.h"
#include "pupils/averti.h"
#include "pupils/carte_sco.h"
#include "pupils/certi_scola.h"
#include "pupils/convo.h"
#include "pupils/etiq.h"
#include "pupils/etiq_group.h"
#include "pupils/exa_medi.h"
#include "pupils/liste_elev.h"
#include "pupils/pupil_paper.h"
#include "pupils/tous_elev.h"
#include "report/datasource.h"
#include "report/layout.h"
#include "statistics/etat_soc.h"
#include "statistics/handi.h"
#include "statistics/pupil_statistics.h"
#include "statistics/pyrami.h"
#include "statistics/stat.h"
#include "statistics/stat1.h"
#include "statistics/stat2.h"
#include "teachers/absen.h"
#include "teachers/arret_tra.h"
#include "teachers/autori.h"
#include "teachers/certi_ens.h"
#include "teachers/compt_r.h"
#include "teachers/etat_ens.h"
#include "teachers/etiq_ens.h"
#include "teachers/fiche_ens.h"
#include "teachers/info_ensei.h"
#include "teachers/paper.h"
#include "teachers/pv_inst.h"
#include "teachers/reprise_t.h"
#include "teachers/teacher_text.h"

namespace {

// The rows store the same year texts that the document builders receive, so a builder that selects
// by year can find its row. Changing one of these constants changes both sides together.
const QDate kToday(2013, 5, 2);
const QString kSchoolYear = QStringLiteral("2012/2013");
const QString kExamYear = QStringLiteral("2013");

// SetUp fills a store through put, which pins the fields that classify a row (level, sex, year,
// session) and leaves the others to longest::insert. The test then builds the documents from this
// one store and hands them to longest::expectFits.
class SchoolLongestValues : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no store is opened in a
        // directory that could not be made.
        ASSERT_TRUE(dir_.isValid());
        store_ = store::Store::open(dir_.filePath("data/morendil.sqlite"), school::schema());
        // One text serves as the class's Nom and the pupil's Niveau, and later as the class list's
        // className, so a lookup by class name meets the same value everywhere.
        className_ = longest::text(30);
        const QDate born(2002, 1, 1);
        put("ECOLE.DB", {}, kToday);
        put("GROUPE.DB", {{"Code", 63}, {"Nom", className_}}, kToday);
        // These values must agree with each other: Annee_nais matches the 2002 birth date, and
        // 2002 lies within the birth years the statistics are asked for. Left to filler text, such
        // fields could drop the pupil from a list, and an empty document would fit its paper
        // without testing anything.
        const QVariantMap pupil{
            {"Code_niveau", "6"}, {"Niveau", className_},          {"Sexe", QStringLiteral("ذكر")},
            {"Code_sexe", "1"},   {"Annee", QStringLiteral("لا")}, {"Code_etat_social", 1},
            {"Code_handicap", 1}, {"Annee_nais", "2002"},          {"Annee_scolaire", kSchoolYear}};
        put("ELEVE.DB", pupil, born);
        // The register copy gets the same pinned values, so the certificate made from kaid.db is
        // tried with the same pupil as the one made from ELEVE.DB.
        put("kaid.db", pupil, born);
        // The longest rank title of the papers, a stand-in teacher, a judgement.
        const QVariantMap teacher{{"Cadre", school::teacher::ranks().last()},
                                  {"Etat", QStringLiteral("مستخلف")},
                                  {"Langue", QStringLiteral("فرنسية")},
                                  {"Sexe", QStringLiteral("ذكر")}};
        put("ENSEIGNANT.DB", teacher, QDate(1960, 1, 1));
        // The former staff table gets the same teacher, for the staff certificate and the exit
        // record.
        put("kaid_enseignant.db", teacher, QDate(1960, 1, 1));
        // The two keys are spelled as these tables spell them, anne_scolaire and annee, unlike the
        // pupil's Annee_scolaire.
        const QVariantMap year{{"anne_scolaire", kSchoolYear}, {"annee", kExamYear}};
        put("note.DB", year, born);
        put("trimestre.db", year, born);
        // The pupil sat the May session and is on the grant's first social code.
        QVariantMap exam = year;
        // The session and social code go into a copy of the year map, so the note.DB and
        // trimestre.db rows do not receive them.
        exam.insert("session_m", school::exam::kMayWord);
        exam.insert("code_etat_social", 1);
        put("examen.db", exam, born);
        put("examen_temp.DB", exam, born);
    }

    // Binds the fixture's store and schema to longest::insert. The table name is plain ASCII,
    // which is why fromLatin1 is enough.
    void put(const char* table, const QVariantMap& fixed, const QDate& date) {
        longest::insert(*store_, school::schema(), QString::fromLatin1(table), fixed, date);
    }

    // Members are destroyed in reverse order, so the store closes its file before the directory is
    // removed. Keep dir_ declared ahead of store_.
    QTemporaryDir dir_;
    std::unique_ptr<store::Store> store_;
    QString className_;
};

// Reads the shared inputs once, lists the documents as a name with a function that builds it, and
// checks them one after another. The functions capture by reference and share the cursors, so one
// that lays out rows from a shared cursor moves it back to the first row itself.
TEST_F(SchoolLongestValues, EveryDocumentFitsItsPaper) {
    using namespace school;
    store::Store& s = *store_;
    store::Cursor ecole(s, "ECOLE.DB");
    const SchoolPaper sp = schoolPaper(ecole);
    store::Cursor pupils(s, "ELEVE.DB");
    pupils.first();
    const PupilPaper pupil = pupilPaper(pupils);
    store::Cursor teachers(s, "ENSEIGNANT.DB");
    teachers.first();
    const paper::Teacher teacher = paper::teacherOf(teachers);
    // A second teacher cursor, on the former staff, lets the staff certificate and the exit record
    // run without moving the one on ENSEIGNANT.DB.
    store::Cursor staff(s, "kaid_enseignant.db");
    staff.first();
    const paper::Teacher former = paper::teacherOf(staff);
    const statistics::SchoolInfo info = statistics::schoolInfo(ecole, kSchoolYear, kToday);
    QList<int> birthYears;
    // Ages 5 to 15 counted back from 2013 give 2008 down to 1998, eleven years in falling order.
    for (int i = 5; i <= 15; ++i) birthYears << 2013 - i;

    // std::function delays the building until the loop runs, so a document is made just before it
    // is checked. A new document needs an entry here to be covered.
    const std::pair<const char*, std::function<report::Document()>> documents[] = {
        // The pupil papers.
        {"schooling_certificate",
         [&] { return schoolingCertificate(sp, certificateForPupil(pupil, kSchoolYear, kToday, sp.lieu)); }},
        {"register_certificate",
         [&] {
             // The leaving date, cause and school year are read from the register row itself, so
             // the certificate's leaving line is tried with stored values too.
             store::Cursor row(s, "kaid.db");
             row.first();
             const RegisterLeaving leaving{row.date("Date_sotie"), row.text("Cause_sortie"),
                                           row.text("Annee_scolaire")};
             return schoolingCertificate(
                 sp, certificateForRegisterPupil(pupilPaper(row), leaving, kSchoolYear, kToday, sp.lieu));
         }},
        {"convocation", [&] { return convocation(sp, letterForPupil(pupil, kToday, sp.lieu)); }},
        {"absence_notice",
         [&] {
             LetterFill fill = letterForPupil(pupil, kToday, sp.lieu);
             // The letter's fill leaves the absence date to the caller; without this line the
             // notice would be measured without one.
             fill.absenceDate = paperDate(kToday);
             return absenceNotice(sp, fill);
         }},
        {"medical_request", [&] { return medicalRequest(sp, medicalForPupil(pupil, kToday, sp.lieu)); }},
        {"class_list",
         [&] {
             ClassListFill fill;
             fill.schoolYear = kSchoolYear;
             fill.className = className_;
             fill.teachers = classTeachers(s, className_);
             fill.datedLine = datedLine(kToday, sp.lieu);
             // Another entry may have moved the shared cursor, so it goes back to the first row
             // before the source is made over it.
             pupils.first();
             // The source ends with this function, while expectFits reads the Document afterwards,
             // so the Document has to carry its own content.
             const report::CursorSource rows(pupils);
             return classList(sp, fill, rows);
         }},
        {"school_list",
         [&] {
             // These rows come from the store through schoolListRows, so no shared cursor needs
             // rewinding.
             const report::RowListSource rows = schoolListRows(s);
             return schoolList(sp, schoolListCounts(s), datedLine(kToday, sp.lieu), rows);
         }},
        {"school_cards",
         [&] {
             const report::RowListSource rows = fifthYearCardRows(s);
             return schoolCards(sp, kSchoolYear, datedLine(kToday, sp.lieu), rows);
         }},
        {"pupil_cards",
         [&] {
             pupils.first();
             const report::CursorSource rows(pupils);
             return pupilCards(rows);
         }},
        {"class_cards",
         [&] {
             // The class cards read a cursor directly, and this one belongs to the entry alone.
             store::Cursor classes(s, "GROUPE.DB");
             classes.first();
             return classCards(classes);
         }},
        // The teacher papers.
        {"work_certificate", [&] { return workCertificate(sp, teacher, CertificateFrom::Register, kToday); }},
        {"staff_certificate",
         [&] { return workCertificate(sp, former, CertificateFrom::StaffRegister, kToday); }},
        {"installation_record", [&] { return installationRecord(sp, teacher, kToday); }},
        {"return_to_work", [&] { return returnToWork(sp, teacher, kToday); }},
        {"work_stoppage",
         [&] { return workStoppageNotice(sp, teacher, QStringLiteral("365"), kToday, kToday); }},
        {"leave_permit", [&] { return leavePermit(sp, teacher, kToday); }},
        {"absence_settlement", [&] { return absenceSettlement(sp, teacher, kToday); }},
        {"grading_sheet", [&] { return gradingSheet(ecole, teachers, kSchoolYear); }},
        {"information_card", [&] { return informationCard(ecole, teachers, kSchoolYear, kToday); }},
        {"teachers_information",
         [&] {
             teachers.first();
             const report::CursorSource rows(teachers);
             return teachersInformation(ecole, rows, kSchoolYear);
         }},
        {"collective_entry",
         [&] {
             teachers.first();
             const report::CursorSource rows(teachers);
             return collectiveRecord(CollectiveRecord::Entry, ecole, rows, kSchoolYear, kToday);
         }},
        {"collective_exit",
         [&] {
             // The exit record is built from the former staff, whereas the entry record above uses
             // the present teachers.
             staff.first();
             const report::CursorSource rows(staff);
             return collectiveRecord(CollectiveRecord::Exit, ecole, rows, kSchoolYear, kToday);
         }},
        {"teacher_cards",
         [&] {
             teachers.first();
             report::CursorSource rows(teachers);
             // The teacher cards are offered as a template, so the test runs the layout itself
             // where other entries call a finished builder.
             return report::layout(teacherCardTemplate(), rows);
         }},
        // The fifth year and the results.
        {"continuous_assessment", [&] { return continuousAssessmentStatement(s, sp, kSchoolYear); }},
        {"admission_notices", [&] { return admissionNotices(s, sp, kSchoolYear, kToday); }},
        {"annual_averages", [&] { return annualAverageList(s, sp, kSchoolYear, kExamYear); }},
        {"fifth_year_names", [&] { return fifthYearNameList(s, sp, kExamYear, kToday); }},
        {"scholarship_list", [&] { return scholarshipList(s, sp, kSchoolYear, kToday); }},
        {"evaluation_cards", [&] { return evaluationCards(s, sp, kSchoolYear, kToday); }},
        {"general_follow_up", [&] { return generalFollowUpSummary(s, sp, kSchoolYear, kExamYear, kToday); }},
        {"subject_follow_up",
         [&] {
             return subjectFollowUpSummary(s, sp, QStringLiteral("arabe"), kSchoolYear, kExamYear, kToday);
         }},
        {"may_results", [&] { return sessionResultsList(s, sp, exam::Session::May, kExamYear, kToday); }},
        {"admitted_list",
         [&] {
             return admittedList(s, sp, kSchoolYear, {1, 1, 1, 1}, kToday);
         }},
        // The statistics.
        {"level_sex", [&] { return statistics::levelSexReport(info, statistics::levelSexDistribution(s)); }},
        {"level_age",
         [&] {
             // The same birthYears go to the count and to the report, so the counted columns and
             // the printed ones stay in step.
             return statistics::levelAgeReport(info, birthYears,
                                               statistics::levelAgeDistribution(s, birthYears, false));
         }},
        {"repeater_age",
         [&] {
             return statistics::repeaterAgeReport(info, birthYears,
                                                  statistics::levelAgeDistribution(s, birthYears, true));
         }},
        {"school_grant",
         [&] {
             return statistics::schoolGrantReport(info, statistics::socialList(s),
                                                  statistics::socialCounts(s));
         }},
        {"handicapped", [&] { return statistics::handicappedReport(info, statistics::handicapList(s)); }},
        {"age_pyramid",
         [&] {
             return statistics::agePyramidReport(info, birthYears, statistics::agePyramid(s, birthYears));
         }},
    };
    // The name goes along with the finished document, so the check knows which one it is looking
    // at.
    for (const auto& [name, build] : documents) longest::expectFits(build(), QString::fromLatin1(name));
}

}  // namespace

#include "pupils/pupil_documents.h"

#include "core/app.h"
#include "exam/cinq.h"
#include "pupils/averti.h"
#include "pupils/carte_sco.h"
#include "pupils/certi_scola.h"
#include "pupils/convo.h"
#include "pupils/elev.h"
#include "pupils/etiq_choix.h"
#include "pupils/exa_medi.h"
#include "pupils/liste_elev.h"
#include "pupils/nouv_elev.h"
#include "pupils/num_aver.h"
#include "pupils/pupil_paper.h"
#include "pupils/sotie_elev.h"
#include "pupils/tous_elev.h"
#include "report/preview.h"
#include "store/store.h"
#include "teachers/kai.h"

namespace school {

void connectPupilDocuments(App& app) {
    // The register runs an action only when its grid shows a pupil (and, for the
    // class documents, when a class is chosen); the selected pupil is its
    // cursor's current row.
    app.whenMade<Televe>([&app](Televe& reg) {
        auto show = [&app, &reg](const report::Document& doc) { app.services().preview->preview(doc, &reg); };

        reg.setAction(QStringLiteral("شهادة مدرسية"), [&app, &reg, show] {
            const SchoolPaper school = schoolPaper(app.ecole());
            show(schoolingCertificate(school,
                                      certificateForPupil(pupilPaper(reg.pupils()), app.schoolYear().text,
                                                          app.clock().today(), school.lieu)));
        });
        reg.setAction(QStringLiteral("استدعاء ولي"), [&app, &reg, show] {
            const SchoolPaper school = schoolPaper(app.ecole());
            show(convocation(school,
                             letterForPupil(pupilPaper(reg.pupils()), app.clock().today(), school.lieu)));
        });
        reg.setAction(QStringLiteral("إشعار بتغيب"),
                      [&app, &reg] { app.window<Tnumero_averti>().openFor(pupilPaper(reg.pupils())); });

        reg.setAction(QStringLiteral("طلب فحص طبي"), [&app, &reg, show] {
            const SchoolPaper school = schoolPaper(app.ecole());
            show(medicalRequest(school,
                                medicalForPupil(pupilPaper(reg.pupils()), app.clock().today(), school.lieu)));
        });
        // The class list prints what the register shows, as it shows it (class,
        // surname search and order), with the counts of its bottom bar.
        reg.setAction(QStringLiteral("القائمة الاسمية "), [&app, &reg, show] {
            const SchoolPaper school = schoolPaper(app.ecole());
            ClassListFill fill;
            fill.schoolYear = app.schoolYear().text;
            fill.className = reg.classChoice();
            fill.teachers = classTeachers(app.store(), fill.className);
            fill.counts = reg.counts();
            fill.datedLine = datedLine(app.clock().today(), school.lieu);
            const report::CursorSource rows(reg.pupils());
            show(classList(school, fill, rows));
        });
        reg.setAction(QStringLiteral(" قائمة تلاميذ المدرسة"), [&app, show] {
            const SchoolPaper school = schoolPaper(app.ecole());
            const report::RowListSource rows = schoolListRows(app.store());
            show(schoolList(school, schoolListCounts(app.store()),
                            datedLine(app.clock().today(), school.lieu), rows));
        });
        reg.setAction(QStringLiteral("طباعة الجذاذات"),
                      [&app, &reg] { app.window<Tetiquette_choix>().openFor(reg.classChoice()); });
    });

    // The fifth-year module's identity cards: every fifth-year pupil, whatever
    // the register was showing.
    app.whenMade<Tcinquiem>([&app](Tcinquiem& fifth) {
        fifth.setEntryAction(QStringLiteral("طباعة بطاقة التعريف المدرسية "), [&app, &fifth] {
            if (!fifth.pupilsExist()) return;
            app.window<Televe>().showAll();
            const SchoolPaper school = schoolPaper(app.ecole());
            const report::RowListSource rows = fifthYearCardRows(app.store());
            app.services().preview->preview(
                schoolCards(school, fifth.schoolYear(), datedLine(app.clock().today(), school.lieu), rows),
                &fifth);
        });
    });

    // The enrolment register's certificate, for a pupil at the school or one who has left.
    app.whenMade<Tkaid>([&app](Tkaid& enrolment) {
        enrolment.setSchoolCertificateAction([&app, &enrolment] {
            const store::Cursor& row = enrolment.pupils();
            const SchoolPaper school = schoolPaper(app.ecole());
            const RegisterLeaving leaving{row.date(QStringLiteral("Date_sotie")),
                                          row.text(QStringLiteral("Cause_sortie")),
                                          row.text(QStringLiteral("Annee_scolaire"))};
            app.services().preview->preview(
                schoolingCertificate(
                    school, certificateForRegisterPupil(pupilPaper(row), leaving, app.schoolYear().text,
                                                        app.clock().today(), school.lieu)),
                &enrolment);
        });
    });

    app.whenMade<Tnouveau_eleve>([&app](Tnouveau_eleve& card) {
        card.setLeaveAction([&app, &card] {
            store::Cursor& shown = app.window<Televe>().pupils();
            if (shown.isEmpty()) return;
            const PupilPaper pupil = pupilPaper(shown);
            // A pupil who leaves is no longer at the school: his card closes with the dialog.
            if (app.window<Tsortie_eleve>().openFor(pupil.code, pupil.nom, pupil.prenom)) card.accept();
        });
    });
}

}  // namespace school

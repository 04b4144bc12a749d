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
    Televe& reg = *app.eleve;
    // The register runs an action only when its grid shows a pupil (and, for the
    // class documents, when a class is chosen); the selected pupil is its
    // cursor's current row.
    auto show = [&app, &reg](const report::Document& doc) { app.services().preview->preview(doc, &reg); };

    reg.setAction(QStringLiteral("شهادة مدرسية"), [&app, &reg, show] {
        const SchoolPaper school = schoolPaper(app.ecole());
        show(schoolingCertificate(school, certificateForPupil(pupilPaper(reg.pupils()), app.schoolYear().text,
                                                              app.clock().today(), school.lieu)));
    });
    reg.setAction(QStringLiteral("استدعاء ولي"), [&app, &reg, show] {
        const SchoolPaper school = schoolPaper(app.ecole());
        show(convocation(school, letterForPupil(pupilPaper(reg.pupils()), app.clock().today(), school.lieu)));
    });
    reg.setAction(QStringLiteral("إشعار بتغيب"),
                  [&app, &reg] { app.numeroAverti->openFor(pupilPaper(reg.pupils())); });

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
        show(schoolList(school, schoolListCounts(app.store()), datedLine(app.clock().today(), school.lieu),
                        rows));
    });
    auto* cardChoice = new Tetiquette_choix(app);
    reg.setAction(QStringLiteral("طباعة الجذاذات"),
                  [&reg, cardChoice] { cardChoice->openFor(reg.classChoice()); });

    // The fifth-year module's identity cards: every fifth-year pupil, whatever
    // the register was showing.
    app.cinquiem->setEntryAction(QStringLiteral("طباعة بطاقة التعريف المدرسية "), [&app, &reg] {
        if (!app.cinquiem->pupilsExist()) return;
        reg.showAll();
        const SchoolPaper school = schoolPaper(app.ecole());
        const report::RowListSource rows = fifthYearCardRows(app.store());
        app.services().preview->preview(schoolCards(school, app.cinquiem->schoolYear(),
                                                    datedLine(app.clock().today(), school.lieu), rows),
                                        app.cinquiem);
    });

    // The enrolment register's certificate, for a pupil at the school or one who has left.
    app.kaid->setSchoolCertificateAction([&app] {
        const store::Cursor& row = app.kaid->pupils();
        const SchoolPaper school = schoolPaper(app.ecole());
        const RegisterLeaving leaving{row.date(QStringLiteral("Date_sotie")),
                                      row.text(QStringLiteral("Cause_sortie")),
                                      row.text(QStringLiteral("Annee_scolaire"))};
        app.services().preview->preview(
            schoolingCertificate(school,
                                 certificateForRegisterPupil(pupilPaper(row), leaving, app.schoolYear().text,
                                                             app.clock().today(), school.lieu)),
            app.kaid);
    });

    app.nouveauEleve->setLeaveAction([&app] {
        store::Cursor& shown = app.eleve->pupils();
        if (shown.isEmpty()) return;
        const PupilPaper pupil = pupilPaper(shown);
        // A pupil who leaves is no longer at the school: his card closes with the dialog.
        if (app.sortieEleve->openFor(pupil.code, pupil.nom, pupil.prenom)) app.nouveauEleve->accept();
    });
}

}  // namespace school

#include "pupils/pupil_documents.h"

#include "core/app.h"
#include "pupils/averti.h"
#include "pupils/certi_scola.h"
#include "pupils/convo.h"
#include "pupils/elev.h"
#include "pupils/nouv_elev.h"
#include "pupils/num_aver.h"
#include "pupils/pupil_paper.h"
#include "pupils/sotie_elev.h"
#include "report/preview.h"
#include "store/store.h"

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

    app.nouveauEleve->setLeaveAction([&app] {
        store::Cursor& shown = app.eleve->pupils();
        if (shown.isEmpty()) return;
        const PupilPaper pupil = pupilPaper(shown);
        // A pupil who leaves is no longer at the school: his card closes with the dialog.
        if (app.sortieEleve->openFor(pupil.code, pupil.nom, pupil.prenom)) app.nouveauEleve->accept();
    });
}

}  // namespace school

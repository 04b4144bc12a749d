/*
 * Shows the statistics menu and turns each click on a report link into a preview. The report
 * methods follow one path: stop if the school has no pupils, read the school's details, count or
 * list the pupils from the store, build the document and hand it to the preview service. Nothing
 * is kept between clicks except the birth years, which openFromMenu must set before the age
 * reports can count anything. The export link goes straight to exportStatistics.
 */
#include "statistics/impres.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "core/app.h"
#include "report/preview.h"
#include "statistics/etat_soc.h"
#include "statistics/handi.h"
#include "statistics/pupil_statistics.h"
#include "statistics/pyrami.h"
#include "statistics/stat.h"
#include "statistics/stat1.h"
#include "statistics/stat2.h"
#include "statistics/statistics_export.h"
#include "ui/controls.h"
#include "ui/text.h"

namespace school {

using namespace statistics;

// The order matters beyond display: the constructor gives caption i the action at index i.
const QStringList& Timpression::links() {
    static const QStringList captions{
        QStringLiteral("توزيع التلاميذ حسب الافواج و الجنس"),
        QStringLiteral("توزيع االتلاميذ حسب المستوى و السن و الجنس"),
        QStringLiteral("توزيع االتلاميذ المعيدين حسب المستوى و السن و الجنس"),
        QStringLiteral("قائمة التلاميذ المستفيدين من المنحة المدرسية "),
        QStringLiteral(" توزيع التلاميذ المعاقين "),
        QStringLiteral("هــرم الأعمــار"),
    };
    return captions;
}

Timpression::Timpression(App& app) : QDialog(app.mainWindow()), app_(app) {
    setObjectName(QStringLiteral("Timpression"));
    setWindowTitle(QStringLiteral(" إحصاءات التلاميذ  "));
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(6);
    const QIcon icon = QApplication::style()->standardIcon(QStyle::SP_FileDialogContentsView);
    // Parallel to links(). The loop below runs to the number of captions, so a caption added
    // without an action here would read past the end of this array.
    void (Timpression::*const actions[])() = {&Timpression::levelSex,    &Timpression::levelAge,
                                              &Timpression::repeaterAge, &Timpression::schoolGrant,
                                              &Timpression::handicapped, &Timpression::agePyramid};
    for (int i = 0; i < links().size(); ++i) {
        auto* link = new ui::LinkLabel(links()[i], icon, this);
        connect(link, &QToolButton::clicked, this, actions[i]);
        layout->addWidget(link);
    }
    auto* exportLink = new ui::LinkLabel(QStringLiteral("تصدير ملف الإحصاءات"), icon, this);
    // A lambda because exportStatistics is a free function that needs the application and a parent
    // window; passing this as context ends the connection with the dialog.
    connect(exportLink, &QToolButton::clicked, this, [this] { exportStatistics(app_, this); });
    layout->addWidget(exportLink);
    layout->addSpacing(8);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* exit = new QPushButton(QStringLiteral("خروج"), this);
    exit->setIcon(QApplication::style()->standardIcon(QStyle::SP_DialogCloseButton));
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(exit);
    layout->addLayout(buttons);
    setMinimumWidth(420);
}

void Timpression::openFromMenu(const QList<int>& birthYears) {
    // Stored before exec, which does not return until the menu closes: the clicks that read the
    // years happen inside it.
    birthYears_ = birthYears;
    exec();
}

void Timpression::preview(const report::Document& doc) { app_.services().preview->preview(doc, this); }

// Every link does nothing while the school has no pupil.

void Timpression::levelSex() {
    if (noPupils(app_.store())) return;
    // Read anew at each click, so the heading carries the school year and the date of that moment.
    const SchoolInfo school = schoolInfo(app_.ecole(), app_.schoolYear().text, app_.clock().today());
    preview(levelSexReport(school, levelSexDistribution(app_.store())));
}

void Timpression::levelAge() {
    if (noPupils(app_.store())) return;
    const SchoolInfo school = schoolInfo(app_.ecole(), app_.schoolYear().text, app_.clock().today());
    // The same years go to the counting and to the report, because the counts are held by row
    // index: row 0 belongs to birthYears_[0]. The last argument, false, counts all pupils and not
    // only repeaters.
    preview(levelAgeReport(school, birthYears_, levelAgeDistribution(app_.store(), birthYears_, false)));
}

void Timpression::repeaterAge() {
    if (noPupils(app_.store())) return;
    const SchoolInfo school = schoolInfo(app_.ecole(), app_.schoolYear().text, app_.clock().today());
    // The same count as levelAge, narrowed by true to pupils repeating their year.
    preview(repeaterAgeReport(school, birthYears_, levelAgeDistribution(app_.store(), birthYears_, true)));
}

void Timpression::schoolGrant() {
    if (noPupils(app_.store())) return;
    const SchoolInfo school = schoolInfo(app_.ecole(), app_.schoolYear().text, app_.clock().today());
    // The list and the category counts are two separate readings of the store.
    preview(schoolGrantReport(school, socialList(app_.store()), socialCounts(app_.store())));
}

void Timpression::handicapped() {
    if (noPupils(app_.store())) return;
    const SchoolInfo school = schoolInfo(app_.ecole(), app_.schoolYear().text, app_.clock().today());
    preview(handicappedReport(school, handicapList(app_.store())));
}

void Timpression::agePyramid() {
    if (noPupils(app_.store())) return;
    const SchoolInfo school = schoolInfo(app_.ecole(), app_.schoolYear().text, app_.clock().today());
    // The namespace must be written out: inside the class, the plain name agePyramid finds this
    // method, which hides the counting function of the same name.
    preview(agePyramidReport(school, birthYears_, statistics::agePyramid(app_.store(), birthYears_)));
}

}  // namespace school

/*
 * Describes one index card as a Detail band and lets the layout repeat it over the teachers in
 * three columns. The template is built without any data, its fields being column names, and the
 * printing function joins it to a cursor of its own on the whole table.
 */
#include "teachers/etiq_ens.h"

#include "core/app.h"
#include "report/report.h"
#include "store/store.h"

namespace school {

namespace {
// Three cards across take 189.6 of the 190 mm between the margins, and three down take 275.4 of
// 277, so little can be added to either size.
constexpr double kCardWidth = 63.2;
constexpr double kCardHeight = 91.8;
constexpr double kInner = 59.0;  // the boxes, centred on the card
constexpr double kNameHeight = 12;
constexpr double kLine = 8.5;
}  // namespace

report::Template teacherCardTemplate() {
    using namespace report;
    Template t(PageSize::A4, Orientation::Portrait, Margins::all(10));
    t.setFontSize(9);
    t.setColumns(3, kCardWidth, 0);
    Band& card = t.band(BandKind::Detail, kCardHeight);
    const double x0 = (kCardWidth - kInner) / 2;
    const double right = x0 + kInner;
    const double top = 2;
    card.rect({x0, top, kInner, kNameHeight}).pen(0.4);
    // The surname has the right half of the box, from 31.6 to 60.1, and the first name the left
    // half, from 3.1 to 31.6.
    card.field({x0 + kInner / 2, top + 1, kInner / 2 - 1, kNameHeight - 2}, QStringLiteral("Nom"))
        .font(12)
        .bold()
        .center();
    card.field({x0 + 1, top + 1, kInner / 2 - 1, kNameHeight - 2}, QStringLiteral("Prenom"))
        .font(12)
        .bold()
        .center();

    const double bodyTop = top + kNameHeight + 1;
    // The box runs from 15 to 89.8. The eight lines below start at 17 and take 8.5 each, ending at
    // 85; a ninth would overrun it.
    card.rect({x0, bodyTop, kInner, kCardHeight - bodyTop - 2}).pen(0.4);
    const QString date = QStringLiteral("yyyy/mm/dd");
    double y = bodyTop + 2;
    // One line: a caption on the right, then one or two values.
    auto line = [&](const QString& caption, double captionWidth, const QString& f1, const QString& mask1,
                    const QString& f2 = {}, const QString& mask2 = {}) {
        card.text({right - captionWidth - 1, y, captionWidth, kLine - 1}, caption).bold();
        // With a caption of 12 the room is 59 - 12 - 2 = 45, so two values get 22.5 each, the
        // first on the right beside the caption.
        const double room = kInner - captionWidth - 2;
        if (f2.isEmpty()) {
            card.field({x0 + 1, y, room, kLine - 1}, f1, mask1).center();
        } else {
            card.field({x0 + 1 + room / 2, y, room / 2, kLine - 1}, f1, mask1).center();
            card.field({x0 + 1, y, room / 2, kLine - 1}, f2, mask2).center();
        }
        // y is captured by reference, so the order of the calls below is the order on the card.
        y += kLine;
    };
    line(QStringLiteral(": تاريخ و مكان الازدياد "), 33, QStringLiteral("Date_nais"), date);
    line(QStringLiteral(": بـ"), 8, QStringLiteral("Lieu_nais"), {});
    line(QStringLiteral(":تاريخ التعيين"), 22, QStringLiteral("Date_entree"), date);
    line(QStringLiteral(": الاطار"), 14, QStringLiteral("Cadre"), {});
    line(QStringLiteral(": الصفة "), 14, QStringLiteral("Etat"), {});
    line(QStringLiteral("النقطة"), 12, QStringLiteral("Note_ins"), {}, QStringLiteral("Date_ins"), date);
    line(QStringLiteral(": الدرجة "), 14, QStringLiteral("Ech"), {}, QStringLiteral("Date_ech"), date);
    line(QStringLiteral(": أعلى مؤهل علمي "), 26, QStringLiteral("Diplome"), {});
    return t;
}

void printTeacherCards(App& app, QWidget* parent) {
    store::Cursor teachers(app.store(), QStringLiteral("ENSEIGNANT.DB"));
    if (teachers.isEmpty()) return;
    const report::CursorSource rows(teachers);
    const report::Document doc = report::layout(teacherCardTemplate(), rows);
    app.services().preview->preview(doc, parent);
}

}  // namespace school

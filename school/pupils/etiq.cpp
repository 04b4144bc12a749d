#include "pupils/etiq.h"

#include "core/tables.h"
#include "pupils/pupil_paper.h"
#include "report/layout.h"
#include "store/store.h"

namespace school {

namespace {
constexpr double kCardWidth = 63.2;
constexpr double kCardHeight = 71.2;
constexpr double kInset = 1.6;  // mm between the card's edge and its frames
constexpr double kNameHeight = 12;
constexpr double kLine = 6.8;
constexpr double kPt = 14;
}  // namespace

report::TableSource pupilCardRows(store::Store& store, const QString& className, CardChoice choice) {
    using store::FilterTerm;
    store::Cursor c(store, QStringLiteral("ELEVE.DB"));  // key order: by registration number
    QList<FilterTerm> terms{FilterTerm::equals(QStringLiteral("Niveau"), className)};
    if (choice == CardChoice::Boys) terms << FilterTerm::equals(QStringLiteral("Sexe"), pupil::kBoy);
    if (choice == CardChoice::Girls) terms << FilterTerm::equals(QStringLiteral("Sexe"), pupil::kGirl);
    c.setFilter(terms);
    return report::CursorSource(c);
}

report::Template pupilCardTemplate() {
    using namespace report;
    Template t(PageSize::A4, Orientation::Portrait, Margins{10, 6, 10, 6});
    t.setColumns(3, kCardWidth, 0);
    t.setFontSize(kPt);
    const double inner = kCardWidth - 2 * kInset;
    const double right = kCardWidth - kInset - 1.5;
    Band& card = t.band(BandKind::Detail, kCardHeight);

    // The name across the top, in its own box.
    card.expr({kInset, kInset, inner, kNameHeight},
              join({field(QStringLiteral("Nom")), field(QStringLiteral("Prenom"))}))
        .font(18)
        .bold()
        .center()
        .frame();
    // Under it, joined to it, the framed block of the pupil's particulars.
    const double top = kInset + kNameHeight;
    card.rect({kInset, top, inner, kCardHeight - top - kInset});
    auto caption = [&](double y, const QString& text) {
        const double width = textWidthMm(text, kPt, true) + 1;
        card.text({right - width, y, width, kLine}, text).bold();
        return right - width - 1;
    };
    auto value = [&](double right_, double y, const QString& f, double pt = kPt) {
        card.field({kInset + 1.5, y, right_ - kInset - 1.5, kLine}, f).font(pt);
    };
    // The place of birth and the mother's name are the card's longest values:
    // a smaller face lets the longest keep to one line of the card.
    constexpr double kLongValuePt = 11;
    // Dates in the short form of the process settings.
    const QString date = QStringLiteral("dd/mm/yyyy");
    double y = top + 1;
    value(caption(y, QStringLiteral(": رقم القيد")), y, QStringLiteral("Code"));
    y += kLine;
    caption(y, QStringLiteral(": تاريخ و مكان الازدياد "));
    y += kLine;
    card.field({kInset + 1.5, y, inner - 3, kLine}, QStringLiteral("Date_nais"), date).center();
    y += kLine;
    value(caption(y, QStringLiteral(": بــ")), y, QStringLiteral("Lieu_nais"), kLongValuePt);
    y += kLine;
    value(caption(y, QStringLiteral("الاب")), y, QStringLiteral("Pere"));
    y += kLine;
    value(caption(y, QStringLiteral("الام")), y, QStringLiteral("Mere"), kLongValuePt);
    y += kLine;
    caption(y, QStringLiteral(": تاريخ الدخول"));
    y += kLine;
    card.field({kInset + 1.5, y, inner - 3, kLine}, QStringLiteral("Date_entree"), date).center();
    return t;
}

report::Document pupilCards(const report::DataSource& rows) {
    return report::layout(pupilCardTemplate(), rows);
}

}  // namespace school

/*
 * Lays out one card for each row of a cursor, with the row's Nom in a box and an empty frame below
 * it. The template holds only geometry and the field name; classCards binds it to the rows.
 */
#include "pupils/etiq_group.h"

#include "report/datasource.h"
#include "report/layout.h"

namespace school {

namespace {
constexpr double kCardWidth = 63.2;
constexpr double kCardHeight = 69.1;
constexpr double kNameWidth = 60.0;
constexpr double kNameHeight = 13.5;
constexpr double kFrameWidth = 48.4;
constexpr double kFrameHeight = 54.8;
// The two boxes together are 68.3 mm high: the card's spare 0.8 mm is shared
// above and below.
constexpr double kTop = (kCardHeight - kNameHeight - kFrameHeight) / 2;
}  // namespace

report::Template classCardTemplate() {
    using namespace report;
    Template t(PageSize::A4, Orientation::Portrait, Margins::all(10));
    // Three cards take 189.6 mm of the 190 mm between the margins, and four rows take 276.4 of 277
    // mm, so there is hardly room to enlarge a card.
    t.setColumns(3, kCardWidth, 0);
    Band& card = t.band(BandKind::Detail, kCardHeight);
    card.field({(kCardWidth - kNameWidth) / 2, kTop, kNameWidth, kNameHeight}, QStringLiteral("Nom"))
        .font(18)
        .bold()
        .center()
        .frame();
    card.rect({(kCardWidth - kFrameWidth) / 2, kTop + kNameHeight, kFrameWidth, kFrameHeight});
    return t;
}

report::Document classCards(store::Cursor& classes) {
    const report::Template t = classCardTemplate();
    report::CursorSource rows(classes);
    return report::layout(t, rows);
}

}  // namespace school

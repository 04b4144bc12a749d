/*
 * Prints identity cards for the pupils whose level code is "6", one Detail band a pupil, two
 * across a portrait A4 page. fifthYearCardRows turns the query's result into rows keyed by field
 * name; schoolCardTemplate writes the school's values as fixed text and leaves the pupil's name,
 * birth date and birthplace as fields; schoolCards lays the one out over the other. The keys of
 * the rows and the field names of the template must stay the same words.
 */
#include "pupils/carte_sco.h"

#include "report/layout.h"
#include "store/store.h"

namespace school {

namespace {
// Two cards and the gap fill the width that the 5 mm margins leave on A4: 95 + 10 + 95 = 200 mm.
constexpr double kCardWidth = 95.0;
// Two cards down take 286.8 of the 287 mm between the margins; above 143.5 mm a page would hold
// one row of cards instead of two.
constexpr double kCardHeight = 143.4;
constexpr double kGap = 10;
constexpr double kPt = 14;
constexpr double kLine = 8.5;
constexpr double kPad = 4;     // mm between the frame and the text
constexpr double kPhoto = 30;  // mm, the photograph's square
}  // namespace

// The code comes last in the order so that namesakes keep a fixed sequence from one printing to
// the next.
report::RowListSource fifthYearCardRows(store::Store& store) {
    const auto r =
        store.select(QStringLiteral("SELECT nom, prenom, date_nais, lieu_nais FROM eleve "
                                    "WHERE code_niveau = ? ORDER BY nom ASC, prenom ASC, code ASC"),
                     {QStringLiteral("6")});
    QList<QVariantMap> rows;
    // The indexes follow the column order of the SELECT, so both change together. The birth date
    // becomes a QDate for the template's mask to format; text that is not an ISO date gives an
    // invalid one.
    for (const QVariantList& v : r.rows)
        rows.append({{QStringLiteral("Nom"), v[0]},
                     {QStringLiteral("Prenom"), v[1]},
                     {QStringLiteral("Date_nais"), QDate::fromString(v[2].toString(), Qt::ISODate)},
                     {QStringLiteral("Lieu_nais"), v[3]}});
    return report::RowListSource(std::move(rows));
}

report::Template schoolCardTemplate(const SchoolPaper& school, const QString& schoolYear,
                                    const QString& datedLine) {
    using namespace report;
    Template t(PageSize::A4, Orientation::Portrait, Margins::all(5));
    t.setColumns(2, kCardWidth, kGap);
    // This size serves the texts that set no font of their own, among them the captions that
    // pair() measures at kPt below.
    t.setFontSize(kPt);
    const double w = kCardWidth;
    const double right = w - kPad;
    Band& card = t.band(BandKind::Detail, kCardHeight);
    card.rect({0.6, 0.6, w - 1.2, kCardHeight - 1.2}).pen(1.2);

    // y runs down the card and each step adds the height just used. The last line starts at 132.5
    // mm and ends at 141, under 2 mm above the frame's lower side at 142.8, so another line needs
    // room taken from elsewhere.
    double y = 4;
    card.text({0, y, w, 11}, QStringLiteral("بطاقة التعريف المدرسية ")).center().font(22).bold();
    y += 13;
    addRun(card, right, y, kLine, {{QStringLiteral(": اســم المؤسسة"), kPt}, {school.nom, kPt, true, 20}});
    y += kLine + 2;

    // The photograph's square on the right, the school's place beside it.
    card.rect({right - kPhoto, y, kPhoto, kPhoto});
    const double beside = right - kPhoto - 3;
    // Three rows as high as the photograph, in a smaller face: the longest
    // names take two lines of them.
    const double besideLine = kPhoto / 3;
    constexpr double besidePt = 11;
    // yb walks the three rows while y stays at the top of the square, so the step past the
    // photograph depends on kPhoto alone.
    double yb = y;
    addRun(card, beside, yb, besideLine,
           {{QStringLiteral(": بلدية "), besidePt}, {school.commune, besidePt, false, 15}});
    yb += besideLine;
    addRun(card, beside, yb, besideLine,
           {{QStringLiteral(": دائرة "), besidePt}, {school.daira, besidePt, false, 15}});
    yb += besideLine;
    addRun(card, beside, yb, besideLine,
           {{QStringLiteral(": ولاية "), besidePt}, {school.wilaya, besidePt, false, 15}});
    y += kPhoto + 2;
    addRun(card, right, y, kLine, {{QStringLiteral(": السنة الدرلسبة "), kPt}});
    y += kLine;
    addRun(card, right - 8, y, kLine, {{schoolYear, kPt, true}});
    y += kLine + 1;

    addRun(card, right, y, kLine, {{QStringLiteral("أنا الممضي(ة) أدناه، بصفتي مديـر(ة) المدرسة "), kPt}});
    y += kLine;
    addRun(card, right, y, kLine, {{QStringLiteral(": (المذكورة اعلاه، أشهد أن التلميذ(ة"), kPt}});
    y += kLine;
    // Sets a caption with its right end at `from` and the field's box 1.5 mm to its left. y is
    // captured by reference, so a call prints on the line y has reached. `width` is the caller's
    // to choose: nothing here checks that the box clears its neighbour.
    auto pair = [&](double from, const QString& caption, const QString& field, double width, bool bold,
                    const QString& mask = {}, double pt = kPt) {
        const double cw = textWidthMm(caption, kPt, false) + 1;
        card.text({from - cw, y, cw, kLine}, caption);
        card.field({from - cw - 1.5 - width, y, width, kLine}, field, mask).bold(bold).font(pt);
    };
    // The first name starts at 91 mm and the surname at 45.5, which leaves 45.5 mm; the box and
    // its gap take 27.5, so the caption has 18 mm at most.
    pair(right, QStringLiteral(": الاسم "), QStringLiteral("Prenom"), 26, true);
    pair(w / 2 - 2, QStringLiteral(": اللقب "), QStringLiteral("Nom"), 26, true);
    y += kLine;
    // Dates in the short form of the process settings.
    pair(right, QStringLiteral(": المولود(ة) بتاريخ"), QStringLiteral("Date_nais"), 22, false,
         QStringLiteral("dd/mm/yyyy"));
    // The place of birth in a smaller face: the longest takes two lines of its box.
    pair(w * 0.36, QStringLiteral(": بـ"), QStringLiteral("Lieu_nais"), w * 0.36 - kPad - 7, false, {}, 11);
    y += kLine;
    addRun(card, right, y, kLine,
           {{QStringLiteral("متمدرس(ة) بالمؤسسة في قسـم السنة الخامسة  ابتدائي"), kPt}});
    y += kLine + 4;
    // The whole width, so that the longest place takes two lines at most.
    card.text({kPad, y, w - 2 * kPad, kLine}, datedLine).center().font(12);
    y += kLine;
    card.text({kPad, y, w - 2 * kPad, kLine}, QStringLiteral("إمضاء المدير")).center().bold();
    return t;
}

report::Document schoolCards(const SchoolPaper& school, const QString& schoolYear, const QString& datedLine,
                             const report::DataSource& rows) {
    return report::layout(schoolCardTemplate(school, schoolYear, datedLine), rows);
}

}  // namespace school

/*
 * Reads the consumption days of a period straight from the table by SQL and prints them as a
 * landscape table with a closing line of totals. The rows found are first copied into a list whose
 * keys are the field names the detail and summary bands use. Dates and amounts are converted on
 * the way, because the query hands back stored values where a cursor would give typed ones. The
 * heading is filled from the caller's header, whose two dates also bound the query.
 */
#include "stock/etat_rep.h"

#include "core/format.h"
#include "report/form_line.h"
#include "report/report.h"
#include "store/store.h"

namespace canteen {

namespace {
// Amounts are stored as whole raw numbers, which fromRaw turns back into decimals. An invalid
// value stays empty and does not become an amount of zero.
QVariant money(const QVariant& raw) {
    return raw.isValid() ? QVariant::fromValue(core::Decimal::fromRaw(raw.toLongLong())) : QVariant();
}
}  // namespace

report::Document mealsTable(store::Store& store, const MealsTableHeader& header) {
    using namespace report;
    const QString table = store::Store::sqlName(QStringLiteral("consomation.db"));
    // Both ends belong to the period, so equal dates give that one day, and a start after the end
    // gives no rows. The print follows the order set here.
    const store::Store::Rows found =
        store.select(QStringLiteral("SELECT * FROM %1 WHERE date_operation >= ? AND date_operation <= ? "
                                    "ORDER BY date_operation")
                         .arg(table),
                     {header.from, header.to});
    RowListSource rows;
    for (size_t i = 0; i < found.rows.size(); ++i) {
        // The keys must match the names given to the fields below. The stored ISO text becomes a
        // QDate so that the yyyy/mm/dd format of the date column has a date to work on.
        rows.append(
            {{"Date_operation", QDate::fromString(found.value(i, "date_operation").toString(), Qt::ISODate)},
             {"Repas", found.value(i, "repas")},
             {"Menu", found.value(i, "menu")},
             {"Tt", money(found.value(i, "tt"))},
             {"Prix_repas", money(found.value(i, "prix_repas"))}});
    }

    Template t(PageSize::A4, Orientation::Landscape, Margins::all(10));
    t.setFontSize(12);
    const double w = t.bandWidth();
    // Days, kind of meal, menu, costs, cost per meal: from the right.
    const Columns cols(w, {34, 34, w - 150, 42, 40});

    auto& ph = t.band(BandKind::PageHeader, 64);
    ph.text({0, 0, w, 8}, "الجمهوريــة الجزائريــة الديمقراطيــة الشعبيــة").center().font(14).bold();
    ph.text({0, 8, w, 7}, "وزارة التربيــــة الوطنيـــة").center().font(13).bold();
    ph.text({w - 66, 18, 66, 7}, " مفتشيــة التغذيــة المدرسيــة لولايــة ").bold();
    ph.slot({w - 130, 18, 63, 7}, "wilaya");
    ph.text({w - 24, 26, 24, 7}, " مدرســـة ").bold();
    ph.slot({w - 130, 26, 105, 7}, "ecole");
    ph.text({48, 18, 30, 7}, " السنــة الماليــة ").bold();
    ph.slot({10, 18, 37, 7}, "annee");
    ph.text({48, 26, 30, 7}, " الثلاثـــي ").bold();
    ph.slot({10, 26, 37, 7}, "trim");
    ph.text({0, 36, w, 11}, " الجـــــــــــــدول الغـــــــــــذائـي ").center().font(18).bold().underline();
    // The period is placed around the middle of the page: the start date and its label lie to the
    // right of mid, the end date and its label to the left, as the Arabic line reads.
    const double mid = w / 2;
    ph.text({mid + 30, 50, 12, 7}, ": من ").bold();
    ph.slot({mid + 4, 50, 26, 7}, "from").center();
    ph.text({mid - 24, 50, 12, 7}, ": إلى ").bold();
    ph.slot({mid - 50, 50, 26, 7}, "to").center();

    auto& ch = t.band(BandKind::ColumnHeader, 10);
    const char* titles[] = {"الأيــــام ", "نــوع الغــذاء ", "الوجبــــــــــــــة ", "مجموع المصاريف ",
                            "معدل الوجبــة "};
    columnTitles(ch, cols, titles, 10);

    auto& d = t.band(BandKind::Detail, 8);
    d.field(cols.cell(0, 0, 8), "Date_operation", "yyyy/mm/dd").frame().center();
    d.field(cols.cell(1, 0, 8), "Repas").frame().center();
    d.field(cols.cell(2, 0, 8), "Menu").frame();
    d.field(cols.cell(3, 0, 8), "Tt", "#0.00").frame().center();
    d.field(cols.cell(4, 0, 8), "Prix_repas", "#0.00").frame().center();

    auto& s = t.band(BandKind::Summary, 12);
    s.text(cols.cell(0, 2, 8), ": عدد الايــام ").frame().center().bold();
    s.count(cols.cell(1, 2, 8)).frame().center().bold();
    s.sum(cols.cell(3, 2, 8), "Tt", "### ### ##0.00 ").frame().center().bold();
    // This averages the days' costs per meal, with no weighting by the number of meals: days at
    // 40.00 and 60.00 give 50.00, however many ate on either.
    s.average(cols.cell(4, 2, 8), "Prix_repas", "#0.00").frame().center().bold();

    t.setSlot("wilaya", header.wilaya);
    t.setSlot("ecole", header.school);
    t.setSlot("annee", header.year);
    t.setSlot("trim", header.quarter);
    t.setSlot("from", core::formatDate(header.from, QStringLiteral("yyyy/mm/dd")));
    t.setSlot("to", core::formatDate(header.to, QStringLiteral("yyyy/mm/dd")));
    return layout(t, rows);
}

}  // namespace canteen

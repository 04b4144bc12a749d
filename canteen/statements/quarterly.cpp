/*
 * Turns the settings row, the consumption days and the items register into the strings the three
 * report pages print. One function per page fills a plain struct, reading settings from `base` and
 * leaning on the smaller calculations above it. Amounts stay exact decimals until they are
 * formatted, and sums and products that may leave the range pass through within(), which stops the
 * page by throwing. The cursors are shared state: the caller places `base` on its row first, while
 * `items` is moved and `days` is both moved and refiltered here.
 */
#include "statements/quarterly.h"

#include "core/amounts.h"
#include "core/format.h"
#include "store/store.h"
#include "ui/isolate.h"

namespace canteen {

using core::Decimal;

namespace {

struct Staple {
    const char* item;
    const char* unit;  // printed until the item's own unit replaces it
};
// The order here is the order of the printed rows. The item text is also the key looked up in the
// register, so changing its spelling turns a known item into a row of "/".
const Staple kStaples[] = {
    {"حليب", "ل "},    {"تونة", "كغ"},        {"لوبيا", "كغ"},       {"حمص", "كغ"}, {"عدس", "كغ"},
    {"فول جاف", "كغ"}, {"جلبانة جافة", "كغ"}, {"كسكس", "كغ"},        {"أرز", "كغ"}, {"معكرونة", "كغ"},
    {"تليتلي", "كغ"},  {"زيت المائدة", "ل "}, {"طماطم مصبرة", "كغ"}, {"بيض", "ب"},
};

const QString kMissing = QStringLiteral("/");
const QString kHot = QStringLiteral("ساخن");
const QString kCold = QStringLiteral("بارد");
const QString kBread = QStringLiteral("خبز");

QString quantity(Decimal d) { return d.toPlainString(); }

}  // namespace

QString beneficiaryShare(qint64 beneficiaries, qint64 enrolled) {
    if (enrolled <= 0) return kMissing;
    // Multiplying before dividing keeps the test for a whole per cent exact: 30 of 60 gives 3000,
    // which 60 divides, hence "% 50"; 1 of 3 gives 100, which leaves 1, and goes on to the two
    // decimals.
    const qint64 scaled = beneficiaries * 100;
    if (scaled % enrolled == 0) return QStringLiteral("% ") + QString::number(scaled / enrolled);
    // Hundredths of a per cent, rounded half away from zero on exact integers.
    const qint64 numerator = beneficiaries * 10000;
    // Doubling the numerator and adding `enrolled` before dividing by twice `enrolled` rounds a
    // half up in integers. For 1 of 800 the numerator is 10000 and (20000 + 800) / 1600 = 13, so
    // 12.5 hundredths print as 0.13. The sign is taken off first and put back afterwards because
    // integer division truncates towards zero.
    const qint64 magnitude = ((numerator < 0 ? -numerator : numerator) * 2 + enrolled) / (2 * enrolled);
    const Decimal share =
        Decimal::fromRaw((numerator < 0 ? -magnitude : magnitude) * (Decimal::kScale / 100));
    return QStringLiteral("% ") + core::formatNumber(share, QStringLiteral("#0.00"));
}

MealDays countMealDays(store::Cursor& days, const QString& year, const QString& quarter) {
    const QList<store::FilterTerm> period{store::FilterTerm::prefix(QStringLiteral("annee"), year),
                                          store::FilterTerm::prefix(QStringLiteral("trim"), quarter)};
    MealDays m;
    days.clearFilter();
    days.setFilter(period);
    m.days = days.recordCount();
    if (m.days > 0) {
        // No dates are compared here: the opening and the last day are right only because the
        // cursor runs in date order.
        days.first();
        m.opening = days.date(QStringLiteral("date_operation"));
        days.last();
        m.lastDay = days.date(QStringLiteral("date_operation"));
    }
    // Narrows the period by one more term, on a copy, so that `period` stays intact for the next
    // kind and for the restore at the end. A day that matches neither kind still counts in m.days.
    auto countKind = [&](const QString& kind) {
        QList<store::FilterTerm> terms = period;
        terms << store::FilterTerm::prefix(QStringLiteral("repas"), kind);
        days.clearFilter();
        days.setFilter(terms);
        return days.recordCount();
    };
    m.hotDays = countKind(kHot);
    m.coldDays = countKind(kCold);
    // The last count leaves the cursor on cold days alone, so the period filter is put back before
    // the caller uses it again.
    days.clearFilter();
    days.setFilter(period);
    return m;
}

// Each branch returns four labels, since page one draws one box per label; a quarter with fewer
// months is filled up with "/". Code 3 and any unlisted code take the default.
QStringList monthLabels(qint64 codeTrim) {
    switch (codeTrim) {
        case 1:
            return {"جانفي", "فيفري", "مارس", "/"};
        case 2:
            return {"أفريل", "ماي", "/", "/"};
        case 4:
            return {"سبتمبر", "أكتوبر", "نوفمبر", "ديسمبر"};
        default:
            // The summer quarter has no month of its own: the form's own text.
            return {"09", "09", "09", "09"};
    }
}

QList<StapleRow> stapleRows(store::Cursor& items) {
    QList<StapleRow> rows;
    for (const Staple& s : kStaples) {
        StapleRow row{QString::fromUtf8(s.item), QString::fromUtf8(s.unit), {}};
        if (items.findKey({row.item})) {
            row.unit = items.text(QStringLiteral("Unite"));
            const Decimal bought = items.decimal(QStringLiteral("Qt"));
            const Decimal consumed = items.decimal(QStringLiteral("Qt_sortie"));
            const Decimal lost = items.decimal(QStringLiteral("Vole"));
            const Decimal out =
                within(consumed.plus(lost), QStringLiteral("مجموع الخروج لمادة ") + ui::isolate(row.item));
            // The order must match columns 1 to 8 of page two. Nothing is recorded as received
            // from the service, so that cell is "/" and the total in repeats the quantity bought.
            // The closing stock is read from the register, not worked out from the other cells.
            row.cells = QStringList{quantity(items.decimal(QStringLiteral("Stock_pre"))),
                                    quantity(bought),
                                    kMissing,
                                    quantity(bought),
                                    quantity(consumed),
                                    quantity(lost),
                                    quantity(out),
                                    quantity(items.decimal(QStringLiteral("Stock")))};
        } else {
            for (int i = 0; i < 8; ++i) row.cells << kMissing;
        }
        rows << row;
    }
    return rows;
}

Decimal quarterIncome(Decimal perMeal, qint64 days, qint64 beneficiaries, const QString& field) {
    // An overflow in the first product yields no value, which is passed on so that within()
    // reports both steps alike. For 2.50 a meal, 100 beneficiaries and 60 days: 250.00 a day, then
    // 15000.00.
    const std::optional<Decimal> perDay = perMeal.times(beneficiaries);
    return within(perDay ? perDay->times(days) : std::nullopt, field);
}

QString reportAmount(Decimal amount) {
    return core::formatNumber(amount, QStringLiteral("### ### ### ##0.00"));
}

PageOne pageOneFigures(const store::Cursor& base, store::Cursor& days, const QString& year,
                       const QString& quarter) {
    PageOne p;
    p.wilaya = base.text(QStringLiteral("wilaya"));
    p.ecole = base.text(QStringLiteral("ecole"));
    p.departement = base.text(QStringLiteral("departement"));
    p.commune = base.text(QStringLiteral("commune"));
    p.daira = base.text(QStringLiteral("daira"));
    p.directeur = base.text(QStringLiteral("directeur"));
    p.annee = base.text(QStringLiteral("annee"));
    p.trim = base.text(QStringLiteral("trim"));
    p.months = monthLabels(base.integer(QStringLiteral("code_trim")));

    const qint64 beneficiaries = base.integer(QStringLiteral("eleve"));
    const MealDays m = countMealDays(days, year, quarter);
    const QString dateMask = QStringLiteral("yyyy/mm/dd");
    p.opening = core::formatDate(m.opening, dateMask);
    p.lastDay = core::formatDate(m.lastDay, dateMask);
    p.theoreticalDays = base.text(QStringLiteral("jours"));
    p.workingDays = QString::number(m.days);
    // Meals are days of each kind times beneficiaries: 40 hot and 20 cold days for 100 pupils give
    // 4000, 2000 and 6000 in total. The total adds the two kinds, so a day of neither kind adds no
    // meals.
    const qint64 hot = qint64(m.hotDays) * beneficiaries;
    const qint64 cold = qint64(m.coldDays) * beneficiaries;
    p.hotMeals = QString::number(hot);
    p.coldMeals = QString::number(cold);
    p.totalMeals = QString::number(hot + cold);
    p.enrolled = base.text(QStringLiteral("eleve_e"));
    p.beneficiaries = base.text(QStringLiteral("eleve"));
    p.share = beneficiaryShare(beneficiaries, base.integer(QStringLiteral("eleve_e")));
    return p;
}

PageTwo pageTwoFigures(const store::Cursor& base, store::Cursor& items) {
    PageTwo p;
    p.bread = items.findKey({kBread}) ? quantity(items.decimal(QStringLiteral("Qt"))) : kMissing;
    p.staples = stapleRows(items);
    // Income is reckoned on the theoretical days of the settings row, not on the working days
    // counted for page one.
    const qint64 days = base.integer(QStringLiteral("jours"));
    const qint64 beneficiaries = base.integer(QStringLiteral("eleve"));
    // Takes an optional because the commune's line passes a sum that may already be out of range;
    // that sum and the product are both reported under the same line name.
    auto income = [&](std::optional<Decimal> perMeal, const char* field) {
        const QString name = QString::fromUtf8(field);
        return reportAmount(quarterIncome(within(perMeal, name), days, beneficiaries, name));
    };
    p.stateGrant = income(base.decimal(QStringLiteral("prix_m")), "امداد الدولة");
    p.wilayaGrant = income(base.decimal(QStringLiteral("prix_w")), "امداد الولاية");
    // The commune's support and the other support share one line, so that the
    // lines add up to the total income.
    p.communeGrant = income(
        base.decimal(QStringLiteral("prix_c")).plus(base.decimal(QStringLiteral("prix_a"))), "امداد البلدية");
    p.totalIncome = income(base.decimal(QStringLiteral("prix_repas")), "مجموع المداخيل");
    return p;
}

PageThree pageThreeFigures(const store::Cursor& base, const QDate& today) {
    PageThree p;
    p.expenses = reportAmount(base.decimal(QStringLiteral("depense")));
    p.wilayaExpenses = reportAmount(base.decimal(QStringLiteral("depense_w")));
    p.otherExpenses = reportAmount(base.decimal(QStringLiteral("depense_a")));
    p.remainder = reportAmount(base.decimal(QStringLiteral("reste")));
    // Same three inputs as the total income of page two, so the two pages print the same amount;
    // just the name in an overflow message differs.
    p.income = reportAmount(quarterIncome(base.decimal(QStringLiteral("prix_repas")),
                                          base.integer(QStringLiteral("jours")),
                                          base.integer(QStringLiteral("eleve")), QStringLiteral("المداخيل")));
    p.balanceExpenses = p.expenses;
    p.balanceRemainder = p.remainder;
    p.dateLine = core::formatDate(today, QStringLiteral("yyyy/mm/dd")) + QStringLiteral(" : ") +
                 base.text(QStringLiteral("commune")) + QStringLiteral(" في ");
    return p;
}

}  // namespace canteen

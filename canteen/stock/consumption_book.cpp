#include "stock/consumption_book.h"

#include <cstdlib>
#include <vector>

#include "core/amounts.h"
#include "core/format.h"
#include "store/store.h"

namespace canteen {

using core::Decimal;

namespace {
QVariant money(Decimal d) { return QVariant::fromValue(d); }

// A day whose cost per meal is below two centimes counts as having none.
constexpr Decimal kNoCost = Decimal::fromRaw(200);

const QString kMovement = QString::fromUtf8(kConsumptionMovement);

// The figures a line moves, as the boxes name them when one would go beyond range.
QString issuedField() { return QStringLiteral("الكمية الصادرة للمادة"); }
QString dayTotalField() { return QStringLiteral("مجموع مصاريف اليوم"); }

// The goods-out row at `code` is a consumption's (a loss keeps its reason there).
bool isConsumptionMovement(const store::Cursor& movements) {
    return movements.integer(QStringLiteral("code_mouv")) == 2 &&
           movements.text(QStringLiteral("mouvement")) == kMovement;
}
}  // namespace

QString journalLineCode(int group, const QString& item, const QDate& day) {
    return QString::number(group) + item + core::shortDate(day);
}

QString goodsOutCode(const QDate& day, const QString& item) {
    return core::shortDate(day) + item + QStringLiteral("2");
}

Decimal costPerMeal(Decimal total, qint64 beneficiaries) {
    if (beneficiaries <= 0) return {};
    // raw units are ten-thousandths; a centime is 100 of them
    const qint64 divisor = beneficiaries * 100;
    qint64 cents = total.raw() / divisor;
    const qint64 rest = total.raw() % divisor;
    if (2 * std::llabs(rest) >= divisor) cents += total.raw() < 0 ? -1 : 1;
    return Decimal::fromRaw(cents * 100);
}

ConsumptionBook::ConsumptionBook(store::Store& store, store::Cursor& base)
    : store_(store),
      base_(base),
      days_(std::make_unique<store::Cursor>(store, QStringLiteral("consomation.db"))),
      lines_(std::make_unique<store::Cursor>(store, QStringLiteral("journal.db"))),
      items_(std::make_unique<store::Cursor>(store, QStringLiteral("matiere.db"))),
      movements_(std::make_unique<store::Cursor>(store, QStringLiteral("fiche_stock.db"))) {
    lines_->setIndex(QStringLiteral("date_op"));
    lines_->setMasterLink(days_.get(), QStringLiteral("Code"), QStringLiteral("date_op"));
}

ConsumptionBook::~ConsumptionBook() = default;

void ConsumptionBook::startNew() {
    days_->cancel();
    days_->insert();
}

bool ConsumptionBook::open(const QDate& day) {
    days_->cancel();
    return days_->findKey({day});
}

bool ConsumptionBook::pending() const { return days_->state() == store::Cursor::State::Insert; }

Decimal ConsumptionBook::total() const {
    if (pending() || days_->eof()) return {};
    return days_->decimal(QStringLiteral("tt"));
}

Decimal ConsumptionBook::mealCost() const {
    if (pending() || days_->eof()) return {};
    return days_->decimal(QStringLiteral("prix_repas"));
}

qint64 ConsumptionBook::beneficiaries() {
    base_.first();
    return base_.eof() ? 0 : base_.integer(QStringLiteral("eleve"));
}

ConsumptionBook::SaveResult ConsumptionBook::saveLine(const ConsumptionDay& day, const JournalLineInput& in) {
    const bool dayWasPending = pending();
    const QDate oldDate = dayWasPending ? QDate() : days_->date(QStringLiteral("code"));
    const bool moving = !dayWasPending && oldDate != day.date;

    // Every refusal is decided before anything is written.
    if (dayWasPending || moving) {
        if (store::Cursor(store_, QStringLiteral("consomation.db")).findKey({day.date})) {
            if (dayWasPending) startNew();
            return SaveResult::DayTaken;
        }
    }
    {
        store::Cursor journal(store_, QStringLiteral("journal.db"));
        // One line per row, item and day; on a day whose date moves, its own
        // lines still sit under the old date.
        if (journal.findKey({journalLineCode(in.group, in.item, day.date)}) ||
            (moving && journal.findKey({journalLineCode(in.group, in.item, oldDate)})))
            return SaveResult::ItemTaken;
        // One goods-out row of meals per item and day, whichever row issued it.
        if (movements_->findKey({goodsOutCode(moving ? oldDate : day.date, in.item)}))
            return SaveResult::ItemTaken;
    }

    store::Transaction t(store_);
    try {
        if (dayWasPending) {
            days_->setValue(QStringLiteral("code"), day.date);
            days_->setValue(QStringLiteral("date_operation"), day.date);
            days_->setValue(QStringLiteral("annee"), day.year);
            days_->setValue(QStringLiteral("trim"), day.quarter);
            days_->setValue(QStringLiteral("code_trim"), day.quarterCode);
            days_->setValue(QStringLiteral("repas"), day.kind);
            days_->setValue(QStringLiteral("menu"), day.menu);
            days_->setValue(QStringLiteral("tt"), money(Decimal()));
            days_->setValue(QStringLiteral("prix_repas"), money(Decimal()));
            days_->post();
        } else if (moving) {
            moveDay(oldDate, day.date);
        }
        const Decimal dayTotal = days_->decimal(QStringLiteral("tt"));

        if (!items_->findKey({in.item}))
            throw store::StoreError(store::StoreError::Kind::Usage,
                                    QStringLiteral("matiere.db: no item %1").arg(in.item));
        const Decimal price = items_->decimal(QStringLiteral("Prix_u"));
        const QString unit = items_->text(QStringLiteral("Unite"));
        const Decimal amount = lineAmount(price, in.quantity);
        const Decimal issued =
            within(items_->decimal(QStringLiteral("Qt_sortie")).plus(in.quantity), issuedField());
        const Decimal stock =
            within(items_->decimal(QStringLiteral("Stock")).minus(in.quantity), stockField());
        const Decimal newTotal = within(dayTotal.plus(amount), dayTotalField());
        items_->edit();
        items_->setValue(QStringLiteral("Qt_sortie"), money(issued));
        items_->setValue(QStringLiteral("Stock"), money(stock));
        items_->post();

        lines_->insert();
        lines_->setValue(QStringLiteral("code"), journalLineCode(in.group, in.item, day.date));
        lines_->setValue(QStringLiteral("date_operation"), day.date);
        lines_->setValue(QStringLiteral("annee"), day.year);
        lines_->setValue(QStringLiteral("groupe"), in.group);
        lines_->setValue(QStringLiteral("trim"), day.quarter);
        lines_->setValue(QStringLiteral("code_trim"), day.quarterCode);
        lines_->setValue(QStringLiteral("matiere"), in.item);
        lines_->setValue(QStringLiteral("qt"), money(in.quantity));
        lines_->setValue(QStringLiteral("ut"), unit);
        lines_->setValue(QStringLiteral("prix_u"), money(price));
        lines_->setValue(QStringLiteral("tt"), money(amount));
        lines_->post();

        movements_->insert();
        movements_->setValue(QStringLiteral("code"), goodsOutCode(day.date, in.item));
        movements_->setValue(QStringLiteral("code_mouv"), 2);
        movements_->setValue(QStringLiteral("annee"), day.year);
        movements_->setValue(QStringLiteral("date_operation"), day.date);
        movements_->setValue(QStringLiteral("matiere"), in.item);
        movements_->setValue(QStringLiteral("sortie"), money(in.quantity));
        movements_->setValue(QStringLiteral("mouvement"), kMovement);
        movements_->post();

        // The day keeps the exact sum of its lines; its cost per meal follows the
        // beneficiaries of the moment.
        days_->edit();
        if (!dayWasPending) {
            days_->setValue(QStringLiteral("code"), day.date);
            days_->setValue(QStringLiteral("date_operation"), day.date);
            days_->setValue(QStringLiteral("annee"), day.year);
            days_->setValue(QStringLiteral("trim"), day.quarter);
            days_->setValue(QStringLiteral("code_trim"), day.quarterCode);
            days_->setValue(QStringLiteral("repas"), day.kind);
            days_->setValue(QStringLiteral("menu"), day.menu);
        }
        days_->setValue(QStringLiteral("tt"), money(newTotal));
        days_->setValue(QStringLiteral("prix_repas"), money(costPerMeal(newTotal, beneficiaries())));
        days_->post();

        t.commit();
    } catch (...) {
        restoreAfterFailure(dayWasPending);
        throw;
    }
    return SaveResult::Saved;
}

// A saved day's date changed: its lines and their goods-out rows follow it, so
// none is left under a date that no day holds. Runs inside the caller's
// transaction; the day row itself is rewritten by the caller.
void ConsumptionBook::moveDay(const QDate& from, const QDate& to) {
    days_->edit();
    days_->setValue(QStringLiteral("code"), to);
    days_->setValue(QStringLiteral("date_operation"), to);
    days_->post();

    store::Cursor journal(store_, QStringLiteral("journal.db"));
    journal.setFilter({store::FilterTerm::equals(QStringLiteral("date_operation"), from)});
    struct Moved {
        QString code;
        QString item;
        int group;
    };
    std::vector<Moved> moved;
    for (journal.first(); !journal.eof(); journal.next())
        moved.push_back({journal.text(QStringLiteral("code")), journal.text(QStringLiteral("matiere")),
                         int(journal.integer(QStringLiteral("groupe")))});
    journal.clearFilter();
    for (const Moved& m : moved) {
        if (!journal.findKey({m.code})) continue;
        journal.edit();
        journal.setValue(QStringLiteral("code"), journalLineCode(m.group, m.item, to));
        journal.setValue(QStringLiteral("date_operation"), to);
        journal.post();
        if (movements_->findKey({goodsOutCode(from, m.item)}) && isConsumptionMovement(*movements_)) {
            movements_->edit();
            movements_->setValue(QStringLiteral("code"), goodsOutCode(to, m.item));
            movements_->setValue(QStringLiteral("date_operation"), to);
            movements_->post();
        }
    }
}

void ConsumptionBook::restoreAfterFailure(bool dayWasPending) {
    // Rolled back rows are gone from the tables; the cursors must not keep
    // half-made rows either, or the next move would post them.
    lines_->cancel();
    items_->cancel();
    movements_->cancel();
    days_->cancel();
    if (dayWasPending) days_->insert();
}

bool ConsumptionBook::removeLine() {
    if (pending() || lines_->isEmpty() || lines_->eof()) return false;
    const QString item = lines_->text(QStringLiteral("matiere"));
    const Decimal quantity = lines_->decimal(QStringLiteral("qt"));
    const Decimal amount = lines_->decimal(QStringLiteral("tt"));
    const QString moveCode = goodsOutCode(lines_->date(QStringLiteral("date_operation")), item);

    store::Transaction t(store_);
    try {
        const Decimal newTotal = within(days_->decimal(QStringLiteral("tt")).minus(amount), dayTotalField());
        if (items_->findKey({item})) {
            const Decimal issued =
                within(items_->decimal(QStringLiteral("Qt_sortie")).minus(quantity), issuedField());
            const Decimal stock =
                within(items_->decimal(QStringLiteral("Stock")).plus(quantity), stockField());
            items_->edit();
            items_->setValue(QStringLiteral("Qt_sortie"), money(issued));
            items_->setValue(QStringLiteral("Stock"), money(stock));
            items_->post();
        }
        // Only the line's own row: a loss of the item that day keeps its own.
        if (movements_->findKey({moveCode}) && isConsumptionMovement(*movements_)) movements_->remove();
        lines_->remove();
        days_->edit();
        days_->setValue(QStringLiteral("tt"), money(newTotal));
        days_->setValue(QStringLiteral("prix_repas"), money(costPerMeal(newTotal, beneficiaries())));
        days_->post();
        t.commit();
    } catch (...) {
        restoreAfterFailure(false);
        throw;
    }
    return true;
}

void ConsumptionBook::close() {
    if (pending()) {
        days_->cancel();
        return;
    }
    if (days_->isEmpty() || days_->eof()) return;
    // The cost alone would also remove a day with lines when nobody is counted
    // as eating (its cost is then always 0), orphaning its lines and their
    // goods-out rows; it goes only when no line is left under it.
    if (days_->decimal(QStringLiteral("prix_repas")) >= kNoCost || !lines_->isEmpty()) return;
    store::Transaction t(store_);
    days_->remove();
    t.commit();
}

}  // namespace canteen

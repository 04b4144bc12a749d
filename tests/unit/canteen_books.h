#pragma once
// The canteen books of goods in, seeded and checked the same way by every test
// that moves them: the deliveries' own tests and the crash test.
#include <gtest/gtest.h>

#include <QString>
#include <map>
#include <set>

#include "core/amounts.h"
#include "core/decimal.h"
#include "stock/delivery_book.h"
#include "store/store.h"

namespace canteen_books {

using core::Decimal;

inline Decimal dec(const char* text) { return *Decimal::parse(QString::fromLatin1(text)); }

inline QVariant money(Decimal d) { return QVariant::fromValue(d); }

struct ItemFixture {
    const char* name;
    const char* price;
    const char* carried;  // Stock_pre
    const char* issued;   // Qt_sortie
    const char* lost;     // Vole
};

// Prices with centimes and quarters that were already moving before the deliveries.
inline const ItemFixture kItems[] = {
    {"أرز", "50", "2", "0", "0"},          {"لحم", "120", "0", "0", "0"},
    {"زيت", "133.33", "4.5", "1.25", "0"}, {"حليب", "0.75", "10", "3", "0.5"},
    {"سكر", "12.35", "0", "0", "0"},       {"Lentilles", "99.99", "1", "0", "1"},
};

// The settings row (expenses at `startExpenses`) and the items of kItems.
inline void seed(store::Store& s, Decimal startExpenses) {
    store::Cursor base(s, "base.DB");
    store::Transaction t(s);
    base.insert();
    base.setValue("wilaya", "بجاية");
    base.setValue("ecole", "مدرسة النصر");
    base.setValue("trim", "الأول");
    base.setValue("annee", "2026");
    base.setValue("depense", money(startExpenses));
    base.post();
    store::Cursor items(s, "matiere.db");
    for (const ItemFixture& f : kItems) {
        items.insert();
        items.setValue("Code", f.name);
        items.setValue("Matiere", f.name);
        items.setValue("Unite", "كغ");
        items.setValue("Prix_u", money(dec(f.price)));
        items.setValue("Stock_pre", money(dec(f.carried)));
        items.setValue("Qt", money(Decimal()));
        items.setValue("Qt_sortie", money(dec(f.issued)));
        items.setValue("Vole", money(dec(f.lost)));
        items.setValue("Stock", money(dec(f.carried) - dec(f.issued) - dec(f.lost)));
        items.post();
    }
    t.commit();
}

// Every invariant of goods in, checked against the tables themselves: each line
// priced and with its one goods-in row, each header's amount the sum of its
// lines, the expenses moved by exactly the lines, each item's stock balanced.
// A line's amount is its price times its quantity to the centime.
inline void expectGoodsInBalanced(store::Store& s, Decimal startExpenses) {
    std::map<QString, Decimal> headerSums, itemQuantities;
    std::set<QString> moveCodes;
    Decimal allLines;
    int lineCount = 0;
    store::Cursor lines(s, "bon_livraison.db");
    store::Cursor moves(s, "fiche_stock.db");
    for (lines.first(); !lines.eof(); lines.next()) {
        ++lineCount;
        headerSums[lines.text("code_livr")] += lines.decimal("tt");
        itemQuantities[lines.text("matiere")] += lines.decimal("qt");
        allLines += lines.decimal("tt");
        EXPECT_EQ(lines.decimal("tt"), canteen::lineAmount(lines.decimal("prix_u"), lines.decimal("qt")));
        EXPECT_EQ(lines.decimal("tt").raw() % 100, 0) << "an amount to the centime";
        const QString code = canteen::goodsInCode(lines.date("date_livr"), lines.text("matiere"));
        EXPECT_TRUE(moveCodes.insert(code).second)
            << "two lines share the goods-in row " << code.toStdString();
        ASSERT_TRUE(moves.findKey({code})) << "no goods-in row for " << code.toStdString();
        EXPECT_EQ(moves.integer("code_mouv"), 1);
        EXPECT_EQ(moves.date("date_operation"), lines.date("date_livr"));
        EXPECT_EQ(moves.text("matiere"), lines.text("matiere"));
        EXPECT_EQ(moves.decimal("entree"), lines.decimal("qt"));
        EXPECT_EQ(moves.text("n_bon"), lines.text("n_bon"));
        EXPECT_EQ(moves.text("mouvement"), lines.text("fournisseur"));
    }
    EXPECT_EQ(store::Cursor(s, "fiche_stock.db").recordCount(), lineCount) << "one goods-in row per line";

    store::Cursor headers(s, "livraison.db");
    for (headers.first(); !headers.eof(); headers.next())
        EXPECT_EQ(headers.decimal("montant"), headerSums[headers.text("code")])
            << headers.text("code").toStdString();
    for (const auto& [code, sum] : headerSums) {
        EXPECT_TRUE(headers.findKey({code})) << "lines without their header " << code.toStdString();
    }

    store::Cursor base(s, "base.DB");
    base.first();
    EXPECT_EQ(base.decimal("depense"), startExpenses + allLines);

    store::Cursor items(s, "matiere.db");
    for (items.first(); !items.eof(); items.next()) {
        const QString name = items.text("Code");
        EXPECT_EQ(items.decimal("Stock"), items.decimal("Stock_pre") + items.decimal("Qt") -
                                              items.decimal("Qt_sortie") - items.decimal("Vole"))
            << name.toStdString();
        EXPECT_EQ(items.decimal("Qt"), itemQuantities[name]) << name.toStdString();
    }
}

}  // namespace canteen_books

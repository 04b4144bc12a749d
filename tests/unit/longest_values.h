#pragma once
// Fixtures holding the longest value each field of a program's schema can
// store, and the check that a document printed from them fits its paper.
#include <gtest/gtest.h>

#include <QDir>
#include <QVariantMap>

#include "core/decimal.h"
#include "report/document.h"
#include "report/paint.h"
#include "store/store.h"

namespace longest {

// Words as names and places are written, repeated up to `width` characters
// (the last word may be cut, as the store cuts a text at its width).
inline QString text(int width) {
    static const QString words = QStringLiteral("عبد الرحمان بن عبد القادر بوعبد الله ");
    QString out;
    while (out.size() < width) out += words;
    return out.left(width);
}

// The largest amount the documents are given: a hundred million less a centime.
inline QVariant amount() { return QVariant::fromValue(*core::Decimal::parse(QStringLiteral("99999999.99"))); }

// The largest quantity of goods the books are given: a hundred tonnes less a gram.
inline QVariant quantity() { return QVariant::fromValue(*core::Decimal::parse(QStringLiteral("99999.999"))); }

// A row of `table` with every field at its longest (texts at their width,
// amounts at amount(), integers of six figures, `date` for dates), then the
// values of `fixed` that the table has.
inline void insert(store::Store& s, const store::Schema& schema, const QString& table,
                   const QVariantMap& fixed, const QDate& date) {
    for (const store::TableDef& def : schema) {
        if (def.name.compare(table, Qt::CaseInsensitive) != 0) continue;
        store::Cursor c(s, table);
        store::Transaction t(s);
        c.insert();
        for (const store::FieldDef& f : def.fields) {
            switch (f.type) {
                case store::FieldType::Text:
                    c.setValue(f.name, text(f.width));
                    break;
                case store::FieldType::Integer:
                    c.setValue(f.name, 999999);
                    break;
                case store::FieldType::Decimal:
                    c.setValue(f.name, amount());
                    break;
                case store::FieldType::Float:
                    c.setValue(f.name, 10.0);
                    break;
                case store::FieldType::Date:
                    c.setValue(f.name, date);
                    break;
            }
        }
        for (auto it = fixed.begin(); it != fixed.end(); ++it)
            for (const store::FieldDef& f : def.fields)
                if (f.name.compare(it.key(), Qt::CaseInsensitive) == 0) c.setValue(f.name, it.value());
        c.post();
        t.commit();
        return;
    }
    ADD_FAILURE() << "no table " << table.toStdString();
}

// Nothing of `doc` is cut or drawn outside its box, its copy or the printable
// page, and no two texts are printed over each other. With LONGEST_VALUES_PDF
// set to a folder, the document is written there as `name`.pdf for looking at.
inline void expectFits(const report::Document& doc, const QString& name) {
    SCOPED_TRACE(name.toStdString());
    ASSERT_GT(doc.pageCount(), 0);
    const QString folder = qEnvironmentVariable("LONGEST_VALUES_PDF");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        report::writePdf(doc, QDir(folder).filePath(name + QStringLiteral(".pdf")));
    }
    QStringList faults = doc.fitFaults();
    // Two texts of one copy whose ink meets (beyond a tail's touch) print one
    // over the other, each inside its own box: framed and shaded cells, which
    // stand on their own rules, are left out.
    for (int p = 0; p < doc.pageCount(); ++p) {
        const auto& items = doc.page(p).items;
        for (qsizetype i = 0; i < items.size(); ++i)
            for (qsizetype j = i + 1; j < items.size(); ++j) {
                const report::PageItem& a = items[i];
                const report::PageItem& b = items[j];
                if (a.kind != report::PageItem::Kind::Text || b.kind != report::PageItem::Kind::Text)
                    continue;
                if (a.lines.isEmpty() || b.lines.isEmpty() || a.copy != b.copy) continue;
                if (a.frame.toInt() || b.frame.toInt() || a.fill.isValid() || b.fill.isValid()) continue;
                const QRectF o = a.ink.intersected(b.ink);
                if (o.width() > 0.5 && o.height() > 1.0)
                    faults << QStringLiteral("page %1: %2 | %3: printed over each other")
                                  .arg(p + 1)
                                  .arg(a.text, b.text);
            }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

}  // namespace longest

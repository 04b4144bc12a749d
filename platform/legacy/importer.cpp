#include "legacy/importer.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <cmath>

#include "core/decimal.h"
#include "core/format.h"
#include "legacy/paradox.h"

namespace legacy {

namespace {

using core::Decimal;
using store::FieldType;
using Type = ParadoxField::Type;

const QString kMissing = QStringLiteral("الجدول غير موجود في المجلد");
const QString kNoKeyField = QStringLiteral("الجدول لا يحتوي على الحقل ");

// Books of a primary school hold no day outside these years; a date beyond
// them is a damaged value, not a day someone typed.
constexpr int kFirstYear = 1900;
constexpr int kLastYear = 2100;
// A double holds every whole number up to 2^53 exactly.
constexpr double kWholeLimit = 9007199254740992.0;

struct Bad {
    Refusal why;
};

QString asText(const QVariant& v) {
    if (!v.isValid()) return {};
    if (v.typeId() == QMetaType::QDate) return v.toDate().isValid() ? core::shortDate(v.toDate()) : QString();
    if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

QDate dateFromText(const QString& t) {
    for (const char* f : {"dd/MM/yyyy", "d/M/yyyy", "yyyy-MM-dd", "yyyy/MM/dd", "dd-MM-yyyy", "dd.MM.yyyy"}) {
        const QDate d = QDate::fromString(t, QString::fromLatin1(f));
        if (d.isValid()) return d;
    }
    return {};
}

// An old value turned into the value of our field; throws Bad.
QVariant convert(const QVariant& v, const store::FieldDef& f) {
    if (!v.isValid()) return {};
    const bool isText = v.typeId() == QMetaType::QString;
    const QString text = isText ? v.toString().trimmed() : QString();
    if (isText && text.isEmpty() && f.type != FieldType::Text) return {};
    switch (f.type) {
        case FieldType::Text: {
            const QString s = asText(v);
            if (s.isEmpty()) return {};
            return s.left(f.width);
        }
        case FieldType::Date: {
            QDate d;
            if (v.typeId() == QMetaType::QDate)
                d = v.toDate();
            else if (isText)
                d = dateFromText(text);
            if (!d.isValid() || d.year() < kFirstYear || d.year() > kLastYear)
                throw Bad{Refusal::UnreadableDate};
            return d;
        }
        case FieldType::Integer: {
            if (v.typeId() == QMetaType::LongLong) return v;
            double x = 0;
            if (isText) {
                bool ok = false;
                x = text.toDouble(&ok);
                if (!ok) throw Bad{Refusal::UnreadableNumber};
            } else if (v.typeId() == QMetaType::Double) {
                x = v.toDouble();
            } else {
                throw Bad{Refusal::UnreadableNumber};
            }
            if (!std::isfinite(x) || std::abs(x) >= kWholeLimit || x != std::floor(x))
                throw Bad{Refusal::OutOfRange};
            return qint64(x);
        }
        case FieldType::Decimal: {
            if (isText) {
                const auto d = Decimal::parse(text);
                if (!d) throw Bad{Refusal::UnreadableNumber};
                return QVariant::fromValue(*d);
            }
            if (v.typeId() != QMetaType::Double && v.typeId() != QMetaType::LongLong)
                throw Bad{Refusal::UnreadableNumber};
            const double x = v.toDouble();
            if (!std::isfinite(x)) throw Bad{Refusal::OutOfRange};
            try {
                return QVariant::fromValue(Decimal::fromDouble(x));
            } catch (const core::DecimalOverflow&) {
                throw Bad{Refusal::OutOfRange};
            }
        }
        case FieldType::Float: {
            double x = 0;
            if (isText) {
                bool ok = false;
                x = text.toDouble(&ok);
                if (!ok) throw Bad{Refusal::UnreadableNumber};
            } else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong) {
                x = v.toDouble();
            } else {
                throw Bad{Refusal::UnreadableNumber};
            }
            if (!std::isfinite(x)) throw Bad{Refusal::OutOfRange};
            return x;
        }
    }
    return {};
}

const store::TableDef* findTable(const store::Schema& schema, const QString& name) {
    const QString want = store::Store::sqlName(name);
    for (const store::TableDef& t : schema)
        if (store::Store::sqlName(t.name).compare(want, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

int fieldIndex(const store::TableDef& t, const QString& name) {
    for (int i = 0; i < t.fields.size(); ++i)
        if (t.fields[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// Reads one table and checks its rows; fills the summary and the rows taken.
void prepareTable(const QString& folder, const TableMap& map, const store::TableDef& ours,
                  TableSummary& summary, std::vector<QVariantList>& taken) {
    const QString path = findFileNoCase(folder, map.file);
    if (path.isEmpty()) {
        summary.fault = kMissing;
        return;
    }
    ParadoxTable old;
    try {
        old = readParadox(path);
    } catch (const ParadoxError& e) {
        summary.fault = e.message();
        return;
    }
    // Where each field of ours comes from in the old table.
    std::vector<int> source(size_t(ours.fields.size()), -1);
    for (int i = 0; i < ours.fields.size(); ++i) {
        QString oldName = ours.fields[i].name;
        for (const auto& [from, to] : map.renamed)
            if (to.compare(oldName, Qt::CaseInsensitive) == 0) oldName = from;
        source[size_t(i)] = old.field(oldName);
        if (source[size_t(i)] < 0) summary.absentFields << ours.fields[i].name;
    }
    std::vector<int> key;
    for (const QString& k : ours.primaryKey) {
        const int at = fieldIndex(ours, k);
        key.push_back(at);
        if (source[size_t(at)] < 0 && !map.key) {
            summary.fault = kNoKeyField + ours.fields[at].name;
            return;
        }
    }

    summary.read = int(old.rows.size());
    QSet<QString> seen;
    taken.reserve(old.rows.size());
    for (size_t r = 0; r < old.rows.size(); ++r) {
        const QVariantList& in = old.rows[r];
        QVariantList out(ours.fields.size());
        bool refused = false;
        for (int i = 0; i < ours.fields.size() && !refused; ++i) {
            const int from = source[size_t(i)];
            if (from < 0) continue;
            try {
                out[i] = convert(in[from], ours.fields[i]);
            } catch (const Bad& bad) {
                summary.refused.append({int(r) + 1, bad.why, ours.fields[i].name, asText(in[from])});
                refused = true;
            }
        }
        if (refused || key.empty()) {
            if (!refused) taken.push_back(std::move(out));
            continue;
        }
        if (map.key) {
            const QString rebuilt = map.key([&](const QString& name) {
                const int at = fieldIndex(ours, name);
                return at < 0 ? QVariant() : out[at];
            });
            out[key.front()] = rebuilt.left(ours.fields[key.front()].width);
        }
        QString keyText;
        for (int k : key) keyText += asText(out[k]) + QChar(0x1F);
        const QString shown = asText(out[key.front()]);
        if (keyText.size() == qsizetype(key.size()) || !out[key.front()].isValid()) {
            summary.refused.append({int(r) + 1, Refusal::EmptyKey, ours.fields[key.front()].name, shown});
            continue;
        }
        if (seen.contains(keyText)) {
            summary.refused.append({int(r) + 1, Refusal::RepeatedKey, ours.fields[key.front()].name, shown});
            continue;
        }
        seen.insert(keyText);
        taken.push_back(std::move(out));
    }
}

QVariant toColumn(const QVariant& v, FieldType type) {
    if (!v.isValid()) return QVariant(QMetaType(QMetaType::QString));  // a null of SQL
    switch (type) {
        case FieldType::Decimal:
            return v.value<Decimal>().raw();
        case FieldType::Date:
            return v.toDate().toString(Qt::ISODate);
        default:
            return v;
    }
}

void exec(QSqlQuery& q) {
    if (!q.exec()) throw store::StoreError(store::StoreError::Kind::Io, q.lastError().text());
}

}  // namespace

QString refusalText(Refusal why) {
    switch (why) {
        case Refusal::RepeatedKey:
            return QStringLiteral("مفتاح مكرر");
        case Refusal::EmptyKey:
            return QStringLiteral("مفتاح فارغ");
        case Refusal::UnreadableDate:
            return QStringLiteral("تاريخ غير مقروء");
        case Refusal::OutOfRange:
            return QStringLiteral("رقم خارج المجال");
        case Refusal::UnreadableNumber:
            return QStringLiteral("رقم غير مقروء");
    }
    return {};
}

bool Plan::canStart() const {
    for (const TableSummary& t : tables)
        if (!t.fault.isEmpty()) return false;
    return !tables.isEmpty();
}

int Plan::rowsToWrite() const {
    int n = 0;
    for (const auto& r : rows) n += int(r.size());
    return n;
}

Plan prepare(const QString& folder, const Mapping& mapping, const store::Schema& schema,
             const Progress& progress) {
    Plan plan;
    plan.rows.resize(size_t(mapping.size()));
    for (int i = 0; i < mapping.size(); ++i) {
        const TableMap& map = mapping[i];
        TableSummary summary;
        summary.file = map.file;
        summary.table = map.table;
        const store::TableDef* ours = findTable(schema, map.table);
        if (!ours)
            throw store::StoreError(store::StoreError::Kind::Usage, QStringLiteral("no table ") + map.table);
        prepareTable(folder, map, *ours, summary, plan.rows[size_t(i)]);
        plan.tables.append(summary);
        if (progress) progress(i + 1, int(mapping.size()));
    }
    return plan;
}

void write(store::Store& store, const Plan& plan, const Progress& progress) {
    if (!plan.canStart())
        throw store::StoreError(store::StoreError::Kind::Usage,
                                QStringLiteral("an import that cannot start"));
    const int total = plan.rowsToWrite();
    int done = 0;
    store::Transaction t(store);
    try {
        for (int i = 0; i < plan.tables.size(); ++i) {
            const store::TableDef& def = store.table(plan.tables[i].table);
            const QString table = store::Store::sqlName(def.name);
            QSqlQuery wipe(store.db());
            wipe.prepare(QStringLiteral("DELETE FROM \"%1\"").arg(table));
            exec(wipe);
            QStringList columns, marks;
            for (const store::FieldDef& f : def.fields) {
                columns << QLatin1Char('"') + f.name.toLower() + QLatin1Char('"');
                marks << QStringLiteral("?");
            }
            QSqlQuery insert(store.db());
            insert.prepare(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                               .arg(table, columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
            for (const QVariantList& row : plan.rows[size_t(i)]) {
                for (int f = 0; f < def.fields.size(); ++f)
                    insert.bindValue(f, toColumn(row[f], def.fields[f].type));
                exec(insert);
                if (progress && ++done % 500 == 0) progress(done, total);
            }
        }
        t.commit();
    } catch (...) {
        store.touch();
        throw;
    }
    store.touch();
    if (progress) progress(total, total);
}

}  // namespace legacy

/*
 * Turns the consolidated figures and a document request into a printable report and a plain table
 * with the same content. buildDocument() picks the way by kind: four kinds use the school
 * statistics' own report functions and get their table from the same counts, while the by-school
 * table, the two pupil lists and the control sheet fill a DataTable first and have tableDocument()
 * lay it out. writeCsv() saves such a table. The figures come from the Consolidation and the
 * header's scope from the request, so both must be made for the same scope.
 */
#include "consolidation/documents.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <algorithm>

#include "core/school_year.h"
#include "core/tables.h"
#include "report/report.h"
#include "statistics/etat_soc.h"
#include "statistics/handi.h"
#include "statistics/pupil_statistics.h"
#include "statistics/pyrami.h"
#include "statistics/stat.h"
#include "statistics/stat1.h"
#include "statistics/stat2.h"

namespace circo {

namespace st = school::statistics;

namespace {

const QColor kShade(230, 230, 230);

// Text that is not an ISO date comes back unchanged, so the reader still sees what the school's
// record holds.
QString dateText(const QString& iso) {
    const QDateTime t = QDateTime::fromString(iso, Qt::ISODate);
    return t.isValid() ? t.date().toString(QStringLiteral("yyyy/MM/dd")) : iso;
}

// The header block as the school documents print it, with the consolidation in
// the school's place and what the table covers at the top left.
st::SchoolInfo headerOf(const DocumentRequest& r, const Consolidation& c) {
    st::SchoolInfo s;
    s.wilaya = r.identity.wilaya;
    s.lieu = r.identity.lieu;
    s.departement = r.identity.departement;
    // Filled only when the scope is a single commune; a wider scope leaves it empty.
    s.commune = r.scope.kind == Scope::Kind::Commune ? r.scope.value : QString();
    s.schoolYear = r.schoolYear;
    s.today = r.today;
    s.nameCaption = QStringLiteral("النطـاق : ");
    s.nom = r.scope.caption();
    s.signer =
        r.identity.nature == kDirectorate ? QStringLiteral("(مدير(ة التربية") : QStringLiteral("(المفتش(ة");
    // The count is of received schools in scope; expected schools that have not arrived are not in
    // it. A dash stands for the date when no school has one.
    s.coverage = {QStringLiteral("عدد المدارس : ") + QString::number(c.schools().size()),
                  QStringLiteral("أقدم تاريخ للبيانات : ") +
                      (c.oldestDataDate().isEmpty() ? QStringLiteral("-") : c.oldestDataDate())};
    return s;
}

// In the order of the level groups in the statistics tables, with the total last. Captions and
// figures are paired by position alone, so a change of order here would put figures under the
// wrong heading.
const QStringList kGroupNames{QStringLiteral("التحضيري"), QStringLiteral("الاولى"),
                              QStringLiteral("الثانية"),  QStringLiteral("الثالثة"),
                              QStringLiteral("الرابعة"),  QStringLiteral("الخامسة"),
                              QStringLiteral("المجموع")};

// A table of plain rows under the header: a column header on every page, one
// detail row per table row. `widths` from the right, in mm.
// Columns grouped under one caption in the column header (the level groups).
struct HeaderGroup {
    // `first` is a column index from 0, counted from the right: first 2 and count 3 cover columns
    // 2, 3 and 4.
    int first = 0, count = 0;
    QString caption;
};

report::Document tableDocument(const st::SchoolInfo& header, const DataTable& t, const QList<double>& widths,
                               bool landscape, double pt, const QList<HeaderGroup>& groups = {},
                               const QStringList& shown = {}) {
    using namespace report;
    // Sizes and positions in this layout are in mm. Column 0 is at the right edge of the page, and
    // the following columns go leftwards.
    Template tpl(PageSize::A4, landscape ? Orientation::Landscape : Orientation::Portrait, Margins::all(10));
    tpl.setFontSize(pt);
    const double w = tpl.bandWidth();
    auto& title = tpl.band(BandKind::Title, 60);
    const double y = st::addSchoolHeader(
        title, w, header, {QStringLiteral("بــ"), {}, {}, QStringLiteral(": السنــة الدراسيــة")});
    st::addTitle(title, w, y + 4, 11, t.title, 15);

    QList<double> x;  // right edges
    double right = w;
    // Widths that are too large together shrink in proportion; narrower tables are not stretched.
    // At a band width of 190 the pupil lists' widths, 194 in all, are multiplied by 190/194, about
    // 0.98.
    const double scale = [&] {
        double total = 0;
        for (double v : widths) total += v;
        return total > w ? w / total : 1.0;
    }();
    // With w = 277 and widths 14 and 42, unscaled, the right edges are 277 and 263, and a third
    // column would start at 221.
    for (double v : widths) {
        x << right;
        right -= v * scale;
    }
    // `i` must be below the number of widths; the loops over the columns check this, the groups'
    // indexes are taken as given.
    auto cell = [&](int i, double top, double height) {
        return QRectF(x[i] - widths[i] * scale, top, widths[i] * scale, height);
    };
    // Room for the group captions above the column captions, taken only when there are groups.
    const double groupHead = groups.isEmpty() ? 0 : 7;
    auto& ch = tpl.band(BandKind::ColumnHeader, 12 + groupHead);
    QList<bool> grouped(t.columns.size(), false);
    for (const HeaderGroup& g : groups) {
        // The group's first column is its rightmost and its last the leftmost; uniting the two
        // cells covers those between.
        const QRectF first = cell(g.first, 0, groupHead), last = cell(g.first + g.count - 1, 0, groupHead);
        ch.text(first.united(last), g.caption).center().bold().frame().fill(kShade);
        for (int i = g.first; i < g.first + g.count; ++i) grouped[i] = true;
    }
    // A column without a width is not printed, though it stays in the table and so reaches the CSV
    // file.
    for (int i = 0; i < t.columns.size() && i < widths.size(); ++i) {
        // `shown` replaces captions on paper alone; where it is too short, the table's own caption
        // is used.
        const QString caption = shown.value(i, t.columns[i]);
        // A grouped column starts below the 7 mm caption strip and is 12 high; the others take the
        // full 19, so all end on the same line.
        if (grouped[i])
            ch.text(cell(i, groupHead, 12), caption).center().wrap().bold().frame().fill(kShade);
        else
            ch.text(cell(i, 0, 12 + groupHead), caption).center().wrap().bold().frame().fill(kShade);
    }
    auto& d = tpl.band(BandKind::Detail, 6.5);
    for (int i = 0; i < t.columns.size() && i < widths.size(); ++i) {
        // The names c0, c1 and so on must match the keys put into the row maps below, as they tie
        // a cell to its value.
        Item& item = d.field(cell(i, 0, 6.5), QStringLiteral("c%1").arg(i)).frame();
        if (i != 1 && i != 2) item.center();
    }
    const double noteLine = 7;
    // Each note adds 7 to the band and moves the signature down by 7. With three notes the band is
    // 49 high and the signature starts at 29, so it keeps 20 in any case.
    auto& s = tpl.band(BandKind::Summary, 28 + noteLine * t.notes.size());
    for (int i = 0; i < t.notes.size(); ++i)
        s.text({w - 150, 4 + i * noteLine, 150, noteLine}, t.notes[i]).bold().font(11);
    st::addSignature(s, 8 + noteLine * t.notes.size(), header, header.signer);

    RowListSource rows;
    for (const QVariantList& r : t.rows) {
        QVariantMap m;
        for (int i = 0; i < r.size(); ++i) m.insert(QStringLiteral("c%1").arg(i), r[i]);
        rows.append(m);
    }
    return layout(tpl, rows);
}

// The level-and-sex table, one row per school, with subtotals by commune and
// district and the grand total.
BuiltDocument bySchool(const Consolidation& c, const DocumentRequest& r) {
    // Goes through the schools in the order of Consolidation::schools(), which keeps each commune
    // and district together. Subtotals are added up from the printed rows, while the last line is
    // counted anew over the whole scope.
    DataTable t;
    t.title = QStringLiteral("توزيع التلاميذ حسب المستوى و الجنس لكل مدرسة");
    t.columns << QStringLiteral("الرمز") << QStringLiteral("المدرسة");
    for (const QString& g : kGroupNames)
        t.columns << g + QStringLiteral(" ذكور") << g + QStringLiteral(" إناث") << g + QStringLiteral(" مج");
    t.columns << QStringLiteral("المعيدون") << QStringLiteral("الافواج");
    using Row = std::vector<int>;
    // Gives the numbers in the order of the columns after code and name: three for each of the
    // seven groups, then the repeaters and classes of the total group, 23 in all.
    auto figures = [](const st::LevelSexTable& ls) {
        Row v;
        for (const st::LevelSexCounts& g : ls) v.insert(v.end(), {g.boys, g.girls, g.total});
        v.push_back(ls[st::kAllLevels].repeaters);
        v.push_back(ls[st::kAllLevels].classes);
        return v;
    };
    // An empty row means nothing has been added since the start or the last clear(); it takes its
    // length from the first school's figures.
    auto add = [](Row& into, const Row& v) {
        if (into.empty()) into.assign(v.size(), 0);
        for (size_t i = 0; i < v.size(); ++i) into[i] += v[i];
    };
    // Subtotal lines pass an empty code, so the code column stays blank for them.
    auto line = [&t](const QString& code, const QString& name, const Row& v) {
        QVariantList row{code, name};
        for (int n : v) row << n;
        t.rows << row;
    };
    Row commune, district, total;
    const QList<SchoolEntry>& schools = c.schools();
    for (int i = 0; i < schools.size(); ++i) {
        const SchoolEntry& e = schools[i];
        const Row v = figures(st::levelSexDistribution(c.pupils(e.code), c.classes(e.code)));
        line(e.code, e.name, v);
        add(commune, v);
        add(district, v);
        add(total, v);
        // The test for the last school comes first, because schools[i + 1] doesn't exist there.
        // Being true also guards the commune test below in the same way.
        const bool lastOfDistrict = i + 1 == schools.size() || schools[i + 1].district != e.district;
        // The end of a district closes its commune too, even when the next district has a commune
        // of the same name. For schools in D1/A, D1/A, D1/B, D2/B, commune lines follow the
        // second, third and fourth school, and district lines the third and fourth.
        if (lastOfDistrict || schools[i + 1].commune != e.commune) {
            line({}, QStringLiteral("مجموع البلدية : ") + e.commune, commune);
            commune.clear();
        }
        if (lastOfDistrict) {
            line({}, QStringLiteral("مجموع المقاطعة : ") + e.district, district);
            district.clear();
        }
    }
    if (total.empty()) total.assign(size_t(t.columns.size() - 2), 0);
    // The grand total is the summed table's own figures.
    const Row summed = figures(st::levelSexDistribution(c.pupils(), c.classes()));
    line({}, QStringLiteral("المجمــــوع العـــام"), summed);
    // One width for each of the 25 columns: 14 + 42 + 21 × 9.4 + 12 + 11 = 276.4.
    QList<double> widths{14, 42};
    for (int i = 0; i < 21; ++i) widths << 9.4;
    widths << 12 << 11;
    QList<HeaderGroup> groups;
    QStringList shown{t.columns[0], t.columns[1]};
    const QStringList levelCaptions{QStringLiteral("التحضيري"),      QStringLiteral("السنة الاولى"),
                                    QStringLiteral("السنة الثانية"), QStringLiteral("السنة الثالثة"),
                                    QStringLiteral("السنة الرابعة"), QStringLiteral("السنة الخامسة"),
                                    QStringLiteral("المجموع")};
    // Group g starts at column 2 + 3g, after code and name: the first covers columns 2 to 4, the
    // seventh 20 to 22.
    for (int g = 0; g < st::kLevelGroups; ++g) {
        groups << HeaderGroup{2 + 3 * g, 3, levelCaptions[g]};
        shown << QStringLiteral("ذكور") << QStringLiteral("إناث") << QStringLiteral("مج");
    }
    // Columns 23 and 24, repeaters and classes, belong to no group and keep their full captions.
    // The table's own captions stay long, since a CSV file has no group line above them to tell
    // the levels apart.
    shown << t.columns.mid(2 + 3 * st::kLevelGroups);
    return {tableDocument(headerOf(r, c), t, widths, true, 8, groups, shown), t};
}

BuiltDocument pupilList(store::Store& store, const Consolidation& c, const DocumentRequest& r, bool grant) {
    DataTable t;
    t.title = grant ? QStringLiteral("قائمــة التلاميــذ المستفيديــن من المنحــة المدرسيــة")
                    : QStringLiteral("قائمــة التلاميــذ المعــاقيــن");
    t.columns << QStringLiteral("الرقم") << QStringLiteral("المدرسة") << QStringLiteral("اللقب")
              << QStringLiteral("الاسم") << QStringLiteral("تاريخ الميلاد") << QStringLiteral("القسم")
              << (grant ? QStringLiteral("الفئة") : QStringLiteral("نوع الإعاقة"));
    // The school's own list condition; within a school the school's own order.
    const st::SqlCondition cond = st::sqlCondition(grant ? st::grantListFilter() : st::handicapListFilter());
    // rowid comes last so that pupils with equal names keep the same order from one run to the
    // next.
    const QString order = grant ? QStringLiteral("code_niveau, niveau, code_etat_social, nom, prenom, rowid")
                                : QStringLiteral("code_niveau, niveau, nom, prenom, rowid");
    // The three texts go in with one arg() call, so a percent sign with a digit inside one of them
    // is not taken for a marker. The condition's values are bound and not written into the SQL.
    const store::Store::Rows rows =
        store.select(QStringLiteral("SELECT ecole, %1 FROM eleves WHERE %2 ORDER BY ecole, %3")
                         .arg(QLatin1String(st::kLineColumns), cond.where, order),
                     cond.binds);
    // The query sorts by school code, but the document follows the order of schools(). The map
    // keeps each school's row numbers in query order; rows of schools out of scope are read but
    // never looked up.
    QHash<QString, QList<int>> bySchool;
    for (size_t i = 0; i < rows.rows.size(); ++i) bySchool[rows.rows[i].value(0).toString()] << int(i);
    // The row numbers are used as indexes here as well, so pupilLines() has to give one line per
    // row in the same order.
    const QList<st::PupilLine> lines = st::pupilLines(rows);
    // Runs on through all schools and doesn't restart with each one.
    int n = 0;
    for (const SchoolEntry& e : c.schools())
        for (int i : bySchool.value(e.code)) {
            const st::PupilLine& l = lines[i];
            t.rows << QVariantList{++n,
                                   e.name,
                                   l.nom,
                                   l.prenom,
                                   l.dateNais.toString(QStringLiteral("yyyy/MM/dd")),
                                   l.niveau,
                                   grant ? l.etatSocial : l.handicap};
        }
    st::SchoolInfo header = headerOf(r, c);
    // The handicap list has a single note, the number of pupils listed above it.
    if (!grant) t.notes << QStringLiteral("المجمــــوع : ") + QString::number(n);
    if (grant) {
        // These totals come from the grouped figures and not from the rows listed above; `n` is
        // not used for them. The captions must be in the order of byCategory.
        const st::SocialCounts s = st::socialCounts(c.pupils());
        const QStringList captions{QStringLiteral("اليتــــامـــى"), QStringLiteral("ضحـــايا ألأرهـــاب"),
                                   QStringLiteral("المعوزيـــن"), QStringLiteral("ذوي الدخــل المحــدو")};
        for (int k = 0; k < st::kSocialCategories; ++k)
            t.notes << captions[k] + QStringLiteral(" : ") + QString::number(s.byCategory[size_t(k)]);
        t.notes << QStringLiteral("المجمــــوع : ") + QString::number(s.total);
    }
    return {tableDocument(header, t, {10, 40, 28, 28, 20, 40, 28}, false, 9), t};
}

// Has a row for each received or expected school in scope, with what is notable about it in the
// last column, and counts both kinds for the notes.
BuiltDocument controlSheet(const Consolidation& c, const DocumentRequest& r) {
    DataTable t;
    t.title = QStringLiteral("ورقـة مراقبـة المدارس المعنيـة و المستلمـة");
    t.columns << QStringLiteral("الرمز") << QStringLiteral("المدرسة") << QStringLiteral("المقاطعة")
              << QStringLiteral("البلدية") << QStringLiteral("الحالة") << QStringLiteral("تاريخ البيانات")
              << QStringLiteral("السنة الدراسية") << QStringLiteral("التلاميذ") << QStringLiteral("الافواج")
              << QStringLiteral("ملاحظات");
    int expected = 0, received = 0, missing = 0;
    const QList<SchoolEntry> list = c.controlList();
    // Without a roster, no school is flagged as missing from it.
    const bool roster =
        std::any_of(list.cbegin(), list.cend(), [](const SchoolEntry& e) { return e.expected; });
    for (const SchoolEntry& e : list) {
        QStringList remarks;
        if (roster && e.received && !e.expected) remarks << QStringLiteral("غير مدرجة في قائمة المدارس");
        // A received school with no year recorded gets no remark; only a differing year is pointed
        // out.
        if (e.received && !e.schoolYear.isEmpty() && e.schoolYear != r.schoolYear)
            remarks << QStringLiteral("سنة دراسية اخرى");
        if (!e.remarks.isEmpty()) remarks << e.remarks;
        if (!e.source.isEmpty() && e.received) remarks << e.source;
        // Received schools off the roster count as received too, so `missing` is not simply
        // expected less received: with 10 expected, 8 of them arrived and 1 other school, the
        // notes say 10, 9 and 2.
        expected += e.expected;
        received += e.received;
        missing += e.expected && !e.received;
        // For a school that has not arrived, date, pupils and classes stay blank, so that a 0
        // means a received school with none.
        t.rows << QVariantList{e.code,
                               e.name,
                               e.district,
                               e.commune,
                               e.received ? QStringLiteral("مستلمة") : QStringLiteral("لم تصل"),
                               e.received ? dateText(e.dataDate) : QString(),
                               e.schoolYear,
                               e.received ? QVariant(c.pupils(e.code)({})) : QVariant(),
                               e.received ? QVariant(c.classes(e.code)({})) : QVariant(),
                               remarks.join(QStringLiteral(" ؛ "))};
    }
    t.notes << QStringLiteral("المدارس المعنية : %1").arg(expected)
            << QStringLiteral("المدارس المستلمة : %1").arg(received)
            << QStringLiteral("المدارس التي لم تصل : %1").arg(missing);
    return {tableDocument(headerOf(r, c), t, {16, 50, 30, 30, 16, 20, 18, 14, 12, 71}, true, 8), t};
}

// The plain form of the report: three rows, each a caption and then three cells per level group,
// under an empty corner heading.
DataTable levelSexTable(const st::LevelSexTable& ls) {
    DataTable t;
    t.title = QStringLiteral("توزيع التلاميذ حسب الافواج و الجنس");
    t.columns << QString();
    for (const QString& g : kGroupNames)
        t.columns << g + QStringLiteral(" ذكور") << g + QStringLiteral(" إناث") << g + QStringLiteral(" مج");
    QVariantList pupils{QStringLiteral("عدد التلاميذ")}, repeaters{QStringLiteral("عدد المعيدون")},
        classes{QStringLiteral("عدد الافواج")};
    for (const st::LevelSexCounts& g : ls) {
        pupils << g.boys << g.girls << g.total;
        repeaters << g.repeatingBoys << g.repeatingGirls << g.repeaters;
        // Classes are not split by sex, so the boys' and girls' cells are left empty and the count
        // stands in the group's third column.
        classes << QVariant() << QVariant() << g.classes;
    }
    t.rows << pupils << repeaters << classes;
    return t;
}

// Each level group has two columns, the total before the girls, unlike the level-and-sex table;
// captions and cells must keep the same order.
DataTable ageTable(const QString& title, const st::AgeTable& a, const QList<int>& years) {
    DataTable t;
    t.title = title;
    t.columns << QStringLiteral("سنة الميلاد");
    for (const QString& g : kGroupNames)
        t.columns << g + QStringLiteral(" مجموع") << g + QStringLiteral(" إناث");
    // One step more than there are years: the entry at kAgeRows holds the column's grand total, so
    // each age column must have kAgeRows + 1 entries. A year missing from `years` would show as 0.
    for (int row = 0; row <= st::kAgeRows; ++row) {
        QVariantList r{row < st::kAgeRows ? QVariant(years.value(row))
                                          : QVariant(QStringLiteral("المجموع العام"))};
        for (const st::AgeColumn& col : a) r << col[size_t(row)].total << col[size_t(row)].girls;
        t.rows << r;
    }
    return t;
}

// One row per birth year, without a total row. The years and the counts are matched by position,
// so `years` must be the list the counts were made with.
DataTable pyramidTable(const st::PyramidCounts& p, const QList<int>& years) {
    DataTable t;
    t.title = QStringLiteral("هــرم الأعمــار");
    t.columns << QStringLiteral("سنة الميلاد") << QStringLiteral("ذكور") << QStringLiteral("إناث");
    for (int k = 0; k < st::kAgeRows; ++k)
        t.rows << QVariantList{years.value(k), p[size_t(k)].boys, p[size_t(k)].girls};
    return t;
}

}  // namespace

Identity readIdentity(store::Store& store) {
    Identity id;
    const store::Store::Rows r = store.select(
        QStringLiteral("SELECT nature, wilaya, nom, lieu, departement, responsable FROM inspection LIMIT 1"));
    // With no row in `inspection` every field keeps its default, and the header is printed from
    // those.
    if (r.rows.empty()) return id;
    // The values are read by position, so this order must follow the column list in the SELECT.
    const QVariantList& v = r.rows.front();
    id.nature = v.value(0).toString();
    id.wilaya = v.value(1).toString();
    id.nom = v.value(2).toString();
    id.lieu = v.value(3).toString();
    id.departement = v.value(4).toString();
    id.responsable = v.value(5).toString();
    return id;
}

QList<int> DocumentRequest::birthYears() const {
    // "2013/2012": the school year began in 2012, as in September 2012.
    const int first = schoolYear.section(QLatin1Char('/'), 1, 1).toInt();
    // A school year without a second part after the slash makes `first` 0 and gives no useful
    // years.
    return school::birthYearColumns(first, 9);
}

// Ten school years, the current one first and then backwards. With "2013/2012" as the current year
// the list runs from there down to "2004/2003".
QStringList schoolYearChoices(const QDate& today) {
    const school::SchoolYear now = school::schoolYearOn(today);
    const int later = now.text.section(QLatin1Char('/'), 0, 0).toInt();
    QStringList out;
    for (int k = 0; k < 10; ++k) out << QStringLiteral("%1/%2").arg(later - k).arg(later - k - 1);
    return out;
}

// A new kind must be added here as well as in documentCaption() and buildDocument(), because each
// names the kinds one by one.
const QList<DocumentKind>& documentKinds() {
    static const QList<DocumentKind> kinds{DocumentKind::LevelSex,     DocumentKind::LevelAge,
                                           DocumentKind::RepeaterAge,  DocumentKind::Pyramid,
                                           DocumentKind::BySchool,     DocumentKind::GrantList,
                                           DocumentKind::HandicapList, DocumentKind::ControlSheet};
    return kinds;
}

QString documentCaption(DocumentKind kind) {
    switch (kind) {
        case DocumentKind::LevelSex:
            return QStringLiteral("توزيع التلاميذ حسب الافواج و الجنس");
        case DocumentKind::LevelAge:
            return QStringLiteral("توزيع التلاميذ حسب المستوى و السن و الجنس");
        case DocumentKind::RepeaterAge:
            return QStringLiteral("توزيع التلاميذ المعيدين حسب المستوى و السن و الجنس");
        case DocumentKind::Pyramid:
            return QStringLiteral("هــرم الأعمــار");
        case DocumentKind::BySchool:
            return QStringLiteral("توزيع التلاميذ حسب المستوى و الجنس لكل مدرسة");
        case DocumentKind::GrantList:
            return QStringLiteral("قائمة التلاميذ المستفيدين من المنحة المدرسية");
        case DocumentKind::HandicapList:
            return QStringLiteral("قائمة التلاميذ المعاقين");
        case DocumentKind::ControlSheet:
            return QStringLiteral("ورقة المراقبة");
    }
    return {};
}

// `c` must have been built with r.scope: the header's caption is taken from `r`, but the figures
// and the number of schools from `c`.
BuiltDocument buildDocument(store::Store& store, const Consolidation& c, const DocumentRequest& r,
                            DocumentKind kind) {
    const st::SchoolInfo header = headerOf(r, c);
    const QList<int> years = r.birthYears();
    switch (kind) {
        case DocumentKind::LevelSex: {
            // Counted once and used for both the report and the table, so the printed sheet and
            // the CSV file can't differ.
            const st::LevelSexTable t = st::levelSexDistribution(c.pupils(), c.classes());
            return {st::levelSexReport(header, t), levelSexTable(t)};
        }
        case DocumentKind::LevelAge: {
            const st::AgeTable t = st::levelAgeDistribution(c.pupils(), years, false);
            return {st::levelAgeReport(header, years, t), ageTable(documentCaption(kind), t, years)};
        }
        case DocumentKind::RepeaterAge: {
            // The same count as above with the last argument true, which limits it to repeaters.
            const st::AgeTable t = st::levelAgeDistribution(c.pupils(), years, true);
            return {st::repeaterAgeReport(header, years, t), ageTable(documentCaption(kind), t, years)};
        }
        case DocumentKind::Pyramid: {
            const st::PyramidCounts p = st::agePyramid(c.pupils(), years);
            return {st::agePyramidReport(header, years, p), pyramidTable(p, years)};
        }
        case DocumentKind::BySchool:
            return bySchool(c, r);
        case DocumentKind::GrantList:
            return pupilList(store, c, r, true);
        case DocumentKind::HandicapList:
            return pupilList(store, c, r, false);
        case DocumentKind::ControlSheet:
            return controlSheet(c, r);
    }
    return {};
}

// Builds the whole text in memory and writes it in one go: captions, rows, then the notes. The
// table's title is not written. An existing file is emptied as soon as it is opened.
bool writeCsv(const DataTable& t, const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    // Quotes inside a text are doubled and the whole is put in quotes, so commas and line breaks
    // in it don't split the cell: a "b" becomes "a ""b""".
    auto quoted = [](const QString& s) {
        QString q = s;
        q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        return QLatin1Char('"') + q + QLatin1Char('"');
    };
    // The UTF-8 byte order mark, by which spreadsheet programs recognise the encoding; without it
    // the Arabic text may open garbled.
    QByteArray out("\xEF\xBB\xBF");
    QStringList head;
    for (const QString& c : t.columns) head << quoted(c);
    out += head.join(QLatin1Char(',')).toUtf8() + "\r\n";
    for (const QVariantList& r : t.rows) {
        QStringList cells;
        // Whole numbers go out bare so that they are read as numbers. Everything else is quoted,
        // digits held as text included, and an empty cell becomes a pair of quotes.
        for (const QVariant& v : r)
            cells << (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong
                          ? v.toString()
                          : quoted(v.toString()));
        out += cells.join(QLatin1Char(',')).toUtf8() + "\r\n";
    }
    // A blank line sets the notes apart from the rows; a table without notes ends at its last row.
    if (!t.notes.isEmpty()) out += "\r\n";
    for (const QString& n : t.notes) out += quoted(n).toUtf8() + "\r\n";
    // write() may only fill the buffer, so flush() is needed for a failure such as a full disk to
    // show in the result.
    return f.write(out) == out.size() && f.flush();
}

}  // namespace circo

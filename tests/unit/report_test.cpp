/*
 * Checks a report engine from template to paper. A template holds bands, slots and charts; laying
 * it out against a row source gives a document of page items, and that document is what gets
 * painted, previewed, printed or written as PDF. Most checks read the laid-out items directly,
 * since exact texts, boxes and fit flags can be compared there, while the painting checks count
 * dark pixels and the PDF checks search the file's bytes or read it back with an external tool.
 * Positions are in millimetres from the top left, yet texts are listed from the right, in Arabic
 * reading order. Slots and charts are placed by name and given their values before layout.
 */
#include "report/report.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>

#include "core/format.h"
#include "fit_check.h"
#include "report/fit.h"
#include "report/pdf_text.h"
#include "store/store.h"

using namespace report;
using core::Decimal;

namespace {

// The text must be a valid decimal number, because the parse result is dereferenced at once. Going
// through text rather than a double keeps amounts such as 55.598 exact.
QVariant money(const char* text) { return QVariant::fromValue(*Decimal::parse(QString::fromLatin1(text))); }

// Rows are numbered from 1 and each carries 1.5, so the expected totals follow from the count: 25
// rows give 37.50 and 30 rows give 45.00. A count of 0 gives an empty source.
RowListSource numberedRows(int count) {
    RowListSource rows;
    for (int i = 1; i <= count; ++i) {
        rows.append({{"name", QStringLiteral("مادة %1").arg(i)}, {"amount", money("1.5")}});
    }
    return rows;
}

// Heights chosen so that exactly ten detail rows fit between the headers and the
// footer: 277 mm of content - 17 header - 10 column header - 10 footer = 240 = 10 x 24.
Template listTemplate() {
    Template t(PageSize::A4, Orientation::Portrait, Margins::all(10));
    const double w = t.bandWidth();
    // The three widths take 160 of the 190 mm between the margins. Cell 0 is the rightmost one,
    // which is why the row number caption comes first in reading order.
    const Columns cols(w, {20, 100, 40});
    auto& ph = t.band(BandKind::PageHeader, 17);
    ph.text({w - 60, 0, 60, 8}, "رأس الصفحة");
    // Only the place is reserved here. The text comes from the setSlot call at the end, under the
    // same name.
    ph.slot({w - 100, 0, 40, 8}, "trim");
    ph.system({0, 0, 30, 8}, SystemData::PageOfPages);
    auto& ch = t.band(BandKind::ColumnHeader, 10);
    ch.text(cols.cell(0, 0, 10), "الرقم").frame();
    ch.text(cols.cell(1, 0, 10), "المادة").frame();
    ch.text(cols.cell(2, 0, 10), "المبلغ").frame();
    auto& d = t.band(BandKind::Detail, 24);
    // The row number is printed as a bare integer, and rowNumbersOn depends on no other text of
    // this template being one.
    d.system(cols.cell(0, 0, 24), SystemData::RowNumber);
    d.field(cols.cell(1, 0, 24), "name");
    d.field(cols.cell(2, 0, 24), "amount", "#0.00");
    auto& s = t.band(BandKind::Summary, 20);
    s.text(cols.cell(1, 0, 10), "المجموع");
    s.sum(cols.cell(2, 0, 10), "amount", "#0.00");
    // The mask mixes fixed words with a two-digit number: 25 rows print as "عدد 25" and no rows as
    // "عدد 00". The box starts 10 mm down, on the second line of the 20 mm summary.
    s.count({0, 10, 30, 10}, "عدد 0#");
    t.band(BandKind::PageFooter, 10).text({0, 0, w, 10}, "تذييل");
    t.setSlot("trim", "الأول");
    return t;
}

// Picks the texts that parse whole as an integer. Names such as "مادة 3", amounts such as "1.50"
// and the page mark "1 / 3" all fail toInt, so what remains are the row numbers, in page order.
QStringList rowNumbersOn(const Document& doc, int page) {
    QStringList numbers;
    for (const QString& text : doc.texts(page)) {
        bool isNumber = false;
        text.toInt(&isNumber);
        if (isNumber) numbers << text;
    }
    return numbers;
}

// Both ends are included, so range(21, 25) gives five texts.
QStringList range(int from, int to) {
    QStringList out;
    for (int i = from; i <= to; ++i) out << QString::number(i);
    return out;
}

TEST(ReportLayout, HeadersRepeatOnEveryPageAndTheSummaryFollowsTheLastRow) {
    const Template t = listTemplate();
    const Document doc = layout(t, numberedRows(25));
    // At ten rows a page, 25 rows split into 10, 10 and 5. The last page then has 240 - 5 x 24 =
    // 120 mm free, enough for the 20 mm summary, so no fourth page is opened.
    ASSERT_EQ(doc.pageCount(), 3);
    for (int p = 0; p < 3; ++p) {
        const QStringList texts = doc.texts(p);
        EXPECT_EQ(texts.count("رأس الصفحة"), 1) << "page " << p;
        EXPECT_EQ(texts.count("الأول"), 1) << "page " << p;
        EXPECT_EQ(texts.count(QStringLiteral("%1 / 3").arg(p + 1)), 1) << "page " << p;
        // Reading order: the column captions from the right, right after the page header line.
        const qsizetype caption = texts.indexOf("الرقم");
        ASSERT_GE(caption, 0) << "page " << p;
        EXPECT_EQ(texts.mid(caption, 3), QStringList({"الرقم", "المادة", "المبلغ"}));
        EXPECT_EQ(texts.last(), "تذييل");
        EXPECT_EQ(texts.contains("المجموع"), p == 2) << "page " << p;
    }
    // Running row numbers go on across pages, ten to a page.
    EXPECT_EQ(rowNumbersOn(doc, 0), range(1, 10));
    EXPECT_EQ(rowNumbersOn(doc, 1), range(11, 20));
    EXPECT_EQ(rowNumbersOn(doc, 2), range(21, 25));
    const QStringList last = doc.texts(2);
    EXPECT_GT(last.indexOf("المجموع"), last.indexOf("مادة 25"));
    EXPECT_TRUE(doc.hasText("37.50"));  // 25 x 1.5
    EXPECT_TRUE(doc.hasText("عدد 25"));
}

TEST(ReportLayout, ASummaryThatNoLongerFitsOpensAPageWithItsHeaders) {
    const Document doc = layout(listTemplate(), numberedRows(30));
    // Thirty rows fill three pages to the last millimetre (10 x 24 = 240), so the 20 mm summary
    // has no room left and moves to a page of its own. Changing any band height in listTemplate
    // upsets this balance.
    ASSERT_EQ(doc.pageCount(), 4);
    EXPECT_EQ(rowNumbersOn(doc, 2), range(21, 30));
    EXPECT_FALSE(doc.texts(2).contains("المجموع"));
    const QStringList last = doc.texts(3);
    EXPECT_TRUE(last.contains("رأس الصفحة"));
    EXPECT_TRUE(last.contains("4 / 4"));
    EXPECT_TRUE(last.contains("المجموع"));
    EXPECT_TRUE(last.contains("45.00"));
    // A string list's contains compares whole entries, so this looks for the column caption itself
    // and is not misled by row names that hold similar letters.
    EXPECT_FALSE(last.contains("المادة")) << "no column titles over a page without rows";
    EXPECT_TRUE(doc.texts(2).contains("المادة"));
    EXPECT_EQ(doc.pageOf("مادة 30"), 2);
}

TEST(ReportLayout, AnEmptySourceStillPrintsItsHeadersAndSummary) {
    const Document doc = layout(listTemplate(), RowListSource());
    ASSERT_EQ(doc.pageCount(), 1);
    // With no rows the column captions still appear, unlike on a page opened just for the summary.
    // Totals over nothing print as zero through their masks instead of staying blank.
    EXPECT_EQ(doc.texts(0), QStringList({"رأس الصفحة", "الأول", "1 / 1", "الرقم", "المادة", "المبلغ",
                                         "المجموع", "0.00", "عدد 00", "تذييل"}));
}

TEST(ReportLayout, CardsFillThreeAcrossFromTheRightThenDown) {
    Template t(PageSize::A4, Orientation::Portrait, Margins::all(10));
    // Three cards of 63.2 mm take 189.6 of the 190 mm available, and four rows of 69.1 mm take
    // 276.4 of 277 mm. Either size can grow by very little before fewer cards fit on a page.
    t.setColumns(3, 63.2);
    auto& d = t.band(BandKind::Detail, 69.1);
    // Boxes in a multi-column detail band are relative to their card. This one leaves 1.6 mm on
    // both sides (1.6 + 60 + 1.6 = 63.2), which explains the 1.6 in the check on the first card's
    // right edge.
    d.field({1.6, 0, 60.0, 13.5}, "name").frame().center().font(18);
    d.rect({7.4, 13.5, 48.4, 54.8});
    const Document doc = layout(t, numberedRows(13));

    // Four rows of three cards fit in 277 mm; the thirteenth starts a second page.
    ASSERT_EQ(doc.pageCount(), 2);
    QStringList expected;
    for (int i = 1; i <= 12; ++i) expected << QStringLiteral("مادة %1").arg(i);
    EXPECT_EQ(doc.texts(0), expected);
    EXPECT_EQ(doc.texts(1), QStringList({"مادة 13"}));

    // An unknown text gives a null rectangle with all values at zero, so a missing card shows up
    // as a failed position check.
    auto nameRect = [&](int page, const QString& text) {
        for (const PageItem& item : doc.page(page).items)
            if (item.text == text) return item.rect;
        return QRectF();
    };
    const QRectF first = nameRect(0, "مادة 1");
    const QRectF second = nameRect(0, "مادة 2");
    const QRectF third = nameRect(0, "مادة 3");
    const QRectF fourth = nameRect(0, "مادة 4");
    EXPECT_NEAR(first.right(), 200 - 1.6, 1e-9);  // rightmost card ends at the right margin
    EXPECT_NEAR(first.left() - second.left(), 63.2, 1e-9);
    EXPECT_NEAR(second.left() - third.left(), 63.2, 1e-9);
    EXPECT_NEAR(fourth.left(), first.left(), 1e-9);
    EXPECT_NEAR(fourth.top() - first.top(), 69.1, 1e-9);
    EXPECT_NEAR(nameRect(1, "مادة 13").topLeft().y(), 10, 1e-9);
}

TEST(ReportLayout, CopiesSideBySideRepeatTheBandsAndKeepTheirOwnItems) {
    Template t(PageSize::A4, Orientation::Landscape, Margins::all(10));
    t.setCopies(2);
    const double w = t.bandWidth();
    // Landscape A4 leaves 277 mm between the margins, and two copies share it equally. Band widths
    // and item positions refer to one copy, not to the whole page.
    ASSERT_NEAR(w, 138.5, 1e-9);
    auto& ph = t.band(BandKind::PageHeader, 20);
    // An item tied to a copy number appears in that copy alone. Items without one, like the slot
    // and the two bands below, are repeated in both.
    ph.text({w - 80, 0, 80, 10}, " سنــــد التسليــــم ").copy(0);
    ph.text({w - 80, 0, 80, 10}, " بطاقـــــة الطلـــــب ").copy(1);
    ph.slot({0, 10, w, 10}, "supplier");
    t.band(BandKind::Detail, 8).field({0, 0, w, 8}, "name");
    t.band(BandKind::Summary, 8).sum({0, 0, 40, 8}, "amount", "#0.00");
    t.setSlot("supplier", "ممون");
    const Document doc = layout(t, numberedRows(2));

    ASSERT_EQ(doc.pageCount(), 1);
    // The texts of copy 0 all come before those of copy 1, instead of being mixed line by line
    // across the page. The sum is 2 x 1.5 = 3.00 in both copies, so the second copy does not go on
    // adding to the first one's total.
    EXPECT_EQ(doc.texts(0), QStringList({" سنــــد التسليــــم ", "ممون", "مادة 1", "مادة 2", "3.00",
                                         " بطاقـــــة الطلـــــب ", "ممون", "مادة 1", "مادة 2", "3.00"}));
    for (const PageItem& item : doc.page(0).items) {
        if (item.kind != PageItem::Kind::Text) continue;
        // Copy 0 is the right half of the page, in keeping with the reading direction. The halves
        // meet at 10 + 138.5 = 148.5 mm, where the separator line is looked for as well.
        if (item.copy == 0) {
            EXPECT_GE(item.rect.left(), 10 + w - 1e-9) << item.text.toStdString();
        } else {
            EXPECT_LE(item.rect.right(), 10 + w + 1e-9) << item.text.toStdString();
        }
    }
    bool separator = false;
    for (const PageItem& item : doc.page(0).items)
        separator |= item.kind == PageItem::Kind::Line && qFuzzyCompare(item.line.x1(), 10 + w);
    EXPECT_TRUE(separator);
}

TEST(ReportValues, SumsAndProductsOfMoneyAreExact) {
    // As doubles 55.598 + 96.487 is 152.08499999999998 and 0.7 x 1.5 is 1.0499999999999998.
    RowListSource rows({{{"tt", money("55.598")}, {"qt", money("0.7")}, {"prix_u", money("1.5")}},
                        {{"tt", money("96.487")}, {"qt", QVariant()}, {"prix_u", money("2")}}});
    Template t(PageSize::A4, Orientation::Portrait);
    auto& d = t.band(BandKind::Detail, 8);
    // The exact product is 1.05, which rounds up to "1.1" with one decimal. Worked out in doubles
    // it would fall just below the half and print as "1.0".
    d.expr({0, 0, 30, 8}, field("qt") * field("prix_u"), "#0.0");
    // A sum placed in the detail band shows the total up to and including its row: 55.60 on the
    // first row, then 152.09. The same sum in the summary band shows the final value.
    d.sum({40, 0, 30, 8}, "tt", "#0.00");  // running total
    auto& s = t.band(BandKind::Summary, 8);
    s.sum({0, 0, 30, 8}, "tt", "#0.00");
    s.average({40, 0, 30, 8}, "tt", "#0.0000");
    s.sum({80, 0, 30, 8}, field("qt") * field("prix_u"), "#0.00");
    const QStringList texts = layout(t, rows).texts(0);
    // Second row: an empty quantity gives an empty product, left out of the sum.
    EXPECT_EQ(texts, QStringList({"55.60", "1.1", "152.09", "1.05", "76.0425", "152.09"}));
}

TEST(ReportValues, JoinedFieldsAndMasksInBands) {
    RowListSource rows({{{"Qt", money("10")}, {"Ut", "كغ"}, {"date", QDate(2012, 3, 1)}, {"n", 7}}});
    Template t(PageSize::A4, Orientation::Portrait);
    auto& d = t.band(BandKind::Detail, 8);
    d.expr({150, 0, 40, 8}, join({field("qt"), field("ut")}));  // field names match without case
    // In these masks the lower case mm stands for the month, unlike in Qt's own date formats,
    // where it means minutes.
    d.field({100, 0, 40, 8}, "date", "yyyy/mm/dd");
    d.field({50, 0, 40, 8}, "n", "0#");
    // A field the rows do not have prints nothing and raises no error, so the expected list below
    // has three texts for four items.
    d.field({0, 0, 40, 8}, "missing");
    EXPECT_EQ(layout(t, rows).texts(0), QStringList({"10 كغ", "2012/03/01", "07"}));
}

// Dark pixels in each column of an image.
QList<int> inkByColumn(const QImage& image) {
    // Counting per column drops the vertical position, which is enough here because the checks are
    // about moves to the left or right.
    QList<int> ink(image.width(), 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) ++ink[x];
    return ink;
}

TEST(ReportPaint, TextsKeepALeftToRightBaseAndSitAtTheRight) {
    // ": الولايـــة" must read "الولاية :": the word where it would be alone, at the
    // right edge, and the colon to its left (a right-to-left base puts the colon at
    // the right edge and pushes the word left).
    auto render = [](const QString& text) {
        Template t(PageSize::A4, Orientation::Portrait, Margins::all(0));
        t.band(BandKind::PageHeader, 20).text({0, 0, 210, 20}, text).font(20);
        const QImage page = renderPage(layout(t), 0, 100);
        // Keeps the top 20 mm of the page, the height of the band. At 100 dots per inch that is 78
        // pixel rows.
        return inkByColumn(page.copy(0, 0, page.width(), int(20 / 25.4 * 100)));
    };
    const QList<int> word = render("الولايـــة");
    const QList<int> captioned = render(": الولايـــة");
    // Gives the first column with any ink from the given one on, or -1 when there is none. The
    // checks on its result must therefore reject negative values before using it as a position.
    const auto inked = [](const QList<int>& ink, int from) {
        for (int x = from; x < ink.size(); ++x)
            if (ink[x]) return x;
        return -1;
    };
    const int wordLeft = inked(word, 0);
    ASSERT_GT(wordLeft, 0);
    int wordRight = int(word.size()) - 1;
    while (wordRight > 0 && !word[wordRight]) --wordRight;
    EXPECT_GT(wordRight, word.size() * 0.95);  // right aligned
    int total = 0, difference = 0;
    // Compares ink column by column over the span the word takes when alone. Up to a tenth of the
    // word's ink may differ, so small rendering differences pass, but a word shifted by the width
    // of the colon does not.
    for (int x = wordLeft; x <= wordRight; ++x) {
        total += word[x];
        difference += std::abs(word[x] - captioned[x]);
    }
    EXPECT_LT(difference, total / 10) << "the word moved";
    // The leftmost ink is taken for the colon. That holds only together with the check above: a
    // word pushed to the left would also bring the first ink further left.
    const int colon = inked(captioned, 0);
    EXPECT_GE(colon, 0);
    EXPECT_LT(colon, wordLeft - 5) << "no colon left of the word";
}

TEST(ReportPaint, ChartBarsAreDrawnInTheirOrderAndColours) {
    const QColor girls(255, 128, 0), boys(128, 255, 0);
    BarChart chart;
    // The search below matches exact pixel colours, so the bars are drawn without the
    // three-dimensional look.
    chart.threeD = false;
    chart.bars = {{"2005", 12, girls}, {"2005", 9, boys}, {"2006", 4, girls}, {"2006", 15, boys}};
    Template t(PageSize::A4, Orientation::Landscape);
    t.band(BandKind::PageHeader, 150).chart({0, 0, 277, 150}, "pyramid");
    t.setChart("pyramid", chart);
    const QImage page = renderPage(layout(t), 0, 50);
    // Scans whole columns from the left and stops at the first exact match, so what is compared is
    // where each colour begins. The bars run from left to right in list order, although the texts
    // of a page are read from the right.
    auto firstColumnOf = [&](const QColor& c) {
        for (int x = 0; x < page.width(); ++x)
            for (int y = 0; y < page.height(); ++y)
                if (page.pixelColor(x, y) == c) return x;
        return -1;
    };
    const int girlsX = firstColumnOf(girls);
    const int boysX = firstColumnOf(boys);
    ASSERT_GE(girlsX, 0);
    ASSERT_GE(boysX, 0);
    EXPECT_LT(girlsX, boysX);
}

// The item name of the acceptance runs, at 25 characters and at the field's 30.
const QString kName25 = QStringLiteral("حليب مجفف كامل الدسم معلب");
// This name starts with the whole of the 25-character one, so a plain substring search for the
// shorter name also finds the longer.
const QString kName30 = QStringLiteral("حليب مجفف كامل الدسم معلب علبة");

// Looks at the first page only and gives the first text item whose value matches exactly, or null.
// The document must outlive the pointer that is returned.
const PageItem* itemReading(const Document& doc, const QString& text) {
    for (const PageItem& item : doc.page(0).items)
        if (item.kind == PageItem::Kind::Text && item.text == text) return &item;
    return nullptr;
}

TEST(ReportFit, EveryTextFitsItsBoxByOneRule) {
    // At 12 points the 25-character name is about 44 mm wide, the 30-character one
    // about 53 mm, 1234567.50 about 21 mm; a framed box gives its text 2 mm less.
    enum class Expect { AsIs, Shrunk, TwoLines, Cut, Hashes, Paragraph };
    struct Case {
        const char* what;
        QString text;
        bool number;
        QRectF box;
        bool wraps;
        Expect expect;
    };
    const QString paragraph = QStringLiteral(
        "يشهد مدير المدرسة أن التلميذ المذكور أعلاه مسجل بالمدرسة ويتابع دراسته بانتظام منذ بداية السنة");
    const Case cases[] = {
        {"short name", "عدس", false, {150, 0, 40, 7}, false, Expect::AsIs},
        {"25 characters in 40 mm", kName25, false, {100, 10, 40, 7}, false, Expect::Shrunk},
        {"30 characters in 36 mm", kName30, false, {100, 20, 36, 7}, false, Expect::TwoLines},
        {"30 characters in a low box", kName30, false, {100, 30, 36, 5}, false, Expect::Cut},
        {"money in 20 mm", "1234567.50", true, {60, 0, 20, 7}, false, Expect::Shrunk},
        {"quantity in 22 mm", "12345.125", true, {60, 10, 22, 7}, false, Expect::AsIs},
        {"money in 12 mm", "7654321.50", true, {60, 20, 12, 7}, false, Expect::Hashes},
        {"a paragraph", paragraph, false, {0, 40, 60, 30}, true, Expect::Paragraph},
    };
    Template t(PageSize::A4, Orientation::Portrait, Margins::all(10));
    auto& band = t.band(BandKind::PageHeader, 80);
    int n = 0;
    for (const Case& c : cases) {
        const QString slot = QStringLiteral("s%1").arg(++n);
        // The last decimal of the mask is optional, so 12345.125 keeps its three decimals while
        // 1234567.50 prints with two.
        Item& item = c.number ? band.slot(c.box, slot, "#0.00#") : band.slot(c.box, slot);
        item.frame().wrap(c.wraps);
        t.setSlot(slot, c.number ? money(c.text.toLatin1().constData()) : QVariant(c.text));
    }
    const Document doc = layout(t);
    fitcheck::expectTextsInsideTheirBoxes(doc, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PageItem* item = nullptr;
        // Items are found by their box, moved by the 10 mm margins, because two of the cases share
        // the same text and could not be told apart by it.
        for (const PageItem& i : doc.page(0).items)
            if (i.rect == c.box.translated(10, 10)) item = &i;
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text, c.text) << "the page model keeps the value itself";
        EXPECT_EQ(item->number, c.number);
        EXPECT_EQ(item->nominalPt, 12);
        // No text may be set smaller than this share of its nominal size. Shrunk texts stay at or
        // above it, and a cut text is set exactly at it, since cutting is the last resort.
        const double floor = 12 * kShrinkFloor;
        switch (c.expect) {
            case Expect::AsIs:
                EXPECT_EQ(item->lines, QStringList{c.text});
                EXPECT_EQ(item->pt, 12);
                break;
            case Expect::Shrunk:
                EXPECT_EQ(item->lines, QStringList{c.text});
                EXPECT_LT(item->pt, 12);
                EXPECT_GE(item->pt, floor);
                EXPECT_FALSE(item->clipped);
                break;
            case Expect::TwoLines:
                ASSERT_EQ(item->lines.size(), 2);
                EXPECT_EQ(item->lines.join(' '), c.text) << "nothing lost at the break";
                EXPECT_GE(item->pt, floor);
                EXPECT_FALSE(item->clipped);
                break;
            case Expect::Cut:
                ASSERT_EQ(item->lines.size(), 1);
                EXPECT_TRUE(item->lines[0].endsWith(QStringLiteral("\u2026\u200F"))) << "the cut is marked";
                // The cut line ends in two added characters, the ellipsis and a right-to-left
                // mark. Both are removed before comparing with the value, and the size check below
                // allows for the same two.
                EXPECT_TRUE(c.text.startsWith(item->lines[0].chopped(2))) << "the value's beginning is kept";
                EXPECT_LT(item->lines[0].size(), c.text.size() + 2);
                EXPECT_EQ(item->pt, floor);
                EXPECT_TRUE(item->clipped);
                EXPECT_EQ(item->align, Align::Right) << "an Arabic text keeps its beginning";
                break;
            case Expect::Hashes:
                // The hash signs replace the painted lines alone. The item's text still holds the
                // real value, as checked above for every case.
                EXPECT_EQ(item->lines, QStringList{"###"});
                EXPECT_TRUE(item->overflow);
                break;
            case Expect::Paragraph:
                EXPECT_GE(item->lines.size(), 3);
                EXPECT_EQ(item->lines.join(' '), c.text);
                EXPECT_FALSE(item->clipped);
                break;
        }
        // The overflow flag belongs to numbers shown as hash signs. A cut text reports itself
        // through the clipped flag instead.
        if (c.expect != Expect::Hashes) {
            EXPECT_FALSE(item->overflow);
        }
    }
}

TEST(ReportFit, EachItemRecordsHowItWasFittedAndWhereItsInkLands) {
    // Two copies side by side on a 190 mm wide content: each slice is 95 mm.
    Template t(PageSize::A4, Orientation::Portrait, Margins::all(10));
    t.setCopies(2);
    // The band is higher than the 277 mm between the margins so that items can be placed past the
    // bottom of the page on purpose.
    auto& band = t.band(BandKind::PageHeader, 290);
    band.text({60, 0, 35, 7}, "عدس");                                    // fits
    band.text({55, 10, 40, 7}, kName25);                                 // shrunk
    band.text({59, 20, 36, 7}, kName30).frame();                         // two lines
    band.text({59, 30, 36, 5}, kName30).frame();                         // cut
    // The box runs from 80 to 110 mm in a slice of 95. In the left copy that is 90 to 120 mm on
    // the page, inside the other copy; in the right copy, which starts at 105, it is 185 to 215
    // mm, past the 210 mm edge of the paper.
    band.text({80, 40, 30, 7}, QStringLiteral("12345678901234567890"));  // crosses into the other copy
    band.text({0, 280, 40, 7}, QStringLiteral("إمضاء"));                 // below the printable page
    band.hline(288, 10, 60);                                             // a rule below it
    const Document doc = layout(t);
    // A missing item is recorded as a failure and the page's first item is returned in its place,
    // because a reference has to refer to something and the remaining checks can then still run.
    auto inCopy = [&](const QString& text, int copy) -> const PageItem& {
        for (const PageItem& i : doc.page(0).items)
            if (i.kind == PageItem::Kind::Text && i.text == text && i.copy == copy) return i;
        ADD_FAILURE() << text.toStdString();
        return doc.page(0).items.first();
    };
    const PageItem& plain = inCopy("عدس", 0);
    EXPECT_FALSE(plain.shrunk || plain.wrapped || plain.clipped || plain.outsideCopy || plain.outsidePage);
    EXPECT_TRUE(plain.rect.contains(plain.ink));
    EXPECT_TRUE(inCopy(kName25, 1).shrunk);
    EXPECT_FALSE(inCopy(kName25, 1).wrapped);
    const PageItem* two = nullptr;
    const PageItem* cut = nullptr;
    // The same name stands in two boxes of each copy, so height tells them apart: the 7 mm box
    // holds the two-line one and the 5 mm box the cut one.
    for (const PageItem& i : doc.page(0).items) {
        if (i.text != kName30 || i.copy != 0) continue;
        (i.rect.height() > 6 ? two : cut) = &i;
    }
    ASSERT_TRUE(two && cut);
    EXPECT_TRUE(two->wrapped);
    EXPECT_FALSE(two->clipped);
    EXPECT_TRUE(cut->clipped);
    for (int copy : {0, 1}) {
        EXPECT_TRUE(inCopy("12345678901234567890", copy).outsideCopy) << copy;
        EXPECT_TRUE(inCopy(QStringLiteral("إمضاء"), copy).outsidePage) << copy;
    }
    const QStringList faults = doc.fitFaults();
    auto named = [&](const QString& what) {
        return std::count_if(faults.begin(), faults.end(),
                             [&](const QString& f) { return f.contains(what); });
    };
    EXPECT_FALSE(inCopy("12345678901234567890", 1).outsidePage) << "the left copy's stays on the paper";
    EXPECT_TRUE(inCopy("12345678901234567890", 0).outsidePage) << "the right copy's passes the paper's edge";
    EXPECT_EQ(named(kName30 + " at"), 2) << "the cut one in each copy: " << faults.join('\n').toStdString();
    // The item in the right copy leaves both its copy and the page, yet it counts once, so the
    // list has one entry for an item and not one for each flag.
    EXPECT_EQ(named("12345678901234567890"), 2);
    EXPECT_EQ(named(QStringLiteral("إمضاء")), 2);
    EXPECT_EQ(named("a line"), 2);
    // The added " at" ends the match right after the name; without it the entries for the
    // 30-character name would be counted too. A shrunk text is no fault and must not be listed.
    EXPECT_EQ(named(kName25 + " at"), 0);
    EXPECT_EQ(named("عدس"), 0);
}

TEST(ReportFit, FiguresMeasureAsTheirShapedText) {
    // Figures are measured character by character (no shaping): that must agree
    // with what Qt shapes, for both weights of the document face.
    TextMeasure measure;
    for (bool bold : {false, true}) {
        for (const QString& text : {QStringLiteral("1234567.50"), QStringLiteral("12 345.125"),
                                    QStringLiteral("-854 674.16"), QStringLiteral("2026/10/04")}) {
            PageItem item;
            item.pt = 12;
            item.bold = bold;
            const double shaped = fitcheck::lineWidthMm(item, text);
            // The tolerance is 0.2 percent, about 0.04 mm on a 21 mm amount. A larger gap would
            // let the fitting choose a size at which the painted figures no longer fit.
            EXPECT_NEAR(measure.width(text, {}, bold, 12), shaped, shaped * 0.002) << text.toStdString();
        }
    }
}

TEST(ReportPaint, NothingIsPaintedOutsideItsBox) {
    // A cut name and a number too wide for its cell, each between two empty boxes:
    // no ink may reach the neighbours (before fitting, both ran over them).
    Template t(PageSize::A4, Orientation::Portrait, Margins::all(0));
    auto& band = t.band(BandKind::PageHeader, 40);
    band.text({80, 5, 30, 5}, kName30).frame();
    band.slot({80, 20, 12, 7}, "amount", "#0.00").frame();
    t.setSlot("amount", money("7654321.50"));
    const Document doc = layout(t);
    ASSERT_TRUE(itemReading(doc, kName30)->clipped);
    ASSERT_TRUE(itemReading(doc, "7654321.50")->overflow);
    const double dpi = 200;
    const QImage page = renderPage(doc, 0, dpi);
    auto px = [&](double mm) { return int(mm / 25.4 * dpi); };
    // Counts dark pixels in a rectangle given in millimetres. With zero margins, template
    // positions are page positions, so the boxes above can be used directly.
    auto inkBetween = [&](double x1, double x2, double y1, double y2) {
        int ink = 0;
        for (int y = px(y1); y < px(y2); ++y)
            for (int x = px(x1); x < px(x2); ++x)
                if (qGray(page.pixel(x, y)) < 160) ++ink;
        return ink;
    };
    EXPECT_GT(inkBetween(81, 109, 5, 10), 0) << "the name is painted";
    // The areas beside a box stop 0.2 mm short of its edge, about 1.6 pixels at this resolution,
    // so that the line of the frame itself is not counted as stray ink.
    EXPECT_EQ(inkBetween(40, 79.8, 2, 13), 0) << "left of the name";
    EXPECT_EQ(inkBetween(110.2, 160, 2, 13), 0) << "right of the name";
    EXPECT_GT(inkBetween(81, 91, 20, 27), 0) << "### is painted";
    EXPECT_EQ(inkBetween(40, 79.8, 18, 29), 0) << "left of the amount";
    EXPECT_EQ(inkBetween(92.2, 160, 18, 29), 0) << "right of the amount";
}

TEST(ReportSources, ACursorSourceTakesTheDetailRowsOfTheCurrentMaster) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    using store::FieldDef;
    using store::FieldType;
    // The second table carries an index on code_livr. The master link below uses it to limit the
    // lines to those whose code_livr equals the code of the current master row.
    const store::Schema schema = {
        {"livraison.db", {FieldDef{"code", FieldType::Text, 40}}, {"code"}, {}},
        {"bon_livraison.db",
         {FieldDef{"code", FieldType::Text, 40}, FieldDef{"code_livr", FieldType::Text, 40},
          FieldDef{"matiere", FieldType::Text, 30}, FieldDef{"tt", FieldType::Decimal, 0}},
         {"code"},
         {{"codelivr", {"code_livr"}}}}};
    auto db = store::Store::open(dir.filePath("data/test.sqlite"), schema);
    store::Cursor master(*db, "livraison.db");
    store::Cursor lines(*db, "bon_livraison.db");
    auto add = [](store::Cursor& c, const QVariantMap& values) {
        c.insert();
        for (auto it = values.begin(); it != values.end(); ++it) c.setValue(it.key(), it.value());
        c.post();
    };
    add(master, {{"code", "A"}});
    add(master, {{"code", "B"}});
    add(lines, {{"code", "1"}, {"code_livr", "A"}, {"matiere", "حليب"}, {"tt", money("55.598")}});
    add(lines, {{"code", "2"}, {"code_livr", "B"}, {"matiere", "أرز"}, {"tt", money("1000")}});
    add(lines, {{"code", "3"}, {"code_livr", "A"}, {"matiere", "عدس"}, {"tt", money("96.487")}});

    ASSERT_TRUE(master.findKey({"A"}));
    lines.setMasterLink(&master, "code", "codelivr");
    // The cursor is moved to the second linked row before the source is made. The report must
    // still begin with the first row, and the cursor must stay on record 1, counted from zero.
    lines.first();
    lines.next();
    const CursorSource source(lines);
    EXPECT_EQ(lines.recordNumber(), 1);  // left where it was

    Template t(PageSize::A4, Orientation::Portrait);
    t.band(BandKind::Detail, 8).field({0, 0, 50, 8}, "MATIERE");
    t.band(BandKind::Summary, 8).sum({0, 0, 50, 8}, "tt", "#0.00");
    // The 1000 belonging to master B is left out, so the sum is 55.598 + 96.487 = 152.085, printed
    // as 152.09.
    EXPECT_EQ(layout(t, source).texts(0), QStringList({"حليب", "عدس", "152.09"}));
}

TEST(ReportPreview, NavigatesThePagesAndSavesThem) {
    PreviewDialog dialog(layout(listTemplate(), numberedRows(25)));
    EXPECT_EQ(dialog.layoutDirection(), Qt::RightToLeft);
    // Returns false when the button exists but is disabled, and true once it has been clicked. A
    // caption that is not found adds a failure of its own, so an expected false cannot be met by a
    // missing button.
    auto press = [&](const QString& text) {
        for (QPushButton* b : dialog.findChildren<QPushButton*>()) {
            if (b->text() == text) {
                if (!b->isEnabled()) return false;
                b->click();
                return true;
            }
        }
        ADD_FAILURE() << "no button " << text.toStdString();
        return false;
    };
    auto labelled = [&](const QString& text) {
        for (QLabel* l : dialog.findChildren<QLabel*>())
            if (l->text() == text) return true;
        return false;
    };
    EXPECT_EQ(dialog.currentPage(), 0);
    // The label counts pages from 1 while currentPage counts from 0.
    EXPECT_TRUE(labelled("الصفحة 1 / 3"));
    EXPECT_FALSE(press("الصفحة السابقة"));
    EXPECT_TRUE(press("الصفحة التالية"));
    EXPECT_EQ(dialog.currentPage(), 1);
    EXPECT_TRUE(press("الصفحة الأخيرة"));
    EXPECT_EQ(dialog.currentPage(), 2);
    EXPECT_TRUE(labelled("الصفحة 3 / 3"));
    EXPECT_FALSE(press("الصفحة التالية"));
    EXPECT_TRUE(press("الصفحة الأولى"));
    EXPECT_EQ(dialog.currentPage(), 0);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_TRUE(dialog.saveTo(dir.filePath("saved.pdf")));
    EXPECT_GT(QFile(dir.filePath("saved.pdf")).size(), 0);
    // Folders are not created along the way: saving into one that does not exist reports failure
    // through the return value.
    EXPECT_FALSE(dialog.saveTo(dir.filePath("missing/folder/saved.pdf")));
}

TEST(ReportPdf, OnePdfPagePerPage) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("list.pdf");
    const Document doc = layout(listTemplate(), numberedRows(25));
    ASSERT_TRUE(writePdf(doc, path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_TRUE(bytes.startsWith("%PDF"));
    // The lookahead leaves out the /Pages node of the page tree, which would otherwise add to the
    // count. Reading the bytes as Latin-1 keeps one character for each byte, so binary parts of
    // the file do no harm to the search.
    static const QRegularExpression pageObject(QStringLiteral("/Type\\s*/Page(?!s)"));
    EXPECT_EQ(QString::fromLatin1(bytes).count(pageObject), doc.pageCount());
}

TEST(ReportPrint, PrintsThePagesAskedFor) {
    // Through the printer's own PDF output: the pages of the range, each painted.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const Document doc = layout(listTemplate(), numberedRows(25));
    ASSERT_EQ(doc.pageCount(), 3);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("printed.pdf"));
    // Printer page numbers start at 1 and include both ends, so this asks for two of the three
    // pages.
    printer.setFromTo(2, 3);
    ASSERT_TRUE(print(doc, printer));
    QFile file(dir.filePath("printed.pdf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    static const QRegularExpression pageObject(QStringLiteral("/Type\\s*/Page(?!s)"));
    EXPECT_EQ(QString::fromLatin1(bytes).count(pageObject), 2);
    // FontFile2 is the PDF entry for an embedded TrueType font, so finding it shows that text was
    // drawn with a font and the pages are not blank.
    EXPECT_TRUE(bytes.contains("/FontFile2")) << "no text painted";
}

TEST(ReportPdf, ACharacterMapThatDisagreesWithTheFileIsLeftAsItWas) {
    // Glyphs numbered otherwise than the painter counted them would read back as
    // other letters: the stated widths give that away, and the file stays as written.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Template t(PageSize::A4, Orientation::Portrait);
    t.band(BandKind::PageHeader, 10).text({100, 0, 90, 10}, "حليب مجفف");
    ASSERT_TRUE(writePdf(layout(t), dir.filePath("milk.pdf")));
    QFile file(dir.filePath("milk.pdf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Makes sure the font named in the wrong map really is in the file. Otherwise the bytes would
    // stay the same simply because nothing matched, and the comparison below would prove nothing.
    ASSERT_TRUE(bytes.contains("/BaseFont /Amiri-Regular"));
    pdf::FontText wrong;
    wrong.postscriptName = "Amiri-Regular";
    wrong.texts = {{}, "x", "y", "z"};
    wrong.widths = {0, 1, 2, 3};
    wrong.reach = wrong.widths;
    EXPECT_EQ(pdf::withFontTexts(bytes, {wrong}), bytes);
    // The cross-reference offset points far past the end of this short input. Such a file has to
    // come back unchanged too.
    const QByteArray notAPdf = "%PDF-1.4\nstartxref\n999999\n%%EOF\n";
    EXPECT_EQ(pdf::withFontTexts(notAPdf, {wrong}), notAPdf);
}

// What pdftotext (poppler) reads from a PDF, line by line, without the direction
// marks it puts around right-to-left lines and their numbers. Empty when it fails.
QStringList pdfLines(const QString& pdftotext, const QString& path) {
    QProcess process;
    process.start(pdftotext, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    // A program that cannot be started also ends up here, as waiting for it fails. The wait is
    // limited to 30 seconds so that a hanging tool cannot block the run.
    if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
    QString text = QString::fromUtf8(process.readAllStandardOutput());
    static const QRegularExpression marks(QStringLiteral("[\u200E\u200F\u202A-\u202E\f]"));
    text.remove(marks);
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (!line.trimmed().isEmpty()) lines << line.simplified();
    }
    return lines;
}

TEST(ReportPdf, ArabicTextsCanBeSearchedAndCopiedFromTheSavedFile) {
    // Joined letters and ligatures have no place in a face's character table: the
    // saved file must still say which letters each glyph stands for. Each text on
    // its own line of the page, in both faces of the documents and at two sizes.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    struct Case {
        QString text;
        bool bold;
        double pt;
    };
    const QList<Case> cases = {
        {"حليب مجفف", false, 12},
        {"الكمية الواردة", true, 12},
        {"ملاحظات الأستاذ", false, 14},
        {"المـــادة", true, 10},
        {"لا شيء", false, 12},
        {"سعر الوحدة", false, 9},
        {"عدس", false, 12},
        {"عدس 5", false, 12},
        {"Bon De commande", true, 11},
        {"لوبيا 3", false, 12},
        {"الجمهورية الجزائرية", false, 12},
    };
    Template t(PageSize::A4, Orientation::Portrait, Margins::all(10));
    auto& band = t.band(BandKind::PageHeader, 200);
    double y = 0;
    for (const Case& c : cases) {
        band.text({90, y, 100, 10}, c.text).font(c.pt).bold(c.bold).frame();
        // Boxes are 10 mm high and 15 mm apart, which keeps the texts on separate lines when read
        // back. Eleven cases and the amount reach 175 mm, inside the 200 mm band.
        y += 15;
    }
    band.slot({90, y, 100, 10}, "amount", "### ##0.00").frame().center();
    t.setSlot("amount", money("12345.5"));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("arabic.pdf");
    ASSERT_TRUE(writePdf(layout(t), path));
    const QStringList lines = pdfLines(pdftotext, path);
    ASSERT_FALSE(lines.isEmpty()) << "pdftotext could not read " << path.toStdString();
    const QString all = lines.join(QLatin1Char('\n'));
    qsizetype at = 0;
    for (const Case& c : cases) {
        // Whole lines are compared, so "عدس" does not match "عدس 5". The search goes on from the
        // last line found, which also checks the order; after a miss the start stays where it was,
        // so one lost text does not make the later ones fail.
        const qsizetype found = lines.indexOf(c.text, at);
        EXPECT_GE(found, 0) << c.text.toStdString() << " not read back whole from\n" << all.toStdString();
        if (found >= 0) at = found + 1;  // and in the order of the page
    }
    // The mask groups the thousands, and the gap may be read back as a no-break space or as an
    // ordinary one; both are accepted.
    EXPECT_TRUE(lines.contains(QString::fromUtf8("12\u00A0345.50")) || lines.contains("12 345.50"))
        << all.toStdString();
}

}  // namespace

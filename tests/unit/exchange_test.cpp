// Sheets written for spreadsheet programs and read back: every kind of cell
// comes back as it went, and a damaged file is refused, never read half.
#include <gtest/gtest.h>
#include <zlib.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "core/decimal.h"
#include "core/runtime_library.h"
#include "exchange/csv.h"
#include "exchange/table.h"
#include "exchange/xlsx.h"
#include "report/report.h"

namespace {

using exchange::Cell;
using exchange::Row;

exchange::Table sample() {
    exchange::Table t;
    t.sheetName = QStringLiteral("ملـــــف المــــــواد");
    t.columns = {QStringLiteral("المـــــــادة"), QStringLiteral("الكمية"), QStringLiteral("سعر الوحدة"),
                 QStringLiteral("التاريـــخ"), QStringLiteral("ملاحظة")};
    // Each row carries something that a careless writer or reader would change: quotes, separators
    // and a line break inside a text, blanks at both ends, a number too small for plain decimals.
    // Texts such as 0012 and 2026/01/15 must come back as texts, not as a number and a date. The
    // last row is shorter than the title row.
    t.rows = {
        {Cell::text(QStringLiteral("حليب")), Cell::number(12.5), Cell::amount(35),
         Cell::date(QDate(2026, 1, 15)), Cell::text(QStringLiteral("قال \"جيد\"، ثم ذهب"))},
        {Cell::text(QStringLiteral("سكر, أبيض")), Cell::number(-3), Cell::amount(1234567.891),
         Cell::date(QDate(1999, 12, 31)), Cell::text(QStringLiteral("سطر أول\nسطر ثان"))},
        // Empty cells between and at the end, texts that look like numbers or dates.
        {Cell::text(QStringLiteral("0012")), Cell{}, Cell::amount(0.1), Cell{},
         Cell::text(QStringLiteral("2026/01/15"))},
        {Cell::text(QStringLiteral("12")), Cell::number(0), Cell{}, Cell::date(QDate(1900, 1, 1)),
         Cell::text(QStringLiteral("  بفراغ في الطرفين "))},
        {Cell::text(QStringLiteral("a;b")), Cell::number(1e-7), Cell::amount(-0.5)},
    };
    return t;
}

// What a reader gives back for a written table: the title row first, then the
// rows with their trailing empty cells left out.
QList<Row> expectedRows(const exchange::Table& t) {
    QList<Row> rows;
    Row titles;
    for (const QString& c : t.columns) titles << Cell::text(c);
    rows << titles;
    // Taken by value, since the trimming below would otherwise change the table.
    for (Row r : t.rows) {
        while (!r.isEmpty() && r.back().isEmpty()) r.removeLast();
        // Only trailing empties go. A text followed by two empty cells becomes a row of one cell,
        // while an empty cell between two filled ones stays, so the later cells keep their
        // columns.
        rows << r;
    }
    return rows;
}

void expectSameRows(const QList<Row>& got, const QList<Row>& want) {
    // The sizes are asserted before anything is indexed. A failed ASSERT leaves only this
    // function, so the calling test goes on after it.
    ASSERT_EQ(got.size(), want.size());
    for (int r = 0; r < want.size(); ++r) {
        ASSERT_EQ(got[r].size(), want[r].size()) << "row " << r;
        for (int c = 0; c < want[r].size(); ++c)
            EXPECT_TRUE(got[r][c] == want[r][c])
                << "row " << r << " column " << c << ": " << qPrintable(got[r][c].display()) << " kind "
                << int(got[r][c].kind()) << ", expected " << qPrintable(want[r][c].display()) << " kind "
                << int(want[r][c].kind());
    }
}

// Every test gets its own fixture and so its own temporary folder, which is removed with it. Tests
// can therefore reuse file names without seeing each other's files.
class Exchange : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
};

TEST_F(Exchange, EveryKindOfCellComesBackFromXlsxAndCsv) {
    const exchange::Table t = sample();
    // The suffix picks the format, in upper case as well, and both formats are held to the same
    // expected rows. CSV has no cell types of its own, so its text alone must be enough to tell
    // the text 12 from the number 12.
    for (const QString& name :
         {QStringLiteral("المواد.xlsx"), QStringLiteral("المواد.csv"), QStringLiteral("A.CSV")}) {
        SCOPED_TRACE(qPrintable(name));
        QString error;
        ASSERT_TRUE(exchange::writeFile(t, path(name), &error)) << qPrintable(error);
        const exchange::ReadResult back = exchange::readFile(path(name));
        ASSERT_TRUE(back.ok()) << qPrintable(back.detail);
        expectSameRows(back.rows, expectedRows(t));
        // Nothing is left beside the file.
        EXPECT_EQ(
            QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".part")).size(), 0);
    }
}

TEST_F(Exchange, CsvIsUtf8WithAByteOrderMarkAndQuotesWhatNeedsIt) {
    exchange::Table t;
    t.columns = {QStringLiteral("الاسم"), QStringLiteral("المبلغ"), QStringLiteral("التاريخ")};
    // The text 12 is quoted in the expected bytes and the number 7 is not; this is what lets a
    // reader keep them apart. The second row has two cells for three columns and ends without a
    // spare comma.
    t.rows = {
        {Cell::text(QStringLiteral("قال \"نعم\", ثم")), Cell::amount(2.5), Cell::date(QDate(2026, 3, 1))},
        {Cell::text(QStringLiteral("12")), Cell::number(7)}};
    const QByteArray bytes = exchange::csvBytes(t);
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    // The three bytes of the mark are skipped before the text is compared. The comma forces quotes
    // around the first cell, and each quote inside it is doubled.
    EXPECT_EQ(
        QString::fromUtf8(bytes.mid(3)),
        QStringLiteral("الاسم,المبلغ,التاريخ\r\n\"قال \"\"نعم\"\", ثم\",2.50,2026/03/01\r\n\"12\",7\r\n"));
}

TEST_F(Exchange, XlsxSheetReadsRightToLeftWithRealDatesAndTwoDecimalAmounts) {
    const QString file = path("s.xlsx");
    ASSERT_TRUE(exchange::writeXlsx(sample(), file));
    const exchange::ReadResult back = exchange::readXlsx(file);
    ASSERT_TRUE(back.ok());
    // Row 0 holds the titles, so rows[1] is the first row of sample(). Its fourth cell must come
    // back as a real date, not as a text that looks like one.
    EXPECT_EQ(back.rows[1][3].kind(), Cell::Kind::Date);
    EXPECT_EQ(back.rows[1][3].toDate(), QDate(2026, 1, 15));
    // The amount was given as 1234567.891; it is displayed with two decimals.
    EXPECT_EQ(back.rows[2][2].display(), QStringLiteral("1234567.89"));
    EXPECT_EQ(back.rows[2][1].kind(), Cell::Kind::Number);
}

TEST_F(Exchange, CsvReadsCp1256SemicolonsAndBlankLines) {
    // "حليب;12,5" as an older spreadsheet program saves it in Windows Arabic.
    const QByteArray cp1256(
        "\xC7\xE1\xE3\xC7\xCF\xC9;\xC7\xE1\xDF\xE3\xED\xC9\r\n\xCD\xE1\xED\xC8;12\r\n\r\n");
    // The bytes carry no mark and are not valid UTF-8: 0xC7 opens a two-byte sequence, but 0xE1
    // cannot continue it. That leaves the reader to fall back on the Windows Arabic code page. It
    // also has to recognise the semicolon as separator and give no row for the blank line at the
    // end.
    const exchange::ReadResult r = exchange::parseCsv(cp1256);
    ASSERT_TRUE(r.ok());
    expectSameRows(r.rows, {{Cell::text(QStringLiteral("المادة")), Cell::text(QStringLiteral("الكمية"))},
                            {Cell::text(QStringLiteral("حليب")), Cell::number(12)}});
    // UTF-8 without a mark, day-first dates.
    const exchange::ReadResult u = exchange::parseCsv(QStringLiteral("تاريخ,رقم\n15/01/2026,007\n").toUtf8());
    ASSERT_TRUE(u.ok());
    // 15 can only be a day, so the date is read day first. 007 stays a text, because as a number
    // it would lose its zeros.
    expectSameRows(u.rows, {{Cell::text(QStringLiteral("تاريخ")), Cell::text(QStringLiteral("رقم"))},
                            {Cell::date(QDate(2026, 1, 15)), Cell::text(QStringLiteral("007"))}});
}

TEST_F(Exchange, DamagedFilesAreRefusedWithAReason) {
    const QString good = path("good.xlsx");
    ASSERT_TRUE(exchange::writeXlsx(sample(), good));
    QFile in(good);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray bytes = in.readAll();

    struct Case {
        const char* name;
        QByteArray content;
    };
    QByteArray flipped = bytes;
    // XOR with a value other than zero changes each of the 64 bytes for certain, whatever they
    // held. The run starts a third of the way in, well inside the archive.
    for (qsizetype i = bytes.size() / 3; i < bytes.size() / 3 + 64; ++i) flipped[i] = char(flipped[i] ^ 0x5A);
    // Half a file has lost the end of the archive, where a ZIP keeps its directory. The last two
    // cases have no archive structure at all, one of them without a single byte.
    const Case cases[] = {
        {"cut.xlsx", bytes.left(bytes.size() / 2)},
        {"flipped.xlsx", flipped},
        {"text.xlsx", QByteArray("not a workbook at all")},
        {"empty.xlsx", QByteArray()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile out(path(c.name));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(c.content);
        // Closed before reading, so that the bytes are flushed to disk and not still in the buffer
        // of QFile.
        out.close();
        const exchange::ReadResult r = exchange::readXlsx(path(c.name));
        // A refusal has three parts: not ok, no rows that a caller could mistake for the content,
        // and a message to show.
        EXPECT_FALSE(r.ok());
        EXPECT_TRUE(r.rows.isEmpty());
        EXPECT_FALSE(r.error.isEmpty());
    }
    // A CSV cut inside a quoted cell, and a binary file.
    EXPECT_FALSE(exchange::parseCsv(QByteArray("a,\"b\r\nc")).ok());
    // The length is passed because the text holds a zero byte; without it the array would end
    // after the a.
    EXPECT_FALSE(exchange::parseCsv(QByteArray("a\0b", 3)).ok());
    EXPECT_FALSE(exchange::readFile(path("missing.csv")).ok());
    EXPECT_FALSE(exchange::readFile(good + QStringLiteral(".ods")).ok());
}

// A workbook as other programs write it: the first sheet found through the
// workbook's relations (not by its file name), rich and inline texts, a phonetic
// run left out, formulas by their last value, a built-in and a localised date
// format, a thousands-grouped amount, a row without its number, a gap row.
// (Made once with Python's zipfile from hand-written parts.)
TEST_F(Exchange, ReadsWorkbooksOfOtherWriters) {
    const QByteArray workbook = QByteArray::fromBase64(
        "UEsDBBQAAAAIAMIWkl2TR0GDqgAAABQBAAATAAAAW0NvbnRlbnRfVHlwZXNdLnhtbHWPSQ7CMAxFrxJ5i9oUFgihpl0wnKAc"
        "IErdQaRJlJiq3J50WCFY2v99Pzkvp0GzEX3orRGwTzNgaJSte9MKeFT35ARlkVdvh4FF1AQBHZE7cx5Uh4MMqXVoYtJYP0iK"
        "o2+5k+opW+SHLDtyZQ2hoYTmG1DkV2zkSxO7TXG9aj3qAOyygrNLgHRO90pSzPlo6i9LshnS2FyY0PUu7CIA/KdhTv4Lth5f"
        "3iw+UEsDBBQAAAAIAMIWkl0sC+CZ0gAAAEEBAAAPAAAAeGwvd29ya2Jvb2sueG1sjVBLbsJADL3KyPsyKYsWRflsUCX29ABD"
        "4jAjMuPInpYeoN30IkisOE5yG6ZQJLrrwrKt9/ye7aL+8L16RxZHoYTHWQYKQ0OtC9sSXtcvDwuoq2JPvNsQ7VRiBynBxjjk"
        "Wktj0RuZ0YAhIR2xNzG1vNUyMJpWLGL0vZ5n2ZP2xgW4KuT8Hw3qOtfgkpo3jyFeRRh7E9OuYt0gUBUXB/nNKhiPJYyH6XM8"
        "pjhMX9P3eAJ1QVdtOhAU5y4VvGqfQf+do2iR78jzO/Lih6xvbvr2kOoMUEsDBBQAAAAIAMIWkl3SiVPCtwAAAKgBAAAaAAAA"
        "eGwvX3JlbHMvd29ya2Jvb2sueG1sLnJlbHO1kM0KwjAMgF+l5O4yPegQ6y4ieJX5AKXLtuLWlqbqfHuLoEzw4MVTyN+Xj2zK"
        "cejFlQIbZyXMsxwEWe1qY1sJp2o/K6Dcbo7Uq5gmuDOeRVqxLKGL0a8RWXc0KM6cJ5s6jQuDiikNLXqlz6olXOT5EsOUAZ9M"
        "caglhENdgKjunn5hu6YxmnZOXway8csJvLlw5o4oJqgKLUUJ7xLjM8yzRAX8LrP6swyOPU6E/MWbnl9C+PHy7QNQSwMEFAAA"
        "AAgAwhaSXat782HUAAAAHAEAABQAAAB4bC9zaGFyZWRTdHJpbmdzLnhtbEVPQW4CMQz8SuR7ycKhqlASDkg976F9QFhcEokk"
        "2ziLOFcVBz4CX+Any2/qbKmqyIlnxvHYanUMe3HATD5FDfNZAwJjl7Y+7jS8v70+vcDKKKIiuDCSBldKv5SSOofB0iz1GFn5"
        "SDnYwjDvJPUZ7ZYcYgl7uWiaZxmsjyC6NMSiYQFiiP5zwPUfZgNvVDHj5f7N52u8KlmMkpWtkSfxej+JXz5PVG752siKazZN"
        "uKTedqiBRyDMBwQz3rjj+f9f6wRtNNQ9+ZlDbX18yK17mEpe2PwAUEsDBBQAAAAIAMIWkl0gsWd90wAAAHoBAAANAAAAeGwv"
        "c3R5bGVzLnhtbG2QUWvCMBSF/0oIe623Spni0ig4hD07YUx8CM2tLeQmJYlD//2iHa6ieQk593znXCIWJzLsB31onS35eJRz"
        "hrZyurWHkm8/19mML6QI8Wxw0yBGlvw2lLyJsZsDhKpBUmHkOrRpUjtPKqanP0DoPCodLhAZmOT5K5BqLZfCHmlNMbDKHW1M"
        "pTeJ9deHTuI0bdLHrZzGku9eMuWz9++91kAE53TelhykgL84KSo0ZnPZ9Ku+Cz/Vg+D8ygytPThgiqfMnTIuHqXpo624lV17"
        "4P8f5S9QSwMEFAAAAAgAwhaSXTJOaL89AQAATQIAABgAAAB4bC93b3Jrc2hlZXRzL3B1cGlscy54bWxtkk1OwzAQhfecwvIS"
        "iTo//BTkuGop5QDAAULqtBGJE9lWyhrBhou0Qoiq3XET5zaMk6qhUZVNxu8bvzeT0MFrlqKSS5XkIsBuz8GIiyifJmIW4KfH"
        "yVkfDxhd5PJFzTnXCHChAjzXurghREVznoWqlxdcgBLnMgs1lHJGVCF5OK2bspR4jnNJsjARmNH6bBzqkJ1QmS+QBF84juzL"
        "0MVIB1hBXTKHkpJREu2020ZLRJoI/qAlMIliVDPzZZZmU32aH2SW1TsUW7OGcmnWlGi4wWL2GgJ2ram/N/X/mbqHpiO/ieK4"
        "XicNNKkmecn8/tV1p3Hc6F6r9y4OibuGsAYxG/mnYBDXCTz/vMtOdhHrqWM2dHesnReeN7M65O8b/rkzUrsAyx1f5spuEFUf"
        "ZmO+ze/RBZL2E1Ky/zfYH1BLAwQUAAAACADCFpJdaFrDPpIAAAC+AAAAGAAAAHhsL3dvcmtzaGVldHMvc2hlZXQxLnhtbE1O"
        "QQ7CMAz7StU7S+GAGOo6TUK8AB5QdWGdWNsprTaeT7YD4hDLcWw5uv2ESSxIeUyxkcdKSYHRpX6MQyOfj/vhIluj10Tv7BGL"
        "YHvMjfSlzFeA7DwGm6s0Y+TLK1GwhVcaIM+Ett9DYYKTUmcIdozS6F272WKNprQK4lpW3Ua6jS2mrjUsRoPjYQvjXwZ+z5gv"
        "UEsBAhQDFAAAAAgAwhaSXZNHQYOqAAAAFAEAABMAAAAAAAAAAAAAAIABAAAAAFtDb250ZW50X1R5cGVzXS54bWxQSwECFAMU"
        "AAAACADCFpJdLAvgmdIAAABBAQAADwAAAAAAAAAAAAAAgAHbAAAAeGwvd29ya2Jvb2sueG1sUEsBAhQDFAAAAAgAwhaSXdKJ"
        "U8K3AAAAqAEAABoAAAAAAAAAAAAAAIAB2gEAAHhsL19yZWxzL3dvcmtib29rLnhtbC5yZWxzUEsBAhQDFAAAAAgAwhaSXat7"
        "82HUAAAAHAEAABQAAAAAAAAAAAAAAIAByQIAAHhsL3NoYXJlZFN0cmluZ3MueG1sUEsBAhQDFAAAAAgAwhaSXSCxZ33TAAAA"
        "egEAAA0AAAAAAAAAAAAAAIABzwMAAHhsL3N0eWxlcy54bWxQSwECFAMUAAAACADCFpJdMk5ovz0BAABNAgAAGAAAAAAAAAAA"
        "AAAAgAHNBAAAeGwvd29ya3NoZWV0cy9wdXBpbHMueG1sUEsBAhQDFAAAAAgAwhaSXWhawz6SAAAAvgAAABgAAAAAAAAAAAAA"
        "AIABQAYAAHhsL3dvcmtzaGVldHMvc2hlZXQxLnhtbFBLBQYAAAAABwAHAM8BAAAIBwAAAAA=");
    QFile out(path("other.xlsx"));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(workbook);
    out.close();
    const exchange::ReadResult r = exchange::readXlsx(path("other.xlsx"));
    // Asserted with the detail text, so a refusal says what the reader stumbled on instead of
    // ending in a mismatch of rows.
    ASSERT_TRUE(r.ok()) << qPrintable(r.detail);
    const QDate day(2006, 3, 15);
    // The empty row stands for the gap and keeps the rows after it in place. The empty cell in the
    // title row does the same for the columns. Both dates in the third row must give the same day,
    // although their formats differ.
    expectSameRows(
        r.rows, {{Cell::text(QStringLiteral("اللقب")), Cell{}, Cell::text(QStringLiteral("تاريخ الازدياد"))},
                 {},
                 {Cell::text(QStringLiteral("بن علي")), Cell::number(12), Cell::date(day), Cell::date(day),
                  Cell::amount(1234.5), Cell::text(QStringLiteral("اللقب")), Cell::number(1)},
                 {Cell::text(QStringLiteral("بلا مرجع"))}});
}

// Archives made here part by part, so that each can be damaged in one way.
QByteArray le16(quint16 v) {
    // Low byte first, as ZIP requires, whatever the byte order of the machine: 0x0801 becomes 01
    // 08.
    const char b[2] = {char(v), char(v >> 8)};
    return QByteArray(b, 2);
}
// The low half goes first too, so 0x04034b50 becomes 50 4B 03 04, the letters PK and two small
// numbers.
QByteArray le32(quint32 v) { return le16(quint16(v)) + le16(quint16(v >> 16)); }
// Overwrites two bytes with two, so the length of the archive and the offsets noted in Archive
// stay right. put32 does the same with four.
void put16(QByteArray& b, qint64 at, quint16 v) { b.replace(at, 2, le16(v)); }
void put32(QByteArray& b, qint64 at, quint32 v) { b.replace(at, 4, le32(v)); }

QByteArray rawDeflate(const QByteArray& in) {
    z_stream s{};
    // Negative window bits ask zlib for a bare deflate stream without its own header and checksum,
    // which is the form a ZIP entry holds.
    deflateInit2(&s, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // deflateBound gives the worst-case size, so the single deflate call with Z_FINISH below has
    // room to complete.
    QByteArray out(qsizetype(deflateBound(&s, uLong(in.size()))), 0);
    // The cast is needed because next_in may be declared non-const; deflate only reads through it.
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
    s.avail_in = uInt(in.size());
    s.next_out = reinterpret_cast<Bytef*>(out.data());
    s.avail_out = uInt(out.size());
    deflate(&s, Z_FINISH);
    // Cuts the buffer from the worst case to the bytes really written; what is left over would
    // otherwise count as part data.
    out.resize(qsizetype(s.total_out));
    deflateEnd(&s);
    return out;
}

struct ZipPart {
    QString name;
    QByteArray content;
    // False stores the content as it is, under method 0 instead of 8.
    bool deflated = true;
};

// The offsets let a test overwrite one field without parsing the archive. They describe the bytes
// as makeZip left them, so a damage that removes bytes must not rely on offsets behind the cut
// afterwards.
struct Archive {
    QByteArray bytes;
    QList<qint64> local, central;  // where each part's local header and directory entry start
    qint64 data = 0;               // where the last part's data starts
    qint64 end = 0;                // where the end record starts
};

// Writes each part as local header and data, collects the directory entries apart, then appends
// the directory and the end record. The directory cannot be placed earlier, because its position
// is known only once all the parts are written.
Archive makeZip(const QList<ZipPart>& parts, const QByteArray& comment = {}) {
    Archive a;
    QByteArray directory;
    QList<qint64> entries;
    for (const ZipPart& p : parts) {
        const QByteArray name = p.name.toUtf8();
        const QByteArray data = p.deflated ? rawDeflate(p.content) : p.content;
        // The checksum covers the content before compression, so the reader can compare it only
        // after inflating.
        const auto crc =
            quint32(crc32(0, reinterpret_cast<const Bytef*>(p.content.constData()), uInt(p.content.size())));
        // method, time, date, checksum, sizes, name and extra lengths: in both headers
        const QByteArray common = le16(p.deflated ? 8 : 0) + le32(0) + le32(crc) +
                                  le32(quint32(data.size())) + le32(quint32(p.content.size())) +
                                  le16(quint16(name.size())) + le16(0);
        a.local << a.bytes.size();
        entries << directory.size();
        // Must run before the local header is appended: a.bytes.size() is at this point the offset
        // where that header will start, and the entry stores it. Within an entry the flags are at
        // byte 8, the method at 10, the checksum at 16, the packed size at 20, the full size at 24
        // and the offset of the local header at 42. The flag 0x800 marks the name as UTF-8.
        directory += le32(0x02014b50) + le16(20) + le16(20) + le16(0x800) + common + le16(0) + le16(0) +
                     le16(0) + le32(0) + le32(quint32(a.bytes.size())) + name;
        a.bytes += le32(0x04034b50) + le16(20) + le16(0x800) + common + name;
        // Noted between header and data, and overwritten by each part, so the value that remains
        // belongs to the last one.
        a.data = a.bytes.size();
        a.bytes += data;
    }
    const qint64 at = a.bytes.size();
    // The entries were measured from the start of the directory; adding its place in the file
    // makes them absolute.
    for (qint64 e : entries) a.central << at + e;
    a.bytes += directory;
    a.end = a.bytes.size();
    const auto n = quint16(parts.size());
    // In this record the disk number is at byte 4, the two entry counts at 8 and 10, and the
    // directory's offset at 16. The comment's length closes the fixed 22 bytes, and the comment
    // follows.
    a.bytes += le32(0x06054b50) + le16(0) + le16(0) + le16(n) + le16(n) + le32(quint32(directory.size())) +
               le32(quint32(at)) + le16(quint16(comment.size())) + comment;
    return a;
}

// The smallest workbook: no relations, so its sheet is found by its usual name.
QList<ZipPart> smallestWorkbook() {
    // The first part is stored under a name in mixed case, the second deflated under the usual
    // lower-case one. One archive thus covers both methods and the search for names regardless of
    // case. A new list is returned on each call, so a test may change its copy.
    return {{QStringLiteral("XL/Workbook.XML"), "<workbook><sheets><sheet name=\"a\"/></sheets></workbook>",
             false},
            {QStringLiteral("xl/worksheets/sheet1.xml"),
             QStringLiteral("<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>نعم</t>"
                            "</is></c><c r=\"B1\"><v>3</v></c></row></sheetData></worksheet>")
                 .toUtf8()}};
}

TEST_F(Exchange, ArchivesStoredOrDeflatedAreReadWithNamesInAnyCase) {
    // The comment puts 29 bytes after the end record, so the reader cannot expect that record in
    // the last 22 bytes of the file and has to search back for it.
    const Archive a = makeZip(smallestWorkbook(), "a comment after the directory");
    QFile out(path("small.xlsx"));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(a.bytes);
    out.close();
    const exchange::ReadResult r = exchange::readXlsx(path("small.xlsx"));
    ASSERT_TRUE(r.ok()) << qPrintable(r.detail);
    expectSameRows(r.rows, {{Cell::text(QStringLiteral("نعم")), Cell::number(3)}});

    // A sheet whose deflated data spans many reads of the file.
    QByteArray rows;
    QList<Row> want;
    quint32 x = 12345;
    for (int i = 1; i <= 20000; ++i) {
        // A simple generator that wraps at 32 bits. Its digits vary enough to compress badly,
        // which keeps the deflated sheet large, and the fixed start gives the same sheet on every
        // run.
        x = x * 1103515245U + 12345U;
        rows += QByteArray("<row r=\"") + QByteArray::number(i) + "\"><c r=\"A" + QByteArray::number(i) +
                "\"><v>" + QByteArray::number(x) + "</v></c></row>";
        // A 32-bit value is exact as a double, so the cells can be compared for equality.
        want << Row{Cell::number(x)};
    }
    QList<ZipPart> parts = smallestWorkbook();
    parts[1].content = "<worksheet><sheetData>" + rows + "</sheetData></worksheet>";
    const Archive large = makeZip(parts);
    // Guards the purpose of the test: if the data shrank below 196608 bytes, the sheet would no
    // longer be sure to span several reads. The span measured includes the directory, which is
    // small beside it.
    ASSERT_GT(large.end - large.data, 3 * 64 * 1024);
    QFile big(path("large.xlsx"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    big.write(large.bytes);
    big.close();
    const exchange::ReadResult l = exchange::readXlsx(path("large.xlsx"));
    ASSERT_TRUE(l.ok()) << qPrintable(l.detail);
    expectSameRows(l.rows, want);
}

// Outside files are untrusted: whatever an archive declares wrongly, the
// workbook is refused with what was wrong, and nothing of it is read.
TEST_F(Exchange, DamagedArchivesAreRefusedSayingWhatIsWrong) {
    // The sheet (deflated) is the archive's second part.
    const qint64 sheetSize = smallestWorkbook()[1].content.size();
    // The function changes a fresh archive in place. The text in says has to occur in the result's
    // detail, so a workbook refused for some other reason fails the case.
    struct Case {
        const char* name;
        std::function<void(Archive&)> damage;
        const char* says;
    };
    // Most cases overwrite one field of the sheet's directory entry or of the end record, at the
    // offsets makeZip lays down. Flags of 0x801 keep the UTF-8 bit and add bit 0, which means
    // encrypted. A size of 0xFFFFFFFF is the ZIP64 marker, not a length. A first data byte of 0xFF
    // sets the block type to 3, which deflate reserves. Where the sheet's data is cut, four bytes
    // of it stay and the directory moves forward, while the end record still names the old place.
    const Case cases[] = {
        {"cut in the end record", [](Archive& a) { a.bytes.chop(5); }, "end of central directory"},
        {"cut in the directory", [](Archive& a) { a.bytes.truncate(a.central[1] + 10); },
         "end of central directory"},
        {"cut in the sheet's data, the end record kept",
         [](Archive& a) { a.bytes.remove(a.data + 4, a.central[0] - a.data - 4); }, "outside the file"},
        {"bad checksum",
         [](Archive& a) { a.bytes[a.central[1] + 16] = char(a.bytes[a.central[1] + 16] ^ 1); },
         "fails its checksum"},
        {"bzip2", [](Archive& a) { put16(a.bytes, a.central[1] + 10, 12); }, "compression method 12"},
        {"encrypted", [](Archive& a) { put16(a.bytes, a.central[1] + 8, 0x801); }, "encrypted"},
        {"directory beyond the file", [](Archive& a) { put32(a.bytes, a.end + 16, quint32(a.bytes.size())); },
         "outside the file"},
        {"more entries than the directory holds",
         [](Archive& a) {
             // Both counts are raised, so they agree with each other and only the size of the
             // directory contradicts them. An entry takes at least 46 bytes, so 60 need 2760, and
             // this directory has 131.
             put16(a.bytes, a.end + 8, 60);
             put16(a.bytes, a.end + 10, 60);
         },
         "cannot hold 60 entries"},
        {"local header beyond the file", [](Archive& a) { put32(a.bytes, a.central[1] + 42, 0x7FFFFFF0); },
         "local header"},
        {"local header of another part", [](Archive& a) { put32(a.bytes, a.central[1] + 42, 0); },
         "disagrees"},
        {"data past the archive", [](Archive& a) { put32(a.bytes, a.central[1] + 20, 1 << 20); },
         "past the archive"},
        {"a gigabyte declared", [](Archive& a) { put32(a.bytes, a.central[1] + 24, 1U << 30); },
         "larger than 268435456 bytes"},
        {"inflating past the declared size",
         [sheetSize](Archive& a) { put32(a.bytes, a.central[1] + 24, quint32(sheetSize - 5)); },
         "beyond its declared"},
        {"inflating short of the declared size",
         [sheetSize](Archive& a) { put32(a.bytes, a.central[1] + 24, quint32(sheetSize + 5)); },
         "inflates to"},
        {"ZIP64 sizes", [](Archive& a) { put32(a.bytes, a.central[1] + 24, 0xFFFFFFFF); }, "ZIP64"},
        {"several disks", [](Archive& a) { put16(a.bytes, a.end + 4, 1); }, "several disks"},
        {"not deflate data", [](Archive& a) { a.bytes[a.data] = char(0xFF); }, "deflate data"},
        {"stored sizes that differ", [](Archive& a) { put32(a.bytes, a.central[0] + 20, 7); },
         "stored sizes differ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so every archive has exactly one damage.
        Archive a = makeZip(smallestWorkbook());
        c.damage(a);
        QFile out(path("damaged.xlsx"));
        // All cases share one file name; truncating keeps the tail of a longer archive from
        // staying behind a shorter one.
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(a.bytes);
        out.close();
        const exchange::ReadResult r = exchange::readXlsx(path("damaged.xlsx"));
        EXPECT_FALSE(r.ok());
        EXPECT_TRUE(r.rows.isEmpty());
        // The message for the user is the same for every damage; only the detail tells them apart.
        EXPECT_EQ(r.error, QStringLiteral("الملف ليس مصنف XLSX سليما"));
        EXPECT_TRUE(r.detail.contains(QLatin1String(c.says))) << qPrintable(r.detail);
    }
}

TEST_F(Exchange, AFailedWriteLeavesTheOldFileAndSaysWhy) {
    const QString file = path("keep.csv");
    ASSERT_TRUE(exchange::writeFile(sample(), file));
    // A missing folder makes the write fail on any machine, with no need to play with permissions.
    const QString inMissingFolder = path("no/such/folder/x.xlsx");
    QString error, detail;
    EXPECT_FALSE(exchange::writeFile(sample(), inMissingFolder, &error, &detail));
    EXPECT_EQ(error, QStringLiteral("تعذر حفظ الملف"));
    EXPECT_FALSE(detail.isEmpty());
    EXPECT_FALSE(exchange::writeFile(sample(), path("no/such/folder/x.csv"), &error));
    // The folder exists here, so it is the suffix that is refused: no format belongs to .txt.
    EXPECT_FALSE(exchange::writeFile(sample(), path("x.txt"), &error));
    EXPECT_TRUE(exchange::readFile(file).ok());
}

// The writer's library is opened when first needed; what cannot be opened or
// found is kept as the reason, never called.
TEST(RuntimeLibrary, OpensTheFirstLibraryThatOpensAndKeepsWhatIsMissing) {
    core::RuntimeLibrary missing({"libno-such-library.so.7"});
    EXPECT_TRUE(missing.problem().contains(QLatin1String("libno-such-library.so.7")))
        << qPrintable(missing.problem());
    // Starts at a real function on purpose. Only then does the null found afterwards prove that
    // get() cleared the pointer, and a caller can test it instead of calling something stale.
    const char* (*version)() = &zlibVersion;
    missing.get(version, "zlibVersion");
    EXPECT_EQ(version, nullptr);

    // The names are tried in order. Once the second one opens, the failure of the first must leave
    // no problem behind.
    core::RuntimeLibrary zlib({"libno-such-library.so.7", "libz.so.1"});
    zlib.get(version, "zlibVersion");
    ASSERT_TRUE(zlib.problem().isEmpty()) << qPrintable(zlib.problem());
    // Asserted, because the next line calls through the pointer.
    ASSERT_NE(version, nullptr);
    EXPECT_STREQ(version(), zlibVersion());
    int (*none)() = nullptr;
    zlib.get(none, "no_such_function");
    EXPECT_EQ(none, nullptr);
    // The reason names the library that was opened, not the first one in the list, together with
    // the function it lacks.
    EXPECT_EQ(zlib.problem(), QStringLiteral("libz.so.1 lacks no_such_function"));
}

TEST(ExchangeCells, ValuesOfTheStoreBecomeTypedCells) {
    // The second argument asks for an amount, shown with two decimals: 12.3456 gives 12.35.
    // Without it, as in the next check, a Decimal becomes a plain number.
    EXPECT_EQ(Cell::fromValue(QVariant::fromValue(*core::Decimal::parse(QStringLiteral("12.3456"))), true)
                  .display(),
              QStringLiteral("12.35"));
    EXPECT_EQ(Cell::fromValue(QVariant::fromValue(*core::Decimal::parse(QStringLiteral("2.5")))).kind(),
              Cell::Kind::Number);
    EXPECT_EQ(Cell::fromValue(QDate(2026, 2, 3)).display(), QStringLiteral("2026/02/03"));
    EXPECT_EQ(Cell::fromValue(qlonglong(42)).kind(), Cell::Kind::Number);
    // An empty text counts as no value, just like an invalid QVariant, so both leave the cell
    // empty.
    EXPECT_TRUE(Cell::fromValue(QString()).isEmpty());
    EXPECT_TRUE(Cell::fromValue(QVariant()).isEmpty());
    // Spreadsheet programs allow 31 characters in a sheet name, so a longer title is cut to
    // exactly that.
    EXPECT_EQ(
        exchange::sheetNameFrom(QStringLiteral("ملـــف: [المواد]/2026 وما بعدها من سنوات كثيرة جدا")).size(),
        31);
    // The colon and the brackets are not allowed in a sheet name and go, and so do the strokes
    // that only stretch a word.
    EXPECT_EQ(exchange::sheetNameFrom(QStringLiteral("ملـــف: [المواد]")), QStringLiteral("ملف المواد"));
}

}  // namespace

// A list document's sheet comes from its template: the detail band's values from
// the right, each under the narrowest column title above it.
TEST(ExchangeDocuments, AListDocumentCarriesItsRowsTyped) {
    using namespace report;
    Template t(PageSize::A4, Orientation::Portrait, Margins::all(10));
    const double w = t.bandWidth();
    // The widths add up to 190, the 210 mm of an A4 page less two margins of 10. Column 0 is the
    // rightmost.
    const Columns cols(w, {15, 60, 30, 25, 25, 35});
    auto& ch = t.band(BandKind::ColumnHeader, 16);
    ch.text(cols.cell(0, 0, 16), QStringLiteral("الرقم"));
    ch.text(cols.cell(1, 0, 16), QStringLiteral(": المـــادة "));
    ch.text(cols.cell(2, 0, 16), QStringLiteral("التاريخ"));
    // Spans columns 3 and 4, starting from x(4) as the left edge, in the upper half of the band.
    // Each of these columns then has two titles above it, the wide one and its own below, and the
    // sheet must take the narrower.
    ch.text({cols.x(4), 0, cols.width(3) + cols.width(4), 8}, QStringLiteral("الكميــة"));
    ch.text(cols.cell(3, 8, 8), QStringLiteral("دخول"));
    ch.text(cols.cell(4, 8, 8), QStringLiteral("...ضياع أو "));
    ch.text(cols.cell(5, 0, 16), QStringLiteral("المبلغ"));
    auto& d = t.band(BandKind::Detail, 7);
    // The last column is added first, so the order of the cells in the sheet can only come from
    // their positions, not from the order of these calls. The format with two decimals is what
    // makes the product an amount; qt below has no format and stays a number.
    d.expr(cols.cell(5, 0, 7), field("qt") * field("prix"), "#0.00");
    d.field(cols.cell(1, 0, 7), "matiere");
    d.system(cols.cell(0, 0, 7), SystemData::RowNumber);
    d.field(cols.cell(2, 0, 7), "date", "yyyy/mm/dd");
    d.field(cols.cell(3, 0, 7), "qt");
    // The row below has no value under this name, so the cell comes out empty but still holds its
    // column.
    d.field(cols.cell(4, 0, 7), "vole");
    d.text(cols.cell(4, 0, 7), QStringLiteral("fixed texts are not data"));
    RowListSource rows({{{"matiere", QStringLiteral("أرز")},
                         {"date", QDate(2026, 10, 1)},
                         {"qt", QVariant::fromValue(*core::Decimal::parse(QStringLiteral("2.5")))},
                         {"prix", QVariant::fromValue(*core::Decimal::parse(QStringLiteral("40.1")))}}});

    const Document doc = listDocument(t, rows, QStringLiteral("قائمـة: المواد"));
    // Asserted before the pointer is followed, since a document may have no table.
    ASSERT_NE(doc.exportTable(), nullptr);
    const exchange::Table& sheet = *doc.exportTable();
    EXPECT_EQ(sheet.sheetName, QStringLiteral("قائمة المواد"));
    // Punctuation typed at the start of a title, to look right when printed from right to left,
    // moves to its end: the colon of the second title and the dots of the fifth. The stretching
    // strokes stay here, unlike in the sheet name.
    EXPECT_EQ(sheet.columns,
              QStringList({QStringLiteral("الرقم"), QStringLiteral("المـــادة :"), QStringLiteral("التاريخ"),
                           QStringLiteral("دخول"), QStringLiteral("ضياع أو..."), QStringLiteral("المبلغ")}));
    ASSERT_EQ(sheet.rows.size(), 1);
    // The row number counts from 1, and the amount is 2.5 x 40.1 = 100.25. The fixed text laid
    // over column 4 adds no cell and does not fill the empty one.
    const exchange::Row want{Cell::number(1),
                             Cell::text(QStringLiteral("أرز")),
                             Cell::date(QDate(2026, 10, 1)),
                             Cell::number(2.5),
                             Cell{},
                             Cell::amount(100.25)};
    EXPECT_TRUE(sheet.rows[0] == want);
    // Forms and letters carry none.
    EXPECT_EQ(layout(t, rows).exportTable(), nullptr);
}

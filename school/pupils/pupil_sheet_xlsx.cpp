// The first sheet of an XLSX workbook, through QuaZip (the zip container) and
// Qt's XML stream reader: the workbook names its sheets, its relations say in
// which part each sheet is, the shared strings hold the texts the cells point to.
#include <quazip.h>
#include <quazipfile.h>

#include <QXmlStreamReader>

#include "pupils/pupil_sheet.h"

namespace school {

namespace {

const QString kNotWorkbook = QStringLiteral("الملف ليس جدول بيانات من نوع xlsx");

// A missing or unopenable part comes back as empty bytes; readXlsx accepts that for the shared
// strings but refuses the file when it is the sheet.
QByteArray part(QuaZip& zip, const QString& name) {
    if (!zip.setCurrentFile(name)) return {};
    QuaZipFile f(&zip);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// Text of a string item: its <t> runs, rich-text runs joined; phonetic runs left out.
QString itemText(QXmlStreamReader& xml, const QString& end) {
    // The reader must stand on the opening tag named by `end`; it is left on the matching closing
    // tag, where the caller's loop resumes.
    QString text;
    int phonetic = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        // Phonetic runs hold t elements of their own, which would otherwise be added to the text.
        if (xml.isStartElement() && xml.name() == QLatin1String("rPh")) ++phonetic;
        if (xml.isEndElement() && xml.name() == QLatin1String("rPh")) --phonetic;
        if (xml.isStartElement() && xml.name() == QLatin1String("t") && phonetic == 0)
            text += xml.readElementText();
        if (xml.isEndElement() && xml.name() == end) break;
    }
    return text;
}

QStringList sharedStrings(const QByteArray& bytes) {
    QStringList out;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        xml.readNext();
        // Cells refer to these by position, so an item without text must still take its place in
        // the list.
        if (xml.isStartElement() && xml.name() == QLatin1String("si"))
            out << itemText(xml, QStringLiteral("si"));
    }
    return out;
}

// The part of the workbook's first sheet ("xl/worksheets/sheet1.xml" as a rule).
QString firstSheet(QuaZip& zip) {
    QString id;
    QXmlStreamReader book(part(zip, QStringLiteral("xl/workbook.xml")));
    while (!book.atEnd() && id.isEmpty()) {
        book.readNext();
        // The attribute name is compared without its namespace prefix, so r:id matches while
        // sheetId does not. The loop ends at the first sheet that has one.
        if (book.isStartElement() && book.name() == QLatin1String("sheet"))
            for (const QXmlStreamAttribute& a : book.attributes())
                if (a.name() == QLatin1String("id")) id = a.value().toString();
    }
    QXmlStreamReader rels(part(zip, QStringLiteral("xl/_rels/workbook.xml.rels")));
    while (!rels.atEnd() && !id.isEmpty()) {
        rels.readNext();
        if (!rels.isStartElement() || rels.name() != QLatin1String("Relationship")) continue;
        if (rels.attributes().value(QLatin1String("Id")) != id) continue;
        QString target = rels.attributes().value(QLatin1String("Target")).toString();
        // An absolute target loses its slash to fit the zip's entry names; a relative one starts
        // from xl/, the workbook's folder.
        if (target.startsWith(QLatin1Char('/'))) return target.mid(1);
        return QStringLiteral("xl/") + target;
    }
    return QStringLiteral("xl/worksheets/sheet1.xml");
}

// "C12" -> 2 (the column, from 0).
int columnOf(QStringView ref) {
    // Letters count as digits from 1 to 26: AB12 gives 1*26+2 = 28, so column 27. A missing
    // reference gives -1.
    int col = 0;
    for (const QChar c : ref) {
        if (c < QLatin1Char('A') || c > QLatin1Char('Z')) break;
        col = col * 26 + (c.unicode() - 'A' + 1);
    }
    return col - 1;
}

}  // namespace

SheetRows readXlsx(const QString& path) {
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip)) throw SheetError(kNotWorkbook);
    const QStringList strings = sharedStrings(part(zip, QStringLiteral("xl/sharedStrings.xml")));
    const QByteArray sheet = part(zip, firstSheet(zip));
    if (sheet.isEmpty()) throw SheetError(kNotWorkbook);

    SheetRows rows;
    QXmlStreamReader xml(sheet);
    QStringList row;
    int rowNumber = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("row")) {
            row.clear();
            // Rows left out of the file are empty rows of the sheet.
            const int r = xml.attributes().value(QLatin1String("r")).toInt();
            // After row 2, a row marked 5 first adds two empty rows. This keeps list position and
            // sheet row in step; a row with no number is taken as the next one.
            while (r > rowNumber + 1) {
                rows << QStringList();
                ++rowNumber;
            }
            ++rowNumber;
        } else if (xml.isEndElement() && xml.name() == QLatin1String("row")) {
            rows << row;
        } else if (xml.isStartElement() && xml.name() == QLatin1String("c")) {
            const QString type = xml.attributes().value(QLatin1String("t")).toString();
            const int col = columnOf(xml.attributes().value(QLatin1String("r")));
            QString value;
            while (!xml.atEnd()) {
                xml.readNext();
                if (xml.isStartElement() && xml.name() == QLatin1String("v")) value = xml.readElementText();
                if (xml.isStartElement() && xml.name() == QLatin1String("is"))
                    value = itemText(xml, QStringLiteral("is"));
                if (xml.isEndElement() && xml.name() == QLatin1String("c")) break;
            }
            // A shared string's cell holds an index into the list, and a bad index reads as empty.
            // Other types keep the stored text, so a date kept as a number arrives as its day
            // number.
            if (type == QLatin1String("s")) {
                bool ok = false;
                const int i = value.toInt(&ok);
                value = ok && i >= 0 && i < strings.size() ? strings[i] : QString();
            }
            // Empty cells may be absent from the file: C after A first fills B. A cell without a
            // reference goes after the last one.
            const int at = col >= 0 ? col : int(row.size());
            while (row.size() < at) row << QString();
            if (row.size() == at)
                row << value;
            else
                row[at] = value;
        }
    }
    // Checked after the loop, which also ends on broken XML; the rows gathered so far are dropped.
    if (xml.hasError()) throw SheetError(kNotWorkbook);
    return rows;
}

}  // namespace school

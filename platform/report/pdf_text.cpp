/*
 * Rewrites the character maps, and where asked the glyph widths, of chosen fonts inside a finished
 * PDF held in memory. The entry function reads the cross-reference table to learn where the
 * objects begin, finds the composite fonts and matches them by name to the fonts the caller
 * describes. New object texts are gathered by object number first; then the file is put together
 * again in one pass with a fresh table of offsets. The small readers work on byte ranges of the
 * original and report a failed parse as an empty result, on which the part concerned stays
 * unchanged.
 */
#include "report/pdf_text.h"

#include <QHash>
#include <QMap>
#include <algorithm>
#include <cmath>
#include <optional>

namespace report::pdf {

namespace {

// The six bytes that PDF syntax counts as white space, the null byte among them.
bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0'; }

// A whole number at `at` (after blanks); `at` moves past it.
std::optional<qint64> number(const QByteArray& s, qsizetype& at, qsizetype end) {
    while (at < end && isSpace(s[at])) ++at;
    const qsizetype begin = at;
    if (at < end && (s[at] == '-' || s[at] == '+')) ++at;
    while (at < end && s[at] >= '0' && s[at] <= '9') ++at;
    // Neither sign nor digit stood here. A lone sign gets past this test and is turned down by the
    // conversion below, as is a number too large for 64 bits.
    if (at == begin) return std::nullopt;
    bool ok = false;
    const qint64 v = s.mid(begin, at - begin).toLongLong(&ok);
    if (!ok) return std::nullopt;
    return v;
}

// The number after `key` in a dictionary, as in "/ToUnicode 15 0 R".
// Where `key` stands in s[from, end), or -1.
qsizetype find(const QByteArray& s, const char* key, qsizetype from, qsizetype end) {
    // The range must lie within `s`. A key that runs over `end` is not found, so a search never
    // strays into the next object.
    const qsizetype at = QByteArrayView(s).sliced(from, end - from).indexOf(key);
    return at < 0 ? -1 : from + at;
}

std::optional<qint64> numberAfter(const QByteArray& s, const char* key, qsizetype from, qsizetype end) {
    const qsizetype at = find(s, key, from, end);
    if (at < 0) return std::nullopt;
    // Reading starts right behind the key and stops at the first byte that is no digit:
    // "/ToUnicode 15 0 R" gives 15, the object number, and leaves the generation unread.
    qsizetype pos = at + qsizetype(qstrlen(key));
    return number(s, pos, end);
}

// The name after `key`, as in "/BaseFont /Amiri-Bold".
QByteArray nameAfter(const QByteArray& s, const char* key, qsizetype from, qsizetype end) {
    qsizetype at = find(s, key, from, end);
    if (at < 0) return {};
    at += qsizetype(qstrlen(key));
    while (at < end && isSpace(s[at])) ++at;
    // The value must itself be a name. Anything else gives an empty result, the same as a missing
    // key.
    if (at >= end || s[at] != '/') return {};
    // The slash is stepped over, so "/Amiri-Bold" comes back as "Amiri-Bold", the form in which
    // the caller's fonts are compared.
    const qsizetype begin = ++at;
    while (at < end && !isSpace(s[at]) && s[at] != '/' && s[at] != '>' && s[at] != '[') ++at;
    return s.mid(begin, at - begin);
}

// An object's byte range in the original file, `end` excluded. The table gives only `begin`; `end`
// is filled in once the objects are sorted by place.
struct Object {
    qint64 number = 0;
    qsizetype begin = 0;
    qsizetype end = 0;
};

// The widths array of a CID font, "/W [0 [364 532] 7 9 250]": width by identifier.
std::optional<QHash<qint64, double>> widthsOf(const QByteArray& s, qsizetype from, qsizetype end) {
    qsizetype at = find(s, "/W", from, end);
    if (at < 0) return std::nullopt;
    at += 2;
    while (at < end && isSpace(s[at])) ++at;
    if (at >= end || s[at] != '[') return std::nullopt;
    ++at;
    // Two forms may be mixed: "0 [364 532]" gives 0 the width 364 and 1 the width 532, while "7 9
    // 250" gives 250 to 7, 8 and 9. Only whole numbers are read; a fraction such as 364.5 stops at
    // the point, and the next read fails the whole array.
    QHash<qint64, double> widths;
    for (;;) {
        while (at < end && isSpace(s[at])) ++at;
        if (at >= end) return std::nullopt;
        if (s[at] == ']') return widths;
        const auto first = number(s, at, end);
        if (!first) return std::nullopt;
        while (at < end && isSpace(s[at])) ++at;
        if (at < end && s[at] == '[') {
            ++at;
            // The list states no length: it ends at its bracket, or the parse fails when no number
            // follows, which also covers reaching `end`.
            for (qint64 id = *first;; ++id) {
                while (at < end && isSpace(s[at])) ++at;
                if (at < end && s[at] == ']') {
                    ++at;
                    break;
                }
                const auto w = number(s, at, end);
                if (!w) return std::nullopt;
                widths.insert(id, double(*w));
            }
        } else {
            const auto last = number(s, at, end);
            const auto w = number(s, at, end);
            if (!last || !w) return std::nullopt;
            for (qint64 id = *first; id <= *last; ++id) widths.insert(id, double(*w));
        }
    }
}

// Guards against a numbering of glyphs that differs from the file's: the widths must match
// identifier by identifier. Identifiers that only the file states are not looked at, but one that
// only the font lists is a mismatch.
bool widthsAgree(const QHash<qint64, double>& stated, const FontText& font) {
    for (size_t id = 1; id < font.widths.size(); ++id) {
        const auto it = stated.constFind(qint64(id));
        if (it == stated.cend()) return false;
        // Two units or one percent, whichever is more, allows for rounding. A stated 500 accepts
        // 495 to 505; a stated 100 accepts 98 to 102.
        if (std::abs(*it - font.widths[id]) > std::max(2.0, std::abs(*it) * 0.01)) return false;
    }
    return true;
}

// Four upper-case digits, padded with zeros: 0x41 becomes "0041".
QByteArray hex16(uint v) { return QByteArray::number(v, 16).toUpper().rightJustified(4, '0'); }

QByteArray characterMap(const FontText& font) {
    QList<QByteArray> entries;
    for (size_t id = 1; id < font.texts.size(); ++id) {
        const QString& text = font.texts[id];
        // A glyph without text gets no entry at all.
        if (text.isEmpty()) continue;
        QByteArray utf16;
        // Each UTF-16 unit is written in turn, so a ligature maps to several characters:
        // identifier 5 standing for lam and alef gives "<0005> <06440627>". A character outside
        // the basic plane comes out as its surrogate pair.
        for (QChar c : text) utf16 += hex16(c.unicode());
        entries << "<" + hex16(uint(id)) + "> <" + utf16 + ">\n";
    }
    QByteArray out =
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
        "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
        "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    // A block holds at most a hundred entries.
    for (qsizetype i = 0; i < entries.size(); i += 100) {
        const qsizetype n = std::min<qsizetype>(100, entries.size() - i);
        out += QByteArray::number(n) + " beginbfchar\n";
        for (qsizetype k = i; k < i + n; ++k) out += entries[k];
        out += "endbfchar\n";
    }
    out += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return out;
}

// The descendant font's object with its widths array widened where the font
// asks for it; nullopt when nothing changes or the array is not where expected.
std::optional<QByteArray> withReach(const QByteArray& file, const Object& cid,
                                    const QHash<qint64, double>& stated, const FontText& font) {
    // Ordered by identifier, unlike the hash it is filled from, because the array is written below
    // as runs of consecutive identifiers.
    QMap<qint64, double> widths;
    for (auto it = stated.cbegin(); it != stated.cend(); ++it) widths.insert(it.key(), it.value());
    bool wider = false;
    for (size_t id = 1; id < font.reach.size(); ++id) {
        const auto it = widths.find(qint64(id));
        // Widths only grow, and only where the file states one. The half unit skips changes that
        // rounding would swallow: with 500 stated, a reach of 500.4 is passed over and 500.6
        // becomes 501.
        if (it == widths.end() || font.reach[id] <= *it + 0.5) continue;
        *it = std::round(font.reach[id]);
        wider = true;
    }
    if (!wider) return std::nullopt;
    const qsizetype begin = find(file, "/W", cid.begin, cid.end);
    if (begin < 0) return std::nullopt;
    qsizetype end = file.indexOf('[', begin);
    if (end < 0 || end >= cid.end) return std::nullopt;
    // The array holds inner lists, so the first closing bracket is not its end. Counting depth
    // leaves `end` on the bracket that matches the opening one.
    for (int depth = 0; end < cid.end; ++end) {
        if (file[end] == '[') ++depth;
        if (file[end] == ']' && --depth == 0) break;
    }
    if (end >= cid.end) return std::nullopt;
    QByteArray array = "/W [";
    qint64 next = -1;
    for (auto it = widths.cbegin(); it != widths.cend(); ++it) {
        // A gap in the identifiers closes the running list and opens another. Widths 500, 520 and
        // 300 for 1, 2 and 5 become "/W [1 [500 520 ] 5 [300 ]]".
        if (it.key() != next) array += (next < 0 ? "" : "] ") + QByteArray::number(it.key()) + " [";
        array += QByteArray::number(qint64(std::llround(it.value()))) + ' ';
        next = it.key() + 1;
    }
    array += "]]";
    // The old array goes from its key through its closing bracket; the rest of the object is
    // copied byte for byte.
    return file.mid(cid.begin, begin - cid.begin) + array + file.mid(end + 1, cid.end - end - 1);
}

}  // namespace

QByteArray withFontTexts(const QByteArray& file, const QList<FontText>& fonts) {
    if (fonts.isEmpty()) return file;
    // The cross-reference table the writer puts at the end: "xref", "0 N", then N
    // entries of 20 bytes, then the trailer.
    const qsizetype startxref = file.lastIndexOf("startxref");
    if (startxref < 0) return file;
    qsizetype at = startxref + 9;
    const auto xref = number(file, at, file.size());
    if (!xref || *xref <= 0 || *xref >= startxref || !file.mid(*xref).startsWith("xref")) return file;
    at = *xref + 4;
    // The table must be one section starting at object 0, since entries are addressed below by
    // their position alone.
    const auto first = number(file, at, startxref);
    const auto count = number(file, at, startxref);
    if (!first || *first != 0 || !count || *count <= 0) return file;
    while (at < startxref && isSpace(file[at])) ++at;
    if (at + *count * 20 > startxref) return file;
    std::vector<Object> objects;
    for (qint64 n = 0; n < *count; ++n) {
        const QByteArray entry = file.mid(at + n * 20, 20);
        // An entry is a ten-digit offset, a blank, a five-digit generation, a blank and the letter
        // at index 17: n for an object in use, f for a free one.
        if (entry.size() < 18 || (entry[17] != 'n' && entry[17] != 'f')) return file;
        if (entry[17] != 'n') continue;
        bool ok = false;
        const qsizetype offset = entry.left(10).toLongLong(&ok);
        if (!ok || offset <= 0 || offset >= *xref) return file;
        objects.push_back({n, offset, 0});
    }
    const qsizetype trailer = at + *count * 20;
    if (objects.empty()) return file;
    // Object numbers need not follow the order in the file. Sorted by place, each object ends
    // where the next begins and the last ends at the table.
    std::sort(objects.begin(), objects.end(),
              [](const Object& a, const Object& b) { return a.begin < b.begin; });
    QHash<qint64, size_t> byNumber;
    for (size_t i = 0; i < objects.size(); ++i) {
        objects[i].end = i + 1 < objects.size() ? objects[i + 1].begin : *xref;
        const QByteArray head = QByteArray::number(objects[i].number) + " 0 obj";
        // Checks that the offset really lands on the object it claims, with generation 0, before
        // any range built from it is used.
        if (!file.mid(objects[i].begin, head.size()).startsWith(head)) return file;
        byNumber.insert(objects[i].number, i);
    }

    QHash<qint64, QByteArray> replaced;  // object number -> its new text
    for (const Object& o : objects) {
        // Only the head of an object is searched, enough for a font dictionary, without going
        // through long streams.
        const qsizetype dictEnd = std::min(o.end, o.begin + 2048);
        if (QByteArrayView(file).sliced(o.begin, dictEnd - o.begin).indexOf("/Subtype /Type0") < 0) continue;
        const QByteArray base = nameAfter(file, "/BaseFont", o.begin, dictEnd);
        const auto toUnicode = numberAfter(file, "/ToUnicode", o.begin, dictEnd);
        const auto descendant = numberAfter(file, "/DescendantFonts [", o.begin, dictEnd);
        if (base.isEmpty() || !toUnicode || !descendant) continue;
        const auto font = std::find_if(fonts.begin(), fonts.end(),
                                       [&](const FontText& f) { return f.postscriptName == base; });
        if (font == fonts.end() || !byNumber.contains(*toUnicode) || !byNumber.contains(*descendant))
            continue;
        const Object& cid = objects[byNumber.value(*descendant)];
        const auto stated = widthsOf(file, cid.begin, cid.end);
        if (!stated || !widthsAgree(*stated, *font)) continue;
        // Widening is optional: when it yields nothing, the character map is still replaced.
        if (const auto widened = withReach(file, cid, *stated, *font)) replaced.insert(cid.number, *widened);
        const QByteArray map = characterMap(*font);
        // The length counts the map's bytes alone, its final line break included. The stream is
        // written uncompressed, so no filter is named.
        replaced.insert(*toUnicode, QByteArray::number(*toUnicode) + " 0 obj\n<< /Length " +
                                        QByteArray::number(map.size()) + " >>\nstream\n" + map +
                                        "endstream\nendobj\n");
    }
    if (replaced.isEmpty()) return file;

    QByteArray out;
    out.reserve(file.size() + 64 * 1024);
    out += file.left(objects.front().begin);
    // Indexed by object number; -1 stays for the entries that are not in use.
    std::vector<qsizetype> offsets(size_t(*count), -1);
    for (const Object& o : objects) {
        // Replaced objects change length and shift whatever follows, so the place of each object
        // is noted just before it is written.
        offsets[size_t(o.number)] = out.size();
        const auto it = replaced.constFind(o.number);
        if (it != replaced.cend())
            out += *it;
        else
            out.append(file.constData() + o.begin, o.end - o.begin);
    }
    const qsizetype newXref = out.size();
    out += "xref\n0 " + QByteArray::number(*count) + "\n";
    for (qint64 n = 0; n < *count; ++n) {
        if (offsets[size_t(n)] < 0)
            out.append(file.constData() + at + n * 20, 20);  // a free entry, as it was
        else
            out += QByteArray::number(offsets[size_t(n)]).rightJustified(10, '0') + " 00000 n \n";
    }
    // The trailer can be copied as it stands because no object was added, removed or renumbered;
    // only the table's own offset after it is new.
    out.append(file.constData() + trailer, startxref - trailer);
    out += "startxref\n" + QByteArray::number(newXref) + "\n%%EOF\n";
    return out;
}

}  // namespace report::pdf

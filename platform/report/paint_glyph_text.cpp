// The text behind each glyph drawn, for a PDF's character map: a reader that
// copies or searches the page's text gets the characters the glyphs were shaped from.
#include <QTextLayout>
#include <algorithm>
#include <numeric>
#include <vector>

#include "report/paint_painter.h"

namespace report::painting {

namespace {

// The PostScript name of a face (name 6 of its name table), which is how the PDF
// writer names the font.
QByteArray postscriptNameOf(const QRawFont& font) {
    const QByteArray table = font.fontTable("name");
    auto u16 = [&](qsizetype at) {
        return at + 2 <= table.size() ? uint(uchar(table[at])) << 8 | uchar(table[at + 1]) : 0u;
    };
    const uint count = u16(2);
    const uint strings = u16(4);
    QByteArray fallback;
    for (uint i = 0; i < count; ++i) {
        const qsizetype record = 6 + qsizetype(i) * 12;
        const uint platform = u16(record), nameId = u16(record + 6);
        const uint length = u16(record + 8), offset = u16(record + 10);
        if (nameId != 6 || qsizetype(strings + offset + length) > table.size()) continue;
        const QByteArray raw = table.mid(qsizetype(strings + offset), qsizetype(length));
        if (platform == 3 || platform == 0) {
            QByteArray name;
            for (qsizetype k = 0; k + 1 < raw.size(); k += 2) name += raw[k + 1];
            return name;
        }
        if (platform == 1) fallback = raw;
    }
    return fallback;
}

}  // namespace

QList<pdf::FontText> Painter::fontTexts() const {
    QList<pdf::FontText> out;
    for (const auto& face : faces_) {
        if (face->order.empty() || face->postscriptName.isEmpty()) continue;
        pdf::FontText font;
        font.postscriptName = face->postscriptName;
        font.postscriptName.replace(' ', '_');
        font.texts.resize(face->order.size() + 1);
        font.widths.resize(face->order.size() + 1);
        font.reach.resize(face->order.size() + 1);
        const QList<quint32> glyphs(face->order.begin(), face->order.end());
        const QList<QPointF> advances = face->font.advancesForGlyphIndexes(glyphs);
        const double em = face->font.pixelSize();
        for (size_t i = 0; i < face->order.size(); ++i) {
            font.texts[i + 1] = face->texts.value(face->order[i]);
            font.widths[i + 1] = em > 0 ? advances.value(qsizetype(i)).x() * 1000 / em : 0;
            font.reach[i + 1] = font.widths[i + 1] + face->room.value(face->order[i]);
        }
        out << font;
    }
    return out;
}

FaceText* Painter::faceOf(const QRawFont& font) {
    const QString key = font.familyName() + QLatin1Char('|') + font.styleName() + QLatin1Char('|') +
                        QString::number(font.weight());
    auto it = faceByKey_.constFind(key);
    if (it != faceByKey_.cend()) return *it;
    // Faces that the writer takes for one font (a bold made from the regular
    // face) share their numbering.
    const QByteArray name = postscriptNameOf(font);
    for (const auto& face : faces_) {
        if (!name.isEmpty() && face->postscriptName == name) return *faceByKey_.insert(key, face.get());
    }
    faces_.push_back(std::make_unique<FaceText>());
    faces_.back()->postscriptName = name;
    faces_.back()->font = font;
    return *faceByKey_.insert(key, faces_.back().get());
}

// Which characters each glyph of a newly shaped line stands for. The layout
// gives the glyphs of a stretch of characters; characters that give the same
// glyphs make one cluster (a ligature takes two letters, Amiri draws a run of
// elongations as pieces of its own). A glyph keeps the first text found for it.
void Painter::learnTexts(const QTextLayout& layout, const QString& text, Shaped& shaped) {
    bool known = true;
    for (const QGlyphRun& run : shaped.runs) {
        FaceText* face = faceOf(run.rawFont());
        shaped.faces.push_back(face);
        for (quint32 g : run.glyphIndexes()) known = known && face->texts.contains(g);
    }
    if (known) {
        learnRoom(shaped);
        return;
    }
    struct Cluster {
        FaceText* face = nullptr;
        QList<quint32> glyphs;
        QList<QPointF> positions;
        QString text;
        bool rightToLeft = false;
    };
    std::vector<Cluster> clusters;
    for (int i = 0; i < text.size();) {
        const int n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QList<QGlyphRun> runs = layout.glyphRuns(i, n);
        for (const QGlyphRun& run : runs) {
            const QList<quint32> glyphs = run.glyphIndexes();
            if (glyphs.isEmpty()) continue;
            FaceText* face = faceOf(run.rawFont());
            const QList<QPointF> positions = run.positions();
            // The same glyphs at the same places: one cluster (the same glyph
            // again further on is the next letter, as in "mm").
            if (!clusters.empty() && clusters.back().face == face && clusters.back().glyphs == glyphs &&
                clusters.back().positions == positions)
                clusters.back().text += text.mid(i, n);
            else
                clusters.push_back({face, glyphs, positions, text.mid(i, n), run.isRightToLeft()});
            break;  // a character belongs to one run
        }
        i += n;
    }
    // Clusters of one glyph per character first: a glyph keeps the first text
    // found for it, and those are the surest.
    std::stable_sort(clusters.begin(), clusters.end(), [](const Cluster& x, const Cluster& y) {
        return (x.glyphs.size() == x.text.size()) > (y.glyphs.size() == y.text.size());
    });
    for (Cluster& c : clusters) {
        const bool surrogates =
            std::any_of(c.text.begin(), c.text.end(), [](QChar ch) { return ch.isSurrogate(); });
        auto give = [&](quint32 g, const QString& t) {
            if (!c.face->texts.contains(g)) c.face->texts.insert(g, t);
        };
        if (c.glyphs.size() == c.text.size() && !surrogates) {
            // One character each, in the order they stand on the line.
            QList<qsizetype> byPlace(c.glyphs.size());
            std::iota(byPlace.begin(), byPlace.end(), 0);
            std::stable_sort(byPlace.begin(), byPlace.end(), [&](qsizetype x, qsizetype y) {
                return c.rightToLeft ? c.positions.value(x).x() > c.positions.value(y).x()
                                     : c.positions.value(x).x() < c.positions.value(y).x();
            });
            for (qsizetype k = 0; k < byPlace.size(); ++k) give(c.glyphs[byPlace[k]], QString(c.text[k]));
            continue;
        }
        if (std::all_of(c.text.begin(), c.text.end(), [](QChar ch) { return ch == QChar(0x0640); })) {
            // A run of elongations, which Amiri draws in pieces of its own
            // choosing: each piece reads as one.
            for (quint32 g : c.glyphs) give(g, QString(QChar(0x0640)));
            continue;
        }
        // Readers spread the characters of one glyph over its width from left
        // to right and then read a right-to-left line from the right: the
        // letters of a right-to-left glyph (a ligature) are given as they stand
        // on paper, so that they come back in the order they were typed. The
        // cluster's text goes to its widest glyph (its letter, not its marks).
        if (c.rightToLeft && c.text.size() > 1 && !surrogates) std::reverse(c.text.begin(), c.text.end());
        const QList<QPointF> advances = c.face->font.advancesForGlyphIndexes(c.glyphs);
        qsizetype widest = 0;
        for (qsizetype k = 1; k < advances.size(); ++k)
            if (advances[k].x() > advances[widest].x()) widest = k;
        for (qsizetype k = 0; k < c.glyphs.size(); ++k) give(c.glyphs[k], k == widest ? c.text : QString());
    }
    // Glyphs that no character claimed (none should be) stand for nothing.
    for (qsizetype r = 0; r < shaped.runs.size(); ++r)
        for (quint32 g : shaped.runs[r].glyphIndexes())
            if (!shaped.faces[size_t(r)]->texts.contains(g))
                shaped.faces[size_t(r)]->texts.insert(g, QString());
    learnRoom(shaped);
}

void Painter::learnRoom(const Shaped& shaped) {
    for (qsizetype r = 0; r < shaped.runs.size(); ++r) {
        const QGlyphRun& run = shaped.runs[r];
        FaceText& face = *shaped.faces[size_t(r)];
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        const double em = run.rawFont().pixelSize();
        if (glyphs.size() < 2 || positions.size() != glyphs.size() || em <= 0) continue;
        const QList<QPointF> advances = run.rawFont().advancesForGlyphIndexes(glyphs);
        QList<qsizetype> byPlace(glyphs.size());
        std::iota(byPlace.begin(), byPlace.end(), 0);
        std::stable_sort(byPlace.begin(), byPlace.end(),
                         [&](qsizetype x, qsizetype y) { return positions[x].x() < positions[y].x(); });
        auto inWord = [&](quint32 g) {
            const QString t = face.texts.value(g);
            return !t.isEmpty() && !t.front().isSpace();
        };
        for (qsizetype k = 0; k + 1 < byPlace.size(); ++k) {
            const qsizetype left = byPlace[k], right = byPlace[k + 1];
            const double gap = positions[right].x() - positions[left].x() - advances.value(left).x();
            if (gap <= 0 || gap > em / 2 || !inWord(glyphs[left]) || !inWord(glyphs[right])) continue;
            double& room = face.room[glyphs[left]];
            room = std::max(room, gap * 1000 / em);
        }
    }
}

}  // namespace report::painting

/*
 * Opens a ZIP archive, loads its central directory into a list of entries, and returns single
 * parts decompressed and checked against their CRC-32. The constructor opens the file and runs
 * readDirectory; a failure there goes through fail, which leaves a reason and no entries, so part
 * then refuses with that same reason. part finds an entry, compares it with its local header, then
 * copies stored bytes or hands over to inflatePart. Both paths move the position of the one open
 * file, so calls on one reader must not overlap.
 */
#include "exchange/zip_reader.h"

#include <zlib.h>

#include <algorithm>

namespace exchange {

namespace {

// Signatures as u32 returns them: 0x04034b50 lies in the file as the bytes 50 4B 03 04.
constexpr quint32 kEndSignature = 0x06054b50;
constexpr quint32 kZip64LocatorSignature = 0x07064b50;
constexpr quint32 kDirectorySignature = 0x02014b50;
constexpr quint32 kLocalSignature = 0x04034b50;
constexpr qint64 kEndSize = 22;        // the end record without its comment
constexpr qint64 kDirectorySize = 46;  // a central directory entry without its name, extra and comment
constexpr qint64 kLocalSize = 30;      // a local header without its name and extra
constexpr qint64 kZip64LocatorSize = 20;
constexpr quint16 kEncrypted = 0x0001;
constexpr quint16 kStrongEncryption = 0x0040;
constexpr quint16 kUtf8Names = 0x0800;
constexpr quint16 kStored = 0;
constexpr quint16 kDeflated = 8;

constexpr qint64 kChunk = 64 * 1024;  // read and inflated at a time

// Built from single bytes, so neither alignment nor the host's byte order matters: 34 12 gives
// 0x1234. The caller must have two readable bytes at c.
quint16 u16(const char* c) {
    const auto* p = reinterpret_cast<const uchar*>(c);
    return quint16(p[0] | p[1] << 8);
}
// Each byte is widened to quint32 before its shift; as a plain int, a top byte of 0x80 or more
// would not fit after << 24.
quint32 u32(const char* c) {
    const auto* p = reinterpret_cast<const uchar*>(c);
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

}  // namespace

ZipReader::ZipReader(const QString& path) : file_(path) {
    if (!file_.open(QIODevice::ReadOnly)) {
        fail(QStringLiteral("cannot open %1: %2").arg(path, file_.errorString()));
        return;
    }
    // Taken once; later bounds are checked against this value, and a file that has since shrunk
    // shows up as a short read in readAt.
    size_ = file_.size();
    // Even an archive without entries has the 22-byte end record.
    if (size_ < kEndSize) {
        fail(QStringLiteral("not a zip archive (%1 bytes)").arg(size_));
        return;
    }
    readDirectory();
}

// Returns false so that callers can write return fail(...). Entries gathered before the failure
// are dropped, so a half-read directory is never searched.
bool ZipReader::fail(const QString& why) {
    problem_ = why;
    entries_.clear();
    return false;
}

bool ZipReader::readAt(qint64 at, qint64 length, QByteArray& out) {
    if (at < 0 || length < 0 || at + length > size_ || !file_.seek(at)) return false;
    out = file_.read(length);
    return out.size() == length;
}

bool ZipReader::readDirectory() {
    // The end record is the last thing in the file but for a comment of at most
    // 65535 bytes, whose length it gives.
    const qint64 tailAt = std::max<qint64>(0, size_ - kEndSize - 0xFFFF);
    // A file of 100000 bytes is read from 34443 (100000 - 22 - 65535); one shorter than 65557
    // bytes is read from 0.
    QByteArray tail;
    if (!readAt(tailAt, size_ - tailAt, tail)) return fail(QStringLiteral("cannot read the end of the file"));
    qint64 found = -1;
    // Searched backwards, because the signature's bytes may also occur in earlier data. A match
    // counts only if the comment length it declares fits in what follows. Without a comment the
    // first position tried is the right one.
    for (qint64 i = tail.size() - kEndSize; i >= 0; --i) {
        if (u32(tail.constData() + i) == kEndSignature &&
            i + kEndSize + u16(tail.constData() + i + 20) <= tail.size()) {
            found = i;
            break;
        }
    }
    if (found < 0) return fail(QStringLiteral("not a zip archive (no end of central directory)"));
    const qint64 end = tailAt + found;
    const char* e = tail.constData() + found;
    const quint16 disk = u16(e + 4), directoryDisk = u16(e + 6);
    const quint16 onDisk = u16(e + 8), count = u16(e + 10);
    const quint32 directorySize = u32(e + 12), directoryAt = u32(e + 16);
    // All-ones fields mark values moved to ZIP64 records. The locator, 20 bytes just before the
    // end record, is looked for even without such marks; if there is no room for it, readAt
    // returns false and the archive counts as a plain one.
    QByteArray locator;
    if (count == 0xFFFF || directorySize == 0xFFFFFFFF || directoryAt == 0xFFFFFFFF ||
        (readAt(end - kZip64LocatorSize, 4, locator) && u32(locator.constData()) == kZip64LocatorSignature))
        return fail(QStringLiteral("ZIP64 archives are not read"));
    if (disk != 0 || directoryDisk != 0 || onDisk != count)
        return fail(QStringLiteral("archives over several disks are not read"));
    // Added in 64 bits, since the sum of two 32-bit values can wrap.
    if (qint64(directoryAt) + qint64(directorySize) > end)
        return fail(QStringLiteral("the central directory (%1 bytes at %2) lies outside the file")
                        .arg(directorySize)
                        .arg(directoryAt));
    // Each entry takes at least 46 bytes, so 3 entries need 138. This bounds count before the
    // reserve below relies on it.
    if (qint64(count) * kDirectorySize > qint64(directorySize))
        return fail(QStringLiteral("the central directory (%1 bytes) cannot hold %2 entries")
                        .arg(directorySize)
                        .arg(count));
    // part uses this as the upper limit for local headers and data.
    directory_ = directoryAt;
    const qint64 directoryEnd = qint64(directoryAt) + qint64(directorySize);
    qint64 at = directoryAt;
    entries_.reserve(count);
    QByteArray d;
    for (int i = 0; i < count; ++i) {
        if (at + kDirectorySize > directoryEnd || !readAt(at, kDirectorySize, d) ||
            u32(d.constData()) != kDirectorySignature)
            return fail(QStringLiteral("central directory entry %1 is damaged").arg(i));
        const qint64 nameLength = u16(d.constData() + 28), extraLength = u16(d.constData() + 30),
                     commentLength = u16(d.constData() + 32);
        // The three variable lengths follow the fixed 46 bytes: an entry at 1000 with a 19-byte
        // name and nothing else puts the next one at 1065.
        const qint64 next = at + kDirectorySize + nameLength + extraLength + commentLength;
        QByteArray name;
        if (next > directoryEnd || !readAt(at + kDirectorySize, nameLength, name))
            return fail(QStringLiteral("central directory entry %1 is cut short").arg(i));
        Entry entry;
        // The byte count is kept because the decoded name can be shorter: a two-byte UTF-8 letter
        // becomes one QChar. part compares this count with the local header's.
        entry.nameBytes = int(nameLength);
        entry.flags = u16(d.constData() + 8);
        entry.method = u16(d.constData() + 10);
        entry.crc = u32(d.constData() + 16);
        const quint32 packed = u32(d.constData() + 20), unpacked = u32(d.constData() + 24),
                      header = u32(d.constData() + 42);
        // Without the UTF-8 flag each byte becomes one character; ASCII names come out the same
        // either way.
        entry.name = (entry.flags & kUtf8Names) ? QString::fromUtf8(name) : QString::fromLatin1(name);
        if (packed == 0xFFFFFFFF || unpacked == 0xFFFFFFFF || header == 0xFFFFFFFF ||
            u16(d.constData() + 34) == 0xFFFF)
            return fail(QStringLiteral("ZIP64 archives are not read (part %1)").arg(entry.name));
        entry.packed = packed;
        entry.unpacked = unpacked;
        entry.header = header;
        entries_.append(entry);
        at = next;
    }
    return true;
}

std::optional<QByteArray> ZipReader::part(const QString& name, QString* problem) {
    auto refuse = [&](const QString& why) -> std::optional<QByteArray> {
        if (problem) *problem = QStringLiteral("part %1: %2").arg(name, why);
        return std::nullopt;
    };
    // Cleared first, so that the plain nullopt for an absent part leaves it empty and the caller
    // can tell absent from unreadable.
    if (problem) problem->clear();
    if (!ok()) return refuse(problem_);
    // If several entries match, the first in directory order wins.
    const auto found = std::find_if(entries_.cbegin(), entries_.cend(), [&name](const Entry& e) {
        return e.name.compare(name, Qt::CaseInsensitive) == 0;
    });
    if (found == entries_.cend()) return std::nullopt;
    const Entry& entry = *found;
    if (entry.flags & (kEncrypted | kStrongEncryption)) return refuse(QStringLiteral("is encrypted"));
    if (entry.method != kStored && entry.method != kDeflated)
        return refuse(QStringLiteral("uses compression method %1").arg(entry.method));
    // Checked before any buffer is allocated; it also keeps the sizes within what zlib's uInt
    // counters hold.
    if (entry.unpacked > kMaxZipPart)
        return refuse(
            QStringLiteral("is larger than %1 bytes (%2 declared)").arg(kMaxZipPart).arg(entry.unpacked));

    // The local header repeats the name and the method; its sizes may be left to
    // a descriptor after the data, so the central directory's are the ones used.
    QByteArray local;
    if (entry.header + kLocalSize > directory_ || !readAt(entry.header, kLocalSize, local) ||
        u32(local.constData()) != kLocalSignature)
        return refuse(QStringLiteral("its local header at %1 is missing or damaged").arg(entry.header));
    if (u16(local.constData() + 8) != entry.method || u16(local.constData() + 26) != entry.nameBytes)
        return refuse(QStringLiteral("its local header disagrees with the central directory"));
    // Uses the local header's own extra length, which may differ from the directory's. A header at
    // 0 with a 19-byte name and no extra puts the data at 49.
    const qint64 start =
        entry.header + kLocalSize + u16(local.constData() + 26) + u16(local.constData() + 28);
    if (start + entry.packed > directory_)
        return refuse(QStringLiteral("its %1 bytes at %2 run past the archive").arg(entry.packed).arg(start));

    QByteArray data;
    if (entry.method == kStored) {
        // Stored data is the content itself, so both sizes must agree; this also holds the read
        // below to kMaxZipPart.
        if (entry.packed != entry.unpacked) return refuse(QStringLiteral("is damaged (stored sizes differ)"));
        if (!readAt(start, entry.packed, data)) return refuse(QStringLiteral("cannot be read from the file"));
    } else {
        QString why;
        auto inflated = inflatePart(entry, start, why);
        if (!inflated) return refuse(why);
        data = std::move(*inflated);
    }
    // The checksum covers the uncompressed bytes, so one check serves both methods.
    const quint32 crc = quint32(
        crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(data.constData()), uInt(data.size())));
    if (crc != entry.crc) return refuse(QStringLiteral("fails its checksum"));
    return data;
}

// Expects part to have checked the sizes and the range from start. On failure it returns no value
// and puts the reason in why, which must come in empty.
std::optional<QByteArray> ZipReader::inflatePart(const Entry& entry, qint64 start, QString& why) {
    // One byte more than declared: a stream that fills it holds more than the
    // archive says, and is refused rather than followed.
    QByteArray data(entry.unpacked + 1, Qt::Uninitialized);
    z_stream s{};
    // Negative window bits select raw deflate data, without the zlib header and trailer, as ZIP
    // stores it.
    if (inflateInit2(&s, -MAX_WBITS) != Z_OK) {
        why = QStringLiteral("cannot be inflated");
        return std::nullopt;
    }
    s.next_out = reinterpret_cast<Bytef*>(data.data());
    s.avail_out = uInt(data.size());
    int status = Z_OK;
    bool read = file_.seek(start);
    // 150000 packed bytes arrive as 65536, 65536 and 18928. The loop stops at the end of the
    // stream, on an error, on a failed read or when the output is full. A part declared empty
    // still has one byte of room, so its stream is run to its end.
    for (qint64 left = entry.packed; read && status == Z_OK && s.avail_out > 0 && left > 0;) {
        QByteArray chunk = file_.read(std::min(left, kChunk));
        if (chunk.isEmpty()) read = false;
        left -= chunk.size();
        s.next_in = reinterpret_cast<Bytef*>(chunk.data());
        s.avail_in = uInt(chunk.size());
        while (status == Z_OK && s.avail_in > 0 && s.avail_out > 0) status = inflate(&s, Z_NO_FLUSH);
    }
    const qint64 out = qint64(s.total_out);
    inflateEnd(&s);
    // Overflow is tested first: a full buffer can stop the loop with status still Z_OK, which
    // would otherwise be reported as damaged data.
    if (out > entry.unpacked)
        why = QStringLiteral("inflates beyond its declared %1 bytes").arg(entry.unpacked);
    else if (!read)
        why = QStringLiteral("cannot be read from the file");
    else if (status != Z_STREAM_END)
        why = QStringLiteral("is damaged (deflate data)");
    else if (out != entry.unpacked)
        why = QStringLiteral("inflates to %1 bytes, %2 declared").arg(out).arg(entry.unpacked);
    if (!why.isEmpty()) return std::nullopt;
    // Drops the spare byte; out equals the declared size here.
    data.truncate(out);
    return data;
}

}  // namespace exchange

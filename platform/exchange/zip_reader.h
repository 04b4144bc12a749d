#pragma once
// The parts of a ZIP archive (an XLSX workbook is one), read whole, stored or
// deflated. Archives come from outside: every size and place the archive
// declares is checked against the file before it is used, and what this reader
// does not take (ZIP64, archives over several disks, encrypted parts, other
// compression methods, parts beyond kMaxZipPart) is refused with a reason.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <optional>

namespace exchange {

// Parts larger than this are refused rather than inflated: a sheet of a school's
// registers is a few megabytes at most.
constexpr qint64 kMaxZipPart = 256LL * 1024 * 1024;

class ZipReader {
public:
    // Opens the archive and reads its central directory; ok() says whether it
    // could be, problem() why not.
    explicit ZipReader(const QString& path);
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    bool ok() const { return problem_.isEmpty(); }
    const QString& problem() const { return problem_; }

    // The part named `name`, compared without regard to case, its checksum
    // verified. No value and `problem` left empty when the archive has no such
    // part; no value and `problem` set when the part cannot be read.
    std::optional<QByteArray> part(const QString& name, QString* problem);

private:
    struct Entry {
        QString name;
        int nameBytes = 0;  // as the archive spells it
        quint16 flags = 0;
        quint16 method = 0;
        quint32 crc = 0;
        qint64 packed = 0;    // bytes in the archive
        qint64 unpacked = 0;  // bytes once inflated
        qint64 header = 0;    // where its local header starts
    };
    bool readDirectory();
    bool fail(const QString& why);
    // `length` bytes from `at`, all of them within the file, or false. The
    // archive is read a piece at a time, never mapped: a file that shrinks
    // while it is read (a removed USB key) is a failed read, not a crash.
    bool readAt(qint64 at, qint64 length, QByteArray& out);
    std::optional<QByteArray> inflatePart(const Entry& entry, qint64 start, QString& why);

    QFile file_;
    qint64 size_ = 0;
    qint64 directory_ = 0;  // where the central directory starts (local data ends before)
    QList<Entry> entries_;
    QString problem_;
};

}  // namespace exchange

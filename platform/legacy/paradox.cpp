#include "legacy/paradox.h"

extern "C" {
#include <paradox.h>
}

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "core/cp1256.h"

#if defined(PXLIB_SONAME)
#include "core/runtime_library.h"
#endif

namespace legacy {

namespace {

// Paradox counts days from 1 January of year 1; the library converts from the
// serial day numbers astronomers use, which start 1721425 days earlier.
constexpr long kSerialOffset = 1721425;

const QString kNotATable = QStringLiteral("ليس جدولا من جداول البرنامج السابق");
const QString kCutShort = QStringLiteral("الملف ناقص");
const QString kBlocks = QStringLiteral("الملف تالف");
const QString kNoLibrary = QStringLiteral("تعذر تحميل مكتبة قراءة جداول البرنامج السابق (pxlib)");

// The functions of pxlib used here. On Linux the library is opened when a table
// is first read or written, not linked: it brings libgsf, GLib's GIO and
// libxml2 with it, which every start would load for an import done once.
#define PXLIB_FUNCTIONS(X) \
    X(PX_boot)             \
    X(PX_new3)             \
    X(PX_open_fp)          \
    X(PX_create_file)      \
    X(PX_close)            \
    X(PX_delete)           \
    X(PX_get_field)        \
    X(PX_get_num_fields)   \
    X(PX_get_num_records)  \
    X(PX_get_recordsize)   \
    X(PX_get_record)       \
    X(PX_put_record)       \
    X(PX_get_data_short)   \
    X(PX_get_data_long)    \
    X(PX_get_data_byte)    \
    X(PX_get_data_double)  \
    X(PX_put_data_alpha)   \
    X(PX_put_data_long)    \
    X(PX_put_data_double)  \
    X(PX_SdnToGregorian)   \
    X(PX_GregorianToSdn)   \
    X(PX_strdup)

struct Pxlib {
#define PXLIB_POINTER(name) decltype(&::name) name = nullptr;
    PXLIB_FUNCTIONS(PXLIB_POINTER)
#undef PXLIB_POINTER
    QString problem;  // why the library cannot be used; empty when it can
};

#if defined(PXLIB_SONAME)
Pxlib openPxlib(std::initializer_list<const char*> names) {
    Pxlib px;
    core::RuntimeLibrary lib(names);
#define PXLIB_GET(name) lib.get(px.name, #name);
    PXLIB_FUNCTIONS(PXLIB_GET)
#undef PXLIB_GET
    px.problem = lib.problem();
    if (px.problem.isEmpty())
        px.PX_boot();
    else
        qWarning("the Paradox library cannot be used: %s", qUtf8Printable(px.problem));
    return px;
}

const Pxlib& usual() {
    static const Pxlib px = openPxlib({PXLIB_SONAME, "libpx.so"});
    return px;
}

// The library in use: the usual one, opened once for the run, unless a test
// named another (openParadoxLibrary).
Pxlib& current() {
    static Pxlib px = usual();
    return px;
}
#else
Pxlib& current() {
    static Pxlib px = [] {
        Pxlib linked;
#define PXLIB_LINK(name) linked.name = &::name;
        PXLIB_FUNCTIONS(PXLIB_LINK)
#undef PXLIB_LINK
        linked.PX_boot();
        return linked;
    }();
    return px;
}
#endif

// The library for a read or a write; throws when it cannot be used.
const Pxlib& pxlib() {
    const Pxlib& px = current();
    if (!px.problem.isEmpty()) throw ParadoxError(kNoLibrary);
    return px;
}

struct Errors {
    QString first;
};

void onError(pxdoc_t*, int level, const char* msg, void* data) {
    auto* e = static_cast<Errors*>(data);
    if (level != PX_Warning && e->first.isEmpty()) e->first = QString::fromLocal8Bit(msg);
}

struct Doc {
    const Pxlib& px;
    Errors errors;
    pxdoc_t* p = nullptr;
    bool open = false;
    explicit Doc(const Pxlib& library) : px(library) {
        p = px.PX_new3(onError, nullptr, nullptr, nullptr, &errors);
    }
    ~Doc() {
        if (!p) return;
        if (open) px.PX_close(p);
        px.PX_delete(p);
    }
};

ParadoxField::Type typeOf(char t) {
    switch (t) {
        case pxfAlpha:
        case pxfMemoBLOb:
        case pxfFmtMemoBLOb:
            return ParadoxField::Type::Text;
        case pxfShort:
        case pxfLong:
        case pxfAutoInc:
        case pxfLogical:
            return ParadoxField::Type::Integer;
        case pxfNumber:
        case pxfCurrency:
            return ParadoxField::Type::Number;
        case pxfDate:
            return ParadoxField::Type::Date;
        default:
            return ParadoxField::Type::Other;
    }
}

qint16 le16(const QByteArray& b, qint64 at) {
    return qint16(quint16(quint8(b[at])) | quint16(quint8(b[at + 1])) << 8);
}

// The header counts the rows; the chain of data blocks holds them. The library
// only warns when the two disagree and then reads whatever bytes are there, so
// the chain is walked here first: a table that fails this is damaged, and
// nothing of it is taken.
void checkBlocks(const QByteArray& bytes, const pxhead_t& h) {
    const qint64 blockSize = qint64(h.px_maxtablesize) * 1024;
    if (h.px_headersize <= 0 || blockSize <= 0 || h.px_recordsize <= 0) throw ParadoxError(kNotATable);
    if (qint64(h.px_headersize) + qint64(h.px_fileblocks) * blockSize > bytes.size())
        throw ParadoxError(kCutShort);
    qint64 counted = 0;
    unsigned block = h.px_firstblock;
    for (unsigned seen = 0; block != 0; ++seen) {
        if (seen >= h.px_fileblocks || block > h.px_fileblocks) throw ParadoxError(kBlocks);
        const qint64 at = h.px_headersize + qint64(block - 1) * blockSize;
        const qint16 added = le16(bytes, at + 4);
        if (added >= 0) {
            if (added % h.px_recordsize != 0 || added + 6 + h.px_recordsize > blockSize)
                throw ParadoxError(kBlocks);
            counted += added / h.px_recordsize + 1;
        }
        block = quint16(le16(bytes, at));
    }
    if (counted != h.px_numrecords) throw ParadoxError(kBlocks);
}

// A date's day number as Paradox keeps it, or the number itself when it names
// no day a calendar knows.
QVariant dayOf(const Pxlib& px, long days) {
    if (days <= 0 || days > 4000000) return qint64(days);
    int y = 0, m = 0, d = 0;
    px.PX_SdnToGregorian(days + kSerialOffset, &y, &m, &d);
    return QDate(y, m, d);
}

// One field of a raw record. The library's getters say "no value" (all zero
// bytes) by returning 0, though not for every type, nor does its whole-record reader.
QVariant valueOf(const Pxlib& px, pxdoc_t* p, char* data, const pxfield_t& f) {
    // All zero bytes is "no value" in every type (the library decodes a long's
    // zeros as its smallest number).
    if (std::all_of(data, data + f.px_flen, [](char c) { return c == 0; })) return {};
    switch (f.px_ftype) {
        case pxfAlpha: {
            const int len = int(strnlen(data, size_t(f.px_flen)));
            if (len == 0) return {};
            return core::decodeCp1256(QByteArrayView(data, len));
        }
        case pxfShort: {
            short v = 0;
            return px.PX_get_data_short(p, data, f.px_flen, &v) > 0 ? QVariant(qint64(v)) : QVariant();
        }
        case pxfLong:
        case pxfAutoInc: {
            long v = 0;
            return px.PX_get_data_long(p, data, f.px_flen, &v) > 0 ? QVariant(qint64(v)) : QVariant();
        }
        case pxfLogical: {
            char v = 0;
            return px.PX_get_data_byte(p, data, f.px_flen, &v) > 0 ? QVariant(qint64(v)) : QVariant();
        }
        case pxfDate: {
            long v = 0;
            return px.PX_get_data_long(p, data, f.px_flen, &v) > 0 ? dayOf(px, v) : QVariant();
        }
        case pxfNumber:
        case pxfCurrency: {
            double v = 0;
            return px.PX_get_data_double(p, data, f.px_flen, &v) > 0 ? QVariant(v) : QVariant();
        }
        default:
            return {};  // memos, pictures, times, BCD: no table of ours was kept in them
    }
}

}  // namespace

int ParadoxTable::field(const QString& name) const {
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QString findFileNoCase(const QString& folder, const QString& name) {
    const QDir dir(folder);
    for (const QString& entry : dir.entryList(QDir::Files))
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(entry);
    return {};
}

void readParadox(const QString& path, const std::function<void(const QList<ParadoxField>&)>& onFields,
                 const std::function<void(const QVariantList&)>& onRow) {
    const Pxlib& px = pxlib();
    // The table is read from memory: the library seeks and reads once per
    // record, which on a file costs two system calls a row.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw ParadoxError(kNotATable);
    QByteArray bytes = file.readAll();
    if (bytes.isEmpty()) throw ParadoxError(kNotATable);
    std::unique_ptr<FILE, int (*)(FILE*)> stream(fmemopen(bytes.data(), size_t(bytes.size()), "rb"), fclose);
    Doc doc(px);  // closed before the stream it reads
    if (!stream || !doc.p || px.PX_open_fp(doc.p, stream.get()) < 0) throw ParadoxError(kNotATable);
    // cppcheck-suppress unreadVariable ; read by Doc's destructor
    doc.open = true;
    const pxhead_t* h = doc.p->px_head;
    if (!h || (h->px_filetype != pxfFileTypIndexDB && h->px_filetype != pxfFileTypNonIndexDB))
        throw ParadoxError(kNotATable);
    checkBlocks(bytes, *h);

    QList<ParadoxField> fields;
    std::vector<const pxfield_t*> defs;
    std::vector<int> offsets;
    const int fieldCount = px.PX_get_num_fields(doc.p);
    for (int i = 0, at = 0; i < fieldCount; ++i) {
        const pxfield_t* f = px.PX_get_field(doc.p, i);
        if (!f || !f->px_fname) throw ParadoxError(kNotATable);
        fields.append({core::decodeCp1256(QByteArrayView(f->px_fname, qsizetype(strlen(f->px_fname)))),
                       typeOf(f->px_ftype), f->px_flen});
        defs.push_back(f);
        offsets.push_back(at);
        at += f->px_flen;
    }
    onFields(fields);
    const int rows = px.PX_get_num_records(doc.p);
    std::vector<char> record(static_cast<size_t>(std::max(px.PX_get_recordsize(doc.p), 1)));
    QVariantList row(fieldCount);
    for (int r = 0; r < rows; ++r) {
        if (!px.PX_get_record(doc.p, r, record.data())) throw ParadoxError(kBlocks);
        QVariant* cells = row.data();
        for (int i = 0; i < fieldCount; ++i)
            cells[i] = valueOf(px, doc.p, record.data() + offsets[size_t(i)], *defs[size_t(i)]);
        onRow(row);
    }
}

ParadoxTable readParadox(const QString& path) {
    ParadoxTable table;
    table.path = path;
    readParadox(
        path, [&table](const QList<ParadoxField>& fields) { table.fields = fields; },
        [&table](const QVariantList& row) { table.rows.push_back(row); });
    return table;
}

void writeParadox(const QString& path, const QList<ParadoxField>& fields,
                  const std::vector<QVariantList>& rows) {
    const Pxlib& px = pxlib();
    Doc doc(px);
    if (!doc.p) throw ParadoxError(kNotATable);
    const int n = int(fields.size());
    auto* defs = static_cast<pxfield_t*>(doc.p->malloc(doc.p, size_t(n) * sizeof(pxfield_t), "fields"));
    std::vector<QByteArray> names;
    for (int i = 0; i < n; ++i) {
        names.push_back(core::encodeCp1256(fields[i].name));
        defs[i].px_fname = px.PX_strdup(doc.p, names.back().constData());
        defs[i].px_fdc = 0;
        switch (fields[i].type) {
            case ParadoxField::Type::Text:
                defs[i].px_ftype = pxfAlpha;
                defs[i].px_flen = fields[i].length;
                break;
            case ParadoxField::Type::Integer:
                defs[i].px_ftype = pxfLong;
                defs[i].px_flen = 4;
                break;
            case ParadoxField::Type::Number:
                defs[i].px_ftype = pxfNumber;
                defs[i].px_flen = 8;
                break;
            case ParadoxField::Type::Date:
            case ParadoxField::Type::Other:
                defs[i].px_ftype = pxfDate;
                defs[i].px_flen = 4;
                break;
        }
    }
    std::vector<int> types;
    for (int i = 0; i < n; ++i) types.push_back(defs[i].px_ftype);
    // The library takes the field list over and frees it with the table.
    if (px.PX_create_file(doc.p, defs, n, QFile::encodeName(path).constData(), pxfFileTypIndexDB) < 0)
        throw ParadoxError(doc.errors.first);
    doc.open = true;
    // Records are built byte by byte: a field left at zero bytes is Paradox's
    // "no value", which the library's value-level writer does not give numbers.
    const int size = px.PX_get_recordsize(doc.p);
    std::vector<int> offsets;
    for (int i = 0, at = 0; i < n; ++i) {
        offsets.push_back(at);
        at += px.PX_get_field(doc.p, i)->px_flen;
    }
    std::vector<char> record(static_cast<size_t>(size));
    for (const QVariantList& row : rows) {
        std::fill(record.begin(), record.end(), 0);
        for (int i = 0; i < n; ++i) {
            const QVariant v = i < row.size() ? row[i] : QVariant();
            if (!v.isValid()) continue;
            char* at = record.data() + offsets[size_t(i)];
            const int len = px.PX_get_field(doc.p, i)->px_flen;
            switch (types[size_t(i)]) {
                case pxfAlpha: {
                    QByteArray text = core::encodeCp1256(v.toString()).left(len);
                    px.PX_put_data_alpha(doc.p, at, len, text.data());
                    break;
                }
                case pxfLong:
                    px.PX_put_data_long(doc.p, at, len, int(v.toLongLong()));
                    break;
                case pxfNumber:
                    px.PX_put_data_double(doc.p, at, len, v.toDouble());
                    break;
                default: {  // a date: its day number
                    long day = long(v.toLongLong());
                    if (v.typeId() == QMetaType::QDate) {
                        const QDate d = v.toDate();
                        day = px.PX_GregorianToSdn(d.year(), d.month(), d.day()) - kSerialOffset;
                    }
                    px.PX_put_data_long(doc.p, at, len, int(day));
                    break;
                }
            }
        }
        if (px.PX_put_record(doc.p, record.data()) < 0) throw ParadoxError(doc.errors.first);
    }
}

#if defined(PXLIB_SONAME)
bool openParadoxLibrary(std::initializer_list<const char*> names) {
    current() = names.size() ? openPxlib(names) : usual();
    return true;
}
#else
bool openParadoxLibrary(std::initializer_list<const char*>) { return false; }
#endif

}  // namespace legacy

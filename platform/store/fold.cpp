#include "store/fold.h"

namespace store {

char32_t foldForSearch(char32_t c) {
    switch (c) {
        case U'\u0622':        // آ
        case U'\u0623':        // أ
        case U'\u0625':        // إ
            return U'\u0627';  // ا
        case U'\u0629':        // ة
            return U'\u0647';  // ه
        case U'\u0649':        // ى
            return U'\u064A';  // ي
        case U'\u0640':        // ـ
            return 0;
        default:
            return c >= U'a' && c <= U'z' ? c - (U'a' - U'A') : c;
    }
}

QString foldForSearch(const QString& text) {
    QString out;
    out.reserve(text.size());
    // Every character the table changes lies in the basic plane; the others,
    // surrogate halves included, pass through as they are.
    for (const QChar ch : text)
        if (const char32_t f = foldForSearch(char32_t(ch.unicode()))) out += QChar(char16_t(f));
    return out;
}

namespace {

// The next code point of a UTF-8 text, moving `at`; a malformed byte stands for itself.
char32_t nextCodePoint(const unsigned char* s, int n, int& at) {
    const unsigned char b = s[at++];
    int more = 0;
    char32_t c = b;
    if (b >= 0xF0 && b < 0xF8) {
        more = 3;
        c = b & 0x07;
    } else if (b >= 0xE0) {
        more = 2;
        c = b & 0x0F;
    } else if (b >= 0xC0) {
        more = 1;
        c = b & 0x1F;
    } else {
        return b;
    }
    if (at + more > n) return b;
    for (int i = 0; i < more; ++i) c = (c << 6) | (s[at++] & 0x3F);
    return c;
}

}  // namespace

bool foldedStartsWith(const char* stored, int storedBytes, const char* foldedPrefix, int prefixBytes) {
    const auto* s = reinterpret_cast<const unsigned char*>(stored);
    const auto* p = reinterpret_cast<const unsigned char*>(foldedPrefix);
    int si = 0, pi = 0;
    while (pi < prefixBytes) {
        char32_t c = 0;
        while (c == 0) {
            if (si >= storedBytes) return false;
            // Plain ASCII needs no decoding: the common Latin and digit case.
            c = s[si] < 0x80 ? foldForSearch(char32_t(s[si++]))
                             : foldForSearch(nextCodePoint(s, storedBytes, si));
        }
        if (c != nextCodePoint(p, prefixBytes, pi)) return false;
    }
    return true;
}

}  // namespace store

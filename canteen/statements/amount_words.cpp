/*
 * Spells whole numbers in Arabic and builds the invoice's amount sentence from them. A number is
 * cut into groups of three digits and the text is built backwards, from the units group up, with
 * new pieces put in front of what is already there. The invoice line first rounds its total to
 * whole centimes, then has dinars and centimes spelled separately, so both parts come from one
 * rounded figure.
 */
#include "statements/amount_words.h"

#include <array>
#include <stdexcept>

namespace canteen {

namespace {

// Units 1 to 12 (10 to 12 said as one word), and the tens 10 to 90.
const std::array<QString, 13> kUnits{"",     "واحد",   "إثنان", "ثلاثة", "أربعة",    "خمسة",     "ستة",
                                     "سبعة", "ثمانية", "تسعة",  "عشرة",  "احدى عشر", "اثنتا عشر"};
const std::array<QString, 10> kTens{"",      "عشر",  "عشرون", "ثلاثون", "أربعون",
                                    "خمسون", "ستون", "سبعون", "ثمانون", "تسعون"};

struct ScaleWords {
    QString singular, dual, plural;
};
// Groups of three digits from the units up; the units group has no scale word.
const std::array<ScaleWords, 4> kScales{ScaleWords{}, ScaleWords{"ألف", "ألفان", "آلاف"},
                                        ScaleWords{"مليون", "مليونان", "ملايين"},
                                        ScaleWords{"مليار", "ملياران", "ملايير"}};

const QString kZero = QStringLiteral(" صفر");
const QString kAnd = QStringLiteral(" و");
const QString kBlank = QStringLiteral(" ");
const QString kHundred = QStringLiteral("مئة");
const QString kTwoHundred = QStringLiteral("مئتان");

// The last two digits decide the form once the hundreds are dropped: 5 and 105 take the plural, 2
// and 102 the dual, 25 and 200 the singular.
QString scaleWord(size_t group, qint64 g) {
    if (group == 0 || g == 0) return {};
    const ScaleWords& s = kScales[group];
    if (g == 1) return s.singular;
    if (g == 2) return s.dual;
    const qint64 r = g % 100;
    if (r >= 3 && r <= 10) return s.plural;
    if (r == 2) return s.dual;
    return s.singular;  // any other remainder, and a round hundred
}

}  // namespace

QString amountInWords(qint64 n) {
    // Four groups of three digits hold no more than this limit; a larger number would lose its top
    // digits in the split below, which turns 1002345 into 345, 2, 1 and 0.
    if (n < 0 || n > kLargestInWords) throw std::out_of_range("amount in words: out of range");
    if (n == 0) return kZero;
    std::array<qint64, 4> groups{};
    for (qint64& g : groups) {
        g = n % 1000;
        n /= 1000;
    }
    QString result;
    for (size_t k = 0; k < groups.size(); ++k) {
        const qint64 g = groups[k];
        const QString scale = scaleWord(k, g);
        // The scale word is prepended before the digits are, so it ends up after them in the text.
        if (!scale.isEmpty()) result = scale + kBlank + result;
        if (g == 0) continue;

        const qint64 u = g % 10;
        const qint64 t = (g / 10) % 10;
        QString w;
        if (t == 1) {
            // 10 to 12 are single table entries; from 13 on the unit precedes the ten, so 15 is
            // kUnits[5] followed by kTens[1].
            w = u < 3 ? kBlank + kUnits[size_t(u + 10)] : kBlank + kUnits[size_t(u)] + kBlank + kTens[1];
        } else {
            // A thousand, a million or a billion of 1 or 2 is said by its scale word alone.
            if (u > 0 && (k == 0 || g % 100 > 2)) w = kBlank + kUnits[size_t(u)];
            if (t > 1 && u > 0) w += kAnd;
            if (t > 1) w += kBlank + kTens[size_t(t)];
        }
        if (!w.isEmpty()) result = kBlank + w + kBlank + result;

        const qint64 h = (g / 100) % 10;
        if (h > 0) {
            w = h == 2   ? kBlank + kTwoHundred
                : h == 1 ? kBlank + kHundred
                         : kBlank + kUnits[size_t(h)] + kBlank + kHundred;
            // A round hundred runs straight into its scale word, as in 100000, while 105 needs the
            // "and" before its five.
            if (!result.isEmpty() && g % 100 != 0) result = kAnd + result;
            result = w + kBlank + result;
        }

        bool higher = false;
        for (size_t j = k + 1; j < groups.size(); ++j) higher = higher || groups[j] != 0;
        if (higher) result = kAnd + result;
    }
    return result;
}

qint64 wholeCentimes(core::Decimal amount) {
    constexpr qint64 kPerCentime = core::Decimal::kScale / 100;
    const qint64 raw = amount.raw();
    // Half a centime is added to the magnitude because integer division drops the remainder: 2.5
    // centimes become 3, and -2.5 become -3.
    const qint64 magnitude = (raw < 0 ? -raw : raw) + kPerCentime / 2;
    return (raw < 0 ? -1 : 1) * (magnitude / kPerCentime);
}

QString invoiceAmountLine(std::optional<core::Decimal> total) {
    if (!total) return {};
    const qint64 c = wholeCentimes(*total);
    if (c < 0 || c / 100 > kLargestInWords) return {};
    const qint64 dinars = c / 100;
    const qint64 centimes = c % 100;
    QString words = amountInWords(dinars);
    // Every count of dinars ends its words with a blank but zero: keep
    // " صفر" from running into "دينار".
    if (!words.endsWith(kBlank)) words += kBlank;
    const QString lead = QStringLiteral("حددت هذه الفاتورة بمبلغ قدره :");
    if (centimes != 0)
        return lead + words + QStringLiteral("دينار جزائري  ") + QStringLiteral("و") +
               amountInWords(centimes) + QStringLiteral(" سنتيم");
    // This literal brings its own leading blank, so the unpadded words serve here.
    return lead + amountInWords(dinars) + QStringLiteral(" دينار جزائري  ");
}

}  // namespace canteen

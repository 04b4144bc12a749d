// Talvarin's own messages that embed a typed value: the value is isolated, so
// that the line still reads as one Arabic sentence followed by the value, as
// the message box shows it (left-to-right base direction, right-aligned).
#include <gtest/gtest.h>

#include <QTextLayout>
#include <algorithm>

#include "core/amounts.h"
#include "ui/isolate.h"
#include "ui/text.h"

namespace {

// Left and right edges, in pixels, of the characters [from, to) of `text` as
// painted on one line with a left-to-right base direction.
std::pair<qreal, qreal> paintedSpan(const QString& text, int from, int to) {
    QTextLayout layout(text);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    qreal left = 1e9, right = -1e9;
    for (int i = from; i < to; ++i) {
        for (int edge : {i, i + 1}) {
            const qreal x = line.cursorToX(edge);
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    return {left, right};
}

}  // namespace

TEST(CanteenMessages, ATypedValueStaysOneRunBesideItsSentence) {
    const struct {
        QString message;
        QString sentence;  // what comes before the value
        QString value;
    } cases[] = {
        {canteen::badQuantityMessage(QStringLiteral("1x2")), QStringLiteral("الكمية غير صحيحة : "),
         QStringLiteral("1x2")},
        {canteen::badQuantityMessage(QStringLiteral("2.5kg")), QStringLiteral("الكمية غير صحيحة : "),
         QStringLiteral("2.5kg")},
        {canteen::badValueMessage(QStringLiteral("سعر الوحدة"), QStringLiteral("12a")),
         QStringLiteral("سعر الوحدة غير صحيح : "), QStringLiteral("12a")},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.message.toStdString());
        // The same words as before, the value inside one isolate.
        EXPECT_EQ(k.message, k.sentence + ui::isolate(k.value));
        EXPECT_EQ(ui::plain(k.message), k.sentence + k.value);
        // As painted: the whole value to the right of the Arabic words, its own
        // characters left to right (unisolated, the "1" of "1x2" jumps to the far left).
        const int words = int(k.sentence.indexOf(QStringLiteral(" : ")));
        const int valueAt = int(k.sentence.size()) + 1;
        const auto [wordsLeft, wordsRight] = paintedSpan(k.message, 0, words);
        const auto [valueLeft, valueRight] = paintedSpan(k.message, valueAt, valueAt + int(k.value.size()));
        EXPECT_GT(valueLeft, wordsRight);
        EXPECT_LT(wordsLeft, valueLeft);
        for (int i = valueAt; i + 1 < valueAt + int(k.value.size()); ++i)
            EXPECT_LT(paintedSpan(k.message, i, i + 1).first, paintedSpan(k.message, i + 1, i + 2).first)
                << i;
    }
    // Without the isolate the same line scrambles: what the check above catches.
    const QString bare = QStringLiteral("الكمية غير صحيحة : 1x2");
    const int at = int(bare.indexOf(QLatin1Char('1')));
    EXPECT_LT(paintedSpan(bare, at, at + 1).first, paintedSpan(bare, 0, 6).first);
}

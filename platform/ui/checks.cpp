/*
 * Gates and guards for window actions: input conditions are tested before a write, the write runs
 * where store and overflow exceptions become a box, and unsaved work is asked about before it is
 * left. The three gates return true only when the caller may go on.
 */
#include "ui/checks.h"

#include <QtGlobal>

#include "core/decimal.h"
#include "store/store.h"
#include "ui/services.h"
#include "ui/text.h"

namespace ui {

// The list is built before the call, so each `failed` is already computed: a later check cannot
// count on an earlier one having passed. An empty list passes.
bool passes(MessageService& messages, QWidget* parent, std::initializer_list<Check> checks) {
    for (const Check& c : checks) {
        if (c.failed) {
            messages.inform(parent, QString::fromUtf8(c.message));
            return false;
        }
    }
    return true;
}

QString writeFailureText(const store::StoreError& e) {
    if (e.kind() == store::StoreError::Kind::KeyViolation || e.kind() == store::StoreError::Kind::Conversion)
        return e.message();
    return QStringLiteral(
        "تعذر الحفظ في ملف البيانات، ولم يسجل أي شيء.\n"
        "قد يكون القرص ممتلئا أو الملف للقراءة فقط.");
}

bool guardedWrite(MessageService& messages, QWidget* parent, const std::function<void()>& work,
                  const QString& overflowText) {
    // Other exception types are not caught here and reach the caller.
    try {
        work();
        return true;
    } catch (const store::StoreError& e) {
        qWarning("write refused by the store: %s", qUtf8Printable(e.message()));
        messages.inform(parent, writeFailureText(e));
    } catch (const core::DecimalOverflow& e) {
        qWarning("write refused: an amount beyond the books' range: %s", e.what());
        messages.inform(parent,
                        overflowText.isEmpty()
                            ? QStringLiteral("المبلغ أو الكمية أكبر مما يمكن تسجيله، ولم يسجل أي شيء.")
                            : overflowText);
    }
    return false;
}

bool mayLeaveUnsaved(MessageService& messages, QWidget* parent, const QString& text,
                     const std::function<bool()>& save) {
    switch (messages.askUnsaved(parent, text)) {
        case MessageService::Unsaved::Save:
            // A save that returns false keeps the user in the window, just as Stay does.
            return save();
        case MessageService::Unsaved::Discard:
            return true;
        case MessageService::Unsaved::Stay:
            break;
    }
    return false;
}

QLabel* makeTitle(const QString& text, int points) {
    QLabel* title = makeLabel(text);
    title->setAlignment(Qt::AlignCenter);
    // font() gives a read-only reference, so a copy is changed and set back.
    QFont f = title->font();
    f.setPointSize(points);
    f.setBold(true);
    title->setFont(f);
    return title;
}

}  // namespace ui

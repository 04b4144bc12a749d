#include "ui/checks.h"

#include "ui/services.h"
#include "ui/text.h"

namespace ui {

bool passes(MessageService& messages, QWidget* parent, std::initializer_list<Check> checks) {
    for (const Check& c : checks) {
        if (c.failed) {
            messages.inform(parent, QString::fromUtf8(c.message));
            return false;
        }
    }
    return true;
}

QLabel* makeTitle(const QString& text, int points) {
    QLabel* title = makeLabel(text);
    title->setAlignment(Qt::AlignCenter);
    QFont f = title->font();
    f.setPointSize(points);
    f.setBold(true);
    title->setFont(f);
    return title;
}

}  // namespace ui

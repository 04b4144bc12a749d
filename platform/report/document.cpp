#include "report/document.h"

#include <algorithm>

namespace report {

Page& Document::addPage() {
    pages_.append(Page());
    return pages_.last();
}

QStringList Document::texts(int index) const {
    if (index < 0 || index >= pages_.size()) return {};
    std::vector<const PageItem*> items;
    for (const PageItem& item : pages_[index].items) {
        if (item.kind == PageItem::Kind::Text && !item.text.isEmpty()) items.push_back(&item);
    }
    std::stable_sort(items.begin(), items.end(), [](const PageItem* a, const PageItem* b) {
        if (a->copy != b->copy) return a->copy < b->copy;
        return a->rect.top() < b->rect.top();
    });
    // Items whose middle falls within the height of a line's first item read as one
    // line, so a caption and its value a little lower or taller still pair up.
    QStringList out;
    for (size_t start = 0; start < items.size();) {
        const PageItem* head = items[start];
        size_t end = start + 1;
        while (end < items.size() && items[end]->copy == head->copy &&
               items[end]->rect.center().y() <= head->rect.bottom())
            ++end;
        std::stable_sort(
            items.begin() + std::ptrdiff_t(start), items.begin() + std::ptrdiff_t(end),
            [](const PageItem* a, const PageItem* b) { return a->rect.right() > b->rect.right(); });
        for (size_t i = start; i < end; ++i) out << items[i]->text;
        start = end;
    }
    return out;
}

QStringList Document::allTexts() const {
    QStringList out;
    for (int i = 0; i < pages_.size(); ++i) out << texts(i);
    return out;
}

int Document::pageOf(const QString& text) const {
    for (int i = 0; i < pages_.size(); ++i) {
        for (const PageItem& item : pages_[i].items) {
            if (item.kind == PageItem::Kind::Text && item.text == text) return i;
        }
    }
    return -1;
}

}  // namespace report

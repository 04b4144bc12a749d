/*
 * Collects laid-out pages and answers questions about them from what their items already carry:
 * their texts in reading order, the page a text stands on, and the items that did not fit. Nothing
 * is measured or laid out here; the fit flags must have been set on the items beforehand. Sorting
 * is done on pointers, so a page's own item order is left alone.
 */
#include "report/document.h"

#include <algorithm>

namespace report {

// The reference points into the page list: the next addPage() may move the pages, so finish with
// it before then.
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
    // Items with copy -1, which span the copies, sort ahead of copy 0.
    std::stable_sort(items.begin(), items.end(), [](const PageItem* a, const PageItem* b) {
        if (a->copy != b->copy) return a->copy < b->copy;
        return a->rect.top() < b->rect.top();
    });
    // Items whose middle falls within the height of a line's first item read as one
    // line, so a caption and its value a little lower or taller still pair up.
    QStringList out;
    for (size_t start = 0; start < items.size();) {
        // Every candidate is measured against this first item, not its neighbour, so a staircase
        // of slightly lower items cannot chain into one line. With a head from 10 to 16 mm, an
        // item from 12 to 18 (middle 15) joins it, while one from 14 to 20 (middle 17) starts the
        // next line.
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

QStringList Document::fitFaults() const {
    QStringList out;
    for (int i = 0; i < pages_.size(); ++i) {
        for (const PageItem& item : pages_[i].items) {
            // One item may have several faults; they share its single line, joined by commas.
            QStringList what;
            if (item.clipped) what << QStringLiteral("cut");
            if (item.overflow) what << QStringLiteral("shown as ###");
            if (item.outsideBox) what << QStringLiteral("outside its box");
            if (item.outsideCopy) what << QStringLiteral("in another copy");
            if (item.outsidePage) what << QStringLiteral("outside the printable page");
            if (what.isEmpty()) continue;
            const QString name = item.kind == PageItem::Kind::Text   ? item.text
                                 : item.kind == PageItem::Kind::Line ? QStringLiteral("a line")
                                                                     : QStringLiteral("a frame");
            out << QStringLiteral("page %1: %2 at %3,%4 mm: %5")
                       .arg(i + 1)
                       .arg(name)
                       .arg(item.rect.left(), 0, 'f', 1)
                       .arg(item.rect.top(), 0, 'f', 1)
                       .arg(what.join(QStringLiteral(", ")));
        }
    }
    return out;
}

}  // namespace report
